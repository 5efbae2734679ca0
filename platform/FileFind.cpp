/*
 * Emulates the ANSI find-first call for a single literal path. stat fills the record's attributes,
 * times, size and base name. The returned handle only marks success, so FindClose just checks it
 * against INVALID_HANDLE_VALUE.
 */
#include "platform/FileFind.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Windows file times count 100 ns steps from 1601-01-01.
void ToFileTime(const timespec& time, std::uint32_t (&fileTime)[2])
{
    constexpr std::uint64_t EpochOffset = 116444736000000000ull;
    // timespec counts from the Unix epoch, so a zero time becomes EpochOffset. Seconds are scaled
    // by 10^7 and nanoseconds are divided by 100.
    const std::uint64_t ticks = EpochOffset + std::uint64_t(time.tv_sec) * 10000000ull + std::uint64_t(time.tv_nsec) / 100;
    fileTime[0] = std::uint32_t(ticks);
    fileTime[1] = std::uint32_t(ticks >> 32);
}

constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;

// Every search is complete once it has found its one entry, so the handle
// only has to tell found from not found.
constexpr FindHandle FoundHandle = 1;

} // namespace

FindHandle FindFirstFileA(const QByteArray& ansiPath, FindDataA& findData)
{
    struct stat info {};
    // Any of these gives INVALID_HANDLE_VALUE: an empty path, a path with an embedded NUL that
    // stat would cut short, or a path that stat cannot read.
    if (ansiPath.isEmpty() || ansiPath.contains('\0') || ::stat(ansiPath.constData(), &info) != 0)
        return INVALID_HANDLE_VALUE;

    std::memset(&findData, 0, sizeof findData);
    findData.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // The read-only attribute reflects only the owner's write bit.
    if (!(info.st_mode & S_IWUSR))
        findData.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    ToFileTime(info.st_ctim, findData.ftCreationTime);
    ToFileTime(info.st_atim, findData.ftLastAccessTime);
    ToFileTime(info.st_mtim, findData.ftLastWriteTime);
    findData.nFileSizeHigh = std::uint32_t(std::uint64_t(info.st_size) >> 32);
    findData.nFileSizeLow = std::uint32_t(info.st_size);
    // With no slash, lastIndexOf gives -1 and the whole path becomes the name. For /tmp/a.txt the
    // slash is at 4 and the name is a.txt.
    const qsizetype slash = ansiPath.lastIndexOf('/');
    const QByteArray name = ansiPath.mid(slash + 1);
    // At most 259 bytes are copied into the zeroed record, so the name always stays
    // NUL-terminated.
    std::memcpy(findData.cFileName, name.constData(), std::min<std::size_t>(name.size(), sizeof findData.cFileName - 1));
    return FoundHandle;
}

bool FindClose(FindHandle handle)
{
    return handle != INVALID_HANDLE_VALUE;
}

} // namespace platform
