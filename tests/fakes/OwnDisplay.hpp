#pragma once

#include <string>

#include <sys/types.h>

namespace xtest {

// An X server (Xvfb) of the test's own on a free display number, which the test can end under
// the programs it runs. By default it never resets; with resetsWhenIdle it resets whenever its
// last client leaves, as xinit, xvfb-run and Xvfb without -noreset do, refusing connections
// meanwhile. The destructor ends it by its pid.
class OwnDisplay
{
public:
    explicit OwnDisplay(bool resetsWhenIdle = false);
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // The display's name, such as ":5"; empty when the server did not start.
    const std::string& Name() const { return name; }

    // Whether a top-level window of this WM_CLASS instance is there. Asks through a connection of
    // its own, which is one more client of the server while it asks.
    bool HasWindow(const std::string& instance) const;

    // Ends the server; every client of it loses its connection.
    void End();

private:
    pid_t pid = -1;
    std::string name;
};

} // namespace xtest
