// The composer of the game's command line.
#pragma once

#include "quake/quake_game.h"

#include <string>

namespace frv {

// Refreshes CurrentGame from the live profile, then composes the game's console commands from `game`
// ("+set game ctf +set deathmatch 1 ..."): each item ends with one blank; the empty text when none applies.
// A text value holding a blank, a tab or `;` stands in double quotes; a text value holding a double quote or a
// control character other than the tab raises Exception naming its field.
std::string BuildCommandLine(TQuakeGame& game);

} // namespace frv
