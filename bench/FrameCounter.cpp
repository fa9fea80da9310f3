// Counts the frames a window shows, for bench/idle-cost.sh: every frame the window displays
// damages it, and the X server's damage extension reports each change from undamaged to damaged
// (the count is cleared after every report, so each frame gives one report).
//
//   FrameCounter --window ID [--seconds S]
//
// Counts the frames of the window ID (decimal or 0x-hex, as xwininfo gives it) for S seconds
// (default 10) and prints "frames N seconds S per-second F longest-gap-ms G".
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    Window window = 0;
    double seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--window") == 0)
            window = std::strtoul(argv[i + 1], nullptr, 0);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
    }
    if (window == 0 || seconds <= 0)
    {
        std::fprintf(stderr, "usage: FrameCounter --window ID [--seconds S]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "FrameCounter: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors); // the window may close while it is counted
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
    {
        std::fprintf(stderr, "FrameCounter: the X server has no damage extension\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);

    long frames = 0;
    double longestGap = 0;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point last = start;
    for (Clock::time_point now = start; now < end; now = Clock::now())
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify)
                continue;
            const Clock::time_point at = Clock::now();
            ++frames;
            longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(at - last).count());
            last = at;
            XDamageSubtract(display, damage, 0, 0);
        }
        XFlush(display);
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        poll(&connection, 1, static_cast<int>(std::max<long long>(1, left)));
    }
    const double span = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("frames %ld seconds %.2f per-second %.1f longest-gap-ms %.0f\n", frames, span, frames / span,
                longestGap);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
