// The flag dialog (TForm2): the name and value of a flag entry, for adding and for editing alike.
#pragma once

#include "secondary_window.h"
#include "widgets.h"

class QLineEdit;
class QPushButton;

class TForm2 : public frv::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm2();

    // Puts an entry's name and value into the fields, for editing it.
    void showEntry(const QString& name, const QString& value);

    // Stores the texts through the flag table (which may refuse them), then closes.
    void bOKClick();
    // A key released in either field: Enter runs OK, Escape closes without storing.
    void eFlagNameKeyUp(int Key);

signals:
    // OK stored an entry in the flag table.
    void flagStored();

protected:
    void buildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit *eFlagName = nullptr, *eFlagValue = nullptr; // keep their text between uses
    QPushButton* bOK = nullptr;
    frv::ui::KeyPresses fieldPresses_;
};

extern TForm2* Form2;
