#pragma once

#include "client/Character.hpp"
#include "platform/ProcessHandle.hpp"
#include "platform/WindowSystem.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

// One running game client process and its character.
struct Client
{
    std::uint32_t processId = 0;
    std::uint32_t moduleBase = 0xFFFFFFFF; // base of "drakkar.exe" in the client; unknown until found
    platform::ProcessHandle processHandle; // closed by the client scan or the main window's close, never here
    bool handleOpen = false;
    bool moduleFound = false;
    bool valid = true;      // only valid records get a process handle
    bool seen = false;      // present in the last process scan
    bool updateNow = true;  // read in the next update step, not at the client timer
    bool unreadable = false; // the last read pass found the process ended or read nothing of the
                             // character: it keeps the values of the last pass that did
    bool changesMuted = false; // its change rules are muted until the next full read: it was just
                               // found, just picked by its tab, or shown while incomplete
    // Keys typed into its window's input line since the last Enter that reached it: a list that
    // stopped part-way leaves them there, and they are erased before anything else is typed.
    std::size_t keysInInput = 0;
    // Its window as last found, checked before each use (ClientWindow).
    platform::WindowHandle window = 0;
    bool windowSure = false; // that window has been seen viewable or minimised: the game's own,
                             // kept while hidden until the process shows another
    bool windowHidden = false; // at its last check that window was neither viewable nor minimised
    std::optional<std::chrono::steady_clock::time_point> lastWindowSearch; // of the whole window tree
    Character character;
};

// A record as the client scan creates it: containers grown to their fixed slot counts.
Client MakeClient(std::uint32_t processId);
