#pragma once

#include <functional>
#include <iosfwd>

// Runs the program's whole life inside one handler: a standard exception that nothing handled
// where it happened ends the run here with one console line naming it, and status 1.
// Returns 0 when body returns normally.
int RunGuarded(const std::function<void()>& body, std::ostream& console);
