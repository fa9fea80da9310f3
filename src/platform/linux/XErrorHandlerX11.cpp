#include "platform/XErrorHandler.hpp"
#include "platform/XErrorPolicy.hpp"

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

} // namespace

void InstallXErrorHandler()
{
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
