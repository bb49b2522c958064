// The flag dialog.
#include "flag_dialog.h"

#include "error_report.h"
#include "quake/flags.h"
#include "text_codec.h"
#include "widgets.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// The global instance pointer is null until assigned elsewhere; nothing in this file sets it.
TForm2* Form2 = nullptr;

// The size is fixed at 182 x 93 and the dialog is centred once, here. The controls come later,
// through buildControls.
TForm2::TForm2() : SecondaryWindow("Form2", frv::Message::FlagCaption, QSize(182, 93))
{
    centreOnScreen();
}

void TForm2::buildControls()
{
    frv::ui::MakeLabel(this, "Label1", "Name", 16, 8);
    eFlagName = new QLineEdit(this);
    eFlagName->setObjectName("eFlagName");
    eFlagName->setGeometry(48, 8, 121, 21);
    frv::ui::MakeLabel(this, "Label2", "Value", 16, 32);
    eFlagValue = new QLineEdit(this);
    eFlagValue->setObjectName("eFlagValue");
    eFlagValue->setGeometry(48, 32, 121, 21);
    bOK = new QPushButton("&OK", this);
    bOK->setObjectName("bOK");
    bOK->setGeometry(56, 64, 75, 25);
    // Not a default button: Enter presses it only while it has the focus, on release as in the fields.
    bOK->setDefault(false);
    frv::ui::ClickOnEnterRelease(bOK);

    setTabOrder(eFlagName, eFlagValue);
    setTabOrder(eFlagValue, bOK);
    // The filter sees every key event of both fields, so that eventFilter can act on Enter and
    // Escape at their release.
    eFlagName->installEventFilter(this);
    eFlagValue->installEventFilter(this);
    // guarded reports an error from the flag table instead of letting it cross the event loop.
    connect(bOK, &QPushButton::clicked, this, [this] { frv::ui::guarded([this] { bOKClick(); }); });
}

void TForm2::showEntry(const QString& name, const QString& value)
{
    ensureControls();
    eFlagName->setText(name);
    eFlagValue->setText(value);
}

void TForm2::bOKClick()
{
    // The dialog closes whether or not CommitFlag accepts the entry; flagStored is emitted only
    // when it does.
    if (frv::CommitFlag(frv::ui::toBytes(eFlagName->text()), frv::ui::toBytes(eFlagValue->text())))
        emit flagStored();
    closeForm();
}

void TForm2::eFlagNameKeyUp(int Key)
{
    // Both fields share this handler, so Enter in the value field stores the pair just as it does
    // in the name field.
    if (frv::ui::IsEnterKey(Key))
        bOKClick();
    else if (Key == Qt::Key_Escape)
        closeForm();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release whose press went to the same field is acted on. The event then goes on to the
    // base filter in every case.
    if ((watched == eFlagName || watched == eFlagValue) && fieldPresses_.releaseFollowsPressIn(watched, event)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        frv::ui::guarded([this, key] { eFlagNameKeyUp(key); });
    }
    return SecondaryWindow::eventFilter(watched, event);
}
