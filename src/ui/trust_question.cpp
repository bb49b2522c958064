// The question before an unknown program starts, and its texts.
#include "trust_question.h"

#include "message_box.h"
#include "settings/known_programs.h"
#include "text_codec.h"

namespace frv::ui {

TrustQuestionTexts& trustQuestionTexts()
{
    static TrustQuestionTexts texts{
        "FRV",
        "Ce profil va lancer un programme que vous n'avez jamais lancé depuis Fravelon :\n\n%1\n\n"
        "Profil : %2\n\nNe le lancez que si vous faites confiance à l'auteur de ce profil.",
        "&Lancer",
        "Annuler",
    };
    return texts;
}

bool TrustQuestion::allowsStart(QWidget* parent, const std::string& program, const std::string& profile)
{
    if (program.empty() || IsKnownProgram(program))
        return true;
    const TrustQuestionTexts& texts = trustQuestionTexts();
    const QString text = fromBytes(texts.text).arg(fromBytes(program), fromBytes(profile));
    return MessageBox::askToStart(parent, fromBytes(texts.title), text, fromBytes(texts.start),
                                  fromBytes(texts.cancel));
}

} // namespace frv::ui
