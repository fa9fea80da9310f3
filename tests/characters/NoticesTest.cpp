/*
 * Checks the per-client floating notices, which start at a line above the window bottom, rise each
 * frame step and leave from the front of their queue. It also checks the gates that hold notices,
 * flashes, notice lines and the age sound back until enough steps have passed. Last come the
 * six-line notice feed, which drops its oldest line for each new one, and how a flash number maps
 * to a skill or stat tile.
 */
#include "characters/FloatingNotice.hpp"
#include "characters/NoticeGates.hpp"
#include "widgets/TimePerFrame.hpp"

#include <gtest/gtest.h>

namespace {

// Turns a count of frame steps into time, so each gate delay below reads in frames: Steps(91) is
// 91 times TimePerFrame.
sf::Time Steps(int n) { return TimePerFrame * static_cast<sf::Int64>(n); }

TEST(FloatingNotices, ClientsShareQueueZeroBeyondNine)
{
    // Clients 0 to 9 have their own queue; any number past 9, and any negative one, falls into
    // queue 0.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {7, 7}, {9, 9}, {10, 0}, {12, 0}, {-1, 0}};
    for (const auto& [client, queue] : cases)
        EXPECT_EQ(FloatingNoticeQueueFor(client), queue) << "client " << client;
}

TEST(FloatingNotices, StartAtTheirLineAboveTheWindowBottom)
{
    const FloatingNotice n0 = MakeFloatingNotice("+1 Quirk point", false, 0, 0, 544);
    const FloatingNotice n2 = MakeFloatingNotice("+2", true, 2, 2, 544);
    EXPECT_EQ(n0.text, "+1 Quirk point");
    EXPECT_FLOAT_EQ(n0.x, 3.0f);
    EXPECT_FLOAT_EQ(n0.y, 524.0f);
    EXPECT_FALSE(n0.expired);
    EXPECT_FALSE(n0.hasIcon);
    EXPECT_FLOAT_EQ(MakeFloatingNotice("", false, 0, 1, 544).y, 502.0f);
    EXPECT_FLOAT_EQ(n2.y, 480.0f);
    EXPECT_TRUE(n2.hasIcon);
    EXPECT_EQ(n2.icon, 2);
}

TEST(FloatingNotices, TheFrontGoesOncePerStepAfterAnyExpires)
{
    FloatingNoticeQueues queues;
    for (int line = 0; line < 3; ++line)
        AppendFloatingNotice(queues, 4, MakeFloatingNotice("line " + std::to_string(line), false, 0, line, 544));
    FloatingNoticeQueue& queue = queues[4];
    for (int step = 1; step <= 160; ++step)
        AdvanceFloatingNotices(queue);
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_FLOAT_EQ(queue[2].y, 0.0f); // not below 0 yet
    EXPECT_FALSE(queue[2].expired);

    AdvanceFloatingNotices(queue); // step 161: line 2 expires, line 0 (y 41) goes
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].text, "line 1");
    EXPECT_FLOAT_EQ(queue[0].y, 19.0f);
    // An expired notice that is not at the front stays in the queue, marked, until it reaches the
    // front.
    EXPECT_TRUE(queue[1].expired);

    AdvanceFloatingNotices(queue); // step 162: line 1 (y 16) goes as the front
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].text, "line 2");

    AdvanceFloatingNotices(queue); // step 163
    EXPECT_TRUE(queue.empty());
    AdvanceFloatingNotices(queue);
    EXPECT_TRUE(queue.empty());
}

TEST(FloatingNotices, ALoneNoticeRisesFor175Steps)
{
    FloatingNoticeQueue queue{MakeFloatingNotice("x", false, 0, 0, 544)};
    for (int step = 1; step <= 174; ++step)
        AdvanceFloatingNotices(queue);
    ASSERT_EQ(queue.size(), 1u);
    // 524 - 3 × 174 = 2; one more step takes it below 0, and since it is the front it goes at
    // once.
    EXPECT_FLOAT_EQ(queue[0].y, 2.0f);
    AdvanceFloatingNotices(queue);
    EXPECT_TRUE(queue.empty());
}

