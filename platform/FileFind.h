#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace platform {

// The find-data record in its ANSI form: 44 bytes of attributes, times and
// sizes, then the name and the short name.
struct FindDataA {
    std::uint32_t dwFileAttributes;
    std::uint32_t ftCreationTime[2];
    std::uint32_t ftLastAccessTime[2];
    std::uint32_t ftLastWriteTime[2];
    std::uint32_t nFileSizeHigh;
    std::uint32_t nFileSizeLow;
    std::uint32_t dwReserved0;
    std::uint32_t dwReserved1;
    char cFileName[260];
    char cAlternateFileName[14];
};
static_assert(sizeof(FindDataA) == 320);
static_assert(offsetof(FindDataA, cFileName) == 44);
static_assert(offsetof(FindDataA, cAlternateFileName) == 304);

using FindHandle = std::intptr_t;
constexpr FindHandle INVALID_HANDLE_VALUE = -1;

// Looks for an entry (file or directory) of exactly this name; fills the record
// for a found one. No wildcards: the name is taken literally.
FindHandle FindFirstFileA(const QByteArray& ansiPath, FindDataA& findData);
bool FindClose(FindHandle handle);

} // namespace platform
