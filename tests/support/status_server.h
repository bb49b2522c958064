// A stand-in game server for the status tests: a UDP socket on 127.0.0.1 only, answering each query with a
// scripted datagram, late, never, or from a port of its own.
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace frv::test {

// A full reply: a mod, players whose names hold blanks, the game's high-bit characters and nothing at all.
inline const std::string NormalStatusReply = std::string("\xff\xff\xff\xffprint\n") +
                                             "\\hostname\\Stand-in Arena\\mapname\\q2dm1\\maxclients\\16"
                                             "\\deathmatch\\1\\dmflags\\16\\gamedir\\ctf\\version\\3.20\n"
                                             "12 48 \"Player One\"\n"
                                             "-3 999 \"\xd2\xe1\xee\xe7\xe5\xf2 X\"\n"
                                             "0 0 \"\"\n";

inline int LoopbackUdpSocket()
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

inline uint16_t PortOf(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A loopback port on which nothing listens.
inline uint16_t DeadUdpPort()
{
    const int fd = LoopbackUdpSocket();
    const uint16_t port = PortOf(fd);
    close(fd);
    return port;
}

// What the stand-in does with each query: StandIn().losing(2).late(300ms).
struct StandIn {
    std::string reply = NormalStatusReply; // empty: no answer from the server's own port
    int unanswered = 0;                    // the first queries are lost
    std::chrono::milliseconds delay{0};    // before each answer
    std::string fromOtherPort;             // sent first from another port of this host, when not empty

    StandIn& answering(std::string bytes) { return reply = std::move(bytes), *this; }
    StandIn& losing(int queries) { return unanswered = queries, *this; }
    StandIn& late(std::chrono::milliseconds by) { return delay = by, *this; }
    StandIn& impostor(std::string bytes) { return fromOtherPort = std::move(bytes), *this; }
};

class StandInServer {
public:
    using Behaviour = StandIn;

    explicit StandInServer(Behaviour behaviour = StandIn())
        : behaviour_(std::move(behaviour)), fd_(LoopbackUdpSocket()), otherFd_(LoopbackUdpSocket()), port_(PortOf(fd_)),
          thread_([this] { serve(); })
    {
    }
    ~StandInServer()
    {
        stop_ = true;
        thread_.join();
        close(fd_);
        close(otherFd_);
    }

    uint16_t port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    int queries() const { return queries_; }
    // The bytes of the first query, empty before it came.
    std::string firstQuery() const { return firstQueryReady_ ? firstQuery_ : std::string(); }

private:
    void serve()
    {
        char buffer[2048];
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0)
                continue;
            if (!firstQueryReady_) {
                firstQuery_.assign(buffer, static_cast<size_t>(n));
                firstQueryReady_ = true;
            }
            if (++queries_ <= behaviour_.unanswered)
                continue;
            for (auto waited = std::chrono::milliseconds(0); waited < behaviour_.delay && !stop_;
                 waited += std::chrono::milliseconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto* to = reinterpret_cast<sockaddr*>(&from);
            if (!behaviour_.fromOtherPort.empty())
                sendto(otherFd_, behaviour_.fromOtherPort.data(), behaviour_.fromOtherPort.size(), 0, to, length);
            if (!behaviour_.reply.empty())
                sendto(fd_, behaviour_.reply.data(), behaviour_.reply.size(), 0, to, length);
        }
    }

    const Behaviour behaviour_;
    const int fd_;
    const int otherFd_;
    const uint16_t port_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> queries_ = 0;
    std::atomic<bool> firstQueryReady_ = false;
    std::string firstQuery_;
    std::thread thread_;
};

} // namespace frv::test
