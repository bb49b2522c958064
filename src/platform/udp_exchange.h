// One request datagram and its answer over UDP, sent again on loss until a deadline.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace frv::platform {

// A UDP socket that talks to one peer (udp_socket_posix.cpp; one file per system).
class UdpPeer {
public:
    // Resolves `host` (a name or a numeric IPv4 or IPv6 address) and opens a socket for it; nullptr with the
    // reason in `why` when the name does not resolve or no socket can be had.
    static std::unique_ptr<UdpPeer> Open(const std::string& host, uint16_t port, std::string& why);
    virtual ~UdpPeer() = default;

    virtual bool send(std::string_view datagram, std::string& why) = 0;
    // Waits up to `timeout` for a datagram from the peer's own address and port; datagrams from anywhere else
    // are dropped unread, as are network errors. A datagram larger than `maxBytes` comes back cut to
    // maxBytes + 1 bytes, so the caller sees that it was too large. nullopt when nothing came in time.
    virtual std::optional<std::string> receive(std::chrono::milliseconds timeout, size_t maxBytes) = 0;
};

struct UdpAnswer {
    enum class Outcome { Answered, NoAnswer, Unresolved, SendFailed };
    Outcome outcome = Outcome::NoAnswer;
    std::string datagram;
    std::chrono::milliseconds roundTrip{0}; // since the last send before the answer
    std::string why;                        // for Unresolved and SendFailed
};

// Sends `request` to host:port, again every `resendEvery` while no answer has come, and returns the first
// datagram from that peer within `timeout`.
UdpAnswer ExchangeDatagram(const std::string& host, uint16_t port, std::string_view request,
                           std::chrono::milliseconds timeout, std::chrono::milliseconds resendEvery, size_t maxBytes);

} // namespace frv::platform
