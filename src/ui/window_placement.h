// The main window's size and place: its designed client area under any window manager frame, kept on the screens,
// and the placement as the settings store reads and writes it (the outer, frame size).
#pragma once

#include "settings/window_settings.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

class QMainWindow;

namespace frv::ui {

class WindowPlacement final : public QObject {
public:
    explicit WindowPlacement(QMainWindow& window);

    // The client area with the menu bar, as designed; the window has no designed size until it is known (the
    // menu bar's height is measured text), and a stored size waits for it.
    void setDesignedSize(QSize size);

    frv::TWindowState windowState() const;
    void setWindowState(frv::TWindowState state);
    int32_t top() const;
    void setTop(int32_t value);
    int32_t left() const;
    void setLeft(int32_t value);
    int32_t width() const;
    void setWidth(int32_t value);
    int32_t height() const;
    void setHeight(int32_t value);

    // Moves a window placed off every screen (a monitor unplugged, a scale change) onto the nearest one.
    void keepOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize frameExtra() const;
    void applyRequestedOuterSize();
    // Called as the window is shown and moved: the window manager's frame may have become known.
    void frameBecameKnown();
    // Moves the window, frame and all, as far as it must to lie within `room`.
    void moveInto(const QRect& room);
    // Fixes the window's size (lifted only while maximised).
    void fixSize(QSize size);

    QMainWindow& window_;
    std::optional<QSize> designedSize_;
    // A stored outer size (-1 for a side not stored), re-applied until the window manager's frame is known.
    std::optional<QSize> requestedOuterSize_;
    std::optional<QRect> roomToMoveInto_; // where keepOnScreen put the window before its frame was known
    QSize fixedSize_;
};

} // namespace frv::ui
