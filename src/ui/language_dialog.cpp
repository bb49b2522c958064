// The language dialog.
#include "language_dialog.h"

#include "error_report.h"
#include "language_places.h"
#include "lang/language_file.h"
#include "settings/window_settings.h"
#include "text_codec.h"
#include "widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <algorithm>
#include <string_view>
#include <vector>

// The global instance pointer is null until assigned elsewhere.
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

// The dialog opens at a fixed screen position, not centred.
TForm3::TForm3() : SecondaryWindow("Form3", frv::Message::LanguageCaption, QSize(485, 269))
{
    move(164, 199);
}

void TForm3::buildControls()
{
    auto* menuGroup = new QGroupBox("MENU", this);
    menuGroup->setObjectName("GroupBox1");
    menuGroup->setGeometry(8, 8, 209, 201);
    auto* optionsGroup = new QGroupBox("OPTIONS", this);
    optionsGroup->setObjectName("GroupBox2");
    optionsGroup->setGeometry(224, 8, 233, 257);

    // The rows of both groups, in their tab order: the menu's first.
    std::vector<std::pair<std::pair<int, int>, QLineEdit*>> tabOrder;
    // LanguagePlaces follows the language file's key order, so fields_[i] always holds the text of
    // key i.
    for (std::size_t i = 0; i < frv::ui::LanguagePlaces.size(); ++i) {
        const frv::ui::LanguagePlace& place = frv::ui::LanguagePlaces[i];
        const bool inMenu = place.group == frv::ui::DialogGroup::Menu;
        QGroupBox* group = inMenu ? menuGroup : optionsGroup;
        frv::ui::MakeLabel(group, place.labelName, place.labelText, place.labelLeft, place.labelTop);
        // The GO row's field is lower than the others, as designed.
        const int height = std::string_view(place.key) == "GO" ? 17 : 21;
        fields_[i] = makeField(group, place.fieldName, inMenu ? frv::ui::MenuFieldLeft : frv::ui::OptionsFieldLeft,
                               place.fieldTop, 121, height);
        // The sort key is (group, tabOrder), with 0 for the menu, so every menu field comes before
        // the options fields. For example, MENU1.5 (tabOrder 9) sorts after MENU3.1 (8).
        tabOrder.push_back({{inMenu ? 0 : 1, place.tabOrder}, fields_[i]});
    }
    std::sort(tabOrder.begin(), tabOrder.end());

    bOK = new QPushButton("SAVE", this);
    bOK->setObjectName("bOK");
    bOK->setGeometry(8, 240, 75, 25);
    bOK->setAutoDefault(false);
    // Both buttons start disabled; eLangChange enables them once eLang holds text.
    bOK->setEnabled(false);
    eLang = makeField(this, "eLang", 152, 224, 65, 21);
    bLoad = new QPushButton("LOAD", this);
    bLoad->setObjectName("bLoad");
    bLoad->setGeometry(8, 216, 75, 25);
    bLoad->setAutoDefault(false);
    bLoad->setEnabled(false);
    frv::ui::MakeLabel(this, "Language", "Language", 96, 224);

    // The chain runs through the sorted fields, then SAVE, the code field and LOAD, in that order.
    QWidget* previous = nullptr;
    for (const auto& [order, field] : tabOrder) {
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    for (QWidget* next : std::initializer_list<QWidget*>{bOK, eLang, bLoad}) {
        setTabOrder(previous, next);
        previous = next;
    }

    languageCodes = new QStringListModel(this);
    languageCodes->setObjectName("languageCodes");
    // The completion list is empty here; showEvent fills it on each showing.
    frv::ui::CompleteFrom(eLang, languageCodes);

    // textChanged also fires on setText from code, so FormCreate's setText enables the buttons
    // before its LOAD.
    connect(eLang, &QLineEdit::textChanged, this, [this] { eLangChange(); });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    frv::ui::ClickOnEnterRelease(bOK);
    frv::ui::ClickOnEnterRelease(bLoad);
    connect(bLoad, &QPushButton::clicked, this, [this] { bLoadClick(); });

    // What a command-line run's start-up read before the controls were there.
    if (pendingLanguage_) {
        // exchange empties pendingLanguage_, so the parked language is shown once only.
        const auto [code, texts] = *std::exchange(pendingLanguage_, std::nullopt);
        eLang->setText(frv::ui::fromBytes(code));
        showTexts(texts);
    }
}

void TForm3::showTexts(const frv::LanguageTexts& texts)
{
    // Text i goes to the field of row i, in the language file's key order.
    for (std::size_t i = 0; i < texts.size(); ++i)
        fields_[i]->setText(frv::ui::fromBytes(texts[i]));
}

void TForm3::FormCreate()
{
    frv::ui::guarded([&] {
        const std::string code = frv::ReadLanguageCode();
        // With no stored code, nothing is restored and the defaults stay.
        if (code.empty())
            return;
        // With no controls yet, the texts are parked for buildControls and passed on directly from
        // what was read.
        if (!controlsBuilt()) {
            // A command-line run that ends: the language is read as always, and handed on as LOAD would.
            pendingLanguage_ = {code, frv::ReadLanguage(code)};
            frv::UseLanguageMessages(code);
            emit languageApplied(frv::ui::fromBytes(pendingLanguage_->second));
            frv::ui::AnnounceLanguageChange();
            return;
        }
        eLang->setText(frv::ui::fromBytes(code));
        // With the controls built, this goes through LOAD, which also applies the language and
        // closes the dialog.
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
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = frv::ui::toBytes(fields_[i]->text());
        // The write comes first: if it throws, guarded reports the error, nothing is applied and
        // the dialog stays open.
        frv::WriteLanguage(frv::ui::toBytes(eLang->text()), texts);
        ApplyLanguage();
        closeForm();
    });
}

void TForm3::bLoadClick()
{
    frv::ui::guarded([&] {
        // A read that throws leaves the fields untouched and the dialog open.
        showTexts(frv::ReadLanguage(frv::ui::toBytes(eLang->text())));
        ApplyLanguage();
        closeForm();
    });
}

void TForm3::ApplyLanguage()
{
    QStringList texts;
    for (const QLineEdit* field : fields_)
        texts += field->text();
    // The messages are switched first; then the texts are handed on and the change is announced.
    frv::UseLanguageMessages(frv::ui::toBytes(eLang->text()));
    emit languageApplied(texts);
    frv::ui::AnnounceLanguageChange();
}

void TForm3::showEvent(QShowEvent* event)
{
    // The codes are refreshed on every showing. If listing them fails, the error is reported and
    // the dialog is still shown.
    frv::ui::guarded([this] { languageCodes->setStringList(frv::ui::fromBytes(frv::AvailableLanguageCodes())); });
    SecondaryWindow::showEvent(event);
}

QString TForm3::languageCode() const
{
    // Before the controls exist, the code comes from the parked start-up language, or is empty if
    // there is none.
    if (!eLang)
        return pendingLanguage_ ? frv::ui::fromBytes(pendingLanguage_->first) : QString();
    return eLang->text();
}
