// Starts a program and reports how long it took until its first window appeared on
// the X display (the window's MapNotify on the root window), then ends it.
//
//   peri_time_to_window COMMAND [ARGUMENT...]
//
// Prints one line: "<milliseconds> <peak resident KiB of the program's process>".
// The program runs in a process group of its own, which is ended with SIGTERM once
// its window shows (wine's helper processes included). Exit status 1 when no
// window appears within 30 s.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(child, child);

    bool mapped = false;
    double milliseconds = 0;
    pollfd events{ConnectionNumber(display), POLLIN, 0};
    while (!mapped) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                milliseconds =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                mapped = true;
                break;
            }
        }
        if (mapped || Clock::now() - start > std::chrono::seconds(30)) {
            break;
        }
        poll(&events, 1, 100);
    }
    kill(-child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "no window within 30 s\n");
        return 1;
    }
    std::printf("%.1f %ld\n", milliseconds, usage.ru_maxrss);
    return 0;
}
