// The status query and its reply: `ff ff ff ff print\n`, the server info `\key\value…\n`, then one
// `score ping "name"\n` line per client.
#include "server_status.h"

#include <charconv>

namespace frv::formats {

namespace {

constexpr std::string_view QueryBytes = "\xff\xff\xff\xffstatus\n";
// A reply is recognised only when it starts with the whole of ReplyHeader, the four 0xff bytes
// included; QueryBytes is what StatusQuery hands out as is.
constexpr std::string_view ReplyHeader = "\xff\xff\xff\xffprint\n";

// A decimal integer within the bounds, with an optional minus sign; nullopt for anything else.
std::optional<int> boundedNumber(std::string_view text, int low, int high)
{
    int value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    // from_chars skips no spaces and reads no plus sign, and the stop == end test refuses trailing
    // bytes. So within ±999999, "42" gives 42, while " 42", "42x" and "1e3" give nullopt. A value
    // too large for int comes back as result_out_of_range and is refused too.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// Takes the next space-delimited word off the front of `line`: "  12 34" returns "12" and leaves "
// 34". When only spaces remain, it empties `line` and returns an empty word, which boundedNumber
// then refuses.
std::string_view nextWord(std::string_view& line)
{
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const size_t stop = std::min(line.find(' '), line.size());
    const std::string_view word = line.substr(0, stop);
    line.remove_prefix(stop);
    return word;
}

// ParseStatusReply has checked that the info starts with a backslash, so the first byte removed is
// always that backslash. A key with no backslash after it gets an empty value, and an empty key is
// skipped. The rule() lookup before each add keeps the first value of a repeated key, so
// "\a\1\a\2" stores a=1 only.
void parseInfo(std::string_view info, ServerStatus& status)
{
    info.remove_prefix(1); // the leading backslash
    while (true) {
        const size_t keyEnd = info.find('\\');
        const std::string_view key = info.substr(0, keyEnd);
        std::string_view value;
        if (keyEnd != std::string_view::npos) {
            info.remove_prefix(keyEnd + 1);
            const size_t valueEnd = info.find('\\');
            value = info.substr(0, valueEnd);
            info = valueEnd == std::string_view::npos ? std::string_view() : info.substr(valueEnd + 1);
        } else {
            info = {};
        }
        if (!key.empty() && !status.rule(key))
            status.rules.emplace_back(key, value);
        // A backslash that ends the text after a value also ends the loop, so "\a\1\" stores a=1
        // and nothing more.
        if (keyEnd == std::string_view::npos || info.empty())
            break;
    }
}

// The name is everything between the first and the last double quote, so quotes inside a name are
// kept. Only spaces may stand between the ping and the first quote, and a line with a single quote
// (close == open) is malformed.
bool parsePlayer(std::string_view line, StatusPlayer& player)
{
    const auto score = boundedNumber(nextWord(line), -MaxStatusNumber, MaxStatusNumber);
    const auto ping = boundedNumber(nextWord(line), -MaxStatusNumber, MaxStatusNumber);
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (!score || !ping || open == std::string_view::npos || close == open || line.find_first_not_of(' ') != open)
        return false;
    player.score = *score;
    player.ping = *ping;
    player.name = line.substr(open + 1, close - open - 1);
    return true;
}

} // namespace

std::string_view StatusQuery()
{
    return QueryBytes;
}

std::optional<std::string_view> ServerStatus::rule(std::string_view key) const
{
    for (const auto& [k, v] : rules)
        if (k == key)
            return std::string_view(v);
    return std::nullopt;
}

std::string ServerStatus::hostname() const
{
    return std::string(rule("hostname").value_or(""));
}

std::string ServerStatus::map() const
{
    return std::string(rule("mapname").value_or(""));
}

std::string ServerStatus::game() const
{
    const std::string_view gamedir = rule("gamedir").value_or("");
    // An empty gamedir counts as none, so both give baseq2.
    return gamedir.empty() ? "baseq2" : std::string(gamedir);
}

std::optional<ServerStatus> ParseStatusReply(std::string_view datagram, std::string& why)
{
    // Checked first, so every later scan works on at most MaxStatusReplyBytes.
    if (datagram.size() > MaxStatusReplyBytes) {
        why = "reply larger than " + std::to_string(MaxStatusReplyBytes) + " bytes";
        return std::nullopt;
    }
    if (!datagram.starts_with(ReplyHeader)) {
        why = "not a status reply";
        return std::nullopt;
    }
    std::string_view rest = datagram.substr(ReplyHeader.size());
    const size_t infoEnd = rest.find('\n');
    if (infoEnd == std::string_view::npos) {
        why = "server info without a line break";
        return std::nullopt;
    }
    const std::string_view info = rest.substr(0, infoEnd);
    if (info.empty() || info.front() != '\\') {
        why = "not a status reply";
        return std::nullopt;
    }
    ServerStatus status;
    parseInfo(info, status);
    // An absent maxclients leaves 0, but a present value outside 0..MaxStatusPlayers rejects the
    // whole reply instead of being clamped.
    if (const auto maxClients = status.rule("maxclients")) {
        const auto n = boundedNumber(*maxClients, 0, static_cast<int>(MaxStatusPlayers));
        if (!n) {
            why = "maxclients out of range";
            return std::nullopt;
        }
        status.maxClients = *n;
    }

    rest.remove_prefix(infoEnd + 1);
    // A reply whose info line is its last has no players. The count is checked before parsing, so
    // a 257th line fails even when well formed; `why` numbers lines from 1.
    while (!rest.empty()) {
        const size_t lineEnd = rest.find('\n');
        if (lineEnd == std::string_view::npos) {
            why = "player line without a line break";
            return std::nullopt;
        }
        if (status.players.size() == MaxStatusPlayers) {
            why = "more than " + std::to_string(MaxStatusPlayers) + " players";
            return std::nullopt;
        }
        StatusPlayer player;
        if (!parsePlayer(rest.substr(0, lineEnd), player)) {
            why = "malformed player line " + std::to_string(status.players.size() + 1);
            return std::nullopt;
        }
        status.players.push_back(std::move(player));
        rest.remove_prefix(lineEnd + 1);
    }
    return status;
}

std::string SevenBitText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (char ch : bytes) {
        // Clearing bit 7 maps a high byte onto its 7-bit twin, so 0xC1 becomes 'A'. The test then
        // drops what is a control character after masking, so 0x8A (which masks to 0x0A) is
        // dropped too.
        const char c = static_cast<char>(static_cast<unsigned char>(ch) & 0x7f);
        if (c >= 0x20 && c != 0x7f)
            text += c;
    }
    return text;
}

} // namespace frv::formats
