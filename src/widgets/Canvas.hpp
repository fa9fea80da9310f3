#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>

namespace sf {
class Drawable;
class RenderTarget;
} // namespace sf

// What the drawing code draws on: a window or texture (TargetCanvas), or a recorder that only
// notes what the frame would hold (SignatureCanvas), so one drawing path serves both.
// sf::RenderTarget's functions are not virtual, so a recorder cannot be a render target; the
// calls keep SFML's names and defaults, so drawing code reads as it would on one.
class Canvas
{
public:
    virtual ~Canvas() = default;

    // Fills the whole target with one colour.
    virtual void clear(const sf::Color& color = sf::Color(0, 0, 0, 255)) = 0;
    // Draws an SFML drawable (text, sprite, shape, vertex array) with the render states.
    virtual void draw(const sf::Drawable& drawable, const sf::RenderStates& states = sf::RenderStates::Default) = 0;
    // Draws vertices held by the caller.
    virtual void draw(const sf::Vertex* vertices, std::size_t vertexCount, sf::PrimitiveType type,
        const sf::RenderStates& states = sf::RenderStates::Default) = 0;
    // The target's view.
    virtual const sf::View& getView() const = 0;
    // The target's size in pixels.
    virtual sf::Vector2u getSize() const = 0;
};

// Draws for real on an SFML render target.
class TargetCanvas final : public Canvas
{
public:
    explicit TargetCanvas(sf::RenderTarget& target);

    void clear(const sf::Color& color = sf::Color(0, 0, 0, 255)) override;
    void draw(const sf::Drawable& drawable, const sf::RenderStates& states = sf::RenderStates::Default) override;
    void draw(const sf::Vertex* vertices, std::size_t vertexCount, sf::PrimitiveType type,
        const sf::RenderStates& states = sf::RenderStates::Default) override;
    const sf::View& getView() const override;
    sf::Vector2u getSize() const override;

private:
    sf::RenderTarget& target;
};
