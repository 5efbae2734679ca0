// Starts a program and reports, in milliseconds, when its first window with
// the given title is mapped on the X display; then prints the program's
// process id and leaves it running.
//
//   window_shown TITLE PROGRAM [ARGS...]   ->   "<milliseconds> <pid>"
//
// The X server tells of every new top-level window at once, so the time has
// no polling delay in it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

namespace {

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

bool HasTitle(Display* display, Window window, const char* title)
{
    XTextProperty name{};
    if (!XGetWMName(display, window, &name) || !name.value)
        return false;
    const bool same = std::strcmp(reinterpret_cast<const char*>(name.value), title) == 0;
    XFree(name.value);
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_shown TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    // A server that is busy with the previous program's departure can refuse
    // a connection for a moment: try again for a while.
    Display* display = XOpenDisplay(nullptr);
    for (int attempt = 0; !display && attempt < 40; ++attempt) {
        usleep(50000);
        display = XOpenDisplay(nullptr);
    }
    if (!display) {
        std::fprintf(stderr, "window_shown: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    // The program's output goes nowhere, so that a caller reading ours is not kept waiting by it.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[2], &quiet, nullptr, argv + 2, environ) != 0) {
        std::perror("window_shown: cannot start the program");
        return 2;
    }
    const double timeoutMs = 30000;
    while (NowMs() - start < timeoutMs) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HasTitle(display, event.xmap.window, argv[1])) {
                std::printf("%.1f %d\n", NowMs() - start, pid);
                return 0;
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval wait{0, 100000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
    std::fprintf(stderr, "window_shown: no window titled \"%s\" within %.0f ms\n", argv[1], timeoutMs);
    std::printf("-1 %d\n", pid);
    return 1;
}
