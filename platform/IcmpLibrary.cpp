/*
 * Thin forwarders. Opening goes through the IcmpLibrary that Seam<IcmpLibrary>::current() returns,
 * sending goes to the channel itself, and closing destroys the channel.
 */
#include "platform/IcmpLibrary.h"

namespace platform {

IcmpHandle IcmpCreateFile(QString& whyNot)
{
    return Seam<IcmpLibrary>::current().createFile(whyNot);
}

std::uint32_t IcmpSendEcho(IcmpChannel& channel, std::uint32_t destination, const void* requestData,
                           std::uint32_t requestSize, void* replyBuffer, std::uint32_t replySize,
                           std::uint32_t timeoutMs)
{
    return channel.sendEcho(destination, requestData, requestSize, replyBuffer, replySize, timeoutMs);
}

void IcmpCloseHandle(IcmpHandle& channel)
{
    // Leaves the handle null, so closing it a second time does nothing.
    channel.reset();
}

} // namespace platform
