// The language dialog: edits, loads, saves and applies the 24 texts of a language.
#pragma once

#include <QDialog>

class QLineEdit;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QLineEdit* eLang = nullptr; // the language code

    // Start-up: restores the stored language code and, when there is one, loads and applies it.
    void FormCreate();
};

extern TForm3* Form3;
