// UdpPeer on Winsock: getaddrinfo, select and recvfrom, the sender checked against the peer.
#include "udp_exchange.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/socket_endpoint.h"

#include <algorithm>
#include <cstring>

namespace frv::platform {

namespace {

// Both Winsock error codes and getaddrinfo return codes are shown as the bare number.
std::string errorText(int code)
{
    return "Winsock error " + std::to_string(code);
}

// Winsock is started once for the process and left running until it ends.
bool winsockStarted()
{
    // The lambda runs once, on the first call. A failed WSAStartup is kept as false, so every
    // later Open fails without trying again.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

// Owns one unconnected UDP socket and the peer address found by Open. It sends only to that
// address and keeps only datagrams coming from it. The socket closes with the object.
class WinsockUdpPeer final : public UdpPeer {
public:
    WinsockUdpPeer(SOCKET socket, const sockaddr_storage& peer, int length)
        : socket_(socket), peer_(peer), length_(length)
    {
    }
    ~WinsockUdpPeer() override { closesocket(socket_); }

    bool send(std::string_view datagram, std::string& why) override
    {
        const int sent = sendto(socket_, datagram.data(), static_cast<int>(datagram.size()), 0,
                                reinterpret_cast<const sockaddr*>(&peer_), length_);
        if (sent == static_cast<int>(datagram.size()))
            return true;
        // A non-negative count smaller than the datagram is reported as a cut send rather than as
        // a Winsock error.
        why = sent == SOCKET_ERROR ? errorText(WSAGetLastError()) : "datagram cut short";
        return false;
    }

    std::optional<std::string> receive(std::chrono::milliseconds timeout, size_t maxBytes) override
    {
        using Clock = std::chrono::steady_clock;
        // The deadline is fixed once, so datagrams skipped from other senders or failed waits
        // never stretch the total wait past `timeout`.
        const Clock::time_point deadline = Clock::now() + timeout;
        // One byte more than allowed lets an oversized answer show itself. With maxBytes 1400 the
        // buffer holds 1401 bytes, so any datagram of 1401 bytes or more comes back with 1401
        // bytes.
        std::string buffer(maxBytes + 1, '\0');
        while (true) {
            // Rounding up keeps a remainder such as 0.3 µs from reading as 0 and ending the wait
            // early. A remainder of 1500.2 µs gives 1501, then the wait {0 s, 1501 µs}.
            const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return std::nullopt;
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(socket_, &readable);
            timeval wait{static_cast<long>(left / 1000000), static_cast<long>(left % 1000000)};
            // Winsock ignores the first argument. A timeout or a select error goes back to the
            // deadline check, which ends the loop.
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
                continue;
            sockaddr_storage from{};
            int fromLength = sizeof from;
            const int n = recvfrom(socket_, buffer.data(), static_cast<int>(buffer.size()), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
            // A datagram larger than the buffer comes cut, with WSAEMSGSIZE: still the peer's answer, too large.
            const bool cut = n == SOCKET_ERROR && WSAGetLastError() == WSAEMSGSIZE;
            // A datagram from any other address is dropped, and the wait goes on with the time
            // left.
            if ((n == SOCKET_ERROR && !cut) || !SameEndpoint(from, peer_))
                continue;
            // A cut datagram keeps the whole maxBytes + 1 buffer, so the caller can tell it is too
            // large.
            buffer.resize(cut ? buffer.size() : static_cast<size_t>(n));
            return buffer;
        }
    }

private:
    SOCKET socket_;
    sockaddr_storage peer_;
    int length_;
};

} // namespace

std::unique_ptr<UdpPeer> UdpPeer::Open(const std::string& host, uint16_t port, std::string& why)
{
    if (!winsockStarted()) {
        why = "Winsock could not be started";
        return nullptr;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // The port goes in as decimal service text. AF_UNSPEC lets the host resolve to IPv4 or IPv6,
    // and only the first result is used.
    const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (error != 0 || !found) {
        why = errorText(error);
        return nullptr;
    }
    sockaddr_storage peer{};
    const int length = static_cast<int>(found->ai_addrlen);
    // The copy is bounded by the size of sockaddr_storage, while the reported length is still kept
    // for sendto.
    std::memcpy(&peer, found->ai_addr, std::min<size_t>(static_cast<size_t>(length), sizeof peer));
    const SOCKET created = socket(found->ai_family, SOCK_DGRAM, IPPROTO_UDP);
    // The list is freed before the socket result is checked, because the address has already been
    // copied out.
    freeaddrinfo(found);
    if (created == INVALID_SOCKET) {
        why = errorText(WSAGetLastError());
        return nullptr;
    }
    return std::make_unique<WinsockUdpPeer>(created, peer, length);
}

} // namespace frv::platform
