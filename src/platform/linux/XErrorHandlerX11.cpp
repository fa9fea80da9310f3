#include "platform/XErrorHandler.hpp"
#include "platform/XErrorPolicy.hpp"

#include <X11/Xlib.h>

#include <iostream>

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

} // namespace

void InstallXErrorHandler()
{
    XSetErrorHandler(HandleXError);
}

} // namespace platform
