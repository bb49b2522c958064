// The game server's status exchange as bytes: the query datagram and the reply, parsed within bounds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frv::formats {

// A reply fits in one datagram of about 1,400 bytes; anything larger than this is no status reply.
inline constexpr size_t MaxStatusReplyBytes = 4096;
// The engine's own limit on clients.
inline constexpr size_t MaxStatusPlayers = 256;
// Scores and pings beyond this magnitude come from no real server.
inline constexpr int MaxStatusNumber = 999999;

// The datagram that asks a server for its status.
std::string_view StatusQuery();

struct StatusPlayer {
    std::string name; // as sent
    int score = 0;
    int ping = 0;
};

struct ServerStatus {
    // The server info's key/value pairs in the order sent; a key sent twice keeps its first value.
    std::vector<std::pair<std::string, std::string>> rules;
    std::vector<StatusPlayer> players;
    int maxClients = 0; // 0 when the server does not say

    // The value of `key` (exact case), nullopt when absent.
    std::optional<std::string_view> rule(std::string_view key) const;
    std::string hostname() const;
    std::string map() const;
    // The mod the server runs: its gamedir, `baseq2` when it sends none.
    std::string game() const;
};

// The status in `datagram`, or nullopt with the reason in `why` when it is no status reply (wrong header, too
// large, a line without its line break, too many players, a number out of range, a malformed line).
std::optional<ServerStatus> ParseStatusReply(std::string_view datagram, std::string& why);

// A name as players' tools show it: the game's high-bit characters as their 7-bit ones, control characters
// dropped.
std::string SevenBitText(std::string_view bytes);

} // namespace frv::formats
