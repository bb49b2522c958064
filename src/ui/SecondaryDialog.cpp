// The secondary dialog windows' common set-up and close.
#include "SecondaryDialog.h"

#include "Application.h"
#include "ErrorReport.h"
#include "Unit1.h"

#include <QKeyEvent>
#include <QLabel>

namespace frv::ui {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

void BringToFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

SecondaryDialog::SecondaryDialog(const char* name, const QString& caption, QSize clientSize) : QDialog(nullptr)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A secondary window: its closes never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(DesignFont());
    setFixedSize(clientSize);
    // The close box, the system menu and Alt+F4 all end in `finished`.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void SecondaryDialog::FormClose()
{
    guarded([&] {
        // Never a main window that another window disabled: that one stays disabled until its own window closes.
        if (Form1)
            Form1->enableFrom(this);
    });
}

void SecondaryDialog::closeForm()
{
    hide();
    FormClose();
}

void SecondaryDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace frv::ui
