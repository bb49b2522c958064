// What a user presses, found by name: controls, menu actions and keys of a window. A name that finds nothing, or
// an action or button that a user could not press (disabled, in a disabled window, hidden), fails the test with
// the name, so a miswired or missing control is caught where a direct call of a handler would not notice.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

namespace frv::test {

// Thrown by the helpers below; GoogleTest reports it as the failure of the test that pressed.
class CannotPress : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The child of `window` named `name`, of type T.
template <typename T = QWidget> T* control(const QObject* window, const QString& name)
{
    if (!window)
        throw CannotPress("no window to find " + name.toStdString() + " in");
    T* found = window->findChild<T*>(name);
    if (!found)
        throw CannotPress("no control named " + name.toStdString());
    return found;
}

inline QCheckBox* flagBox(const QObject* window, int k)
{
    return control<QCheckBox>(window, QString("flag%1").arg(k));
}

inline std::vector<QCheckBox*> flagBoxes(const QObject* window)
{
    std::vector<QCheckBox*> boxes;
    for (int k = 0; k < 32; ++k)
        boxes.push_back(flagBox(window, k));
    return boxes;
}

// Triggers the menu or pop-up action `name` of `window`, as choosing it does.
inline void trigger(QWidget* window, const QString& name)
{
    QAction* action = control<QAction>(window, name);
    if (!action->isEnabled())
        throw CannotPress("action " + name.toStdString() + " is disabled");
    if (!window->isEnabled())
        throw CannotPress("action " + name.toStdString() + " is in a disabled window");
    action->trigger();
}

// Clicks the button `name` of `window` with the mouse.
inline void click(QWidget* window, const QString& name)
{
    auto* button = control<QAbstractButton>(window, name);
    if (!button->isEnabled())
        throw CannotPress("button " + name.toStdString() + " is disabled");
    if (!button->isVisible())
        throw CannotPress("button " + name.toStdString() + " is not shown");
    QTest::mouseClick(button, Qt::LeftButton);
}

// Presses and releases `key` on the control `name` of `window`.
inline void pressKey(QWidget* window, const QString& name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(control<QWidget>(window, name), static_cast<Qt::Key>(key), modifiers);
}

// A shortcut typed while `window` is active, as the keyboard sends it.
inline void shortcut(QWidget* window, QKeySequence keys)
{
    QTest::keySequence(window, keys);
}

} // namespace frv::test
