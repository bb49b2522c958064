// The About box (TAboutBox), with the game's emblem drifting across its panel.
#pragma once

#include "secondary_window.h"

#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QWindow;

class TAboutBox : public frv::ui::SecondaryWindow {
    Q_OBJECT
public:
    TAboutBox();

    void FormActivate(); // the emblem back to (16, 16)
    void Timer1Timer();  // one drift step
    void OKButtonClick();

protected:
    bool event(QEvent* event) override;

private:
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr; // the emblem
    QLabel* ProductName = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OKButton = nullptr;
    QTimer* Timer1 = nullptr; // 100 ms, running from creation, shown or hidden
    void focusWindowChanged(QWindow* now);
    QPointer<QWindow> lastFocusWindow_;
};

extern TAboutBox* AboutBox;
