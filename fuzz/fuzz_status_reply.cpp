// Fuzzes the server status reply parser: any datagram is parsed or refused within its bounds, and what it gives
// is shown as the command and the tool tip show it.
#include "formats/server_status.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace frv::formats;

namespace {

// std::abort turns any broken rule into a crash that libFuzzer reports and keeps the input for.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<ServerStatus> status = ParseStatusReply(datagram, why);
    // A refused datagram must always come with a reason written into `why`.
    if (!status) {
        require(!why.empty());
        return 0;
    }
    // The checks below hold only for accepted replies: their size, player count and maxClients are
    // bounded by the parser's limits.
    require(size <= MaxStatusReplyBytes);
    require(status->players.size() <= MaxStatusPlayers);
    require(status->maxClients >= 0 && static_cast<size_t>(status->maxClients) <= MaxStatusPlayers);
    // Sums the text the parse gives. It may not exceed the datagram's size, so the parser can only
    // take text from its input and never add to it.
    size_t bytes = 0;
    for (const auto& [key, value] : status->rules) {
        require(!key.empty() && key.find('\\') == std::string::npos && value.find('\\') == std::string::npos);
        require(key.find('\n') == std::string::npos && value.find('\n') == std::string::npos);
        bytes += key.size() + value.size();
    }
    for (const StatusPlayer& player : status->players) {
        require(player.score >= -MaxStatusNumber && player.score <= MaxStatusNumber);
        require(player.ping >= -MaxStatusNumber && player.ping <= MaxStatusNumber);
        require(player.name.find('\n') == std::string::npos);
        // Names as SevenBitText reduces them must hold only printable ASCII, 0x20 to 0x7e.
        for (char c : SevenBitText(player.name))
            require(c >= 0x20 && c < 0x7f);
        bytes += player.name.size();
    }
    require(bytes <= size);
    require(!status->game().empty());
    return 0;
}
