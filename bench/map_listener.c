/* Prints the time (CLOCK_REALTIME, nanoseconds) of every MapNotify of a child of the root
 * window, one line each, at once: the moment a program's top-level window reaches the screen
 * when no window manager reparents it. Used by bench/wine_startup_bench.sh. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>

/* A window gone before it could be looked at is no reason to stop listening. */
static int ignoreError(Display *display, XErrorEvent *error) {
    (void)display;
    (void)error;
    return 0;
}

int main(void) {
    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "map_listener: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
            fflush(stdout);
        }
    }
}
