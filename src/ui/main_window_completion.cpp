// The Game and Exec fields offer what lies beside the game: its mod folders, and the scripts of the chosen mod and
// of baseq2. The lists are read when a field takes the focus, and read again only when the game or the mod has
// changed since.
#include "main_window.h"

#include "error_report.h"
#include "quake/game_folders.h"
#include "text_codec.h"
#include "widgets.h"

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

// Offers `names(source)` in `field`, listed anew when the field takes the focus and `source()` has changed.
QCompleter* complete(QLineEdit* field, QStringListModel* model, std::function<std::string()> source,
                     std::function<std::vector<std::string>(const std::string&)> names)
{
    QCompleter* completer = frv::ui::CompleteFrom(field, model);
    auto listed = std::make_shared<std::optional<std::string>>();
    field->installEventFilter(new RefreshOnFocus(field, [model, source, names, listed] {
        const std::string now = source();
        if (*listed == now)
            return;
        *listed = now;
        model->setStringList(frv::ui::fromBytes(names(now)));
    }));
    return completer;
}

} // namespace

void TForm1::setUpCompletion()
{
    gameCompletions = new QStringListModel(this);
    execCompletions = new QStringListModel(this);
    const auto gameFolder = [this] { return frv::GameFolder(text(frv::ProfileText::Path)); };
    QCompleter* games = complete(eGame, gameCompletions, gameFolder, frv::ModFolders);
    // The game folder and the mod, one text: a byte 0 never stands in either.
    QCompleter* scripts = complete(
        eExec, execCompletions, [this, gameFolder] { return gameFolder() + '\0' + text(frv::ProfileText::Game); },
        [](const std::string& source) {
            const size_t split = source.find('\0');
            return frv::ExecScripts(source.substr(0, split), source.substr(split + 1));
        });
    // A completion chosen is an edit of the field like a typed one.
    for (QCompleter* completer : {games, scripts})
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this] { flag0Click(); });
}
