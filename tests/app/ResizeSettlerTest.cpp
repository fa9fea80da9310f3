#include "app/ResizeSettler.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One thing that happens to the settler: a resize read from the queue at a time, the queue read
// to its end at a time, or a poll with the button state and what it must give.
struct Step
{
    enum Kind
    {
        Resize,
        QueueRead,
        Poll
    } kind;
    int ms = 0;                         // Resize, QueueRead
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
Step ReadAt(int ms) { return {Step::QueueRead, ms, {}, false, std::nullopt}; }
Step Poll(std::optional<sf::Vector2i> expect, bool buttonHeld = false)
{
    return {Step::Poll, 0, {}, buttonHeld, expect};
}

void Play(ResizeSettler& settler, const std::vector<Step>& steps)
{
    int last = 0; // the last time handed in, for the failure message
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const Step& step = steps[i];
        if (step.kind == Step::Resize)
        {
            settler.Resized(step.size, sf::milliseconds(step.ms));
            EXPECT_TRUE(settler.Waiting());
        }
        else if (step.kind == Step::QueueRead)
        {
            settler.QueueRead(sf::milliseconds(step.ms));
        }
        else
        {
            EXPECT_EQ(settler.Poll(step.buttonHeld, Current), step.expect)
                << "poll " << i << ", after " << last << " ms";
            continue;
        }
        last = step.ms;
    }
}

TEST(ResizeSettler, ActsOnceOnTheLastSizeAfterAQuietSpellWithNoButtonHeld)
{
    const std::vector<Case> cases = {
        {"nothing waits", {ReadAt(0), Poll(std::nullopt), ReadAt(1000), Poll(std::nullopt)}},
        {"one resize: not before 250 ms, then once",
            {ResizeAt(0, 600, 500), ReadAt(0), Poll(std::nullopt), ReadAt(249), Poll(std::nullopt), ReadAt(250),
                Poll(sf::Vector2i{600, 500}), ReadAt(600), Poll(std::nullopt)}},
        {"a drag: each step restarts the wait and only the last size counts",
            {ResizeAt(0, 510, 460), ReadAt(100), Poll(std::nullopt), ResizeAt(200, 560, 480), ReadAt(400),
                Poll(std::nullopt), ResizeAt(420, 702, 552), ReadAt(669), Poll(std::nullopt), ReadAt(670),
                Poll(sf::Vector2i{702, 552})}},
        {"a held button keeps the size waiting past the quiet spell",
            {ResizeAt(0, 600, 500), ReadAt(300), Poll(std::nullopt, true), ReadAt(2000), Poll(std::nullopt, true),
                ReadAt(2001), Poll(sf::Vector2i{600, 500})}},
        {"a window's report of its own size is no change",
            {ResizeAt(0, Current.x, Current.y), ReadAt(300), Poll(std::nullopt), ReadAt(900), Poll(std::nullopt)}},
        {"a drag that ends where it began is no change",
            {ResizeAt(0, 600, 500), ResizeAt(100, Current.x, Current.y), ReadAt(400), Poll(std::nullopt)}},
        {"a second resize after the first settled is acted on again",
            {ResizeAt(0, 600, 500), ReadAt(300), Poll(sf::Vector2i{600, 500}), ResizeAt(1000, 640, 520),
                ReadAt(1100), Poll(std::nullopt), ReadAt(1250), Poll(sf::Vector2i{640, 520})}},
        // A long update step (hundreds of milliseconds) between two reads of the queue: the
        // drag went on meanwhile, and its later steps wait in the queue.
        {"time away from the queue is not quiet",
            {ResizeAt(0, 560, 480), ReadAt(0), Poll(std::nullopt), Poll(std::nullopt), ResizeAt(420, 702, 552),
                ReadAt(420), Poll(std::nullopt), ReadAt(669), Poll(std::nullopt), ReadAt(670),
                Poll(sf::Vector2i{702, 552})}},
        {"a queue read empty after a long step settles the size read before it",
            {ResizeAt(0, 560, 480), ReadAt(0), Poll(std::nullopt), ReadAt(420), Poll(sf::Vector2i{560, 480})}},
        {"a queue not read to its end since the resize settles nothing",
            {ReadAt(100), ResizeAt(200, 600, 500), Poll(std::nullopt), Poll(std::nullopt)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResizeSettler settler;
        Play(settler, c.steps);
    }
}

TEST(ResizeSettler, TheQuietSpellIsTheOwnersChoice)
{
    ResizeSettler settler(sf::milliseconds(40));
    Play(settler, {ResizeAt(10, 300, 200), ReadAt(49), Poll(std::nullopt), ReadAt(50), Poll(sf::Vector2i(300, 200))});
    EXPECT_FALSE(settler.Waiting());
}

} // namespace
