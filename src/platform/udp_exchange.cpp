// The resend loop over a UdpPeer, the same on every system.
#include "udp_exchange.h"

#include <algorithm>

namespace frv::platform {

UdpAnswer ExchangeDatagram(const std::string& host, uint16_t port, std::string_view request,
                           std::chrono::milliseconds timeout, std::chrono::milliseconds resendEvery, size_t maxBytes)
{
    using Clock = std::chrono::steady_clock;
    UdpAnswer answer;
    const std::unique_ptr<UdpPeer> peer = UdpPeer::Open(host, port, answer.why);
    if (!peer) {
        answer.outcome = UdpAnswer::Outcome::Unresolved;
        return answer;
    }
    // The deadline is fixed once. nextSend starts at now, so the first pass sends at once.
    const Clock::time_point deadline = Clock::now() + timeout;
    Clock::time_point nextSend = Clock::now();
    Clock::time_point lastSend = nextSend;
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        if (now >= nextSend) {
            if (!peer->send(request, answer.why)) {
                answer.outcome = UdpAnswer::Outcome::SendFailed;
                return answer;
            }
            lastSend = now;
            // A resendEvery of zero is raised to 1 ms, so sends are at least a millisecond apart.
            nextSend = now + std::max(resendEvery, std::chrono::milliseconds(1));
        }
        // Waits until the earlier of the deadline and the next send. Rounding up keeps a fraction
        // from becoming zero: 0.4 ms left waits 1 ms.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::min(deadline, nextSend) - now);
        if (std::optional<std::string> datagram = peer->receive(wait, maxBytes)) {
            answer.outcome = UdpAnswer::Outcome::Answered;
            answer.datagram = std::move(*datagram);
            // Measured from the latest send, so an answer to an earlier copy of the request reads
            // as shorter.
            answer.roundTrip = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastSend);
            return answer;
        }
    }
    // Reached when the deadline passes without an answer. A timeout of zero or less sends nothing
    // at all.
    answer.outcome = UdpAnswer::Outcome::NoAnswer;
    return answer;
}

} // namespace frv::platform
