// The Game and Exec fields' completions.
#include "mod_completion.h"

#include "error_report.h"
#include "quake/game_folders.h"
#include "quake/profile_fields.h"
#include "text_codec.h"
#include "widgets.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <functional>
#include <memory>
#include <optional>

namespace frv::ui {

namespace {

// Runs `refresh_` through `guarded` each time the filtered field takes the focus, and returns
// false, so the field still gets its FocusIn.
class RefreshOnFocus final : public QObject {
public:
    RefreshOnFocus(QObject* parent, std::function<void()> refresh) : QObject(parent), refresh_(std::move(refresh)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            guarded(refresh_);
        return false;
    }

private:
    std::function<void()> refresh_;
};

// Offers `names(source())` in `field`, listed anew when the field takes the focus and `source()` has changed.
QCompleter* complete(QLineEdit* field, const char* modelName, std::function<std::string()> source,
                     std::function<std::vector<std::string>(const std::string&)> names)
{
    auto* model = new QStringListModel(field);
    model->setObjectName(modelName);
    QCompleter* completer = CompleteFrom(field, model);
    // Shared by every copy of the refresh lambda. It starts empty, so the first focus always fills
    // the model, whatever `source()` returns.
    auto listed = std::make_shared<std::optional<std::string>>();
    field->installEventFilter(new RefreshOnFocus(field, [model, source, names, listed] {
        const std::string now = source();
        // The same source as the last listing: the model keeps its names, and `names` is not
        // called again.
        if (*listed == now)
            return;
        *listed = now;
        model->setStringList(fromBytes(names(now)));
    }));
    return completer;
}

} // namespace

ModCompletion::ModCompletion(QLineEdit* game, QLineEdit* exec, const frv::IProfileFields& profile) : QObject(game)
{
    // Captures `profile` by reference, as do the lambdas built from it, which run on later focus
    // events: `profile` must outlive both fields.
    const auto gameFolder = [&profile] { return frv::GameFolder(profile.text(frv::ProfileText::Path)); };
    QCompleter* games = complete(game, "gameCompletions", gameFolder, frv::ModFolders);
    // The game folder and the mod, one text: a byte 0 never stands in either.
    QCompleter* scripts = complete(
        exec, "execCompletions",
        [&profile, gameFolder] { return gameFolder() + '\0' + profile.text(frv::ProfileText::Game); },
        [](const std::string& source) {
            // The byte 0 added above always splits the text. For example, a game folder "/q2" and
            // mod "ctf" arrive as "/q2\0ctf" and are split into "/q2" and "ctf".
            const size_t split = source.find('\0');
            return frv::ExecScripts(source.substr(0, split), source.substr(split + 1));
        });
    // A choice from either list emits the same `chosen` signal.
    for (QCompleter* completer : {games, scripts})
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this, &ModCompletion::chosen);
}

} // namespace frv::ui
