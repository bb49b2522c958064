// The main window's size and place: its designed client area under any window manager frame, kept on the
// screens, and the placement as the settings store reads and writes it (the outer, frame size).
#include "main_window.h"

#include "text_codec.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // A fixed-size window, except while maximised.
        fixSize(fixedSize_);
    }
    QMainWindow::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    frameBecameKnown();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    frameBecameKnown();
}

void TForm1::frameBecameKnown()
{
    applyRequestedOuterSize();
    // A window brought onto a screen before its frame was known goes there once more, frame and all.
    if (roomToMoveInto_ && isVisible() && !frameExtra().isNull()) {
        moveInto(*roomToMoveInto_);
        roomToMoveInto_.reset();
    }
}

QSize TForm1::designedSize() const
{
    return {DesignedClientSize.width(), DesignedClientSize.height() + menuBar()->sizeHint().height()};
}

void TForm1::fixSize(QSize size)
{
    fixedSize_ = QSize(std::max(size.width(), 1), std::max(size.height(), 1));
    if (QWidget::windowState() & Qt::WindowMaximized) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(fixedSize_);
    }
}

QSize TForm1::frameExtra() const
{
    return frameGeometry().size() - geometry().size();
}

namespace {

// The largest room a screen offers a window, over all screens.
QSize largestScreen()
{
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->availableGeometry().size());
    return largest;
}

} // namespace

void TForm1::applyRequestedOuterSize()
{
    // The window manager's frame may become known only after the window is shown, so a stored outer size is
    // applied again then; otherwise the window would shrink or grow by its frame at every start.
    // Without its controls the window has no designed size yet (the menu bar's height is measured text):
    // building them applies the request.
    if (!requestedOuterSize_ || !controlsBuilt_)
        return;
    const QSize frame = frameExtra();
    QSize client = requestedOuterSize_->expandedTo(QSize(0, 0)) - frame;
    if (requestedOuterSize_->width() < 0)
        client.setWidth(fixedSize_.width());
    if (requestedOuterSize_->height() < 0)
        client.setHeight(fixedSize_.height());
    // Never smaller than designed, never larger than a screen: a stored size may come from another screen, or
    // from anywhere.
    client = client.expandedTo(designedSize());
    const QSize room = largestScreen() - frame;
    if (room.isValid())
        client = client.boundedTo(room.expandedTo(designedSize()));
    fixSize(client);
    if (isVisible() && !frame.isNull())
        requestedOuterSize_.reset();
}

void TForm1::keepOnScreen()
{
    const QRect window = frameGeometry();
    // Usable: a stretch of the title bar that a mouse can take, on some screen.
    const QRect titleBar(window.topLeft(), QSize(window.width(), 24));
    const int usableWidth = std::min(100, window.width());
    const QScreen* nearest = nullptr;
    qint64 nearestDistance = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect room = screen->availableGeometry();
        const QRect seen = titleBar.intersected(room);
        if (seen.width() >= usableWidth && seen.height() >= 8)
            return;
        const QPoint toRoom = window.center() - QPoint(std::clamp(window.center().x(), room.left(), room.right()),
                                                       std::clamp(window.center().y(), room.top(), room.bottom()));
        const qint64 distance = qint64(toRoom.x()) * toRoom.x() + qint64(toRoom.y()) * toRoom.y();
        if (!nearest || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return;
    moveInto(nearest->availableGeometry());
    if (!isVisible() || frameExtra().isNull())
        roomToMoveInto_ = nearest->availableGeometry();
}

void TForm1::moveInto(const QRect& room)
{
    const QRect window = frameGeometry();
    move(std::max(room.left(), std::min(window.left(), room.right() + 1 - window.width())),
         std::max(room.top(), std::min(window.top(), room.bottom() + 1 - window.height())));
}

frv::TWindowState TForm1::Settings::windowState() const
{
    const Qt::WindowStates state = form_.QWidget::windowState();
    if (state & Qt::WindowMinimized)
        return frv::wsMinimized;
    if (state & Qt::WindowMaximized)
        return frv::wsMaximized;
    return frv::wsNormal;
}

void TForm1::Settings::setWindowState(frv::TWindowState state)
{
    switch (state) {
    case frv::wsMinimized:
        form_.QWidget::setWindowState(Qt::WindowMinimized);
        break;
    case frv::wsMaximized:
        form_.QWidget::setWindowState(Qt::WindowMaximized);
        break;
    default:
        form_.QWidget::setWindowState(Qt::WindowNoState);
        break;
    }
}

int32_t TForm1::Settings::top() const
{
    return form_.frameGeometry().top();
}

void TForm1::Settings::setTop(int32_t value)
{
    form_.move(form_.pos().x(), value);
}

int32_t TForm1::Settings::left() const
{
    return form_.frameGeometry().left();
}

void TForm1::Settings::setLeft(int32_t value)
{
    form_.move(value, form_.pos().y());
}

int32_t TForm1::Settings::width() const
{
    return form_.frameGeometry().width();
}

void TForm1::Settings::setWidth(int32_t value)
{
    // The window's own width changes nothing: before the frame is known, that is its client's width.
    if (value == width())
        return;
    form_.requestedOuterSize_ = QSize(value, form_.requestedOuterSize_ ? form_.requestedOuterSize_->height() : -1);
    form_.applyRequestedOuterSize();
}

int32_t TForm1::Settings::height() const
{
    return form_.frameGeometry().height();
}

void TForm1::Settings::setHeight(int32_t value)
{
    if (value == height())
        return;
    form_.requestedOuterSize_ = QSize(form_.requestedOuterSize_ ? form_.requestedOuterSize_->width() : -1, value);
    form_.applyRequestedOuterSize();
}

std::string TForm1::Settings::currentProfileFile() const
{
    return frv::ui::toBytes(form_.od.fileName());
}

void TForm1::Settings::setCurrentProfileFile(const std::string& fileName)
{
    form_.od.setFileName(frv::ui::fromBytes(fileName));
}
