#pragma once

#include <string>

namespace platform {

// Whether a connection to the display can be opened. Without one the window library would end
// the program on its first window or desktop query, so start-up asks first. The connection
// stays open for the rest of the run.
bool CanOpenDisplay();

// The one line that says why the program cannot start; display is the DISPLAY setting, or null
// when it is not set.
std::string NoDisplayMessage(const char* display);

} // namespace platform
