#include "platform/InternetChecksum.h"

namespace platform {

std::uint16_t InternetChecksum(const std::uint8_t* bytes, std::size_t size)
{
    // Summing 16-bit words in host (little-endian) order gives the sum
    // byte-swapped, which is what storing it back in host order undoes.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(bytes[i] | (bytes[i + 1] << 8));
    if (size % 2)
        sum += bytes[size - 1];
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

} // namespace platform
