#pragma once

namespace platform {

// Installs the program's X error handler for every display connection of the process (the
// window library's and our own). Without it the first X error ends the program. Call once at
// start, before any window exists.
void InstallXErrorHandler();

} // namespace platform
