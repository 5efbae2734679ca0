#include "platform/IcmpLibrary.h"
#include "platform/InternetChecksum.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

// The ICMP channel on Linux sockets. An ICMP datagram socket ("ping socket")
// where net.ipv4.ping_group_range admits the caller's group, else a raw ICMP
// socket (root or cap_net_raw). Every call blocks its caller until the reply,
// an ICMP error about our own echo, or the time-out.
namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t HeaderSize = sizeof(IcmpEchoReply32);
constexpr std::size_t IcmpHeaderSize = 8;
constexpr std::size_t MaxPacket = 65536;

std::int32_t StatusOfUnreachable(std::uint8_t code)
{
    switch (code) {
    case ICMP_NET_UNREACH:
    case ICMP_NET_UNKNOWN:
    case ICMP_NET_ANO:
    case ICMP_NET_UNR_TOS:
        return IP_DEST_NET_UNREACHABLE;
    case ICMP_PROT_UNREACH:
        return IP_DEST_PROT_UNREACHABLE;
    case ICMP_PORT_UNREACH:
        return IP_DEST_PORT_UNREACHABLE;
    case ICMP_FRAG_NEEDED:
        return IP_PACKET_TOO_BIG;
    case ICMP_SR_FAILED:
        return IP_BAD_ROUTE;
    default:
        // Host unreachable, unknown, isolated, prohibited (also by the
        // administrator), TOS and precedence: the host cannot be reached.
        return IP_DEST_HOST_UNREACHABLE;
    }
}

// The status of an ICMP error message, or none for types that are no error
// about an echo (redirects, other programs' traffic).
std::optional<std::int32_t> StatusOfIcmpError(std::uint8_t type, std::uint8_t code)
{
    switch (type) {
    case ICMP_DEST_UNREACH: return StatusOfUnreachable(code);
    case ICMP_TIME_EXCEEDED: return code == ICMP_EXC_FRAGTIME ? IP_TTL_EXPIRED_REASSEM : IP_TTL_EXPIRED_TRANSIT;
    case ICMP_PARAMETERPROB: return IP_PARAM_PROBLEM;
    case ICMP_SOURCE_QUENCH: return IP_SOURCE_QUENCH;
    default: return std::nullopt;
    }
}

std::int32_t StatusOfLocalError(int error)
{
    switch (error) {
    case EHOSTUNREACH: return IP_DEST_HOST_UNREACHABLE;
    case ENETUNREACH: return IP_DEST_NET_UNREACHABLE;
    case EMSGSIZE: return IP_PACKET_TOO_BIG;
    default: return IP_GENERAL_FAILURE;
    }
}

// Echo identifiers of the raw socket: the process id mixed with a counter, so
// that channels opened one after another (in this or in a neighbouring
// process) do not take each other's late replies.
std::uint16_t NextRawIdentifier()
{
    static std::atomic<std::uint16_t> counter{0};
    const std::uint16_t serial = counter.fetch_add(1, std::memory_order_relaxed);
    return static_cast<std::uint16_t>(::getpid() ^ (serial * 0x9E37u));
}

// What one received packet says about the echo we wait for.
struct Outcome {
    std::int32_t status = IP_SUCCESS;
    std::uint32_t from = 0;  // network order
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::uint8_t ttl = 0;
    std::uint8_t tos = 0;
};

class IcmpSocketChannel final : public IcmpChannel {
public:
    IcmpSocketChannel(int fd, bool raw, std::uint16_t identifier)
        : m_fd(fd), m_raw(raw), m_identifier(identifier), m_packet(new std::uint8_t[MaxPacket])
    {
    }
    ~IcmpSocketChannel() override { ::close(m_fd); }

