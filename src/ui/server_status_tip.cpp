// The server field's tool tip: the query runs on the global thread pool and its answer comes back through the
// event loop, so the window never waits on the network.
#include "server_status_tip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QThreadPool>
#include <QToolTip>

namespace frv::ui {

ServerStatusTip::ServerStatusTip(QLineEdit& server, QLineEdit& game, QObject* parent)
    : QObject(parent), server_(server), game_(game), self_(std::make_shared<ServerStatusTip*>(this))
{
    server_.installEventFilter(this);
}

ServerStatusTip::~ServerStatusTip()
{
    *self_ = nullptr;
}

bool ServerStatusTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &server_) {
        if (event->type() == QEvent::ToolTip) {
            rest(static_cast<QHelpEvent*>(event)->globalPos());
            return true;
        }
        if (event->type() == QEvent::Leave)
            restingOn_.clear();
    }
    return QObject::eventFilter(watched, event);
}

void ServerStatusTip::rest(const QPoint& globalPos)
{
    const std::string key = server_.text().toStdString();
    std::string why;
    const std::optional<ServerAddress> address = ParseServerAddress(key, why);
    if (!address) {
        restingOn_.clear();
        return;
    }
    restingOn_ = key;
    tipAt_ = globalPos;
    const auto kept = kept_.find(key);
    if (kept != kept_.end() && std::chrono::steady_clock::now() - kept->second.at < KeepAnswer)
        show(kept->second);
    else
        ask(key, *address);
}

void ServerStatusTip::ask(const std::string& key, const ServerAddress& address)
{
    if (!asking_.insert(key).second)
        return;
    QThreadPool::globalInstance()->start([self = self_, key, address, timeout = timeout_] {
        const StatusAnswer answer = QueryServerStatus(address, timeout);
        // The application outlives the global pool's work, and delivers on the window's thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, key, address, answer] {
                if (*self)
                    (*self)->answered(key, address, answer);
            },
            Qt::QueuedConnection);
    });
}

void ServerStatusTip::answered(const std::string& key, const ServerAddress& address, const StatusAnswer& answer)
{
    asking_.erase(key);
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(kept_, [now](const auto& entry) { return now - entry.second.at >= KeepAnswer; });
    const Kept& kept = kept_.insert_or_assign(key, Kept{address, answer, now}).first->second;
    if (restingOn_ == key)
        show(kept);
}

void ServerStatusTip::show(const Kept& kept)
{
    QString text;
    for (const std::string& line : StatusSummary(kept.address, kept.answer, game_.text().toStdString()))
        text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
    // Rich text, escaped, so that a server's name is never read as markup; and unwrapped, one line each.
    const QString html = "<p style='white-space:pre'>" + text.toHtmlEscaped().replace('\n', "<br>") + "</p>";
    QToolTip::showText(tipAt_, html, &server_);
    emit shown(text);
}

} // namespace frv::ui
