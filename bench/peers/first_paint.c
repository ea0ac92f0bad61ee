/* Time from a program's start to the first pixels its first window draws, seen from the X
 * server: the program is started here, every top-level window it creates is watched with the
 * DAMAGE extension, and the first drawing into one ends the measurement. The program is then
 * killed; what it would do after its first paint is not timed.
 *
 * Usage: first_paint TIMEOUT_MS PROGRAM [ARG...]
 * Prints "<ms to map> <ms to first paint> <peak RSS KiB> <CPU ms>" and exits 0; 1 when the program exits or the time-out
 * passes before it paints. DISPLAY names the server. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Input-only windows and windows gone before their watch refuse a damage object: not ours. */
static int IgnoreError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static pid_t Start(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        perror(argv[0]);
        _exit(127);
    }
    return child;
}

/* The program's peak resident memory and its CPU time (user and system) up to its end. */
static struct rusage Stop(pid_t child) {
    struct rusage usage = {0};
    kill(child, SIGKILL);
    wait4(child, NULL, 0, &usage);
    return usage;
}

static double Ms(struct timeval t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first_paint TIMEOUT_MS PROGRAM [ARG...]\n");
        return 2;
    }
    const double timeout = atof(argv[1]);
    Display* display = XOpenDisplay(NULL);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "first_paint: no X server with DAMAGE on DISPLAY\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = Start(argv + 2);
    double mapped = -1;
    struct pollfd server = {ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            /* Watched from its creation: a window can be mapped and drawn before a watch
             * that waited for the map would be in place. */
            if (event.type == CreateNotify && event.xcreatewindow.parent == root)
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            else if (event.type == MapNotify && event.xmap.event == root && mapped < 0)
                mapped = NowMs() - start;
            else if (event.type == damageEvent + XDamageNotify) {
                const double painted = NowMs() - start;
                const struct rusage usage = Stop(child);
                printf("%.3f %.3f %ld %.3f\n", mapped, painted, usage.ru_maxrss,
                       Ms(usage.ru_utime) + Ms(usage.ru_stime));
                return 0;
            }
        }
        const double left = timeout - (NowMs() - start);
        if (left <= 0 || waitpid(child, NULL, WNOHANG) == child) {
            fprintf(stderr, "first_paint: %s %s before its first paint\n", argv[2],
                    left <= 0 ? "timed out" : "exited");
            Stop(child);
            return 1;
        }
        poll(&server, 1, left < 50 ? (int)left + 1 : 50);
    }
}
