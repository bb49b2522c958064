// Small helpers that every window uses.
#include "widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMouseEvent>
#include <QPointer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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

void KeepAbove(QWidget& window, QWidget& owner)
{
    // The native windows are made here if they are not yet: a transient parent is a property of theirs.
    window.winId();
    owner.winId();
    if (window.windowHandle() && owner.windowHandle())
        window.windowHandle()->setTransientParent(owner.windowHandle());
}

namespace {

// A click outside an open completion pop-up closes the pop-up and still reaches the control under the mouse:
// the pop-up would otherwise take it for itself, and GO would need a second click.
class ClickThroughPopup final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto* popup = static_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (popup->rect().contains(mouse->position().toPoint()))
            return false;
        const QPointF global = mouse->globalPosition();
        popup->hide();
        // The whole click goes to the control at once: the release that follows belongs to the pop-up's grab and
        // would never reach it.
        QPointer<QWidget> under = QApplication::widgetAt(global.toPoint());
        if (under) {
            QMouseEvent press(QEvent::MouseButtonPress, under->mapFromGlobal(global), global, mouse->button(),
                              mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(under, &press);
        }
        if (under) {
            QMouseEvent release(QEvent::MouseButtonRelease, under->mapFromGlobal(global), global, mouse->button(),
                                Qt::NoButton, mouse->modifiers());
            QCoreApplication::sendEvent(under, &release);
        }
        return true;
    }
};

} // namespace

QCompleter* CompleteFrom(QLineEdit* field, QStringListModel* model)
{
    auto* completer = new QCompleter(model, field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    field->setCompleter(completer);
    // Installed after the completer's own filter, so it sees the click first.
    completer->popup()->installEventFilter(new ClickThroughPopup(completer));
    return completer;
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsEnterKey(const QKeyEvent* event)
{
    return IsEnterKey(event->key());
}

bool KeyPresses::releaseFollowsPressIn(const QObject* widget, const QEvent* event)
{
    const auto held = [&](int key) { return std::find(pressed_.begin(), pressed_.end(), std::make_pair(widget, key)); };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat() && held(key->key()) == pressed_.end())
            pressed_.emplace_back(widget, key->key());
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const auto found = held(key->key());
        if (key->isAutoRepeat() || found == pressed_.end())
            return false;
        pressed_.erase(found);
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        std::erase_if(pressed_, [widget](const auto& press) { return press.first == widget; });
        return false;
    default:
        return false;
    }
}

namespace {

class EnterOnRelease final : public QObject {
public:
    explicit EnterOnRelease(QPushButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool released = presses_.releaseFollowsPressIn(button_, event);
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsEnterKey(key))
            return false;
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            button_->setDown(true);
        if (released) {
            button_->setDown(false);
            button_->click();
        }
        return true;
    }

private:
    QPushButton* button_;
    KeyPresses presses_;
};

} // namespace

void ClickOnEnterRelease(QPushButton* button)
{
    button->setAutoDefault(false);
    button->installEventFilter(new EnterOnRelease(button));
}

void AnnounceLanguageChange()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
}

} // namespace frv::ui
