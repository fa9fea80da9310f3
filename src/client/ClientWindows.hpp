#pragma once

#include "client/Client.hpp"
#include "platform/WindowSystem.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A game client's window and the keyboard, reached through one window system for the whole
// program: the desktop's own, unless a test has put a fake in its place.

// The window system in use.
platform::WindowSystem& ClientWindowSystem();

// Puts system in place of the desktop's own (tests); nullptr restores the desktop's own. The
// caller keeps system alive while it is in use.
void SetClientWindowSystem(platform::WindowSystem* system);

// How often, at most, the whole window tree is searched for a client without a window on screen
// or minimised (none found yet, or only a hidden one).
inline constexpr std::chrono::seconds WindowSearchInterval{2};

// Whether such a client's window is searched for at time now, given when it was last searched
// for (never: at once).
bool ShouldSearchForWindow(std::optional<std::chrono::steady_clock::time_point> lastSearch,
                           std::chrono::steady_clock::time_point now);

// The client's own top-level window, kept in the client between lookups: the window found
// before is returned after one check that it still exists and is still the client's, viewable
// or not (a minimised game keeps its window). The window tree is searched again at once when the
// kept window is gone, and at most every WindowSearchInterval while the client has no window or
// a hidden one (neither viewable nor minimised): a helper window may stand in for the game window
// still to come, and a game may withdraw its first window (a login window) for another. A window
// once seen on screen or minimised, hidden now, gives way only to one on screen or minimised, and
// is first searched past by the lookup after the one that found it hidden. 0 when the client has
// no window. now is the time of the lookup.
platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client,
                                    std::chrono::steady_clock::time_point now);

// The same, looked up now.
platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client);

// Before the clients are looked up one by one at time now (a full read): the clients due a
// search then under ClientWindow's rule (their kept windows checked as it checks them) are
// searched for together, in one search of the whole window tree, and keep what it found, so
// their lookups at that read need no search of their own. Clients not seen in the last process
// scan are not read, and are left alone; so are clients whose window was on screen or minimised
// at its last check, whose lookup searches at once should that window be gone.
void SearchDueClientWindows(platform::WindowSystem& windows, std::vector<Client>& clients,
                            std::chrono::steady_clock::time_point now);

// The window's title as single bytes; empty for no window.
std::string GetClientWindowTitle(platform::WindowHandle window);
