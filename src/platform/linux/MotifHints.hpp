#pragma once

#include <cstdint>

namespace platform {

// Motif window-manager hints, the one portable way to ask a manager which decorations and
// functions a window gets. Most managers honour them; openbox deliberately keeps its buttons.
// Laid out as the _MOTIF_WM_HINTS property holds them: five 32-bit values, which Xlib takes
// as longs.
struct MotifHints
{
    unsigned long flags = 0;
    unsigned long functions = 0;
    unsigned long decorations = 0;
    long inputMode = 0;
    unsigned long status = 0;
};

namespace motif {
constexpr unsigned long HintsFunctions = 1UL << 0;
constexpr unsigned long HintsDecorations = 1UL << 1;
constexpr unsigned long FunctionResize = 1UL << 1;
constexpr unsigned long FunctionMove = 1UL << 2;
constexpr unsigned long FunctionMinimize = 1UL << 3;
constexpr unsigned long FunctionMaximize = 1UL << 4;
constexpr unsigned long FunctionClose = 1UL << 5;
constexpr unsigned long DecorBorder = 1UL << 1;
constexpr unsigned long DecorResizeHandle = 1UL << 2;
constexpr unsigned long DecorTitle = 1UL << 3;
constexpr unsigned long DecorMenu = 1UL << 4;
constexpr unsigned long DecorMinimize = 1UL << 5;
constexpr unsigned long DecorMaximize = 1UL << 6;
} // namespace motif

// The hints for a window of the given sf::Style bits, as SFML asks for its own windows but
// never offering maximize: every window of the program keeps the size it was given.
MotifHints MotifHintsFor(std::uint32_t style);

} // namespace platform
