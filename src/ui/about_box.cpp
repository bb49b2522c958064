// The About box.
#include "about_box.h"

#include "emblem.h"
#include "error_report.h"
#include "platform/random.h"
#include "widgets.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdint>

TAboutBox* AboutBox = nullptr;

namespace {

// Where a drift step leaves one coordinate: a step of -1 to +3, never below 2.
int32_t driftedCoordinate(int32_t from)
{
    const int32_t moved = from + static_cast<int32_t>(frv::platform::Random(5)) - 1;
    return moved <= 1 ? 2 : moved;
}

} // namespace

TAboutBox::TAboutBox() : SecondaryWindow("AboutBox", frv::Message::AboutCaption, QSize(298, 213))
{
    // The condensed face keeps the French reminder inside the panel and the English one on one line.
    QFont boxFont = frv::ui::DesignFont();
    boxFont.setStretch(QFont::Condensed);
    setFont(boxFont);
    centreOnScreen();

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(8, 8, 281, 161);
    // A lowered outer and a raised inner bevel: an etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(16, 16, 49, 57);
    ProgramIcon->setAutoFillBackground(true);
    ProgramIcon->setBackgroundRole(QPalette::Button);
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgramIcon->setPixmap(frv::ui::EmblemPixmap());

    ProductName = frv::ui::MakeLabel(Panel1, "ProductName", QString(), 80, 8);
    QFont productFont = frv::ui::DesignFont();
    productFont.setPixelSize(24); // 18 point beside the 8 point of the rest
    ProductName->setFont(productFont);
    ProductName->setText("Fravelon");

    Copyright = frv::ui::MakeLabel(Panel1, "Copyright", QString::fromUtf8("Fravelon \u2014 a Quake 2 launcher"), 8, 80);
    Comments = frv::ui::MakeLabel(Panel1, "Comments", QString(), 8, 104);
    Comments->setWordWrap(true);
    Comments->setText("Dont't forget to read the README.TXT");
    Comments->setFixedWidth(185);
    Label1 = frv::ui::MakeLabel(Panel1, "Label1", "N'oubliez pas de consulter le fichier LISEZMOI.TXT", 8, 120);
    Label2 = frv::ui::MakeLabel(Panel1, "Label2", "Thanks to everyone who still plays Quake 2.", 8, 144);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    frv::ui::ClickOnEnterRelease(OKButton);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) { focusWindowChanged(now); });
}

bool TAboutBox::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        FormActivate();
    return SecondaryWindow::event(event);
}

void TAboutBox::focusWindowChanged(QWindow* now)
{
    // The user coming back to the box from another window of the program; a return from another application
    // comes from no window of ours.
    if (now && now == windowHandle() && lastFocusWindow_ && lastFocusWindow_ != now)
        FormActivate();
    lastFocusWindow_ = now;
}

void TAboutBox::FormActivate()
{
    frv::ui::guarded([&] { ProgramIcon->move(16, 16); });
}

void TAboutBox::Timer1Timer()
{
    frv::ui::guarded([&] {
        const int32_t left = driftedCoordinate(ProgramIcon->x());
        const int32_t top = driftedCoordinate(ProgramIcon->y());
        if (left > Panel1->width())
            closeForm();
        if (top > Panel1->height())
            closeForm();
        ProgramIcon->move(left, top);
    });
}

void TAboutBox::OKButtonClick()
{
    // The close enables the main window that this box disabled.
    frv::ui::guarded([&] { closeForm(); });
}
