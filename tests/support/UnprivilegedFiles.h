#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// File permissions do not bind root. While this lives, the calling thread's
// file accesses are checked as the unprivileged user "nobody" (the kernel
// drops the file capabilities with a non-zero file-system uid), so a test can
// meet a real "Permission denied" even when it runs as root.
class UnprivilegedFiles {
public:
    UnprivilegedFiles()
    {
        if (::geteuid() == 0) {
            ::setfsgid(Nobody);
            ::setfsuid(Nobody);
        }
    }
    ~UnprivilegedFiles()
    {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    static constexpr unsigned Nobody = 65534;
};
