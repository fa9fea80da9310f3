/*
 * Unit tests for TouchTracker, which turns raw touch records into Began, Moved and Ended events on
 * numbered slots. Each record has an id, coordinates in hundredths of a pixel, and Down, Move and
 * Up flags. The tests also cover the helpers HundredthsToPixels and ToSfEvent. Each test feeds
 * records in order to one tracker and compares the events it returns with the expected ones, while
 * PrintTo makes failed comparisons readable.
 */
#include "platform/TouchTracker.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace platform {

// Declared in namespace platform so gtest finds it by argument-dependent lookup. The names are
// indexed by the enum's value, in the order Began, Moved, Ended.
void PrintTo(const TouchEvent& event, std::ostream* os)
{
    const char* kinds[] = {"Began", "Moved", "Ended"};
    *os << kinds[static_cast<int>(event.kind)] << "(finger " << event.finger << " at " << event.x << ", "
        << event.y << ")";
}

} // namespace platform

namespace {

using platform::TouchEvent;
using platform::TouchRecord;
using platform::TouchTracker;
using Kind = TouchEvent::Kind;

TouchRecord Record(std::int64_t id, std::int32_t rawX, std::int32_t rawY, std::uint32_t flags)
{
    TouchRecord record;
    record.id = id;
    record.rawX = rawX;
    record.rawY = rawY;
    record.flags = flags;
    return record;
}

// The origin defaults to (0,0), which makes event points equal to desktop points.
std::vector<TouchEvent> Feed(TouchTracker& tracker, const TouchRecord& record, sf::Vector2i origin = {})
{
    std::vector<TouchEvent> out;
    tracker.Feed(record, origin, out);
    return out;
}

TEST(TouchTracker, HundredthsOfAPixelAreTruncatedTowardZero)
{
    // These cases show truncation toward zero, not flooring: -150 gives -1 and -99 gives 0.
    const std::pair<std::int32_t, int> cases[] = {
        {123456, 1234}, {78950, 789}, {-150, -1}, {50, 0}, {-99, 0}, {0, 0}, {100, 1}, {-100, -1}};
    for (const auto& [raw, pixels] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(platform::HundredthsToPixels(raw), pixels);
    }
}

TEST(TouchTracker, DesktopAndWindowPoints)
{
    TouchTracker tracker;
    // 123456 and 78950 give the desktop point (1234,789). Subtracting the origin (100,50) gives
    // the event point (1134,739), while GetTouchPosition keeps the desktop point.
    const auto events = Feed(tracker, Record(5, 123456, 78950, TouchRecord::Down), sf::Vector2i(100, 50));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (TouchEvent{Kind::Began, 0, 1134, 739}));
    EXPECT_EQ(tracker.GetTouchPosition(0), sf::Vector2i(1234, 789));

    // -150 gives -1, and -1 minus -10 gives 9. Slot 0 is still held by id 5, so this finger takes
    // slot 1.
    const auto negative = Feed(tracker, Record(6, -150, 50, TouchRecord::Down), sf::Vector2i(-10, 0));
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(negative[0], (TouchEvent{Kind::Began, 1, 9, 0}));
    EXPECT_EQ(tracker.GetTouchPosition(1), sf::Vector2i(-1, 0));
}

TEST(TouchTracker, RepeatedMoveToTheSamePointIsReportedOnce)
{
    TouchTracker tracker;
    struct Step
    {
        TouchRecord record;
        std::vector<TouchEvent> events;
    };
    // A Moved event comes only when the pixel point changes.
    const Step steps[] = {
        {Record(42, 1000, 2000, TouchRecord::Down), {{Kind::Began, 0, 10, 20}}},
        {Record(42, 3000, 2000, TouchRecord::Move), {{Kind::Moved, 0, 30, 20}}},
        {Record(42, 3000, 2000, TouchRecord::Move), {}},
        // A move within the same pixel is no move either.
        {Record(42, 3099, 2050, TouchRecord::Move), {}},
        {Record(42, 3000, 2000, TouchRecord::Up), {{Kind::Ended, 0, 30, 20}}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Feed(tracker, steps[i].record), steps[i].events);
    }
    // The lifted finger keeps its last position; its slot is free again.
    EXPECT_EQ(tracker.GetTouchPosition(0), sf::Vector2i(30, 20));
    EXPECT_EQ(tracker.GetSlotId(0), TouchTracker::FreeSlot);
}

TEST(TouchTracker, LiftKeepsThePositionOfTheLastDownOrMove)
{
    TouchTracker tracker;
    Feed(tracker, Record(1, 500, 500, TouchRecord::Down));
    // The lift reports its own point (9,9), but the stored position stays at the Down's (5,5).
    const auto events = Feed(tracker, Record(1, 900, 900, TouchRecord::Up));
    EXPECT_EQ(events, (std::vector<TouchEvent>{{Kind::Ended, 0, 9, 9}}));
    EXPECT_EQ(tracker.GetTouchPosition(0), sf::Vector2i(5, 5));
}

