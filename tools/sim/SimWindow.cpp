#include "SimWindow.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sim {
namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string out;
    for (unsigned char c : latin1)
    {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void SetNames(Display* dpy, ::Window window, const std::string& latin1)
{
    XStoreName(dpy, window, latin1.c_str()); // WM_NAME as STRING, which is Latin-1
    std::string utf8 = Latin1ToUtf8(latin1);
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
}

void SetPid(Display* dpy, ::Window window, long pid)
{
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
}

// The virtual desktop lives in a process of its own, as Wine's explorer does: it opens its own
// connection, makes the desktop window, reports its id and then only waits to be ended (it
// dies with the client).
int StartDesktopProcess(unsigned long& desktopWindow)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
    {
        // Renamed first: a process named like the client would be taken for a client.
        prctl(PR_SET_NAME, "explorer.exe");
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(0);
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        Display* dpy = XOpenDisplay(nullptr);
        unsigned long id = 0;
        if (dpy != nullptr)
        {
            XSetErrorHandler(IgnoreXError);
            ::Window root = DefaultRootWindow(dpy);
            id = XCreateSimpleWindow(dpy, root, 0, 0, 800, 600, 0, BlackPixel(dpy, 0), BlackPixel(dpy, 0));
            SetNames(dpy, id, "Default - Wine desktop");
            SetPid(dpy, id, getpid());
            XMapWindow(dpy, id);
            XSync(dpy, False);
        }
        (void)!write(fds[1], &id, sizeof id);
        close(fds[1]);
        if (dpy == nullptr)
            _exit(1);
        for (;;)
        {
            XEvent event;
            XNextEvent(dpy, &event);
        }
    }
    close(fds[1]);
    ssize_t n = read(fds[0], &desktopWindow, sizeof desktopWindow);
    close(fds[0]);
    if (n != sizeof desktopWindow || desktopWindow == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

} // namespace

SimWindow::~SimWindow()
{
    if (display != nullptr)
        XCloseDisplay(Dpy(display));
    if (desktopPid > 0)
    {
        kill(desktopPid, SIGKILL);
        waitpid(desktopPid, nullptr, 0);
    }
}

bool SimWindow::Open(const WindowOptions& options, std::string& error)
{
    const char* name = getenv("DISPLAY");
    if (name == nullptr || *name == 0)
    {
        error = "no display";
        return false;
    }
    if (options.virtualDesktop)
    {
        desktopPid = StartDesktopProcess(desktop);
        if (desktopPid < 0)
        {
            error = "cannot start the virtual desktop";
            return false;
        }
    }
    // The core keymap, which MappingNotify keeps current: typing may bind keysyms to spare
    // keycodes on the fly, and the keyboard extension's cached map would miss those.
    XkbIgnoreExtension(True);
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr)
    {
        error = "cannot open the display";
        return false;
    }
    display = dpy;
    XSetErrorHandler(IgnoreXError);
    title = options.title;
    pidProperty = options.pidProperty;
    MakeRealWindow();
    if (options.helperWindow)
    {
        // Made after the real window, so it stands above it in the stacking order.
        helper = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        SetNames(dpy, helper, "Default IME");
        if (options.pidProperty)
            SetPid(dpy, helper, getpid());
    }
    XSync(dpy, False);
    return true;
}

