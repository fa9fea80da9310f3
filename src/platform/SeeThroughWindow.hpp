#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace sf {
class Window;
}

namespace platform {

// What a window with an alpha channel is made with.
struct SeeThroughRequest
{
    unsigned width = 1;
    unsigned height = 1;
    sf::String title;
    std::string instance;      // WM_CLASS instance, set before the window is shown
    std::uint32_t style = 0;   // sf::Style bits: the decorations asked of the window manager
    sf::Vector2i position;     // desktop position of the top-left corner
    bool clickThrough = false; // mouse input passes to whatever lies below; no frame, whatever the style
};

// (Re)creates `window` on a system window made by us with a 32-bit visual, so that pixels
// drawn with alpha below 255 let the desktop show through under a compositing window manager.
// Without such a visual an ordinary window is made. True when the window has the alpha visual.
// The window manager's close requests and pings reach such a window on the program's own
// connection: see CloseRequest.hpp.
bool CreateSeeThroughWindow(sf::Window& window, const SeeThroughRequest& request);

// Hides the system windows made by CreateSeeThroughWindow whose SFML window has since been
// closed or re-created (SFML leaves a window it was handed on the screen when it lets go of it),
// and destroys those hidden for a while. Called after every window change and once per pass.
void ReleaseClosedWindows();

// Whether the window's visual has 32 bits (an alpha channel).
bool HasAlphaVisual(const sf::Window& window);

// Whether mouse input passes through the window (its input region is empty).
bool IsClickThrough(const sf::Window& window);

// One pixel of what the window shows, with its alpha when the window has an alpha channel
// (255 otherwise); nothing outside the window or for a closed one.
std::optional<sf::Color> WindowPixel(const sf::Window& window, int x, int y);

} // namespace platform
