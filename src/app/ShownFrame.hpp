#pragma once

#include <SFML/System/Time.hpp>

#include <cstdint>

// What a window shows: the signature of the last frame drawn into it, the system window that
// frame went to, and when. A window is drawn and shown again only when the picture would
// differ, so a program that sits idle beside the game costs little.
struct ShownFrame
{
    std::uint64_t signature = 0;
    std::uint64_t systemWindow = 0; // 0: nothing shown yet
    sf::Time shownAt;
    int displays = 0; // frames shown so far
};

// The next frame of a window, as the recording pass saw it.
struct NextFrame
{
    std::uint64_t signature = 0;
    bool hasUnknownDrawing = false; // the signature can't vouch for the picture
    std::uint64_t systemWindow = 0;
    bool exposed = false;           // the X server lost part of the shown picture
    sf::Time now;
};

// Even an unchanged window is drawn again this often: a safety net for a lost picture that no
// exposure report announced.
inline const sf::Time RedrawInterval = sf::milliseconds(500);

// Whether the next frame must be drawn and shown: its signature differs from the shown one,
// it holds something the signature can't see, the window is new (made or re-made), X lost
// its picture, or the shown frame is older than the interval.
bool MustDrawFrame(const ShownFrame& shown, const NextFrame& next, sf::Time interval = RedrawInterval);
