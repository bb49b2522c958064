// The flag dialog: the name and value of a flag entry, for adding and for editing alike.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *eFlagName = nullptr, *eFlagValue = nullptr; // keep their text between uses
    QPushButton* bOK = nullptr;

    // Stores the texts through the flag table (which may refuse them), then closes.
    void bOKClick();
    // A key released in either field: Enter runs OK, Escape closes without storing.
    void eFlagNameKeyUp(int Key);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TForm2* Form2;
