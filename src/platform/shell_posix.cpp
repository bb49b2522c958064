// Placeholder until the real launcher lands.
#include "platform/shell.h"
namespace frv::platform {
intptr_t ShellOpen(const std::string&, const std::string&, const std::string&) { return 2; }
}
