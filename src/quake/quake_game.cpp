// The launch record.
#include "quake/quake_game.h"

namespace frv {

TQuakeGame CurrentGame;

} // namespace frv
