/*
 * Checks MustDrawFrame against a table of cases. Each case starts from a frame shown at 10 s and a
 * next frame 0.1 s later that differs in one field. A draw is expected when nothing was shown yet,
 * the signature, window or unknown-drawing flag changed, the picture was exposed, or the redraw
 * interval has run out.
 */
#include "app/ShownFrame.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ShownFrame, AWindowIsDrawnOnlyWhenItsPictureWouldChangeOrWasLost)
{
    ShownFrame shown;
    shown.signature = 0x5EED;
    shown.systemWindow = 0x400007;
    shown.shownAt = sf::seconds(10.0f);

    // The next frame as it would be when nothing changed, 0.1 s later.
    NextFrame same;
    same.signature = 0x5EED;
    same.systemWindow = 0x400007;
    same.now = sf::seconds(10.1f);

    struct Case
    {
        const char* what;
        ShownFrame shown;
        NextFrame next;
        bool draw;
    };
    // Copies the unchanged frame and applies one change, so each case differs from `same` in
    // exactly one field.
    const auto with = [&](auto change) {
        NextFrame next = same;
        change(next);
        return next;
    };
    // The interval edge: 10 s plus 499999 µs is 1 µs short of the 500 ms interval, so there is no
    // draw; 10.5 s reaches it exactly and draws.
    const Case cases[] = {
        {"nothing changed", shown, same, false},
        {"nothing shown yet", ShownFrame{}, same, true},
        {"another picture", shown, with([](NextFrame& n) { n.signature = 0x5EEE; }), true},
        {"a drawing the signature can't see", shown, with([](NextFrame& n) { n.hasUnknownDrawing = true; }), true},
        {"the window was made anew", shown, with([](NextFrame& n) { n.systemWindow = 0x600003; }), true},
        {"X lost the picture", shown, with([](NextFrame& n) { n.exposed = true; }), true},
        {"just under the interval", shown, with([](NextFrame& n) { n.now = sf::seconds(10.0f) + sf::microseconds(499999); }), false},
        {"the interval has passed", shown, with([](NextFrame& n) { n.now = sf::seconds(10.5f); }), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MustDrawFrame(c.shown, c.next), c.draw);
    }
    EXPECT_EQ(RedrawInterval, sf::milliseconds(500));
    // A third argument replaces the interval. 100 s is 90 s past the shown frame, which is under
    // 3600 s, so there is no draw even though 500 ms has passed many times over.
    EXPECT_FALSE(MustDrawFrame(shown, with([](NextFrame& n) { n.now = sf::seconds(100.0f); }), sf::seconds(3600.0f)))
        << "a longer interval of the caller's";
}

} // namespace
