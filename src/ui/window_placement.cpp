// The main window's size and place.
#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

namespace frv::ui {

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

WindowPlacement::WindowPlacement(QMainWindow& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            // A fixed-size window, except while maximised.
            if (designedSize_)
                fixSize(fixedSize_);
            break;
        case QEvent::Show:
        case QEvent::Move:
            frameBecameKnown();
            break;
        default:
            break;
        }
    }
    return false;
}

void WindowPlacement::setDesignedSize(QSize size)
{
    designedSize_ = size;
    fixSize(size);
    applyRequestedOuterSize();
}

void WindowPlacement::frameBecameKnown()
{
    applyRequestedOuterSize();
    // A window brought onto a screen before its frame was known goes there once more, frame and all.
    if (roomToMoveInto_ && window_.isVisible() && !frameExtra().isNull()) {
        moveInto(*roomToMoveInto_);
        roomToMoveInto_.reset();
    }
}

void WindowPlacement::fixSize(QSize size)
{
    fixedSize_ = QSize(std::max(size.width(), 1), std::max(size.height(), 1));
    if (window_.windowState() & Qt::WindowMaximized) {
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window_.setFixedSize(fixedSize_);
    }
}

QSize WindowPlacement::frameExtra() const
{
    return window_.frameGeometry().size() - window_.geometry().size();
}

void WindowPlacement::applyRequestedOuterSize()
{
    // The window manager's frame may become known only after the window is shown, so a stored outer size is
    // applied again then; otherwise the window would shrink or grow by its frame at every start.
    if (!requestedOuterSize_ || !designedSize_)
        return;
    const QSize frame = frameExtra();
    QSize client = requestedOuterSize_->expandedTo(QSize(0, 0)) - frame;
    if (requestedOuterSize_->width() < 0)
        client.setWidth(fixedSize_.width());
    if (requestedOuterSize_->height() < 0)
        client.setHeight(fixedSize_.height());
    // Never smaller than designed, never larger than a screen: a stored size may come from another screen, or
    // from anywhere.
    client = client.expandedTo(*designedSize_);
    const QSize room = largestScreen() - frame;
    if (room.isValid())
        client = client.boundedTo(room.expandedTo(*designedSize_));
    fixSize(client);
    if (window_.isVisible() && !frame.isNull())
        requestedOuterSize_.reset();
}

void WindowPlacement::keepOnScreen()
{
    const QRect window = window_.frameGeometry();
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
    if (!window_.isVisible() || frameExtra().isNull())
        roomToMoveInto_ = nearest->availableGeometry();
}

void WindowPlacement::moveInto(const QRect& room)
{
    const QRect window = window_.frameGeometry();
    window_.move(std::max(room.left(), std::min(window.left(), room.right() + 1 - window.width())),
                 std::max(room.top(), std::min(window.top(), room.bottom() + 1 - window.height())));
}

frv::TWindowState WindowPlacement::windowState() const
{
    const Qt::WindowStates state = window_.windowState();
    if (state & Qt::WindowMinimized)
        return frv::wsMinimized;
    if (state & Qt::WindowMaximized)
        return frv::wsMaximized;
    return frv::wsNormal;
}

void WindowPlacement::setWindowState(frv::TWindowState state)
{
    switch (state) {
    case frv::wsMinimized:
        window_.setWindowState(Qt::WindowMinimized);
        break;
    case frv::wsMaximized:
        window_.setWindowState(Qt::WindowMaximized);
        break;
    default:
        window_.setWindowState(Qt::WindowNoState);
        break;
    }
}

int32_t WindowPlacement::top() const
{
    return window_.frameGeometry().top();
}

void WindowPlacement::setTop(int32_t value)
{
    window_.move(window_.pos().x(), value);
}

int32_t WindowPlacement::left() const
{
    return window_.frameGeometry().left();
}

void WindowPlacement::setLeft(int32_t value)
{
    window_.move(value, window_.pos().y());
}

int32_t WindowPlacement::width() const
{
    return window_.frameGeometry().width();
}

void WindowPlacement::setWidth(int32_t value)
{
    // The window's own width changes nothing: before the frame is known, that is its client's width.
    if (value == width())
        return;
    requestedOuterSize_ = QSize(value, requestedOuterSize_ ? requestedOuterSize_->height() : -1);
    applyRequestedOuterSize();
}

int32_t WindowPlacement::height() const
{
    return window_.frameGeometry().height();
}

void WindowPlacement::setHeight(int32_t value)
{
    if (value == height())
        return;
    requestedOuterSize_ = QSize(requestedOuterSize_ ? requestedOuterSize_->width() : -1, value);
    applyRequestedOuterSize();
}

} // namespace frv::ui
