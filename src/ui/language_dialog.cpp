// The language dialog.
#include "language_dialog.h"

#include "error_report.h"
#include "lang/language_file.h"
#include "settings/window_settings.h"
#include "text_codec.h"
#include "widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

TForm3* Form3 = nullptr;

namespace {

QLineEdit* makeField(QWidget* parent, const char* name, int left, int top, int width = 121, int height = 21)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(left, top, width, height);
    return field;
}

} // namespace

TForm3::TForm3() : SecondaryWindow("Form3", "Language", QSize(485, 269))
{
    move(164, 199);
}

void TForm3::buildControls()
{
    GroupBox1 = new QGroupBox("MENU", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 8, 209, 201);
    GroupBox2 = new QGroupBox("OPTIONS", this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setGeometry(224, 8, 233, 257);

    frv::ui::MakeLabel(GroupBox1, "MENU1", "MENU1", 8, 16);
    eMenu1 = makeField(GroupBox1, "eMenu1", 72, 8);
    frv::ui::MakeLabel(GroupBox1, "Label1", "MENU1.1", 18, 32);
    eMenu11 = makeField(GroupBox1, "eMenu11", 72, 24);
    frv::ui::MakeLabel(GroupBox1, "Label3", "MENU1.2", 18, 48);
    eMenu12 = makeField(GroupBox1, "eMenu12", 72, 40);
    frv::ui::MakeLabel(GroupBox1, "Label4", "MENU1.3", 18, 64);
    eMenu13 = makeField(GroupBox1, "eMenu13", 72, 56);
    frv::ui::MakeLabel(GroupBox1, "Label5", "MENU1.4", 18, 80);
    eMenu14 = makeField(GroupBox1, "eMenu14", 72, 72);
    frv::ui::MakeLabel(GroupBox1, "Label20", "MENU1.5", 16, 96);
    eMenu15 = makeField(GroupBox1, "eMenu15", 72, 88);
    frv::ui::MakeLabel(GroupBox1, "Label2", "MENU2", 8, 120);
    eMenu2 = makeField(GroupBox1, "eMenu2", 72, 112);
    frv::ui::MakeLabel(GroupBox1, "Label6", "MENU2.1", 18, 136);
    eMenu21 = makeField(GroupBox1, "eMenu21", 72, 128);
    frv::ui::MakeLabel(GroupBox1, "Label7", "MENU3", 8, 160);
    eMenu3 = makeField(GroupBox1, "eMenu3", 72, 152);
    frv::ui::MakeLabel(GroupBox1, "Label8", "MENU3.1", 18, 176);
    eMenu31 = makeField(GroupBox1, "eMenu31", 72, 168);

    frv::ui::MakeLabel(GroupBox2, "Label9", "PATH", 16, 16);
    eLangPath = makeField(GroupBox2, "eLangPath", 104, 16);
    frv::ui::MakeLabel(GroupBox2, "Label10", "GAME", 16, 32);
    eLangGame = makeField(GroupBox2, "eLangGame", 104, 32);
    frv::ui::MakeLabel(GroupBox2, "Label11", "EXEC", 16, 48);
    eLangExec = makeField(GroupBox2, "eLangExec", 104, 48);
    frv::ui::MakeLabel(GroupBox2, "Label12", "FRAGLIMIT", 16, 64);
    eLangFragLimit = makeField(GroupBox2, "eLangFragLimit", 104, 64);
    frv::ui::MakeLabel(GroupBox2, "Label13", "TIMELIMIT", 16, 80);
    eLangTimeLimit = makeField(GroupBox2, "eLangTimeLimit", 104, 80);
    frv::ui::MakeLabel(GroupBox2, "Label14", "MAXCLIENTS", 16, 96);
    eLangMaxClients = makeField(GroupBox2, "eLangMaxClients", 104, 96);
    frv::ui::MakeLabel(GroupBox2, "Label15", "PLAYERNAME", 16, 112);
    eLangPlayerName = makeField(GroupBox2, "eLangPlayerName", 104, 112);
    frv::ui::MakeLabel(GroupBox2, "Label16", "IPSERVER", 16, 128);
    eLangIP = makeField(GroupBox2, "eLangIP", 104, 128);
    frv::ui::MakeLabel(GroupBox2, "Label17", "DEDICATED", 16, 144);
    eLangDedi = makeField(GroupBox2, "eLangDedi", 104, 144);
    frv::ui::MakeLabel(GroupBox2, "Label18", "COOP", 16, 160);
    eLangCoop = makeField(GroupBox2, "eLangCoop", 104, 160);
    frv::ui::MakeLabel(GroupBox2, "Label19", "DEATHMATCH", 16, 176);
    eLangDM = makeField(GroupBox2, "eLangDM", 104, 176);
    frv::ui::MakeLabel(GroupBox2, "CHEATS", "CHEATS", 16, 192);
    eLangCheats = makeField(GroupBox2, "eLangCheats", 104, 192);
    frv::ui::MakeLabel(GroupBox2, "GO", "GO", 16, 208);
    eLangGO = makeField(GroupBox2, "eLangGO", 104, 208, 121, 17);
    frv::ui::MakeLabel(GroupBox2, "Label21", "DM-HINT", 16, 240);
    eDMHint = makeField(GroupBox2, "eDMHint", 104, 232);

    bOK = new QPushButton("SAVE", this);
    bOK->setObjectName("bOK");
    bOK->setGeometry(8, 240, 75, 25);
    bOK->setAutoDefault(false);
    bOK->setEnabled(false);
    eLang = makeField(this, "eLang", 152, 224, 65, 21);
    bLoad = new QPushButton("LOAD", this);
    bLoad->setObjectName("bLoad");
    bLoad->setGeometry(8, 216, 75, 25);
    bLoad->setAutoDefault(false);
    bLoad->setEnabled(false);
    Language = frv::ui::MakeLabel(this, "Language", "Language", 96, 224);

    QWidget* const tabOrder[] = {
        eMenu1,         eMenu11,         eMenu12,         eMenu13,   eMenu14,   eMenu2,    eMenu21,
        eMenu3,         eMenu31,         eMenu15,         eLangPath, eLangGame, eLangExec, eLangFragLimit,
        eLangTimeLimit, eLangMaxClients, eLangPlayerName, eLangIP,   eLangDedi, eLangCoop, eLangDM,
        eLangGO,        eDMHint,         eLangCheats,     bOK,       eLang,     bLoad};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    languageCodes = new QStringListModel(this);
    frv::ui::CompleteFrom(eLang, languageCodes);

    connect(eLang, &QLineEdit::textChanged, this, [this] { eLangChange(); });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    frv::ui::ClickOnEnterRelease(bOK);
    frv::ui::ClickOnEnterRelease(bLoad);
    connect(bLoad, &QPushButton::clicked, this, [this] { bLoadClick(); });

    // What a command-line run's start-up read before the controls were there.
    if (pendingLanguage_) {
        const auto [code, texts] = *std::exchange(pendingLanguage_, std::nullopt);
        eLang->setText(frv::ui::fromBytes(code));
        const auto fields = LanguageFields();
        for (std::size_t i = 0; i < texts.size(); ++i)
            fields[i]->setText(frv::ui::fromBytes(texts[i]));
    }
}

std::array<QLineEdit*, 24> TForm3::LanguageFields() const
{
    return {eMenu1,          eMenu11, eMenu12,   eMenu13,   eMenu14,   eMenu15,        eMenu2,         eMenu21,
            eMenu3,          eMenu31, eLangPath, eLangGame, eLangExec, eLangFragLimit, eLangTimeLimit, eLangMaxClients,
            eLangPlayerName, eLangIP, eLangDedi, eLangCoop, eLangDM,   eLangGO,        eDMHint,        eLangCheats};
}

void TForm3::FormCreate()
{
    frv::ui::guarded([&] {
        const std::string code = frv::ReadLanguageCode();
        if (code.empty())
            return;
        if (!controlsBuilt()) {
            // A command-line run that ends: the language is read as always, and handed on as LOAD would.
            pendingLanguage_ = {code, frv::ReadLanguage(code)};
            emit languageApplied(frv::ui::fromBytes(pendingLanguage_->second));
            return;
        }
        eLang->setText(frv::ui::fromBytes(code));
        bLoadClick();
    });
}

void TForm3::eLangChange()
{
    frv::ui::guarded([&] {
        const bool hasCode = !eLang->text().isEmpty();
        bOK->setEnabled(hasCode);
        bLoad->setEnabled(hasCode);
    });
}

void TForm3::bOKClick()
{
    frv::ui::guarded([&] {
        frv::LanguageTexts texts;
        const auto fields = LanguageFields();
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = frv::ui::toBytes(fields[i]->text());
        frv::WriteLanguage(frv::ui::toBytes(eLang->text()), texts);
        ApplyLanguage();
        closeForm();
    });
}

void TForm3::bLoadClick()
{
    frv::ui::guarded([&] {
        const frv::LanguageTexts texts = frv::ReadLanguage(frv::ui::toBytes(eLang->text()));
        const auto fields = LanguageFields();
        for (std::size_t i = 0; i < texts.size(); ++i)
            fields[i]->setText(frv::ui::fromBytes(texts[i]));
        ApplyLanguage();
        closeForm();
    });
}

void TForm3::ApplyLanguage()
{
    QStringList texts;
    for (const QLineEdit* field : LanguageFields())
        texts += field->text();
    emit languageApplied(texts);
}

void TForm3::showEvent(QShowEvent* event)
{
    frv::ui::guarded([this] { languageCodes->setStringList(frv::ui::fromBytes(frv::AvailableLanguageCodes())); });
    SecondaryWindow::showEvent(event);
}

QString TForm3::languageCode() const
{
    if (!eLang)
        return pendingLanguage_ ? frv::ui::fromBytes(pendingLanguage_->first) : QString();
    return eLang->text();
}
