#include "platform/DisplayCheck.hpp"
#include "platform/linux/X11Common.hpp"

namespace platform {

bool CanOpenDisplay()
{
    // Through the connection the program keeps: one opened and closed here could be the
    // server's only client, and a server that resets when its last client leaves would then
    // refuse the window library's own connection a moment later.
    return x11::Connection() != nullptr;
}

} // namespace platform
