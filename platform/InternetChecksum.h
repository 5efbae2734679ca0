#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The Internet checksum (RFC 1071) of bytes, ready to be stored as it is
// (network order) in an ICMP header whose checksum field was zero.
std::uint16_t InternetChecksum(const std::uint8_t* bytes, std::size_t size);

} // namespace platform
