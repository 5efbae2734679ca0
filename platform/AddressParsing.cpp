#include "platform/AddressParsing.h"

#include <arpa/inet.h>

namespace platform {

std::uint32_t inet_addr(const QByteArray& ansiText)
{
    // A NUL inside the text would cut it short for the C library.
    if (ansiText.contains('\0'))
        return INADDR_NONE_VALUE;
    return ::inet_addr(ansiText.constData());
}

} // namespace platform
