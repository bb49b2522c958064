// The language dialog: the code field and its buttons, SAVE and LOAD, the texts they put on the main window,
// a failed SAVE, closing, and the language restored at the next start.
#include "window_fixture.h"

#include "about_box.h"
#include "flag_dialog.h"
#include "lang/language_file.h"
#include "language_dialog.h"
#include "quake/flags.h"
#include "right_label.h"
#include "settings/settings_store.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>

#include <array>
#include <iterator>
#include <set>
#include <vector>

namespace frv::test {
namespace {

using Texts = std::array<QString, 24>;

// The main window's 24 language texts, reached by name, in the order of the language file's keys.
Texts mainTexts()
{
    // The three readers exist because the targets are of three kinds: a menu's title, an action's
    // text, and a widget's "text" property, which serves every captioned control. The group box
    // alone contributes its tooltip instead, at index 22.
    const auto menu = [](const char* name) { return control<QMenu>(Form1, name)->title(); };
    const auto command = [](const char* name) { return control<QAction>(Form1, name)->text(); };
    const auto caption = [](const char* name) { return control<QWidget>(Form1, name)->property("text").toString(); };
    // Order is the contract here: fieldTexts, sampleTexts, defaultTexts and differences all
    // compare by index, so entry i must be the target of field i in languageFields and of
    // LanguageKeys[i]. For example, index 22 is gbDMflags' tooltip, which pairs with eDMHint.
    return {menu("File1"),         command("New1"),       command("Load1"),    command("Save1"),
            command("Saveas1"),    command("Quit1"),      menu("Config1"),     command("Language1"),
            menu("Help1"),         command("About1"),     caption("Label1"),   caption("Label2"),
            caption("Label3"),     caption("Label4"),     caption("TimeLimit"), caption("MaxClient"),
            caption("lPlayerName"), caption("Label5"),    caption("cbDedi"),   caption("cbCoop"),
            caption("cbDM"),       caption("bGO"),        control<QWidget>(Form1, "gbDMflags")->toolTip(),
            caption("cbCheats")};
}

// The dialog's 24 text fields, by name, in the order of the language file's keys.
std::vector<QLineEdit*> languageFields()
{
    // eMenu15 sits at index 5, right after eMenu14, because this list follows the key order. The
    // tab chain checked further down puts eMenu15 after eMenu31 instead.
    std::vector<QLineEdit*> fields;
    for (const char* name : {"eMenu1",         "eMenu11",         "eMenu12",         "eMenu13",   "eMenu14",
                             "eMenu15",        "eMenu2",          "eMenu21",         "eMenu3",    "eMenu31",
                             "eLangPath",      "eLangGame",       "eLangExec",       "eLangFragLimit",
                             "eLangTimeLimit", "eLangMaxClients", "eLangPlayerName", "eLangIP",   "eLangDedi",
                             "eLangCoop",      "eLangDM",         "eLangGO",         "eDMHint",   "eLangCheats"})
        fields.push_back(control<QLineEdit>(Form3, name));
    return fields;
}

// Snapshots the dialog's fields in key order so that whole sets can be compared with one EXPECT_EQ
// on the arrays.
Texts fieldTexts()
{
    Texts texts;
    const auto fields = languageFields();
    // Both texts.size() and the name list in languageFields are 24, so the indexes pair up one to
    // one.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = fields[i]->text();
    return texts;
}

// Only fills the fields; nothing reaches the main window until SAVE or LOAD is pressed, as the
// closing test shows.
void setFields(const Texts& texts)
{
    const auto fields = languageFields();
    for (std::size_t i = 0; i < texts.size(); ++i)
        fields[i]->setText(texts[i]);
}

// 24 texts unlike each other, the defaults and the main window's own texts.
Texts sampleTexts(const QString& tag)
{
    Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = QString("&%1 \u00e9 %2").arg(tag).arg(i);
    return texts;
}

Texts defaultTexts()
{
    Texts texts;
    // defaultText is read as UTF-8 and indexed in the same key order as mainTexts and
    // languageFields.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = QString::fromUtf8(frv::LanguageKeys[i].defaultText);
    return texts;
}

// Lets a test name exactly which targets changed rather than just whether any did, e.g. {4, 7, 9,
// 16, 17, 22} after loading the defaults.
std::set<std::size_t> differences(const Texts& a, const Texts& b)
{
    // A std::set keeps the indexes sorted, so the result compares equal to a set literal
    // regardless of insertion order.
    std::set<std::size_t> where;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            where.insert(i);
    return where;
}

class LanguageDialogTest : public WindowTest {
protected:
    // Clearing first makes the typed code replace any earlier one. keyClicks sends the same key
    // events a user would, one character at a time.
    void choose(const QString& code)
    {
        control<QLineEdit>(Form3, "eLang")->clear();
        QTest::keyClicks(control<QLineEdit>(Form3, "eLang"), code);
    }
    void press(QPushButton* button)
    {
        // Checked first because a click on a disabled button silently does nothing, which would
        // otherwise surface later as an unrelated mismatch. An ASSERT inside a void helper only
        // leaves the helper, so the calling test carries on.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The whole run: start, apply a language through SAVE, close the main window (which stores the code).
    void runOnceSaving(const QString& code, const Texts& texts)
    {
        start();
        trigger(Form1, "Language1");
        setFields(texts);
        choose(code);
        press(control<QPushButton>(Form3, "bOK"));
        ASSERT_TRUE(Form1->close());
        // Destroys this run's windows so that the next start() builds them afresh, as a new
        // program start would.
        windows_.reset();
    }
};

TEST_F(LanguageDialogTest, FixedDialogWhoseTabKeyFollowsTheKeyOrderThenTheButtons)
{
    start();
    EXPECT_EQ(Form3->windowTitle(), "Language");
    // Fixed size and position are checked before the dialog is first opened. With no stored code,
    // its fields start empty.
    EXPECT_EQ(Form3->size(), QSize(485, 269));
    EXPECT_EQ(Form3->pos(), QPoint(164, 199));
    for (QLineEdit* field : languageFields())
        EXPECT_TRUE(field->text().isEmpty());

    trigger(Form1, "Language1");
    // QApplication::focusWidget only reports the active window's focus, so the Tab loop below
    // needs the dialog active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    // In the expected chain, eMenu15 follows eMenu31, unlike the key order. SAVE (bOK) comes
    // between the last text field and the code field, and LOAD comes last.
    const QWidget* order[] = {control<QLineEdit>(Form3, "eMenu1"),
                              control<QLineEdit>(Form3, "eMenu11"),
                              control<QLineEdit>(Form3, "eMenu12"),
                              control<QLineEdit>(Form3, "eMenu13"),
                              control<QLineEdit>(Form3, "eMenu14"),
                              control<QLineEdit>(Form3, "eMenu2"),
                              control<QLineEdit>(Form3, "eMenu21"),
                              control<QLineEdit>(Form3, "eMenu3"),
                              control<QLineEdit>(Form3, "eMenu31"),
                              control<QLineEdit>(Form3, "eMenu15"),
                              control<QLineEdit>(Form3, "eLangPath"),
                              control<QLineEdit>(Form3, "eLangGame"),
                              control<QLineEdit>(Form3, "eLangExec"),
                              control<QLineEdit>(Form3, "eLangFragLimit"),
                              control<QLineEdit>(Form3, "eLangTimeLimit"),
                              control<QLineEdit>(Form3, "eLangMaxClients"),
                              control<QLineEdit>(Form3, "eLangPlayerName"),
                              control<QLineEdit>(Form3, "eLangIP"),
                              control<QLineEdit>(Form3, "eLangDedi"),
                              control<QLineEdit>(Form3, "eLangCoop"),
                              control<QLineEdit>(Form3, "eLangDM"),
                              control<QLineEdit>(Form3, "eLangGO"),
                              control<QLineEdit>(Form3, "eDMHint"),
                              control<QLineEdit>(Form3, "eLangCheats"),
                              control<QPushButton>(Form3, "bOK"),
                              control<QLineEdit>(Form3, "eLang"),
                              control<QPushButton>(Form3, "bLoad")};
    // Typing a code first, so that the two buttons can take the focus.
    control<QLineEdit>(Form3, "eLang")->setText("fr");
    control<QLineEdit>(Form3, "eMenu1")->setFocus();
    // Starts at 1 because order[0] was focused by hand. Each Tab goes to whatever currently holds
    // focus, and the failure message names the widget Tab moved away from.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "after " << order[i - 1]->objectName().toStdString();
    }
}

TEST_F(LanguageDialogTest, UnreadableStoredCodeIsReportedAndStartUpGoesOnWithoutALanguage)
{
    start();
    const Texts own = mainTexts();
    windows_.reset();
    // Stores Lang as a dword, where a string code is expected. The second start then has to read
    // it.
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\r\n\"Lang\"=dword:00000001\r\n");

