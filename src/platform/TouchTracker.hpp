#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// One report of one touch point from the system, in the shape the touch tracker takes:
// the system's identifier of the point, its desktop position in hundredths of a pixel
// and what happened to it (any combination of the flags below).
struct TouchRecord
{
    static constexpr std::uint32_t Move = 0x0001;
    static constexpr std::uint32_t Down = 0x0002;
    static constexpr std::uint32_t Up = 0x0004;

    std::int64_t id = 0;
    std::int32_t rawX = 0;
    std::int32_t rawY = 0;
    std::uint32_t flags = 0;
};

// A finger going down, moving or lifting. The finger is the slot number (0 to 9); x and y
// are window coordinates, as in SFML's own touch events.
struct TouchEvent
{
    enum class Kind
    {
        Began,
        Moved,
        Ended
    };

    Kind kind = Kind::Began;
    unsigned finger = 0;
    int x = 0;
    int y = 0;

    friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

// The sf::Event (TouchBegan, TouchMoved or TouchEnded) that carries the touch event, so
// that widgets take touches through their ordinary HandleEvent.
sf::Event ToSfEvent(const TouchEvent& touch);

// Gives touch points the lowest free of ten slots and turns their records into touch
// events. Pure: fed records, it keeps no clock and talks to no system, so tests drive it
// without a touch device. The slots are shared by all windows of the process.
class TouchTracker
{
public:
    static constexpr unsigned SlotCount = 10;
    static constexpr std::int64_t FreeSlot = -1;

    TouchTracker();

    // Takes one record; windowOrigin is the desktop position of the window's top-left
    // corner, which turns desktop points into window points. Appends 0 to 3 events.
    void Feed(const TouchRecord& record, sf::Vector2i windowOrigin, std::vector<TouchEvent>& out);

    // Last desktop position of the finger's slot, kept after it lifted; (0, 0) for a
    // finger of 10 or more.
    sf::Vector2i GetTouchPosition(unsigned finger) const;

    // System identifier held by the slot, or FreeSlot.
    std::int64_t GetSlotId(unsigned finger) const;

private:
    std::array<std::int64_t, SlotCount> touchSlotIds;
    std::array<sf::Vector2i, SlotCount> touchSlotPositions;
};

// Hundredths of a pixel to whole pixels, truncating toward zero as the system's own
// conversion does: -150 is -1, not -2.
int HundredthsToPixels(std::int32_t hundredths);

} // namespace platform
