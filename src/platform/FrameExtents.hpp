#pragma once

namespace sf {
class Window;
}

namespace platform {

// What a window manager's frame adds on each side of a window, in pixels.
struct FrameExtents
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The frame the window manager gives the window (_NET_FRAME_EXTENTS). A window placed on a
// monitor must fit there with its frame, or its bottom row of controls lies below the screen.
// A manager that has not framed the window yet is asked for the frame it will give and waited
// for, briefly; all 0 without a manager that tells, or for a closed window.
FrameExtents WindowFrameExtents(const sf::Window& window);

} // namespace platform
