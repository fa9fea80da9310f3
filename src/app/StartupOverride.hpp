#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One optional command-line group: main window position, main window size or locker window
// position. Switched on when its first word is exactly "true".
struct StartupOverride
{
    bool enabled = false;
    std::int32_t first = 0;  // x or width
    std::int32_t second = 0; // y or height
};

// The three groups in their fixed order: position (words 1-3), size (4-6), locker position (7-9).
using StartupOverrides = std::array<StartupOverride, 3>;

// What reading the command line gave, with the console lines that explain groups left off.
struct CommandLineResult
{
    StartupOverrides overrides{};
    std::vector<std::string> notes;
};

// Reads the three groups from the words after the program path (argv[1..]).
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);

// A size group that X11 cannot honour (a side of 0 or less, or more than four times the
// desktop) is switched off, with a line saying so. Returns that line, or nothing.
std::optional<std::string> CheckSizeOverride(StartupOverride& size, int desktopWidth, int desktopHeight);
