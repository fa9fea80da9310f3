#include "fakes/PointerWheel.hpp"

#include "fakes/ProgramRun.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xtest {

void TurnWheel(int x, int y, bool towardUser)
{
    MovePointer(x, y);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    // X reports the wheel as buttons: 4 away from the user, 5 toward the user.
    const unsigned button = towardUser ? 5 : 4;
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

} // namespace xtest
