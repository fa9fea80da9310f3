#pragma once

#include "client/Client.hpp"
#include "platform/WindowSystem.hpp"

#include <string>

// A game client's window and the keyboard, reached through one window system for the whole
// program: the desktop's own, unless a test has put a fake in its place.

// The window system in use.
platform::WindowSystem& ClientWindowSystem();

// Puts system in place of the desktop's own (tests); nullptr restores the desktop's own. The
// caller keeps system alive while it is in use.
void SetClientWindowSystem(platform::WindowSystem* system);

// The client's own top-level window, kept in the client between lookups: the window found
// before is returned after one check that it still exists, is still the client's and is still
// viewable; otherwise the window tree is searched again. 0 when the client has no window.
platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client);

// The window's title as single bytes; empty for no window.
std::string GetClientWindowTitle(platform::WindowHandle window);
