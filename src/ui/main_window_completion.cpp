// The Game and Exec fields offer what lies beside the game: its mod folders, and the scripts of the chosen mod and
// of baseq2. The lists are read again whenever a field takes the focus, since the game or the mod may have changed.
#include "main_window.h"

#include "error_report.h"
#include "quake/game_folders.h"
#include "text_codec.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <functional>

namespace {

class RefreshOnFocus final : public QObject {
public:
    RefreshOnFocus(QObject* parent, std::function<void()> refresh) : QObject(parent), refresh_(std::move(refresh)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            frv::ui::guarded(refresh_);
        return false;
    }

private:
    std::function<void()> refresh_;
};

QStringList texts(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list += frv::ui::fromBytes(name);
    return list;
}

void complete(QLineEdit* field, QStringListModel* model, std::function<QStringList()> names)
{
    auto* completer = new QCompleter(model, field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    field->setCompleter(completer);
    field->installEventFilter(new RefreshOnFocus(field, [model, names] { model->setStringList(names()); }));
}

} // namespace

void TForm1::setUpCompletion()
{
    gameCompletions = new QStringListModel(this);
    execCompletions = new QStringListModel(this);
    complete(eGame, gameCompletions,
             [this] { return texts(frv::ModFolders(frv::GameFolder(text(frv::ProfileText::Path)))); });
    complete(eExec, execCompletions, [this] {
        return texts(frv::ExecScripts(frv::GameFolder(text(frv::ProfileText::Path)), text(frv::ProfileText::Game)));
    });
}