TEST(FloatingNotices, UnshownQueuesStayBounded)
{
    FloatingNoticeQueues queues;
    for (int i = 0; i < 100; ++i)
        for (int q : {7, 8, 9})
            AppendFloatingNotice(queues, q, MakeFloatingNotice(std::to_string(i), false, 0, 0, 544));
    // Queues 8 and 9 keep only their last UnshownQueueLimit notices, dropping from the front so
    // that "99" is last, while queue 7 keeps all 100 because nothing advances it.
    EXPECT_EQ(queues[7].size(), 100u); // shown queues drain as they rise
    EXPECT_EQ(queues[8].size(), UnshownQueueLimit);
    EXPECT_EQ(queues[9].size(), UnshownQueueLimit);
    EXPECT_EQ(queues[9].back().text, "99");
    const FloatingNoticeQueues before = queues;
    // Unlike FloatingNoticeQueueFor, which sends 10 and -1 to queue 0, appending takes the queue
    // number as given and drops the notice when it is out of range.
    AppendFloatingNotice(queues, 10, MakeFloatingNotice("x", false, 0, 0, 544));
    AppendFloatingNotice(queues, -1, MakeFloatingNotice("x", false, 0, 0, 544));
    for (std::size_t q = 0; q < queues.size(); ++q)
        EXPECT_EQ(queues[q].size(), before[q].size()) << "a queue number out of range changes no queue";
}

struct GateCase
{
    int steps;
    NoticeGateState state;
    bool floating, line, sound;
};

TEST(NoticeGates, EachSignalWaitsForItsDelayAndSwitches)
{
    // The three flags are, in order, clients present, muted and notices on, as the cases below
    // vary them.
    const NoticeGateState open{true, false, true};
    const std::vector<GateCase> cases = {
        {90, open, false, false, false},
        {91, open, true, true, false},
        {150, open, true, true, false},
        {151, open, true, true, true},
        {151, {true, true, true}, false, true, true},   // muted: no floating, no flash; lines still go
        {151, {false, false, true}, false, true, true}, // no clients: lines are not gated by it
        {151, {true, false, false}, true, false, true}, // notices off: only the lines stop
    };
    // Floating notices and flashes need 91 steps, a client and no mute; lines need 91 steps and
    // notices on; the age sound needs only 151 steps.
    for (const GateCase& c : cases)
    {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(FloatingNoticeAllowed(Steps(c.steps), c.state), c.floating);
        EXPECT_EQ(FlashAllowed(Steps(c.steps), c.state), c.floating);
        EXPECT_EQ(NoticeLineAllowed(Steps(c.steps), c.state), c.line);
        EXPECT_EQ(AgeSoundAllowed(Steps(c.steps)), c.sound);
    }
}

TEST(NoticeFeed, HoldsSixLinesAndRefusesUnknownCharactersFirst)
{
    NoticeFeed feed;
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(PushNoticeLine(feed, "line " + std::to_string(i), 100 + i, 80));
    ASSERT_EQ(feed.size(), 6u);
    EXPECT_EQ(feed.front().text, "line 1");
    EXPECT_EQ(feed.back().text, "line 6");
    EXPECT_EQ(feed.back().processId, 106u);
    EXPECT_TRUE(feed.back().active);

    // A character whose maximum hit points are not known pushes nothing out.
    EXPECT_FALSE(PushNoticeLine(feed, "refused", 200, 0));
    ASSERT_EQ(feed.size(), 6u);
    EXPECT_EQ(feed.front().text, "line 1");
}

TEST(NoticeGates, FlashNumbersNameSkillThenStatTiles)
{
    // Numbers 0 to 15 are skill tiles and 16 to 24 are stat tiles 0 to 8 (the true flag); anything
    // else, such as 25 or -1, has no tile.
    EXPECT_EQ(FlashTile(0), (TileRef{false, 0}));
    EXPECT_EQ(FlashTile(15), (TileRef{false, 15}));
    EXPECT_EQ(FlashTile(16), (TileRef{true, 0}));
    EXPECT_EQ(FlashTile(24), (TileRef{true, 8}));
    EXPECT_EQ(FlashTile(25), std::nullopt);
    EXPECT_EQ(FlashTile(-1), std::nullopt);
}

} // namespace
