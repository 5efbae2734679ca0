/*
 * Acts as a ping target for the network tests. The constructor creates a raw ICMP socket while
 * inside the given NetnsHost and starts a thread that answers each echo request. Depending on the
 * Answer, the thread returns either an ICMP error quoting the request or an echo reply with echoed
 * or fixed data plus extra 'E' bytes, after the configured delay. The destructor sets m_stop and
 * joins the thread before closing the socket the thread reads.
 */
#include "tests/support/EchoResponder.h"

#include "platform/InternetChecksum.h"

#include <linux/icmp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

Responder::Responder(const NetnsHost& host, Answer answer)
{
    {
        // Inside is scoped to this block, so only the socket creation happens inside the host.
        NetnsHost::Inside inside(host);
        if (inside.entered())
            m_fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    // A 20 ms receive timeout makes recvfrom return regularly, so the loop notices m_stop within
    // about one tick.
    const timeval tick{0, 20'000};
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
    m_thread = std::thread([this, answer] { run(answer); });
}

Responder::~Responder()
{
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
}

void Responder::run(const Answer& answer)
{
    std::array<std::uint8_t, 65536> packet;
    while (!m_stop) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            ::recvfrom(m_fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Timeouts return -1, and any packet shorter than a minimal IP header is skipped.
        if (size < 20)
            continue;
        // The low nibble of the first byte counts 32-bit words, so 0x45 gives 5 × 4 = 20 bytes.
        // The ICMP type byte follows right after the header.
        const std::size_t ipHeader = (packet[0] & 0x0F) * 4u;
        if (static_cast<std::size_t>(size) < ipHeader + 8 || packet[ipHeader] != ICMP_ECHO)
            continue;
        const auto* bytes = reinterpret_cast<const char*>(packet.data());
        QByteArray message;
        if (answer.errorType >= 0) {
            // The error quotes the request's IP header and the first 8 bytes after it.
            message = QByteArray(8, '\0') + QByteArray(bytes, ipHeader + 8);
            // The zeroed first 8 bytes receive the type and code here, and bytes 2 and 3 stay zero
            // for the checksum.
            message[0] = static_cast<char>(answer.errorType);
            message[1] = static_cast<char>(answer.errorCode);
        } else {
            // An empty answer.data echoes the request's payload. For example, a 28-byte packet
            // with a 20-byte IP header echoes nothing after its 8-byte ICMP header.
            const QByteArray echoed = answer.data.isEmpty() ? QByteArray(bytes + ipHeader + 8, size - ipHeader - 8)
                                                            : answer.data;
            message = QByteArray(bytes + ipHeader, 8) + echoed + QByteArray(answer.extraBytes, 'E');
            // The copied ICMP header keeps the identifier and sequence. Only the type changes, and
            // the checksum field is zeroed before summing.
            message[0] = ICMP_ECHOREPLY;
            message[2] = message[3] = 0;
        }
        const std::uint16_t sum =
            platform::InternetChecksum(reinterpret_cast<const std::uint8_t*>(message.constData()), message.size());
        // The sum is copied byte for byte, the same layout the checksum test compares against the
        // wire bytes.
        std::memcpy(message.data() + 2, &sum, sizeof sum);
        std::this_thread::sleep_for(answer.delay);
        ::sendto(m_fd, message.constData(), message.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
}
