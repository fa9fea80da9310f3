#include "platform/TouchTracker.hpp"

namespace platform {

sf::Event ToSfEvent(const TouchEvent& touch)
{
    sf::Event event{};
    switch (touch.kind)
    {
    case TouchEvent::Kind::Began: event.type = sf::Event::TouchBegan; break;
    case TouchEvent::Kind::Moved: event.type = sf::Event::TouchMoved; break;
    case TouchEvent::Kind::Ended: event.type = sf::Event::TouchEnded; break;
    }
    event.touch.finger = touch.finger;
    event.touch.x = touch.x;
    event.touch.y = touch.y;
    return event;
}

int HundredthsToPixels(std::int32_t hundredths)
{
    // C++ integer division truncates toward zero, which is the rule wanted here.
    return static_cast<int>(hundredths / 100);
}

TouchTracker::TouchTracker()
{
    touchSlotIds.fill(FreeSlot);
    touchSlotPositions.fill(sf::Vector2i(0, 0));
}

void TouchTracker::Feed(const TouchRecord& record, sf::Vector2i windowOrigin, std::vector<TouchEvent>& out)
{
    // The point keeps its slot while it is down; a new point takes the lowest free slot,
    // and with all ten taken it is ignored until one is freed.
    unsigned slot = SlotCount;
    for (unsigned i = 0; i < SlotCount; ++i)
    {
        if (touchSlotIds[i] == record.id)
        {
            slot = i;
            break;
        }
    }
    if (slot == SlotCount)
    {
        for (unsigned i = 0; i < SlotCount; ++i)
        {
            if (touchSlotIds[i] == FreeSlot)
            {
                slot = i;
                touchSlotIds[i] = record.id;
                break;
            }
        }
    }
    if (slot == SlotCount)
        return;

    const sf::Vector2i desktop(HundredthsToPixels(record.rawX), HundredthsToPixels(record.rawY));
    const sf::Vector2i window = desktop - windowOrigin;
    TouchEvent event;
    event.finger = slot;
    event.x = window.x;
    event.y = window.y;

    // The three flags are tested one after another on the same record, so one record can
    // begin and end a touch at once.
    if (record.flags & TouchRecord::Down)
    {
        event.kind = TouchEvent::Kind::Began;
        out.push_back(event);
        touchSlotPositions[slot] = desktop;
    }
    if (record.flags & TouchRecord::Up)
    {
        event.kind = TouchEvent::Kind::Ended;
        out.push_back(event);
        touchSlotIds[slot] = FreeSlot;
    }
    if (record.flags & TouchRecord::Move)
    {
        if (desktop != touchSlotPositions[slot])
        {
            touchSlotPositions[slot] = desktop;
            event.kind = TouchEvent::Kind::Moved;
            out.push_back(event);
        }
    }
}

sf::Vector2i TouchTracker::GetTouchPosition(unsigned finger) const
{
    if (finger >= SlotCount)
        return sf::Vector2i(0, 0);
    return touchSlotPositions[finger];
}

std::int64_t TouchTracker::GetSlotId(unsigned finger) const
{
    if (finger >= SlotCount)
        return FreeSlot;
    return touchSlotIds[finger];
}

} // namespace platform
