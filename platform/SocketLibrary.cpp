/*
 * Stands in for the socket library on Linux: start-up only checks the major number of the version
 * asked for, and clean-up always succeeds.
 */
#include "platform/SocketLibrary.h"

namespace platform {

namespace {

constexpr int WsaVerNotSupported = 10092;

class LinuxSockets final : public SocketLibrary {
public:
    int startup(std::uint16_t version, void*) override
    {
        // WinsockVersion11, 257, has 1 in its low byte and starts; a major of 0 gets the error.
        const int major = version & 0xFF;
        return major >= 1 ? 0 : WsaVerNotSupported;
    }
    int cleanup() override { return 0; }
};

} // namespace

SocketLibrary& SocketLibrary::real()
{
    static LinuxSockets sockets;
    return sockets;
}

int WSAStartup(std::uint16_t version, void* wsaData)
{
    return Seam<SocketLibrary>::current().startup(version, wsaData);
}

int WSACleanup()
{
    return Seam<SocketLibrary>::current().cleanup();
}

} // namespace platform
