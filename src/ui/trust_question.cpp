// The question before an unknown program starts, and its texts.
#include "trust_question.h"

#include "formats/messages.h"
#include "message_box.h"
#include "settings/known_programs.h"
#include "text_codec.h"

namespace frv::ui {

bool TrustQuestion::allowsStart(QWidget* parent, const std::string& program, const std::string& profile)
{
    if (program.empty() || IsKnownProgram(program))
        return true;
    return MessageBox::askToStart(parent, "FRV", fromBytes(Text(Message::TrustQuestion, {program, profile})),
                                  fromBytes(Text(Message::StartButton)), fromBytes(Text(Message::CancelButton)));
}

} // namespace frv::ui
