/*
 * Checks that a frame lasts 33333 microseconds and how PlanCatchUp splits time held: whole steps
 * are taken only past an exact step, the rest is carried, and more than a second is dropped.
 */
#include "app/FixedStep.hpp"
#include "widgets/TimePerFrame.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FixedStep, TimePerFrameIsWholeMicroseconds)
{
    EXPECT_EQ(TimePerFrame.asMicroseconds(), 33333);
}

TEST(FixedStep, CatchUpTable)
{
    struct Case
    {
        sf::Int64 heldUs;
        int steps;
        sf::Int64 remainingUs;
        bool dropped;
    };
    // For example, 900000 holds 27 steps using 899991, carrying 9.
    const Case cases[] = {
        {0, 0, 0, false},
        {33333, 0, 33333, false}, // exactly one step is carried, not taken
        {33334, 1, 1, false},
        {66667, 2, 1, false},
        {900000, 27, 9, false},
        {1000000, 30, 10, false},
        {1000001, 0, 0, true},
        {5000000, 0, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.heldUs);
        const CatchUp plan = PlanCatchUp(sf::microseconds(c.heldUs), TimePerFrame);
        EXPECT_EQ(plan.steps, c.steps);
        EXPECT_EQ(plan.remaining.asMicroseconds(), c.remainingUs);
        EXPECT_EQ(plan.dropped, c.dropped);
    }
}

} // namespace
