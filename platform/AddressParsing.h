#pragma once

#include <QByteArray>

#include <cstdint>

namespace platform {

constexpr std::uint32_t INADDR_NONE_VALUE = 0xFFFFFFFFu;

// The IPv4 address in dot notation as a 32-bit value in network order (first
// octet in the lowest byte), or INADDR_NONE_VALUE for a text that is no
// address; "255.255.255.255" therefore reads as no address as well.
std::uint32_t inet_addr(const QByteArray& ansiText);

} // namespace platform
