// Message boxes and their test hook.
#include "message_box.h"

namespace frv::ui {

namespace {
bool recording = false;
}

void MessageBox::show(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    if (recording) {
        recorded().push_back({title, text, icon});
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBox::recordInsteadOfShowing(bool record)
{
    recording = record;
    recorded().clear();
}

std::deque<MessageBox::Shown>& MessageBox::recorded()
{
    static std::deque<Shown> shown;
    return shown;
}

} // namespace frv::ui
