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

    // For tests: record boxes instead of showing them.
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };
    static void recordInsteadOfShowing(bool record);
    static std::deque<Shown>& recorded();
};

} // namespace frv::ui
