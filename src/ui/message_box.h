// Message boxes through one door, so that tests can answer them in advance and never block on one.
#pragma once

#include <QMessageBox>
#include <QString>
#include <deque>

namespace frv::ui {

class MessageBox {
public:
    // A box with one OK button. Shown modally, unless a test has asked for boxes to be recorded instead.
    static void show(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon);

    enum class Answer { Save, Discard, Cancel };
    // The question before unsaved edits would be lost: Save, Discard or Cancel (also Escape and the box's close).
    static Answer askToSave(QWidget* parent, const QString& title, const QString& text);

    // A question with a button that goes on (`startText`: true) and one that stops (`cancelText`, also Escape,
    // Enter and the box's close: false). The texts are shown as plain text. The buttons are named "start" and
    // "cancel".
    static bool askToStart(QWidget* parent, const QString& title, const QString& text, const QString& startText,
                           const QString& cancelText);

    // For tests: record boxes instead of showing them; a question takes the next answer set, else Cancel.
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };
    static void recordInsteadOfShowing(bool record);
    static std::deque<Shown>& recorded();
    static void setNextAnswer(Answer answer);
    // The answer of the next recorded askToStart; without one it stops.
    static void setNextStartAnswer(bool start);
};

} // namespace frv::ui