    static std::unique_ptr<IcmpChannel> open(QString& whyNot)
    {
        if (auto channel = openDatagram())
            return channel;
        const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0) {
            whyNot = QString::fromLocal8Bit(std::strerror(errno));
            return nullptr;
        }
        // Only replies and errors: the socket would otherwise see every ICMP packet of the host.
        icmp_filter filter{~((1u << ICMP_ECHOREPLY) | (1u << ICMP_DEST_UNREACH) | (1u << ICMP_SOURCE_QUENCH)
                             | (1u << ICMP_TIME_EXCEEDED) | (1u << ICMP_PARAMETERPROB))};
        ::setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
        return std::make_unique<IcmpSocketChannel>(fd, true, htons(NextRawIdentifier()));
    }

    std::uint32_t sendEcho(std::uint32_t destination, const void* requestData, std::uint32_t requestSize,
                           void* replyBuffer, std::uint32_t replySize, std::uint32_t timeoutMs) override
    {
        auto* reply = static_cast<std::uint8_t*>(replyBuffer);
        if (replySize < HeaderSize)
            return 0;  // no room even for a status
        if (std::uint64_t{replySize} < HeaderSize + std::uint64_t{requestSize} + IcmpErrorRoom) {
            writeHeader(reply, Outcome{IP_BUF_TOO_SMALL}, 0);
            return 0;
        }

        // A raw socket also gets every other program's replies. Those that
        // queued up while this thread waited to run could fill the receive
        // buffer, and the kernel would then drop our reply: empty it first.
        while (::recv(m_fd, nullptr, 0, MSG_DONTWAIT | MSG_TRUNC) >= 0) {
        }
        const std::uint16_t sequence = htons(++m_sequence);
        const Clock::time_point start = Clock::now();
        if (const int error = send(destination, sequence, requestData, requestSize)) {
            writeHeader(reply, Outcome{StatusOfLocalError(error)}, 0);
            return 0;
        }
        const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
        // Over loopback the reply is often in before sendto returns: look once before waiting.
        short events = POLLIN;
        for (;;) {
            if (events) {
                const std::optional<Outcome> outcome = (events & POLLERR) && !m_raw
                                                           ? receiveQueuedError(sequence)
                                                           : receive(destination, sequence);
                if (outcome) {
                    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                    return writeReply(reply, replySize, *outcome, static_cast<std::int32_t>(elapsed.count()));
                }
            }
            const Clock::duration left = std::max(deadline - Clock::now(), Clock::duration::zero());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec wait{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
            pollfd ready{m_fd, POLLIN, 0};
            const int polled = ::ppoll(&ready, 1, &wait, nullptr);
            if (polled < 0 && errno != EINTR) {
                writeHeader(reply, Outcome{IP_GENERAL_FAILURE}, 0);
                return 0;
            }
            if (polled == 0 && left == Clock::duration::zero()) {
                writeHeader(reply, Outcome{IP_REQ_TIMED_OUT}, 0);
                return 0;
            }
            events = polled > 0 ? ready.revents : 0;
        }
    }

private:
    static std::unique_ptr<IcmpChannel> openDatagram()
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0)
            return nullptr;
        // Errors arrive only through the error queue; TTL and TOS of the reply come as ancillary data.
        const int on = 1;
        ::setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on);
        ::setsockopt(fd, SOL_IP, IP_RECVTTL, &on, sizeof on);
        ::setsockopt(fd, SOL_IP, IP_RECVTOS, &on, sizeof on);
        // The kernel owns the echo identifier of a datagram socket: binding picks it, and it reads as the port.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        socklen_t length = sizeof local;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<IcmpSocketChannel>(fd, false, local.sin_port);
    }

    // 0 when sent, else the errno.
    int send(std::uint32_t destination, std::uint16_t sequence, const void* requestData, std::uint32_t requestSize)
    {
        if (requestSize > MaxPacket - IcmpHeaderSize)
            return EMSGSIZE;
        std::vector<std::uint8_t> request(IcmpHeaderSize + requestSize);
        icmphdr header{};
        header.type = ICMP_ECHO;
        header.un.echo.id = m_identifier;
        header.un.echo.sequence = sequence;
        std::memcpy(request.data(), &header, sizeof header);
        if (requestSize)
            std::memcpy(request.data() + IcmpHeaderSize, requestData, requestSize);
        // The datagram socket sums again after putting in its identifier; the raw one sends it as it is.
        const std::uint16_t checksum = InternetChecksum(request.data(), request.size());
        std::memcpy(request.data() + offsetof(icmphdr, checksum), &checksum, sizeof checksum);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = destination;
        for (;;) {
            if (::sendto(m_fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0)
                return 0;
            if (errno != EINTR)
                return errno;
        }
    }

    // Reads one packet; an outcome when it is the reply to our echo or an ICMP error about it.
    std::optional<Outcome> receive(std::uint32_t destination, std::uint16_t sequence)
    {
        sockaddr_in from{};
        std::array<std::uint8_t, CMSG_SPACE(sizeof(int)) * 2> control{};
        iovec part{m_packet.get(), MaxPacket};
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        const ssize_t received = ::recvmsg(m_fd, &message, MSG_DONTWAIT);
        if (received < 0)
            return std::nullopt;  // EINTR, EAGAIN, or an error that the error queue is about to tell
        const std::uint8_t* packet = m_packet.get();
        std::size_t size = static_cast<std::size_t>(received);

        Outcome outcome;
        outcome.from = from.sin_addr.s_addr;
        if (m_raw) {
            if (size < 20)
                return std::nullopt;
            const std::size_t ipHeader = (packet[0] & 0x0F) * 4u;
            if (ipHeader < 20 || size < ipHeader)
                return std::nullopt;
            outcome.tos = packet[1];
            outcome.ttl = packet[8];
            packet += ipHeader;
            size -= ipHeader;
        } else {
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level != SOL_IP)
                    continue;
                if (c->cmsg_type == IP_TTL) {
                    int ttl = 0;
                    std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
                    outcome.ttl = static_cast<std::uint8_t>(ttl);
                } else if (c->cmsg_type == IP_TOS) {
                    outcome.tos = *CMSG_DATA(c);
                }
            }
        }
        if (size < IcmpHeaderSize)
            return std::nullopt;
        icmphdr header;
        std::memcpy(&header, packet, sizeof header);

        if (header.type == ICMP_ECHOREPLY) {
            if (outcome.from != destination || !isOurs(header, sequence))
                return std::nullopt;
            outcome.data = packet + IcmpHeaderSize;
            outcome.dataSize = size - IcmpHeaderSize;
            return outcome;
        }
        // Raw sockets see errors as packets: accept one only when it quotes our echo.
        const std::optional<std::int32_t> status = StatusOfIcmpError(header.type, header.code);
        if (!m_raw || !status || !quotesOurEcho(packet + IcmpHeaderSize, size - IcmpHeaderSize, destination, sequence))
            return std::nullopt;
        outcome.status = *status;
        return outcome;
    }

    // Reads one entry of the datagram socket's error queue (which holds only this socket's errors).
    std::optional<Outcome> receiveQueuedError(std::uint16_t sequence)
    {
        std::array<std::uint8_t, 512> control{};
        iovec part{m_packet.get(), MaxPacket};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        const ssize_t received = ::recvmsg(m_fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (received < 0) {
            // A pending error without a queue entry would wake every poll: reading it clears it.
            int pending = 0;
            socklen_t length = sizeof pending;
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &pending, &length);
            return std::nullopt;
        }
        // The queued packet is the echo we sent: drop errors about earlier ones.
        icmphdr quoted;
        if (static_cast<std::size_t>(received) < sizeof quoted)
            return std::nullopt;
        std::memcpy(&quoted, m_packet.get(), sizeof quoted);
        if (quoted.type != ICMP_ECHO || quoted.un.echo.sequence != sequence)
            return std::nullopt;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR)
                continue;
            const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
            Outcome outcome;
            if (error->ee_origin == SO_EE_ORIGIN_ICMP) {
                const std::optional<std::int32_t> status = StatusOfIcmpError(error->ee_type, error->ee_code);
                if (!status)
                    return std::nullopt;
                outcome.status = *status;
                const auto* offender = reinterpret_cast<const sockaddr_in*>(SO_EE_OFFENDER(error));
                outcome.from = offender->sin_family == AF_INET ? offender->sin_addr.s_addr : 0;
            } else if (error->ee_origin == SO_EE_ORIGIN_LOCAL) {
                outcome.status = StatusOfLocalError(static_cast<int>(error->ee_errno));
            } else {
                return std::nullopt;
            }
            return outcome;
        }
        return std::nullopt;
    }

    bool isOurs(const icmphdr& echo, std::uint16_t sequence) const
    {
        return echo.un.echo.id == m_identifier && echo.un.echo.sequence == sequence;
    }

    // An ICMP error quotes the IP header and the first 8 bytes of the packet it is about.
    bool quotesOurEcho(const std::uint8_t* quoted, std::size_t size, std::uint32_t destination,
                       std::uint16_t sequence) const
    {
        if (size < 20)
            return false;
        const std::size_t ipHeader = (quoted[0] & 0x0F) * 4u;
        if (ipHeader < 20 || size < ipHeader + IcmpHeaderSize || quoted[9] != IPPROTO_ICMP)
            return false;
        std::uint32_t quotedDestination;
        std::memcpy(&quotedDestination, quoted + 16, sizeof quotedDestination);
        icmphdr echo;
        std::memcpy(&echo, quoted + ipHeader, sizeof echo);
        return quotedDestination == destination && echo.type == ICMP_ECHO && isOurs(echo, sequence);
    }

    // The header alone: a status without echoed data.
    static void writeHeader(std::uint8_t* reply, const Outcome& outcome, std::int32_t roundTripMs)
    {
        IcmpEchoReply32 header{};
        header.Address = static_cast<std::int32_t>(outcome.from);
        header.Status = outcome.status;
        header.RoundTripTime = roundTripMs;
        // There is no other memory to point at than the data area of the caller's
        // buffer; like a 32-bit process would see it, only the low 32 bits are kept.
        header.DataPointer = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(reply + HeaderSize));
        header.Options.Ttl = outcome.ttl;
        header.Options.Tos = outcome.tos;
        std::memcpy(reply, &header, sizeof header);
    }

    // A reply or an ICMP error. Echoed data that does not fit the buffer is cut
    // to what fits and reported as IP_BUF_TOO_SMALL with the data it kept.
    static std::uint32_t writeReply(std::uint8_t* reply, std::uint32_t replySize, Outcome outcome,
                                    std::int32_t roundTripMs)
    {
        const std::size_t room = replySize - HeaderSize;
        const std::size_t copied = std::min(outcome.dataSize, room);
        if (copied < outcome.dataSize)
            outcome.status = IP_BUF_TOO_SMALL;
        writeHeader(reply, outcome, roundTripMs);
        const auto dataSize = static_cast<std::uint16_t>(copied);
        std::memcpy(reply + offsetof(IcmpEchoReply32, DataSize), &dataSize, sizeof dataSize);
        if (copied)
            std::memcpy(reply + HeaderSize, outcome.data, copied);
        return 1;
    }

    int m_fd;
    bool m_raw;
    std::uint16_t m_identifier;  // as it stands in the packet
    std::uint16_t m_sequence = 0;
    std::unique_ptr<std::uint8_t[]> m_packet;  // left uninitialised: a packet is read into it before use
};

class SocketIcmpLibrary final : public IcmpLibrary {
public:
    std::unique_ptr<IcmpChannel> createFile(QString& whyNot) override { return IcmpSocketChannel::open(whyNot); }
};

} // namespace

IcmpLibrary& IcmpLibrary::real()
{
    static SocketIcmpLibrary library;
    return library;
}

} // namespace platform
