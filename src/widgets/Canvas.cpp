/*
 * Forwards each Canvas call unchanged to the SFML render target it wraps, so drawing code written
 * against Canvas draws for real; the target is held by reference and must outlive this canvas.
 */
#include "widgets/Canvas.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

TargetCanvas::TargetCanvas(sf::RenderTarget& target)
    : target(target)
{
}

void TargetCanvas::clear(const sf::Color& color)
{
    target.clear(color);
}

void TargetCanvas::draw(const sf::Drawable& drawable, const sf::RenderStates& states)
{
    target.draw(drawable, states);
}

void TargetCanvas::draw(const sf::Vertex* vertices, std::size_t vertexCount, sf::PrimitiveType type,
    const sf::RenderStates& states)
{
    target.draw(vertices, vertexCount, type, states);
}

const sf::View& TargetCanvas::getView() const
{
    return target.getView();
}

sf::Vector2u TargetCanvas::getSize() const
{
    return target.getSize();
}
