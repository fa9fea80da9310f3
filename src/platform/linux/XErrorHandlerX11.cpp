#include "platform/XErrorHandler.hpp"
#include "platform/XErrorPolicy.hpp"

#include "platform/linux/X11Common.hpp"

#include <X11/Xlib.h>

#include <iostream>
#include <utility>

namespace platform {
namespace {

XErrorPolicy& Policy()
{
    static XErrorPolicy policy;
    return policy;
}

int HandleXError(Display* display, XErrorEvent* error)
{
    if (Policy().Classify(error->error_code, error->request_code) != XErrorPolicy::Action::Report)
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::cout << "X error: " << text << " (request " << static_cast<int>(error->request_code) << "."
              << static_cast<int>(error->minor_code) << ", resource 0x" << std::hex << error->resourceid
              << std::dec << ")" << std::endl;
    return 0;
}

std::function<void()>& DisplayLostAction()
{
    static std::function<void()> action;
    return action;
}

// Xlib's own handler, which names the display that was lost and ends the program.
XIOErrorHandler& XlibIOErrorHandler()
{
    static XIOErrorHandler handler = nullptr;
    return handler;
}

int HandleIOError(Display* display)
{
    // Once: ending the program may find the other connections lost too.
    if (const std::function<void()> action = std::exchange(DisplayLostAction(), {}))
        action();
    if (XIOErrorHandler xlib = XlibIOErrorHandler())
        return xlib(display);
    return 0; // Xlib ends the program when the handler returns
}

// The window library draws through GLX: a window destroyed by another program while it is
// drawn gives GLX's errors about it too. Learnt before the handler can be called, since a handler
// must not ask the server anything.
void LearnVanishedWindowErrors()
{
    Display* display = x11::Connection();
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!display || !XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError))
        return;
    // GLX's own numbers for a bad drawable, current window, current drawable and window.
    for (const int error : {2, 5, 11, 12})
        Policy().ExpectFromVanishedWindows(firstError + error);
}

} // namespace

void InstallXErrorHandler()
{
    LearnVanishedWindowErrors();
    XSetErrorHandler(HandleXError);
    const XIOErrorHandler previous = XSetIOErrorHandler(HandleIOError);
    if (previous != HandleIOError)
        XlibIOErrorHandler() = previous;
}

void OnDisplayLost(std::function<void()> last)
{
    DisplayLostAction() = std::move(last);
}

} // namespace platform
