// Small helpers that every window uses.
#include "widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace frv::ui {

QFont DesignFont()
{
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void BringToFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsEnterKey(const QKeyEvent* event)
{
    return IsEnterKey(event->key());
}

namespace {

class EnterOnRelease final : public QObject {
public:
    explicit EnterOnRelease(QPushButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsEnterKey(key))
            return false;
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
            button_->click();
        return true;
    }

private:
    QPushButton* button_;
};

} // namespace

void ClickOnEnterRelease(QPushButton* button)
{
    button->setAutoDefault(false);
    button->installEventFilter(new EnterOnRelease(button));
}

} // namespace frv::ui
