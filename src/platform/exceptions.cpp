// The default error report's full-stop rule.
#include "platform/exceptions.h"

namespace frv {

std::string WithFullStop(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + '.';
}

} // namespace frv
