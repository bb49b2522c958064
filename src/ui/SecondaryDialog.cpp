// The secondary dialog windows' common set-up and close.
#include "SecondaryDialog.h"

#include "Application.h"
#include "ErrorReport.h"
#include "Unit1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace frv::ui {

namespace {
constexpr const char* SizeToTextProperty = "frvSizeToText";
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    // Sized when the window is first polished: measuring text loads fonts, which a start that never shows
    // this window should not wait for.
    label->setProperty(SizeToTextProperty, true);
    return label;
}

void BringToFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

namespace {

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

class EnterOnRelease final : public QObject {
public:
    explicit EnterOnRelease(QPushButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isEnter(key))
            return false;
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
            button_->click();
        return true;
    }

private:
    QPushButton* button_;
};

QPushButton* defaultButtonOf(const QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && button->isEnabled())
            return button;
    return nullptr;
}

} // namespace

void ClickOnEnterRelease(QPushButton* button)
{
    button->setAutoDefault(false);
    button->installEventFilter(new EnterOnRelease(button));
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

bool SecondaryDialog::event(QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        for (QLabel* label : findChildren<QLabel*>()) {
            if (!label->property(SizeToTextProperty).toBool())
                continue;
            if (label->wordWrap())
                label->setFixedHeight(label->heightForWidth(label->width()));
            else
                label->adjustSize();
        }
    }
    return QDialog::event(event);
}

void SecondaryDialog::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) || isEnter(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SecondaryDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnter(event) && !event->isAutoRepeat()) {
        event->accept();
        if (QPushButton* button = defaultButtonOf(*this))
            button->click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

} // namespace frv::ui
