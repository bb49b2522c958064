// UdpPeer on POSIX sockets: getaddrinfo, poll and recvfrom, the sender checked against the peer.
#include "udp_exchange.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/socket_endpoint.h"

namespace frv::platform {

namespace {

// Owns the socket, which the destructor closes. peer_ and length_ hold the resolved address, used
// for every send and compared against each sender on receive.
class PosixUdpPeer final : public UdpPeer {
public:
    PosixUdpPeer(int fd, const sockaddr_storage& peer, socklen_t length) : fd_(fd), peer_(peer), length_(length) {}
    ~PosixUdpPeer() override { close(fd_); }

    bool send(std::string_view datagram, std::string& why) override
    {
        const ssize_t sent =
            sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&peer_), length_);
        // A count short of the full size is treated as failure.
        if (sent == static_cast<ssize_t>(datagram.size()))
            return true;
        why = sent < 0 ? std::strerror(errno) : "datagram cut short";
        return false;
    }

    std::optional<std::string> receive(std::chrono::milliseconds timeout, size_t maxBytes) override
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + timeout;
        // One byte beyond maxBytes, so a larger datagram that recvfrom truncates comes back as
        // maxBytes + 1 bytes.
        std::string buffer(maxBytes + 1, '\0');
        while (true) {
            // Rounded up, so nullopt is returned only once the deadline has truly passed.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return std::nullopt;
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, static_cast<int>(left)) <= 0)
                continue; // nothing yet, or a signal: the deadline decides
            sockaddr_storage from{};
            socklen_t fromLength = sizeof from;
            // MSG_DONTWAIT keeps the call from blocking past the deadline if the readiness
            // reported by poll is gone by now.
            const ssize_t n = recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
            // Datagrams from any other address are consumed and dropped, and errors are retried,
            // both until the deadline.
            if (n < 0 || !SameEndpoint(from, peer_))
                continue;
            buffer.resize(static_cast<size_t>(n));
            return buffer;
        }
    }

private:
    int fd_;
    sockaddr_storage peer_;
    socklen_t length_;
};

} // namespace

// AF_UNSPEC accepts IPv4 or IPv6. Only the first result is used, and the socket takes its family.
std::unique_ptr<UdpPeer> UdpPeer::Open(const std::string& host, uint16_t port, std::string& why)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (error != 0 || !found) {
        // EAI_SYSTEM means errno holds the actual cause.
        why = error == EAI_SYSTEM ? std::strerror(errno) : gai_strerror(error);
        return nullptr;
    }
    sockaddr_storage peer{};
    const socklen_t length = found->ai_addrlen;
    // The copy is clamped to the size of sockaddr_storage.
    std::memcpy(&peer, found->ai_addr, std::min<size_t>(length, sizeof peer));
    // SOCK_CLOEXEC keeps the socket out of programs that this process later executes.
    const int fd = socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    freeaddrinfo(found);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<PosixUdpPeer>(fd, peer, length);
}

} // namespace frv::platform
