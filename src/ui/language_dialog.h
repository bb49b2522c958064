// The language dialog (TForm3): edits, loads, saves and applies the 24 texts of a language.
#pragma once

#include "secondary_window.h"

#include "lang/language_file.h"
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QStringListModel;

class TForm3 : public frv::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm3();

    QGroupBox* GroupBox1 = nullptr; // "MENU"
    QGroupBox* GroupBox2 = nullptr; // "OPTIONS"
    QPushButton* bOK = nullptr;     // "SAVE"
    QLineEdit* eLang = nullptr;     // the language code
    QPushButton* bLoad = nullptr;   // "LOAD"
    QLabel* Language = nullptr;
    QStringListModel* languageCodes = nullptr; // offered as completions of eLang

    QLineEdit* eMenu1 = nullptr;
    QLineEdit* eMenu11 = nullptr;
    QLineEdit* eMenu12 = nullptr;
    QLineEdit* eMenu13 = nullptr;
    QLineEdit* eMenu14 = nullptr;
    QLineEdit* eMenu15 = nullptr;
    QLineEdit* eMenu2 = nullptr;
    QLineEdit* eMenu21 = nullptr;
    QLineEdit* eMenu3 = nullptr;
    QLineEdit* eMenu31 = nullptr;
    QLineEdit* eLangPath = nullptr;
    QLineEdit* eLangGame = nullptr;
    QLineEdit* eLangExec = nullptr;
    QLineEdit* eLangFragLimit = nullptr;
    QLineEdit* eLangTimeLimit = nullptr;
    QLineEdit* eLangMaxClients = nullptr;
    QLineEdit* eLangPlayerName = nullptr;
    QLineEdit* eLangIP = nullptr;
    QLineEdit* eLangDedi = nullptr;
    QLineEdit* eLangCoop = nullptr;
    QLineEdit* eLangDM = nullptr;
    QLineEdit* eLangGO = nullptr;
    QLineEdit* eDMHint = nullptr;
    QLineEdit* eLangCheats = nullptr;

    // The 24 text fields in the order of the language file's keys.
    std::array<QLineEdit*, 24> LanguageFields() const;

    // Start-up: restores the stored language code and, when there is one, loads and applies it.
    void FormCreate();
    void eLangChange();
    void bOKClick();   // SAVE: write the language, apply it, close
    void bLoadClick(); // LOAD: read the language into the fields, apply it, close

    // Hands the 24 fields, as they stand, to the main window's captions and the flag panel's hint.
    void ApplyLanguage();

    // The code in eLang, which the main window stores at its close.
    QString languageCode() const;

protected:
    void buildControls() override;
    // Each showing offers the codes of the languages there are then, the user's own and the shipped ones.
    void showEvent(QShowEvent* event) override;

private:
    std::optional<std::pair<std::string, frv::LanguageTexts>> pendingLanguage_;

signals:
    // The 24 texts, in the order of the language file's keys.
    void languageApplied(const QStringList& texts);
};

extern TForm3* Form3;
