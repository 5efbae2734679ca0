#pragma once

#include "platform/Seam.h"

#include <cstdint>

namespace platform {

constexpr std::uint16_t WinsockVersion11 = 257;  // 0x0101: major number in the low byte
constexpr int WsaDataSize = 404;

// Start and stop of the socket library around each ping. Linux sockets need no
// start-up, so the real library only checks the version asked for; the seam
// lets tests make either call fail.
class SocketLibrary {
public:
    virtual ~SocketLibrary() = default;
    virtual int startup(std::uint16_t version, void* wsaData) = 0;  // 0: started
    virtual int cleanup() = 0;                                     // 0: stopped
    static SocketLibrary& real();
};

int WSAStartup(std::uint16_t version, void* wsaData);
int WSACleanup();

} // namespace platform
