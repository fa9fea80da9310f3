// A crowded desktop for bench/idle-cost.sh: top-level windows with child windows of their own,
// all mapped, from one X client that then only waits until it is ended.
//
//   ManyWindows [--top N] [--children K]     (default 200 top-level windows with 2 children each)
//
// Prints "ready <windows>" once the server has made and mapped every window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    unsigned top = 200, children = 2;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        unsigned* target = std::strcmp(argv[i], "--top") == 0 ? &top
            : std::strcmp(argv[i], "--children") == 0        ? &children
                                                             : nullptr;
        const char* text = argv[i + 1];
        if (target == nullptr || std::from_chars(text, text + std::strlen(text), *target).ec != std::errc())
        {
            std::fprintf(stderr, "usage: ManyWindows [--top N] [--children K]\n");
            return 2;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "ManyWindows: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    for (unsigned i = 0; i < top; ++i)
    {
        // Small and spread out, so they cover little of the desktop.
        const int x = static_cast<int>(i % 40) * 24, y = 600 + static_cast<int>(i / 40) * 24;
        const Window window = XCreateSimpleWindow(display, root, x, y, 20, 20, 0, BlackPixel(display, screen),
                                                  WhitePixel(display, screen));
        XStoreName(display, window, ("Filler " + std::to_string(i)).c_str());
        for (unsigned k = 0; k < children; ++k)
        {
            const Window child = XCreateSimpleWindow(display, window, static_cast<int>(k) * 4, 0, 4, 4, 0,
                                                     BlackPixel(display, screen), BlackPixel(display, screen));
            XMapWindow(display, child);
        }
        XMapWindow(display, window);
    }
    XSync(display, False);
    std::printf("ready %u\n", top * (1 + children));
    std::fflush(stdout);
    for (;;)
        pause();
}
