// Message boxes and their test hook.
#include "message_box.h"

#include "formats/messages.h"
#include "text_codec.h"

#include <QPushButton>

namespace frv::ui {

namespace {

// While true, each box is recorded instead of shown, and the two asking functions take their
// answers from queues.
bool recording = false;

// Function-local statics: each queue is created on its first use.
std::deque<MessageBox::Answer>& answers()
{
    static std::deque<MessageBox::Answer> queue;
    return queue;
}

std::deque<bool>& startAnswers()
{
    static std::deque<bool> queue;
    return queue;
}

// Pops the front answer. An empty queue gives `otherwise`, so a test that queues nothing gets
// Cancel or false.
template <typename T> T takeNext(std::deque<T>& queue, T otherwise)
{
    if (queue.empty())
        return otherwise;
    const T answer = queue.front();
    queue.pop_front();
    return answer;
}

} // namespace

void MessageBox::show(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    if (recording) {
        // Recorded only: no window opens, and nothing waits for a click.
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
        // Without a queued answer the question is cancelled, so a command under test stops as it
        // would on a real Cancel.
        return takeNext(answers(), Answer::Cancel);
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    // The buttons speak the program's language; Qt's own texts would follow the system's.
    QPushButton* save = box.addButton(fromBytes(frv::Text(frv::Message::SaveButton)), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(fromBytes(frv::Text(frv::Message::DiscardButton)), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(fromBytes(frv::Text(frv::Message::CancelButton)), QMessageBox::RejectRole);
    // Enter saves and Escape cancels. Any close that clicks none of the three buttons also yields
    // Cancel.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    return Answer::Cancel;
}

bool MessageBox::askToStart(QWidget* parent, const QString& title, const QString& text, const QString& startText,
                            const QString& cancelText)
{
    if (recording) {
        recorded().push_back({title, text, QMessageBox::Warning});
        // An unqueued answer is false, matching the Cancel default.
        return takeNext(startAnswers(), false);
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    // A path or a profile name is never markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* start = box.addButton(startText, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(cancelText, QMessageBox::RejectRole);
    start->setObjectName("start");
    cancel->setObjectName("cancel");
    // Enter alone must not start a program the user has not looked at.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Only the start button counts as yes. Escape or closing the box gives false.
    return box.clickedButton() == start;
}

// Turning recording on or off empties the record and both answer queues, so one test's leftovers
// never reach the next.
void MessageBox::recordInsteadOfShowing(bool record)
{
    recording = record;
    recorded().clear();
    answers().clear();
    startAnswers().clear();
}

void MessageBox::setNextAnswer(Answer answer)
{
    answers().push_back(answer);
}

void MessageBox::setNextStartAnswer(bool start)
{
    startAnswers().push_back(start);
}

// Every recorded box in order, with its title, text and icon. askToSave records a Question and
// askToStart a Warning.
std::deque<MessageBox::Shown>& MessageBox::recorded()
{
    static std::deque<Shown> shown;
    return shown;
}

} // namespace frv::ui
