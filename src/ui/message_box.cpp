// Message boxes and their test hook.
#include "message_box.h"

#include <QPushButton>

namespace frv::ui {

namespace {

bool recording = false;

std::deque<MessageBox::Answer>& answers()
{
    static std::deque<MessageBox::Answer> queue;
    return queue;
}

} // namespace

void MessageBox::show(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    if (recording) {
        recorded().push_back({title, text, icon});
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBox::Answer MessageBox::askToSave(QWidget* parent, const QString& title, const QString& text)
{
    if (recording) {
        recorded().push_back({title, text, QMessageBox::Question});
        if (answers().empty())
            return Answer::Cancel;
        const Answer answer = answers().front();
        answers().pop_front();
        return answer;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    // The program's messages are French; Qt's own button texts would follow the system's language.
    QPushButton* save = box.addButton("&Enregistrer", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("&Ne pas enregistrer", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Annuler", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    return Answer::Cancel;
}

void MessageBox::recordInsteadOfShowing(bool record)
{
    recording = record;
    recorded().clear();
    answers().clear();
}

void MessageBox::setNextAnswer(Answer answer)
{
    answers().push_back(answer);
}

std::deque<MessageBox::Shown>& MessageBox::recorded()
{
    static std::deque<Shown> shown;
    return shown;
}

} // namespace frv::ui
