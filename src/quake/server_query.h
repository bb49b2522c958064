// Asking a game server what it runs: the address as players write it, the status query, and its summary.
#pragma once

#include "formats/server_status.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frv {

inline constexpr uint16_t DefaultServerPort = 27910;
inline constexpr std::chrono::milliseconds DefaultStatusTimeout{2000};
// How long the query waits for an answer before it sends again.
inline constexpr std::chrono::milliseconds StatusResendEvery{500};

struct ServerAddress {
    std::string host; // a name, or a numeric address without brackets
    uint16_t port = DefaultServerPort;

    // host:port, with the brackets an IPv6 address needs.
    std::string text() const;
};

// `host`, `host:port`, `[v6]`, `[v6]:port` or a bare IPv6 address; blanks around it are ignored. nullopt with
// the reason in `why` for anything else (empty, blanks or control characters inside, a port not in 1..65535).
std::optional<ServerAddress> ParseServerAddress(std::string_view text, std::string& why);

struct StatusAnswer {
    enum class Outcome { Answered, NoAnswer, Unresolved, NotStatus };
    Outcome outcome = Outcome::NoAnswer;
    formats::ServerStatus status; // when Answered
    long pingMs = 0;              // when Answered
    std::string why;              // for the others, one line
};

// Sends the status query to `address`, again on loss, and waits up to `timeout` for the reply. Blocks: the
// window calls it off its own thread.
StatusAnswer QueryServerStatus(const ServerAddress& address, std::chrono::milliseconds timeout);

// The answer in a few lines for people: the server's name; its map and mod; players and round trip; and, when
// `profileGame` is given and names another mod than the server's, a line that says so. For an answer that
// failed, its one line.
std::vector<std::string> StatusSummary(const ServerAddress& address, const StatusAnswer& answer,
                                       const std::optional<std::string>& profileGame);

} // namespace frv
