/*
 * A pending close request is taken before the queue, so it comes out ahead of events already
 * queued.
 */
#include "app/WindowEvents.hpp"

#include "platform/CloseRequest.hpp"

bool PollWindowEvent(sf::Window& window, sf::Event& event)
{
    if (platform::TakeCloseRequest(window))
    {
        event = sf::Event{};
        event.type = sf::Event::Closed;
        return true;
    }
    return window.pollEvent(event);
}
