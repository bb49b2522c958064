// The main window's size and place: a fixed size that fits the window manager's frame, and the placement as the
// settings store reads and writes it.
#include "main_window.h"

#include "text_codec.h"

#include <QMoveEvent>
#include <QShowEvent>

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
    applyOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    applyOuterSize();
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

void TForm1::applyOuterSize()
{
    // The window manager's frame may become known only after the window is shown; the stored size is an
    // outer size, so it is applied again then, or the window would grow by its frame at every start.
    if (!restoredOuterSize_ || !isVisible() || frameExtra().isNull())
        return;
    const QSize client = *restoredOuterSize_ - frameExtra();
    restoredOuterSize_.reset();
    fixSize(client);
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
    const QSize outer(value, height());
    form_.restoredOuterSize_ = outer;
    form_.fixSize(QSize(value - form_.frameExtra().width(), form_.fixedSize_.height()));
}

int32_t TForm1::Settings::height() const
{
    return form_.frameGeometry().height();
}

void TForm1::Settings::setHeight(int32_t value)
{
    const QSize outer(width(), value);
    form_.restoredOuterSize_ = outer;
    form_.fixSize(QSize(form_.fixedSize_.width(), value - form_.frameExtra().height()));
}

std::string TForm1::Settings::currentProfileFile() const
{
    return frv::ui::toBytes(form_.od.fileName());
}

void TForm1::Settings::setCurrentProfileFile(const std::string& fileName)
{
    form_.od.setFileName(frv::ui::fromBytes(fileName));
}
