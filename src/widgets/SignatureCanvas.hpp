#pragma once

#include "widgets/Canvas.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>

namespace sf {
class Shape;
class Texture;
class Transform;
} // namespace sf

// Draws nothing: folds every call it is given (the drawable's geometry, colours, texts,
// textures and transform, and the render states) into one number, the frame's signature, so
// that a window whose next frame has the signature of the frame it shows need not draw it.
// Two frames with equal signatures look alike. What it cannot see through (a drawable type it
// does not know, a shader with parameters it cannot read) marks the frame as one that must be
// drawn.
class SignatureCanvas final : public Canvas
{
public:
    // The target's size and view, which the drawing code may ask for; both are part of the
    // signature.
    SignatureCanvas(sf::Vector2u size, const sf::View& view);

    void clear(const sf::Color& color = sf::Color(0, 0, 0, 255)) override;
    void draw(const sf::Drawable& drawable, const sf::RenderStates& states = sf::RenderStates::Default) override;
    void draw(const sf::Vertex* vertices, std::size_t vertexCount, sf::PrimitiveType type,
        const sf::RenderStates& states = sf::RenderStates::Default) override;
    const sf::View& getView() const override;
    sf::Vector2u getSize() const override;

    // Adds a value of the caller's own that the picture depends on (a window's opacity).
    void Add(std::uint64_t value);
    void Add(float value);

    std::uint64_t Signature() const { return state; }
    // Whether something was drawn that the signature cannot vouch for.
    bool HasUnknownDrawing() const { return unknownDrawing; }

private:
    void AddStates(const sf::RenderStates& states);
    void AddTransform(const sf::Transform& transform);
    void AddTexture(const sf::Texture* texture);
    // Two 32-bit numbers as one value.
    void AddPair(std::uint32_t high, std::uint32_t low);
    void AddRect(const sf::IntRect& rect);
    void AddColor(sf::Color color);
    void AddVertex(const sf::Vertex& vertex);
    void AddShape(const sf::Shape& shape);

    std::uint64_t state = 0;
    bool unknownDrawing = false;
    sf::Vector2u size;
    sf::View view;
};
