#pragma once

#include "platform/WindowSystem.hpp"

#include <cstdint>
#include <string>

// A game client's window and the keyboard, reached through one window system for the whole
// program: the desktop's own, unless a test has put a fake in its place.

// The window system in use.
platform::WindowSystem& ClientWindowSystem();

// Puts system in place of the desktop's own (tests); nullptr restores the desktop's own. The
// caller keeps system alive while it is in use.
void SetClientWindowSystem(platform::WindowSystem* system);

// The client process's own top-level window (a viewable one before hidden ones); 0 when none.
platform::WindowHandle FindWindowForProcess(std::uint32_t processId);

// The window's title as single bytes; empty for no window.
std::string GetClientWindowTitle(platform::WindowHandle window);
