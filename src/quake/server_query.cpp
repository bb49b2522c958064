// The status query over the platform's UDP exchange, and the texts that show its answer.
#include "server_query.h"

#include "formats/messages.h"
#include "formats/text_encoding.h"
#include "platform/udp_exchange.h"

#include <charconv>

namespace frv {

namespace {

// Rejects any byte up to and including the space (control characters and blanks), DEL, square
// brackets and both slashes. Bytes from 0x80 up pass. For example, "my host" fails at its blank.
bool isPrintableHostText(std::string_view text)
{
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7f || c == '[' || c == ']' || c == '/' || c == '\\')
            return false;
    }
    return true;
}

// The whole text must be decimal digits with no sign: "27910" gives 27910, while "", "0", "65536",
// "12a" and "-1" give nullopt. A number too large for unsigned fails through the error code.
std::optional<uint16_t> portNumber(std::string_view text)
{
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

// Only spaces and tabs are trimmed. Text made only of them becomes empty.
std::string_view trimmedBlanks(std::string_view text)
{
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

} // namespace

std::string ServerAddress::text() const
{
    // Any colon marks the host as IPv6. Host "::1" with port 27910 gives "[::1]:27910", and host
    // "q2.local" gives "q2.local:27910".
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<ServerAddress> ParseServerAddress(std::string_view text, std::string& why)
{
    text = trimmedBlanks(text);
    ServerAddress address;
    std::string_view host = text;
    std::optional<std::string_view> port;
    // For "[::1]:27960" the host is "::1" and the port text is "27960". Anything after the bracket
    // other than a colon is rejected, as in "[::1]x".
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) {
            why = "no closing bracket in " + std::string(text);
            return std::nullopt;
        }
        // "[]" yields an empty host, which the empty-host check below rejects.
        host = text.substr(1, close - 1);
        const std::string_view after = text.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                why = "not an address: " + std::string(text);
                return std::nullopt;
            }
            // "[::1]:" leaves an empty port text, which portNumber rejects.
            port = after.substr(1);
        }
    } else if (const size_t colon = text.find(':'); colon != std::string_view::npos && text.rfind(':') == colon) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty()) {
        // Empty input and input like ":27910" get different reasons.
        why = text.empty() ? "no server address" : "no host in " + std::string(text);
        return std::nullopt;
    }
    if (host.size() > 255 || !isPrintableHostText(host)) {
        why = "not an address: " + std::string(text);
        return std::nullopt;
    }
    if (port) {
        const std::optional<uint16_t> number = portNumber(*port);
        if (!number) {
            why = "not a port: " + std::string(*port);
            return std::nullopt;
        }
        // Without a port text, the address keeps DefaultServerPort.
        address.port = *number;
    }
    address.host = host;
    return address;
}

StatusAnswer QueryServerStatus(const ServerAddress& address, std::chrono::milliseconds timeout)
{
    using platform::UdpAnswer;
    // The query is resent every StatusResendEvery until an answer comes or timeout passes. Replies
    // are read up to MaxStatusReplyBytes.
    const UdpAnswer udp = platform::ExchangeDatagram(address.host, address.port, formats::StatusQuery(), timeout,
                                                     StatusResendEvery, formats::MaxStatusReplyBytes);
    StatusAnswer answer;
    switch (udp.outcome) {
    case UdpAnswer::Outcome::Unresolved:
        answer.outcome = StatusAnswer::Outcome::Unresolved;
        answer.why = Text(Message::ServerUnresolved, {address.host, udp.why});
        return answer;
    case UdpAnswer::Outcome::SendFailed:
        // A send that fails is reported as NoAnswer. Its message carries the platform's reason.
        answer.outcome = StatusAnswer::Outcome::NoAnswer;
        answer.why = Text(Message::ServerUnreachable, {address.text(), udp.why});
        return answer;
    case UdpAnswer::Outcome::NoAnswer:
        answer.outcome = StatusAnswer::Outcome::NoAnswer;
        answer.why = Text(Message::ServerSilent, {address.text()});
        return answer;
    case UdpAnswer::Outcome::Answered:
        break;
    }
    std::string why;
    // A datagram that does arrive but does not parse as a status reply becomes NotStatus, with the
    // parser's reason.
    std::optional<formats::ServerStatus> status = formats::ParseStatusReply(udp.datagram, why);
    if (!status) {
        answer.outcome = StatusAnswer::Outcome::NotStatus;
        answer.why = Text(Message::ServerBadReply, {address.text(), why});
        return answer;
    }
    answer.outcome = StatusAnswer::Outcome::Answered;
    answer.status = std::move(*status);
    // The round trip's count is taken as it stands, with no duration cast.
    answer.pingMs = static_cast<long>(udp.roundTrip.count());
    return answer;
}

std::vector<std::string> StatusSummary(const ServerAddress& address, const StatusAnswer& answer,
                                       const std::optional<std::string>& profileGame)
{
    // A failed answer yields only its why line.
    if (answer.outcome != StatusAnswer::Outcome::Answered)
        return {answer.why};
    const formats::ServerStatus& status = answer.status;
    const std::string name = formats::SevenBitText(status.hostname());
    const std::string game = formats::SevenBitText(status.game());
    // A server with an empty name is shown by its address text instead.
    std::vector<std::string> lines = {
        name.empty() ? address.text() : name,
        Text(Message::ServerGame, {formats::SevenBitText(status.map()), game}),
        Text(Message::ServerPlayers, {std::to_string(status.players.size()), std::to_string(status.maxClients),
                                      std::to_string(answer.pingMs)}),
    };
    if (profileGame) {
        // An empty profile game stands for "baseq2". The comparison ignores ASCII case, so
        // "BaseQ2" against a server running "baseq2" adds no line.
        const std::string_view mine = profileGame->empty() ? std::string_view("baseq2") : *profileGame;
        if (!formats::SameNameIgnoringAsciiCase(mine, status.game()))
            lines.push_back(Text(Message::ServerOtherMod, {game, formats::DisplayUtf8(mine)}));
    }
    return lines;
}

} // namespace frv
