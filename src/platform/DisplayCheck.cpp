/*
 * Builds the start-up error line, naming the DISPLAY value only when one is set.
 */
#include "platform/DisplayCheck.hpp"

namespace platform {

std::string NoDisplayMessage(const char* display)
{
    if (display == nullptr || *display == '\0')
        return "No X display could be opened: DISPLAY is not set";
    return "No X display could be opened at DISPLAY=" + std::string(display);
}

} // namespace platform