TEST(TouchTracker, FlagsAreTestedDownThenUpThenMove)
{
    TouchTracker tracker;
    const auto all = Feed(tracker, Record(3, 700, 800, TouchRecord::Down | TouchRecord::Up | TouchRecord::Move));
    // The down stores the point, so the move in the same record finds it unchanged.
    EXPECT_EQ(all, (std::vector<TouchEvent>{{Kind::Began, 0, 7, 8}, {Kind::Ended, 0, 7, 8}}));
    EXPECT_EQ(tracker.GetSlotId(0), TouchTracker::FreeSlot);
}

TEST(TouchTracker, NewPointsTakeTheLowestFreeSlot)
{
    TouchTracker tracker;
    struct Step
    {
        std::int64_t id;
        std::uint32_t flags;
        std::vector<TouchEvent> events;
    };
    // After id 100 lifts, slot 0 is free, so id 300 takes it while id 200 keeps slot 1. Id 400
    // later takes slot 0 again.
    const Step steps[] = {
        {100, TouchRecord::Down, {{Kind::Began, 0, 1, 1}}},
        {200, TouchRecord::Down, {{Kind::Began, 1, 1, 1}}},
        {100, TouchRecord::Up, {{Kind::Ended, 0, 1, 1}}},
        {300, TouchRecord::Down, {{Kind::Began, 0, 1, 1}}},
        {200, TouchRecord::Up, {{Kind::Ended, 1, 1, 1}}},
        {300, TouchRecord::Up, {{Kind::Ended, 0, 1, 1}}},
        {400, TouchRecord::Down, {{Kind::Began, 0, 1, 1}}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Feed(tracker, Record(steps[i].id, 100, 100, steps[i].flags)), steps[i].events);
    }
}

TEST(TouchTracker, AnEleventhPointIsIgnoredUntilASlotIsFree)
{
    TouchTracker tracker;
    for (unsigned i = 0; i < TouchTracker::SlotCount; ++i)
        ASSERT_EQ(Feed(tracker, Record(1000 + i, 0, 0, TouchRecord::Down)).size(), 1u);

    // A record whose id holds no slot, and that cannot get one, yields nothing for Down, Move or
    // Up.
    EXPECT_TRUE(Feed(tracker, Record(2000, 500, 500, TouchRecord::Down)).empty());
    EXPECT_TRUE(Feed(tracker, Record(2000, 600, 600, TouchRecord::Move)).empty());
    EXPECT_TRUE(Feed(tracker, Record(2000, 600, 600, TouchRecord::Up)).empty());

    // Id 1003 was the fourth Down, so it held slot 3, and that slot now goes to id 3000.
    Feed(tracker, Record(1003, 0, 0, TouchRecord::Up));
    EXPECT_EQ(Feed(tracker, Record(3000, 500, 500, TouchRecord::Down)),
              (std::vector<TouchEvent>{{Kind::Began, 3, 5, 5}}));
    EXPECT_EQ(tracker.GetSlotId(3), 3000);
}

TEST(TouchTracker, PositionsStartAtZeroAndFingersPastTheSlotsHaveNone)
{
    TouchTracker tracker;
    Feed(tracker, Record(1, 5000, 6000, TouchRecord::Down));
    // Slot 1 was never used, so it reads (0,0); fingers 10 and 12 lie past the slots and also read
    // (0,0).
    EXPECT_EQ(tracker.GetTouchPosition(1), sf::Vector2i(0, 0));
    EXPECT_EQ(tracker.GetTouchPosition(10), sf::Vector2i(0, 0));
    EXPECT_EQ(tracker.GetTouchPosition(12), sf::Vector2i(0, 0));
    EXPECT_EQ(tracker.GetSlotId(12), TouchTracker::FreeSlot);
}

TEST(TouchTracker, TouchEventsBecomeSfmlTouchEvents)
{
    const std::pair<Kind, sf::Event::EventType> cases[] = {
        {Kind::Began, sf::Event::TouchBegan}, {Kind::Moved, sf::Event::TouchMoved}, {Kind::Ended, sf::Event::TouchEnded}};
    for (const auto& [kind, type] : cases) {
        // The finger and the coordinates pass through unchanged, including a negative x.
        const sf::Event event = platform::ToSfEvent(TouchEvent{kind, 4, -7, 33});
        EXPECT_EQ(event.type, type);
        EXPECT_EQ(event.touch.finger, 4u);
        EXPECT_EQ(event.touch.x, -7);
        EXPECT_EQ(event.touch.y, 33);
    }
}

} // namespace
