#pragma once

#include "platform/Seam.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// Status codes of an echo (IP_STATUS).
enum IpStatus : std::int32_t {
    IP_SUCCESS = 0,
    IP_BUF_TOO_SMALL = 11001,
    IP_DEST_NET_UNREACHABLE = 11002,
    IP_DEST_HOST_UNREACHABLE = 11003,
    IP_DEST_PROT_UNREACHABLE = 11004,
    IP_DEST_PORT_UNREACHABLE = 11005,
    IP_NO_RESOURCES = 11006,
    IP_BAD_OPTION = 11007,
    IP_HW_ERROR = 11008,
    IP_PACKET_TOO_BIG = 11009,
    IP_REQ_TIMED_OUT = 11010,
    IP_BAD_REQ = 11011,
    IP_BAD_ROUTE = 11012,
    IP_TTL_EXPIRED_TRANSIT = 11013,
    IP_TTL_EXPIRED_REASSEM = 11014,
    IP_PARAM_PROBLEM = 11015,
    IP_SOURCE_QUENCH = 11016,
    IP_OPTION_TOO_BIG = 11017,
    IP_BAD_DESTINATION = 11018,
    IP_GENERAL_FAILURE = 11050,
    IP_PENDING = 11255,
};

// IP option information of a reply, as a 32-bit process lays it out.
struct IpOptionInformation {
    std::uint8_t Ttl;
    std::uint8_t Tos;
    std::uint8_t Flags;
    std::uint8_t OptionsSize;
    std::uint32_t OptionsData;
};
static_assert(sizeof(IpOptionInformation) == 8);

// The reply header written at offset 0 of the reply buffer, 28 bytes.
struct IcmpEchoReply32 {
    std::int32_t Address;        // replying IPv4 address, first octet in the lowest byte
    std::int32_t Status;         // IpStatus
    std::int32_t RoundTripTime;  // whole milliseconds, truncated
    std::uint16_t DataSize;      // bytes of echoed data at offset 28
    std::int16_t Reserved;
    std::int32_t DataPointer;    // low 32 bits of the address of the echoed data in the buffer
    IpOptionInformation Options;
};
static_assert(sizeof(IcmpEchoReply32) == 28);
static_assert(offsetof(IcmpEchoReply32, Address) == 0);
static_assert(offsetof(IcmpEchoReply32, Status) == 4);
static_assert(offsetof(IcmpEchoReply32, RoundTripTime) == 8);
static_assert(offsetof(IcmpEchoReply32, DataSize) == 12);
static_assert(offsetof(IcmpEchoReply32, Reserved) == 14);
static_assert(offsetof(IcmpEchoReply32, DataPointer) == 16);
static_assert(offsetof(IcmpEchoReply32, Options) == 20);

// Room an ICMP error needs after the echoed data.
constexpr std::uint32_t IcmpErrorRoom = 8;

// One ICMP channel: open, one or more echoes, closed by destruction.
class IcmpChannel {
public:
    virtual ~IcmpChannel() = default;
    // Sends one echo request to destination (network order, first octet lowest)
    // and waits at most timeoutMs for its reply or an ICMP error about it. Writes
    // the reply header at offset 0 of replyBuffer and the echoed data at offset
    // 28. A buffer smaller than the header, the request data and IcmpErrorRoom
    // gets status IP_BUF_TOO_SMALL and nothing is sent; a reply with more data
    // than the buffer holds gets IP_BUF_TOO_SMALL with the data that fits.
    // Returns the number of replies (0 or 1).
    virtual std::uint32_t sendEcho(std::uint32_t destination, const void* requestData, std::uint32_t requestSize,
                                   void* replyBuffer, std::uint32_t replySize, std::uint32_t timeoutMs) = 0;
};

class IcmpLibrary {
public:
    virtual ~IcmpLibrary() = default;
    // A new channel, or null with the reason in whyNot.
    virtual std::unique_ptr<IcmpChannel> createFile(QString& whyNot) = 0;
    static IcmpLibrary& real();
};

using IcmpHandle = std::unique_ptr<IcmpChannel>;

IcmpHandle IcmpCreateFile(QString& whyNot);
std::uint32_t IcmpSendEcho(IcmpChannel& channel, std::uint32_t destination, const void* requestData,
                           std::uint32_t requestSize, void* replyBuffer, std::uint32_t replySize,
                           std::uint32_t timeoutMs);
void IcmpCloseHandle(IcmpHandle& channel);

} // namespace platform
