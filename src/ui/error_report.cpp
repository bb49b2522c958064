// The default error report.
#include "error_report.h"

#include "message_box.h"
#include "text_codec.h"

namespace frv::ui {

std::string WithFullStop(const std::string& message)
{
    // The last byte is compared as unsigned, so a UTF-8 ending byte (128 and up) gets a full stop;
    // "Done!" and "(x)" keep theirs, while "Missing file" becomes "Missing file.".
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + '.';
}

void ShowError(const std::string& message)
{
    MessageBox::show(nullptr, ApplicationTitle, fromBytes(WithFullStop(message)), QMessageBox::Critical);
}

} // namespace frv::ui
