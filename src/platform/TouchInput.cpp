#include "platform/TouchInput.hpp"

#include <utility>

namespace platform {

TouchInput::TouchInput() : source(CreateTouchSource())
{
}

TouchInput::TouchInput(std::unique_ptr<TouchSource> source) : source(std::move(source))
{
}

void TouchInput::Register(const sf::Window& window)
{
    source->Register(window);
}

bool TouchInput::PollEvent(sf::Event& event)
{
    return source->PollEvent(event);
}

sf::Vector2i TouchInput::GetTouchPosition(unsigned finger) const
{
    return source->GetTouchPosition(finger);
}

} // namespace platform
