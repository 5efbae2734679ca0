#pragma once

#include "platform/IcmpLibrary.h"

#include <QString>

#include <cstddef>
#include <cstdint>

constexpr int DataAreaChars = 250;
constexpr std::uint32_t ReplyBufferSize = 278;
constexpr std::uint32_t EchoTimeoutMs = 500;
constexpr std::int32_t BadAddressStatus = -1;

// The reply record of one echo: the platform's reply header, then the echoed
// data as text, followed by NUL characters. The caller owns it; a
// value-initialised record (EchoReply{}) is the fresh, all-zero one.
struct EchoReply {
    std::int32_t Address;
    std::int32_t Status;
    std::int32_t RoundTripTime;
    std::uint16_t DataSize;
    std::int16_t Reserved;
    std::int32_t DataPointer;
    platform::IpOptionInformation Options;
    char16_t DataArea[DataAreaChars];
};
static_assert(sizeof(EchoReply) == 528);
static_assert(offsetof(EchoReply, DataArea) == sizeof(platform::IcmpEchoReply32));
static_assert(offsetof(EchoReply, DataSize) == offsetof(platform::IcmpEchoReply32, DataSize));
static_assert(offsetof(EchoReply, DataPointer) == offsetof(platform::IcmpEchoReply32, DataPointer));
static_assert(offsetof(EchoReply, Options) == offsetof(platform::IcmpEchoReply32, Options));

// The form the platform fills: the header, then the data area in the ANSI code
// page. The header is kept as bytes so that the buffer has no padding and is
// exactly the size the platform is told.
struct EchoReplyBuffer {
    std::uint8_t Header[sizeof(platform::IcmpEchoReply32)];
    std::uint8_t Data[DataAreaChars];
};
static_assert(sizeof(EchoReplyBuffer) == ReplyBufferSize);
static_assert(offsetof(EchoReplyBuffer, Data) == 28);

EchoReplyBuffer ToReplyBuffer(const EchoReply& reply);
void FromReplyBuffer(const EchoReplyBuffer& buffer, EchoReply& reply);

// -1 when the socket library accepted version 1.1, else 0.
std::int16_t StartWinsock();
// Stops the socket library; warns the user when that fails.
void StopWinsock();
// One echo of dataText to addressText. -1 for a text that is no address (reply
// untouched), IP_GENERAL_FAILURE when no ICMP channel could be opened (reply
// untouched; the user is told why once per run), else the reply's Status.
std::int32_t SendEcho(const QString& addressText, const QString& dataText, EchoReply& reply);
// The status digits, "   [ ", the status text, " ]".
QString EchoStatusText(const std::int32_t& status);
