// The server field's tool tip: what the profile's server runs, asked off the window's thread while the mouse
// rests on the field.
#pragma once

#include "quake/server_query.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <set>

class QLineEdit;

namespace frv::ui {

class ServerStatusTip final : public QObject {
    Q_OBJECT
public:
    // An answer is shown again for this long before the server is asked anew.
    static constexpr std::chrono::milliseconds KeepAnswer{5000};

    // Watches `server` (the field eIP); `game` holds the profile's mod, compared with the server's.
    ServerStatusTip(QLineEdit& server, QLineEdit& game, QObject* parent);
    ~ServerStatusTip() override;

    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

signals:
    // The text the tool tip shows for an answer (after the query ran, or from the kept answers).
    void shown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Kept {
        ServerAddress address;
        StatusAnswer answer;
        std::chrono::steady_clock::time_point at;
    };

    void rest(const QPoint& globalPos);
    void ask(const std::string& key, const ServerAddress& address);
    void answered(const std::string& key, const ServerAddress& address, const StatusAnswer& answer);
    void show(const Kept& kept);

    QLineEdit& server_;
    QLineEdit& game_;
    std::chrono::milliseconds timeout_ = DefaultStatusTimeout;
    std::map<std::string, Kept> kept_; // by the field's text
    std::set<std::string> asking_;
    std::string restingOn_; // the field's text while the mouse rests on it
    QPoint tipAt_;
    // Cleared when this object goes, so that a query that ends later delivers nowhere.
    std::shared_ptr<ServerStatusTip*> self_;
};

} // namespace frv::ui
