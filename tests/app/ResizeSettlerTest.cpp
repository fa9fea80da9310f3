#include "app/ResizeSettler.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One thing that happens to the settler: a resize at a time, or a poll at a time with the
// button state, and what that poll must give.
struct Step
{
    enum Kind
    {
        Resize,
        Poll
    } kind;
    int ms;
    sf::Vector2i size;                  // Resize: the new size
    bool buttonHeld = false;            // Poll
    std::optional<sf::Vector2i> expect; // Poll: what it gives
};

struct Case
{
    std::string name;
    std::vector<Step> steps;
};

const sf::Vector2i Current{502, 452};

Step ResizeAt(int ms, int w, int h) { return {Step::Resize, ms, {w, h}, false, std::nullopt}; }
Step PollAt(int ms, std::optional<sf::Vector2i> expect, bool buttonHeld = false)
{
    return {Step::Poll, ms, {}, buttonHeld, expect};
}

TEST(ResizeSettler, ActsOnceOnTheLastSizeAfterAQuietSpellWithNoButtonHeld)
{
    const std::vector<Case> cases = {
        {"nothing waits", {PollAt(0, std::nullopt), PollAt(1000, std::nullopt)}},
        {"one resize: not before 250 ms, then once",
            {ResizeAt(0, 600, 500), PollAt(249, std::nullopt), PollAt(250, sf::Vector2i{600, 500}),
                PollAt(600, std::nullopt)}},
        {"a drag: each step restarts the wait and only the last size counts",
            {ResizeAt(0, 510, 460), PollAt(100, std::nullopt), ResizeAt(200, 560, 480), PollAt(400, std::nullopt),
                ResizeAt(420, 702, 552), PollAt(669, std::nullopt), PollAt(670, sf::Vector2i{702, 552})}},
        {"a held button keeps the size waiting past the quiet spell",
            {ResizeAt(0, 600, 500), PollAt(300, std::nullopt, true), PollAt(2000, std::nullopt, true),
                PollAt(2001, sf::Vector2i{600, 500})}},
        {"a window's report of its own size is no change",
            {ResizeAt(0, Current.x, Current.y), PollAt(300, std::nullopt), PollAt(900, std::nullopt)}},
        {"a drag that ends where it began is no change",
            {ResizeAt(0, 600, 500), ResizeAt(100, Current.x, Current.y), PollAt(400, std::nullopt)}},
        {"a second resize after the first settled is acted on again",
            {ResizeAt(0, 600, 500), PollAt(300, sf::Vector2i{600, 500}), ResizeAt(1000, 640, 520),
                PollAt(1100, std::nullopt), PollAt(1250, sf::Vector2i{640, 520})}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResizeSettler settler;
        for (const Step& step : c.steps)
        {
            if (step.kind == Step::Resize)
            {
                settler.Resized(step.size, sf::milliseconds(step.ms));
                EXPECT_TRUE(settler.Waiting());
                continue;
            }
            EXPECT_EQ(settler.Poll(sf::milliseconds(step.ms), step.buttonHeld, Current), step.expect)
                << "poll at " << step.ms << " ms";
        }
    }
}

TEST(ResizeSettler, TheQuietSpellIsTheOwnersChoice)
{
    ResizeSettler settler(sf::milliseconds(40));
    settler.Resized({300, 200}, sf::milliseconds(10));
    EXPECT_EQ(settler.Poll(sf::milliseconds(49), false, Current), std::nullopt);
    EXPECT_EQ(settler.Poll(sf::milliseconds(50), false, Current), sf::Vector2i(300, 200));
    EXPECT_FALSE(settler.Waiting());
}

} // namespace
