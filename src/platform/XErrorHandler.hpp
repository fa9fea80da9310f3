#pragma once

#include <functional>

namespace platform {

// Installs the program's X error handler for every display connection of the process (the
// window library's and our own). Without it the first X error ends the program. Call once at
// start, before any window exists.
void InstallXErrorHandler();

// What runs once when the connection to the display is lost (the X server ended, as at the end
// of a desktop session), just before the program ends: X ends a program whose display is gone.
// It must not draw or ask anything of the display. An empty one runs nothing. Needs
// InstallXErrorHandler.
void OnDisplayLost(std::function<void()> last);

} // namespace platform
