// The language dialog (TForm3): edits, loads, saves and applies the 24 texts of a language.
#pragma once

#include "secondary_window.h"

#include "lang/language_file.h"
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <utility>

class QLineEdit;
class QPushButton;
class QShowEvent;
class QStringListModel;

class TForm3 : public frv::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm3();

    // Start-up: restores the stored language code and, when there is one, loads and applies it.
    void FormCreate();
    void eLangChange();
    void bOKClick();   // SAVE: write the language, apply it, close
    void bLoadClick(); // LOAD: read the language into the fields, apply it, close

    // Hands the 24 fields, as they stand, to the main window's captions and the flag panel's hint.
    void ApplyLanguage();

    // The code in eLang, which the main window stores at its close.
    QString languageCode() const;

signals:
    // The 24 texts, in the order of the language file's keys.
    void languageApplied(const QStringList& texts);

protected:
    void buildControls() override;
    // Each showing offers the codes of the languages there are then, the user's own and the shipped ones.
    void showEvent(QShowEvent* event) override;

private:
    void showTexts(const frv::LanguageTexts& texts);

    QPushButton* bOK = nullptr;   // "SAVE"
    QLineEdit* eLang = nullptr;   // the language code
    QPushButton* bLoad = nullptr; // "LOAD"
    QStringListModel* languageCodes = nullptr; // offered as completions of eLang
    // The 24 text fields, in the order of the language file's keys.
    std::array<QLineEdit*, frv::LanguageTextCount> fields_{};
    std::optional<std::pair<std::string, frv::LanguageTexts>> pendingLanguage_;
};

extern TForm3* Form3;