void SimWindow::MakeRealWindow()
{
    Display* dpy = Dpy(display);
    ::Window parent = desktop != 0 ? desktop : DefaultRootWindow(dpy);
    window = XCreateSimpleWindow(dpy, parent, 40, 40, 320, 200, 0, BlackPixel(dpy, 0), WhitePixel(dpy, 0));
    // Property changes: the window manager's WM_STATE, waited for by Minimise.
    XSelectInput(dpy, window, KeyPressMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask);
    SetNames(dpy, window, title);
    if (pidProperty)
        SetPid(dpy, window, getpid());
    XClassHint classHint{const_cast<char*>("drakkar.exe"), const_cast<char*>("drakkar.exe")};
    XSetClassHint(dpy, window, &classHint);
    // Made as Wine makes its windows: the focus is not to be set on it, it takes it when asked.
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(dpy, window, &hints);
    Atom protocols[] = {XInternAtom(dpy, "WM_TAKE_FOCUS", False), XInternAtom(dpy, "WM_DELETE_WINDOW", False)};
    XSetWMProtocols(dpy, window, protocols, 2);
    active = false;
    XMapWindow(dpy, window);
    // Ready once the window is mapped: at the top level that is after a manager framed it and it
    // is viewable; inside another window (a virtual desktop) it is viewable only once that one is.
    for (;;)
    {
        XEvent event;
        XWindowEvent(dpy, window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }
    XSync(dpy, False);
}

void SimWindow::Recreate()
{
    if (display == nullptr)
        return;
    XDestroyWindow(Dpy(display), window);
    XSync(Dpy(display), False);
    MakeRealWindow();
}

void SimWindow::OpenGameWindow(const std::string& gameTitle)
{
    if (display == nullptr)
        return;
    SetShown(false);
    // Keys cannot reach a withdrawn window; none is taken for a line typed into the game window.
    XSelectInput(Dpy(display), window, NoEventMask);
    title = gameTitle;
    MakeRealWindow();
}

int SimWindow::Descriptor() const { return display != nullptr ? ConnectionNumber(Dpy(display)) : -1; }

bool SimWindow::HasQueuedEvents() const { return display != nullptr && XQLength(Dpy(display)) > 0; }

void SimWindow::Flush()
{
    if (display != nullptr)
        XSync(Dpy(display), False);
}

void SimWindow::ProcessEvents()
{
    if (display == nullptr)
        return;
    Display* dpy = Dpy(display);
    while (XPending(dpy) > 0)
    {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
        else if (event.type == ClientMessage)
        {
            // A close request (WM_DELETE_WINDOW) is left unanswered, as a game asking the player.
            if (event.xclient.window == window && event.xclient.format == 32 &&
                event.xclient.message_type == XInternAtom(dpy, "WM_PROTOCOLS", False) &&
                static_cast<Atom>(event.xclient.data.l[0]) == XInternAtom(dpy, "WM_TAKE_FOCUS", False))
                TakeFocus(static_cast<unsigned long>(event.xclient.data.l[1]));
        }
        else if (event.type == FocusIn || event.type == FocusOut)
        {
            if (event.xfocus.window == window)
                NoteFocusChange(event.type, event.xfocus.mode, event.xfocus.detail);
        }
        else if (event.type == KeyPress)
        {
            char text[32];
            KeySym keysym = NoSymbol;
            int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
            const bool enter = keysym == XK_Return || keysym == XK_KP_Enter;
            if (!active && !grabbing)
            {
                if (enter || length > 0 || keysym == XK_BackSpace)
                    ++droppedKeys;
                continue;
            }
            if (keysym == XK_BackSpace)
            {
                // As the game's input line: erases the last key kept, nothing when it is empty.
                if (!pendingLine.empty())
                    pendingLine.pop_back();
                continue;
            }
            if ((enter || length > 0) && pendingLine.empty())
                pendingStart = event.xkey.time;
            if (enter)
            {
                typedLines.push_back(pendingLine);
                typedTimes.emplace_back(pendingStart, event.xkey.time);
                pendingLine.clear();
            }
            else if (length > 0)
                pendingLine.append(text, static_cast<std::size_t>(length));
        }
    }
}

void SimWindow::TakeFocus(unsigned long time)
{
    // Active first: the FocusIn this brings is its own.
    active = true;
    // Fails (the error ignored) while the window is not viewable; a time older than the last
    // focus change leaves the focus where it is.
    XSetInputFocus(Dpy(display), window, RevertToParent, time);
    XFlush(Dpy(display));
}

void SimWindow::NoteFocusChange(int type, int mode, int detail)
{
    // A keyboard grab moves the focus only for its time (NotifyGrab, NotifyUngrab): the program
    // probes for other programs' grabs with one of its own, which must not end the activation.
    if (mode != NotifyNormal && mode != NotifyWhileGrabbed)
        return;
    // Focus within the window, or keys that follow the pointer into it: no change of who has it.
    if (detail == NotifyInferior || detail == NotifyPointer || detail == NotifyPointerRoot || detail == NotifyDetailNone)
        return;
    if (type == FocusOut)
        active = false;
    else if (!active)
        ++focusGiven;
}

void SimWindow::SetTitle(const std::string& latin1)
{
    if (display == nullptr)
        return;
    title = latin1;
    SetNames(Dpy(display), window, latin1);
    XSync(Dpy(display), False);
}

void SimWindow::SetShown(bool shown)
{
    if (display == nullptr)
        return;
    Display* dpy = Dpy(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || (attributes.map_state != IsUnmapped) == shown)
        return;
    if (shown)
    {
        XMapWindow(dpy, window);
        XEvent event;
        do
            XWindowEvent(dpy, window, StructureNotifyMask, &event);
        while (event.type != MapNotify);
    }
    else
    {
        XUnmapWindow(dpy, window);
        XEvent event;
        do
            XWindowEvent(dpy, window, StructureNotifyMask, &event);
        while (event.type != UnmapNotify);
    }
    XSync(dpy, False);
}

std::string SimWindow::Minimise(std::chrono::milliseconds timeout)
{
    if (display == nullptr)
        return "no window";
    Display* dpy = Dpy(display);
    // A window manager owns the WM_Sn selection of the screen it manages.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(dpy));
    if (XGetSelectionOwner(dpy, XInternAtom(dpy, selection.c_str(), False)) == None)
        return "no window manager";
    XIconifyWindow(dpy, window, DefaultScreen(dpy));
    XFlush(dpy);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        // Takes every event read so far, so none of the manager's that arrived with a reply
        // waits unseen in the queue while the poll below sleeps.
        ProcessEvents();
        if (IsMinimised())
            return {};
        if (XQLength(dpy) > 0)
            continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return "timeout";
        // The manager's unmap and its WM_STATE change each send this client an event.
        pollfd wake{ConnectionNumber(dpy), POLLIN, 0};
        poll(&wake, 1, static_cast<int>(left.count()));
    }
}

bool SimWindow::IsMinimised()
{
    Display* dpy = Dpy(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state == IsViewable)
        return false;
    const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool iconic = false;
    if (XGetWindowProperty(dpy, window, wmState, 0, 1, False, wmState, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr)
    {
        iconic = format == 32 && count == 1 && reinterpret_cast<long*>(data)[0] == IconicState;
        XFree(data);
    }
    return iconic;
}

int SimWindow::GrabKeyboard()
{
    if (display == nullptr)
        return -1;
    Display* dpy = Dpy(display);
    const int result = XGrabKeyboard(dpy, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(dpy, False);
    grabbing |= result == GrabSuccess;
    return result;
}

void SimWindow::UngrabKeyboard()
{
    if (display == nullptr)
        return;
    XUngrabKeyboard(Dpy(display), CurrentTime);
    XSync(Dpy(display), False);
    grabbing = false;
}

void SimWindow::ClearTyped()
{
    typedLines.clear();
    typedTimes.clear();
    pendingLine.clear();
    droppedKeys = 0;
}

} // namespace sim
