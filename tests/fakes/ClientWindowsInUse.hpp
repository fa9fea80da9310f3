#pragma once

#include "client/ClientWindows.hpp"
#include "platform/WindowSystem.hpp"

// Puts a window system in place of the one the client code looks windows up through, for as
// long as it lives; a case that fails half-way must not leave the next one talking to it.
class ClientWindowsInUse
{
public:
    explicit ClientWindowsInUse(platform::WindowSystem& windows) { SetClientWindowSystem(&windows); }
    ~ClientWindowsInUse() { SetClientWindowSystem(nullptr); }
    ClientWindowsInUse(const ClientWindowsInUse&) = delete;
    ClientWindowsInUse& operator=(const ClientWindowsInUse&) = delete;
};
