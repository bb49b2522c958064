// The secondary windows' common set-up and close.
#include "secondary_window.h"

#include "error_report.h"
#include "text_codec.h"
#include "widgets.h"

#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QPushButton>

namespace frv::ui {

namespace {

// A dynamic property that marks the labels made by MakeLabel. `event` sizes only those labels, at
// Polish.
constexpr const char* SizeToTextProperty = "frvSizeToText";

// The first enabled default button among all descendants, in `findChildren` order; null when there
// is none.
QPushButton* defaultButtonOf(const QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && button->isEnabled())
            return button;
    return nullptr;
}

} // namespace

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

// No parent: each secondary window is its own top-level window.
SecondaryWindow::SecondaryWindow(const char* name, frv::Message caption, QSize clientSize)
    : QDialog(nullptr), caption_(caption)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(fromBytes(frv::Text(caption_)));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A secondary window: its closes never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(DesignFont());
    setFixedSize(clientSize);
    // The close box, the system menu and Alt+F4 all end in `finished`.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void SecondaryWindow::FormClose()
{
    guarded([this] { emit closed(); });
}

// The flag is set before `buildControls` runs, so a nested call from inside it builds nothing
// twice.
void SecondaryWindow::ensureControls()
{
    if (controlsBuilt_)
        return;
    controlsBuilt_ = true;
    buildControls();
}

// The window is hidden first, then the close handler runs directly, so `closed` is emitted for the
// program's own closes as well.
void SecondaryWindow::closeForm()
{
    hide();
    FormClose();
}

// `centred_` stays set, so `event` centres the window again on every later Show.
void SecondaryWindow::centreOnScreen()
{
    centred_ = true;
    centreFrame();
}

void SecondaryWindow::centreFrame()
{
    // With no screen, the window stays where it is.
    const QScreen* on = screen();
    if (!on)
        return;
    // The frame, decorations included, is centred. For example, an available area centred at (960,
    // 520) and a 400×300 frame give a top-left of (760, 370).
    QRect frame = frameGeometry();
    frame.moveCenter(on->availableGeometry().center());
    move(frame.topLeft());
}

bool SecondaryWindow::event(QEvent* event)
{
    // Centring waits until a Show or Move finds the frame different from the client geometry. The
    // pending flag is then cleared, so the user's own moves afterwards are left alone.
    if (centred_) {
        if (event->type() == QEvent::Show)
            centrePending_ = true;
        // The frame is known once the window manager has framed the shown window.
        if (centrePending_ && (event->type() == QEvent::Show || event->type() == QEvent::Move) &&
            frameGeometry() != geometry()) {
            centrePending_ = false;
            centreFrame();
        }
    }
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(fromBytes(frv::Text(caption_)));
    // Polish arrives before the first show. A wrapped label keeps its width and takes the height
    // its text needs; any other flagged label fits its text.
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
    // Every event, handled above or not, still goes on to QDialog.
    return QDialog::event(event);
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event)
{
    // Records the press, so that the release can tell whether it started in this window.
    presses_.releaseFollowsPressIn(this, event);
    // Both keys are swallowed on press, so QDialog neither rejects on Escape nor presses the
    // default button on Enter. Escape with a modifier still reaches QDialog.
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) || IsEnterKey(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SecondaryWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Called before the Enter test, so that every release clears its recorded press.
    const bool pressedHere = presses_.releaseFollowsPressIn(this, event);
    if (IsEnterKey(event) && !event->isAutoRepeat()) {
        event->accept();
        QPushButton* button = defaultButtonOf(*this);
        // A release whose press went elsewhere, such as the Enter that closed another window,
        // clicks nothing.
        if (button && pressedHere)
            button->click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

} // namespace frv::ui
