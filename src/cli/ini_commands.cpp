// get and set: one value of an INI file, read and written as the INI store does.
#include "command.h"

#include "formats/ini_document.h"
#include "store/ini_store.h"

#include <ostream>

namespace frv::cli {

int getCommand(const Arguments& arguments, Streams& io)
{
    if (!checkReadable(arguments[0], false, io))
        return WorkFailed;
    const std::string defaultValue = arguments.size() > 3 ? arguments[3] : std::string();
    io.out << forOutput(TIniFile(arguments[0]).ReadString(arguments[1], arguments[2], defaultValue), io) << "\n";
    return Done;
}

int setCommand(const Arguments& arguments, Streams& io)
{
    if (const auto why = formats::WhyUnwritable(arguments[1], arguments[2], arguments[3])) {
        io.err << "Cannot write " << arguments[2] << " in " << arguments[1] << ": " << *why << "\n";
        return WorkFailed;
    }
    TIniFile(arguments[0]).WriteString(arguments[1], arguments[2], arguments[3]);
    return Done;
}

} // namespace frv::cli
