#pragma once

#include "platform/TouchSource.hpp"
#include "platform/TouchTracker.hpp"

#include <SFML/Window/Window.hpp>

#include <deque>
#include <vector>

// A touch source fed with touch records by the test, through the real slot tracker.
class FakeTouchSource : public platform::TouchSource
{
public:
    void Register(const sf::Window&) override
    {
        ++registrations;
        queue.clear();
    }

    bool PollEvent(sf::Event& event) override
    {
        if (queue.empty())
            return false;
        event = platform::ToSfEvent(queue.front());
        queue.pop_front();
        return true;
    }

    sf::Vector2i GetTouchPosition(unsigned finger) const override { return tracker.GetTouchPosition(finger); }

    // One system record; windowOrigin is the window's desktop position.
    void Feed(const platform::TouchRecord& record, sf::Vector2i windowOrigin = {})
    {
        std::vector<platform::TouchEvent> events;
        tracker.Feed(record, windowOrigin, events);
        queue.insert(queue.end(), events.begin(), events.end());
    }

    platform::TouchTracker tracker;
    std::deque<platform::TouchEvent> queue;
    int registrations = 0;
};
