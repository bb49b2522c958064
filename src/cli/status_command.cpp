// status: what a game server runs, asked over the network, as lines for people or as JSON.
#include "command.h"
#include "json_text.h"

#include "formats/text_encoding.h"
#include "platform/user_dir.h"
#include "quake/profile_fields.h"
#include "quake/server_query.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace frv::cli {

namespace {

// Upper limit for --timeout, in seconds; it is also quoted in the error message.
constexpr double MaxTimeoutSeconds = 60;

// The parsed command line: the server address or profile name, the output form, and the wait for
// an answer.
struct StatusCall {
    std::string target;
    bool json = false;
    std::chrono::milliseconds timeout = DefaultStatusTimeout;
};

// The whole text must be a finite number of seconds with 0 < s <= 60. "2.5" gives 2500 ms, "2.5s"
// is refused because parsing stops before the end, and "0.0004" rounds to 0 ms and is raised to 1.
std::optional<std::chrono::milliseconds> timeoutFrom(const std::string& text)
{
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds <= 0 ||
        seconds > MaxTimeoutSeconds)
        return std::nullopt;
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
}

// The first argument is always the target. Options may follow in any order, and a repeated one
// keeps its last value. "--timeout" takes the next argument, and when it is the last argument it
// is reported as an unknown option.
std::optional<StatusCall> readCall(const Arguments& arguments, Streams& io)
{
    StatusCall call;
    call.target = arguments[0];
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--json") {
            call.json = true;
        } else if (arguments[i] == "--timeout" && i + 1 < arguments.size()) {
            const auto timeout = timeoutFrom(arguments[++i]);
            if (!timeout) {
                io.err << "Not a timeout in seconds (above 0, at most " << MaxTimeoutSeconds << "): " << arguments[i]
                       << "\n";
                return std::nullopt;
            }
            call.timeout = *timeout;
        } else {
            io.err << "Unknown option " << arguments[i] << "\n";
            return std::nullopt;
        }
    }
    return call;
}

bool namesProfile(const std::string& target)
{
    const bool frvSuffix = target.size() > 4 && formats::SameNameIgnoringAsciiCase(
                                                    std::string_view(target).substr(target.size() - 4), ".frv");
    return frvSuffix || target.find('/') != std::string::npos || target.find('\\') != std::string::npos;
}

// Prints the summary lines first, then one indented line per player, with names reduced by
// SevenBitText.
void printText(const ServerAddress& address, const StatusAnswer& answer, const std::optional<std::string>& profileGame,
               Streams& io)
{
    for (const std::string& line : StatusSummary(address, answer, profileGame))
        io.out << line << "\n";
    for (const formats::StatusPlayer& player : answer.status.players)
        io.out << "  " << formats::SevenBitText(player.name) << "  score " << player.score << "  ping " << player.ping
               << "\n";
}

// Only the hostname and player names go through SevenBitText; map, game and rules are written as
// received. Rules appear in the order status.rules holds them.
void printJson(const StatusAnswer& answer, Streams& io)
{
    const formats::ServerStatus& status = answer.status;
    io.out << "{\n  \"hostname\": " << jsonString(formats::SevenBitText(status.hostname()))
           << ",\n  \"map\": " << jsonString(status.map()) << ",\n  \"game\": " << jsonString(status.game())
           << ",\n  \"maxclients\": " << status.maxClients << ",\n  \"players\": [";
    const char* separator = "\n";
    for (const formats::StatusPlayer& player : status.players) {
        io.out << separator << "    {\"name\": " << jsonString(formats::SevenBitText(player.name))
               << ", \"score\": " << player.score << ", \"ping\": " << player.ping << "}";
        separator = ",\n";
    }
    io.out << (status.players.empty() ? "" : "\n  ") << "],\n  \"rules\": {";
    separator = "\n";
    for (const auto& [key, value] : status.rules) {
        io.out << separator << "    " << jsonString(key) << ": " << jsonString(value);
        separator = ",\n";
    }
    io.out << (status.rules.empty() ? "" : "\n  ") << "},\n  \"ping_ms\": " << answer.pingMs << "\n}\n";
}

} // namespace

int statusCommand(const Arguments& arguments, Streams& io)
{
    const std::optional<StatusCall> call = readCall(arguments, io);
    if (!call)
        return WrongCall;

    std::string addressText = call->target;
    std::optional<std::string> profileGame;
    // For a profile, the address comes from its IPServer field and its Game field is passed on to
    // the text summary.
    if (namesProfile(call->target)) {
        const std::string file = platform::ProfileArgumentPath(call->target);
        if (!loadExistingProfile(file, io))
            return WorkFailed;
        addressText = ProfileFields().text(ProfileText::IPServer);
        profileGame = ProfileFields().text(ProfileText::Game);
    }
    std::string why;
    const std::optional<ServerAddress> address = ParseServerAddress(addressText, why);
    if (!address) {
        // An address taken from a profile is a fault in the file, not in the call. So it gets the
        // file name as a prefix and WorkFailed, while a typed address gets WrongCall.
        io.err << (profileGame ? "IPServer of " + call->target + ": " : std::string()) << why << "\n";
        return profileGame ? WorkFailed : WrongCall;
    }

    // Waits at most call->timeout. Any outcome other than Answered prints its reason and ends with
    // WorkFailed.
    const StatusAnswer answer = QueryServerStatus(*address, call->timeout);
    if (answer.outcome != StatusAnswer::Outcome::Answered) {
        io.err << answer.why << "\n";
        return WorkFailed;
    }
    if (call->json)
        printJson(answer, io);
    else
        printText(*address, answer, profileGame, io);
    return Done;
}

} // namespace frv::cli