    start();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Fravelon");
    // The message is in French even though no language has been applied. The texts below stay the
    // window's own, and the About box still exists, so start-up went on past the error.
    EXPECT_EQ(messages()[0].text, "Type de données incorrect pour 'lang'");
    EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(control<QLineEdit>(Form3, "eLang")->text().isEmpty());
    EXPECT_EQ(mainTexts(), own);
    EXPECT_NE(AboutBox, nullptr);
}

TEST_F(LanguageDialogTest, SaveAndLoadAreEnabledExactlyWhileThereIsACode)
{
    start();
    EXPECT_FALSE(control<QPushButton>(Form3, "bOK")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(Form3, "bLoad")->isEnabled());
    trigger(Form1, "Language1");

    QTest::keyClick(control<QLineEdit>(Form3, "eLang"), Qt::Key_F);
    EXPECT_TRUE(control<QPushButton>(Form3, "bOK")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(Form3, "bLoad")->isEnabled());
    QTest::keyClick(control<QLineEdit>(Form3, "eLang"), Qt::Key_Backspace);
    EXPECT_FALSE(control<QPushButton>(Form3, "bOK")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(Form3, "bLoad")->isEnabled());
    // Any non-empty code enables both buttons, even a lone space.
    QTest::keyClick(control<QLineEdit>(Form3, "eLang"), Qt::Key_Space); // blanks are a code
    EXPECT_TRUE(control<QPushButton>(Form3, "bOK")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(Form3, "bLoad")->isEnabled());
}

TEST_F(LanguageDialogTest, LoadingAnUnknownCodeAppliesTheDefaultsWhichDifferInSixPlaces)
{
    start();
    const Texts own = mainTexts();
    // Ticks cbDM and clears Modified before loading. This lets the checks below show that applying
    // texts neither unticks the box, emits toggled, nor marks the profile as modified.
    control<QCheckBox>(Form1, "cbDM")->setChecked(true);
    frv::Modified = false;
    QSignalSpy clicks(control<QCheckBox>(Form1, "cbDM"), &QCheckBox::toggled);
    // Records both edges of Label5 so the test can show that a right-aligned label changes width
    // on its left side when its text changes.
    const int labelRight = control<frv::ui::RightLabel>(Form1, "Label5")->geometry().right();
    const int labelLeft = control<frv::ui::RightLabel>(Form1, "Label5")->x();

    trigger(Form1, "Language1");
    // This edit is never saved. LOAD overwrites it, since the fields equal the defaults
    // afterwards.
    control<QLineEdit>(Form3, "eMenu1")->setText("unsaved edit");
    // No file has a section for "xx", so LOAD falls back to every key's default.
    choose("xx");
    press(control<QPushButton>(Form3, "bLoad"));

    EXPECT_EQ(fieldTexts(), defaultTexts());
    EXPECT_EQ(mainTexts(), defaultTexts());
    // "Save &as...", "&Language...", "&About...", "PlayerName", "IPServer" and the hint's "edit".
    EXPECT_EQ(differences(own, mainTexts()), (std::set<std::size_t>{4, 7, 9, 16, 17, 22}));
    // LOAD also closes the dialog.
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(frv::Modified);
    EXPECT_TRUE(control<QCheckBox>(Form1, "cbDM")->isChecked());
    EXPECT_EQ(clicks.count(), 0);
    // "IP Server" became "IPServer": the right-aligned label keeps its right edge.
    EXPECT_EQ(control<frv::ui::RightLabel>(Form1, "Label5")->geometry().right(), labelRight);
    EXPECT_NE(control<frv::ui::RightLabel>(Form1, "Label5")->x(), labelLeft);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LanguageDialogTest, EveryFieldLandsOnItsOwnTargetAndComesBackUnderTheSameCodeInAnyCase)
{
    start();
    trigger(Form1, "Language1");
    const Texts saved = sampleTexts("fr");
    setFields(saved);
    choose("fr");
    press(control<QPushButton>(Form3, "bOK"));
    EXPECT_EQ(mainTexts(), saved);
    EXPECT_FALSE(Form3->isVisible());
    // The file opens with the section named by the code exactly as typed, followed by the first
    // key, with CRLF line ends.
    EXPECT_TRUE(readFile(userFile("frv.ini")).startsWith("[LANG_fr]\r\nMENU1="));

    trigger(Form1, "Language1");
    setFields(sampleTexts("unsaved"));
    // "FR" finds the section saved under "fr", so codes match regardless of case. The unsaved
    // sample texts in the fields are replaced by the saved ones.
    choose("FR");
    press(control<QPushButton>(Form3, "bLoad"));
    EXPECT_EQ(fieldTexts(), saved);
    EXPECT_EQ(mainTexts(), saved);
}

TEST_F(LanguageDialogTest, SavingEmptyFieldsEmptiesEveryTarget)
{
    start();
    trigger(Form1, "Language1");
    // No field was filled, so SAVE writes and applies 24 empty texts.
    choose("blank");
    press(control<QPushButton>(Form3, "bOK"));

    EXPECT_EQ(mainTexts(), Texts{});
    // Even with an empty text, Label1 still ends at its rightEdge, so x plus width stays anchored.
    EXPECT_EQ(control<frv::ui::RightLabel>(Form1, "Label1")->x() + control<frv::ui::RightLabel>(Form1, "Label1")->width(), control<frv::ui::RightLabel>(Form1, "Label1")->rightEdge());
    // 24 empty values, not 24 absent keys.
    for (const std::string& text : frv::ReadLanguage("blank"))
        EXPECT_EQ(text, "");
}

TEST_F(LanguageDialogTest, FailedSaveIsReportedAndChangesNothingElse)
{
    start();
    const Texts own = mainTexts();
    const QByteArray before = "[LANG_fr]\r\nMENU1=&Fichier\r\n";
    writeFile(userFile("frv.ini"), before);
    // Making frv.ini read-only is what makes SAVE fail in this test.
    QFile::setPermissions(userFile("frv.ini"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    trigger(Form1, "Language1");
    const Texts typed = sampleTexts("de");
    setFields(typed);
    choose("fr");
    press(control<QPushButton>(Form3, "bOK"));

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Fravelon");
    EXPECT_EQ(messages()[0].text, "Ne peut écrire dans frv.ini.");
    EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
    // A failed write applies nothing, keeps the dialog open with the typed texts and code, and
    // leaves the file's bytes untouched, so the user can simply try again.
    EXPECT_EQ(mainTexts(), own);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(fieldTexts(), typed);
    EXPECT_EQ(control<QLineEdit>(Form3, "eLang")->text(), "fr");
    EXPECT_EQ(readFile(userFile("frv.ini")), before);
}

TEST_F(LanguageDialogTest, ClosingWritesAndAppliesNothingAndLeavesAnotherWindowsDisablingAlone)
{
    start();
    const Texts own = mainTexts();
    // The loop runs once with the flag dialog and once with the About box as the window holding
    // the main window disabled.
    const QWidget* disablers[] = {Form2, AboutBox};
    for (const QWidget* disabler : disablers) {
        SCOPED_TRACE(disabler->objectName().toStdString());
        // The dialog was open before the other window disabled the main window.
        trigger(Form1, "Language1");
        Form1->disableFor(disabler);
        setFields(sampleTexts("closed"));
        choose("fr");
        // Closing the dialog must not re-enable the main window, which another window still holds.
        // disabledBy still names that window.
        EXPECT_TRUE(Form3->close());
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_FALSE(Form1->isEnabled());
        EXPECT_EQ(Form1->disabledBy(), disabler);

        Form1->enableFrom(disabler);
        trigger(Form1, "Language1");
        Form1->disableFor(disabler);
        // The code is still "fr", but no frv.ini exists, so this LOAD applies the defaults without
        // writing anything.
        press(control<QPushButton>(Form3, "bLoad"));
        EXPECT_FALSE(Form1->isEnabled());
        EXPECT_EQ(Form1->disabledBy(), disabler);
        Form1->enableFrom(disabler);
        EXPECT_TRUE(Form1->isEnabled());
    }
    // Neither closing nor LOAD created the user's file.
    EXPECT_FALSE(QFile::exists(userFile("frv.ini")));
    // The six changes are the defaults applied by the LOADs, the same six indexes as in the
    // unknown-code test.
    EXPECT_EQ(differences(own, mainTexts()).size(), 6u) << "only the LOAD applied anything";
}

TEST_F(LanguageDialogTest, StoredCodeIsRestoredAndAppliedAtTheNextStart)
{
    const Texts saved = sampleTexts("de");
    runOnceSaving("de", saved);

    start();
    // The second start fills in the code, loads the saved texts into the fields and the main
    // window, and keeps the dialog hidden.
    EXPECT_EQ(control<QLineEdit>(Form3, "eLang")->text(), "de");
    EXPECT_TRUE(control<QPushButton>(Form3, "bOK")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(Form3, "bLoad")->isEnabled());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(fieldTexts(), saved);
    EXPECT_EQ(mainTexts(), saved);
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_TRUE(messages().empty());
}

TEST_F(LanguageDialogTest, CodeTypedButNeitherSavedNorLoadedIsStillRestoredNextTime)
{
    start();
    trigger(Form1, "Language1");
    // The code is only typed: the dialog is closed without SAVE or LOAD, yet closing the main
    // window still stores it.
    choose("zz");
    ASSERT_TRUE(Form3->close());
    ASSERT_TRUE(Form1->close());
    windows_.reset();

    start();
    EXPECT_EQ(control<QLineEdit>(Form3, "eLang")->text(), "zz");
    // No file has a section for "zz", so the next start applies the defaults.
    EXPECT_EQ(mainTexts(), defaultTexts());
}

TEST_F(LanguageDialogTest, EmptiedCodeAppliesNothingNextTime)
{
    start();
    // Captures the texts of a start with no stored code, then discards those windows before the
    // saving run.
    const Texts own = mainTexts();
    windows_.reset();
    runOnceSaving("de", sampleTexts("de"));

    start();
    ASSERT_EQ(mainTexts(), sampleTexts("de"));
    // Clearing the field is enough; closing the main window stores the empty code.
    control<QLineEdit>(Form3, "eLang")->clear();
    ASSERT_TRUE(Form1->close());
    windows_.reset();

    start();
    EXPECT_EQ(control<QLineEdit>(Form3, "eLang")->text(), "");
    EXPECT_FALSE(control<QPushButton>(Form3, "bOK")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(Form3, "bLoad")->isEnabled());
    // An empty stored code loads nothing into the fields and keeps the window's own texts. An
    // unknown code like "zz" would apply the defaults instead.
    EXPECT_EQ(fieldTexts(), Texts{});
    EXPECT_EQ(mainTexts(), own);
}

TEST_F(LanguageDialogTest, CommandLineRunAppliesTheStoredLanguageButDoesNotStoreTheCode)
{
    runOnceSaving("de", sampleTexts("de"));
    const QString profile = scratchFile("run.frv");
    // The profile names a game path that does not exist.
    writeFile(profile, "[GAME]\nPath=" + scratchFile("no-such-game").toUtf8() + "\n");

    // Passing a profile path makes this a command-line run.
    start(profile.toStdString());
    // The window of a run that ends is never shown; were it, it would show the language.
    Form1->ensureControls();
    EXPECT_EQ(mainTexts(), sampleTexts("de"));
    Form3->ensureControls();
    EXPECT_EQ(control<QLineEdit>(Form3, "eLang")->text(), "de");
    // If this run stored the code on closing, "other" would be read back below instead of "de".
    control<QLineEdit>(Form3, "eLang")->setText("other");
    Form1->close();
    windows_.reset();

    // "?" is returned only when Lang is absent. "de" shows the first run's value survived.
    EXPECT_EQ(frv::TRegIniFile().ReadString("", "Lang", "?"), "de");
}

TEST_F(LanguageDialogTest, AShippedLanguageIsRestoredAppliedAndOfferedWithTheUsersOwn)
{
    // The shipped "de" section holds only MENU1 and GAME, so the other keys test the fallback to
    // defaults.
    writeFile(scratchFile("share/fravelon/frv.ini"),
              "[LANG_de]\r\nMENU1=&Datei\r\nGAME=Mod\r\n[LANG_es]\r\nMENU1=&Archivo\r\n");
    frv::platform::SetProgramDataDir(scratchFile("share/fravelon").toStdString());
    writeFile(userFile("frv.ini"), "[LANG_mine]\r\nMENU1=&Mine\r\n");
    // Only the settings name "de", and the user's own file has no "de" section, so the texts at
    // start come from the shipped file.
    writeHive("[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\r\n\"Lang\"=\"de\"\r\n");

    start();
    EXPECT_EQ(control<QMenu>(Form1, "File1")->title(), "&Datei");
    EXPECT_EQ(control<frv::ui::RightLabel>(Form1, "Label2")->text(), "Mod");
    EXPECT_EQ(control<frv::ui::RightLabel>(Form1, "Label1")->text(), "Path") << "a key the shipped section lacks has its default";

    trigger(Form1, "Language1");
    // The list merges the shipped and the user's codes into one sorted list.
    EXPECT_EQ(control<QStringListModel>(Form3, "languageCodes")->stringList(), QStringList({"de", "es", "mine"}));
    ASSERT_NE(control<QLineEdit>(Form3, "eLang")->completer(), nullptr);
    // The code field's completer draws on that same model, so typing offers every code from both
    // files.
    EXPECT_EQ(control<QLineEdit>(Form3, "eLang")->completer()->model(), control<QStringListModel>(Form3, "languageCodes"));
    EXPECT_EQ(Form3->geometry().size(), QSize(485, 269)) << "the completion changes no layout";
}


// Every message box and caption of the program's own speaks the language loaded, as the file that comes with the
// program has it.
TEST_F(LanguageDialogTest, MessagesAndCaptionsSpeakTheLanguageLoaded)
{
    // Points the program at the languages installed with it, so each LOAD below reads the real
    // translations.
    frv::platform::SetProgramDataDir(FRV_SHIPPED_LANGUAGES);
    struct Case {
        const char* code;
        QString about;
        QString addFlag;
        QString launchFailed;
        QString unsaved;
    };
    const Case cases[] = {
        {"en", "About", "Add flag", "Cannot start Quake!\n%1 does not exist.",
         "The profile has changed.\nDo you want to save your changes?"},
        {"de", "Über", "Flag hinzufügen", "Quake kann nicht gestartet werden!\n%1 existiert nicht.",
         "Das Profil wurde geändert.\nMöchten Sie die Änderungen speichern?"},
        {"es", "Acerca de", "Añadir flag", "¡No se puede iniciar Quake!\n%1 no existe.",
         "El perfil ha cambiado.\n¿Desea guardar los cambios?"},
        {"fr", "À propos", "Ajouter un flag", "Impossible de lancer Quake !\n%1 n'existe pas.",
         "Le profil a été modifié.\nVoulez-vous enregistrer les modifications ?"},
    };
    start();
    showMainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        trigger(Form1, "Language1");
        control<QLineEdit>(Form3, "eLang")->setText(c.code);
        click(Form3, "bLoad");
        // Windows that are not showing are retitled too, so the About box and the flag dialog
        // change with each LOAD.
        EXPECT_EQ(AboutBox->windowTitle(), c.about);
        EXPECT_EQ(Form2->windowTitle(), c.addFlag);

        // Cleared each time so the single message counted below belongs to this language.
        messages().clear();
        // A path that does not exist makes GO fail with the launch message, whose %1 is filled
        // with that path.
        control<QLineEdit>(Form1, "ePath")->setText(scratchFile("missing"));
        click(Form1, "bGO");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.launchFailed.arg(scratchFile("missing")));

        messages().clear();
        // Typing into eGame changes the profile, so New asks whether to save. That question must
        // also be in the loaded language.
        QTest::keyClicks(control<QLineEdit>(Form1, "eGame"), "x");
        trigger(Form1, "New1");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.unsaved);
    }
}

} // namespace
} // namespace frv::test
