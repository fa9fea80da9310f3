/*
 * Computes a 64-bit signature of a frame by folding each drawing call's visible parameters into
 * one running state instead of rendering. Every value passes through Add, which mixes it into the
 * state, so order matters: the same drawables in another order give another signature. The
 * constructor seeds the state with the target size, the view and widgets::TextureGeneration().
 * clear and both draw overloads then add a Call tag and the call's data, and the draws end with
 * the render states. An unhandled drawable type or a shader sets unknownDrawing instead.
 */
#include "widgets/SignatureCanvas.hpp"

#include "widgets/RoundedRectangleShape.hpp"
#include "widgets/TextureGeneration.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <bit>
#include <typeinfo>

namespace {

// What each kind of call adds first, so that different calls with like numbers differ.
enum class Call : std::uint64_t
{
    // The tags count up from 1, so each kind of call adds its own distinct first value.
    Clear = 1,
    Text,
    Sprite,
    Shape,
    VertexArray,
    Vertices
};

// A bijective 64-bit mixer (the finaliser of splitmix64): x -> Mix(x ^ v) keeps any one changed
// value visible in every later state, and spreads it over all bits.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t Address(const void* pointer)
{
    // Fonts and textures are identified by address, so the signature depends on which object is
    // used, not on what it holds.
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The shape types whose whole look their public getters tell: a shape of any other type
// might draw itself differently.
bool IsKnownShape(const sf::Drawable& drawable)
{
    // typeid of a polymorphic reference gives the dynamic type, so a class derived from one of
    // these does not match.
    const std::type_info& type = typeid(drawable);
    return type == typeid(sf::RectangleShape) || type == typeid(sf::RoundedRectangleShape) ||
        type == typeid(sf::CircleShape) || type == typeid(sf::ConvexShape);
}

} // namespace

SignatureCanvas::SignatureCanvas(sf::Vector2u size, const sf::View& view)
    : size(size)
    , view(view)
{
    // Width and height are packed into one value, for example 800 and 600 as 800 << 32 | 600.
    AddPair(size.x, size.y);
    Add(view.getCenter().x);
    Add(view.getCenter().y);
    Add(view.getSize().x);
    Add(view.getSize().y);
    Add(view.getRotation());
    const sf::FloatRect viewport = view.getViewport();
    for (float v : {viewport.left, viewport.top, viewport.width, viewport.height})
        Add(v);
    // The same calls give a different signature whenever this value differs.
    Add(widgets::TextureGeneration());
}

void SignatureCanvas::Add(std::uint64_t value)
{
    // Because Mix is bijective, two states that differ before an Add still differ after it.
    state = Mix(state ^ value);
}

void SignatureCanvas::Add(float value)
{
    // The raw bit pattern is hashed, so 0.0f and -0.0f count as different values.
    Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}

void SignatureCanvas::AddPair(std::uint32_t high, std::uint32_t low)
{
    Add(static_cast<std::uint64_t>(high) << 32 | low);
}

void SignatureCanvas::AddRect(const sf::IntRect& rect)
{
    // Negative fields wrap to large unsigned values, which still keeps them distinct.
    AddPair(static_cast<std::uint32_t>(rect.left), static_cast<std::uint32_t>(rect.top));
    AddPair(static_cast<std::uint32_t>(rect.width), static_cast<std::uint32_t>(rect.height));
}

void SignatureCanvas::AddColor(sf::Color color)
{
    // Packs red, green, blue and alpha into one 32-bit number.
    Add(static_cast<std::uint64_t>(color.toInteger()));
}

void SignatureCanvas::AddTransform(const sf::Transform& transform)
{
    // The 4 x 4 matrix holds only nine meaningful numbers, but hashing all is simpler and cheap.
    const float* matrix = transform.getMatrix();
    for (int i = 0; i < 16; ++i)
        Add(matrix[i]);
}

void SignatureCanvas::AddTexture(const sf::Texture* texture)
{
    // The address comes first, so a null texture adds only that and still differs from any real
    // one.
    Add(Address(texture));
    if (texture == nullptr)
        return;
    const sf::Vector2u textureSize = texture->getSize();
    AddPair(textureSize.x, textureSize.y);
    // With the size and the native handle included, a texture at the same address that was
    // re-created with another size or handle changes the signature.
    Add(static_cast<std::uint64_t>(texture->getNativeHandle()));
    // Smooth, repeated and sRGB take bits 0, 1 and 2; for example, smooth and repeated give 3.
    Add(static_cast<std::uint64_t>(texture->isSmooth()) | static_cast<std::uint64_t>(texture->isRepeated()) << 1 |
        static_cast<std::uint64_t>(texture->isSrgb()) << 2);
}

void SignatureCanvas::AddStates(const sf::RenderStates& states)
{
    const sf::BlendMode& blend = states.blendMode;
    // Each blend field gets its own 8-bit slot: the colour fields in bits 0 to 23 and the alpha
    // fields from bit 24 up.
    Add(static_cast<std::uint64_t>(blend.colorSrcFactor) | static_cast<std::uint64_t>(blend.colorDstFactor) << 8 |
        static_cast<std::uint64_t>(blend.colorEquation) << 16 | static_cast<std::uint64_t>(blend.alphaSrcFactor) << 24 |
        static_cast<std::uint64_t>(blend.alphaDstFactor) << 32 | static_cast<std::uint64_t>(blend.alphaEquation) << 40);
    AddTransform(states.transform);
    // This is the states' texture; sprites and shapes have already added their own.
    AddTexture(states.texture);
    // A shader's parameters can't be read back.
    if (states.shader != nullptr)
        unknownDrawing = true;
}

void SignatureCanvas::AddVertex(const sf::Vertex& vertex)
{
    Add(vertex.position.x);
    Add(vertex.position.y);
    AddColor(vertex.color);
    Add(vertex.texCoords.x);
    Add(vertex.texCoords.y);
}

void SignatureCanvas::AddShape(const sf::Shape& shape)
{
    AddTexture(shape.getTexture());
    AddRect(shape.getTextureRect());
    AddColor(shape.getFillColor());
    AddColor(shape.getOutlineColor());
    Add(shape.getOutlineThickness());
    const std::size_t count = shape.getPointCount();
    // The count goes in before the points, so point lists of different lengths do not line up.
    Add(static_cast<std::uint64_t>(count));
    for (std::size_t i = 0; i < count; ++i)
    {
        const sf::Vector2f point = shape.getPoint(i);
        Add(point.x);
        Add(point.y);
    }
    // This is the shape's own transform; AddStates then adds the transform of the states.
    AddTransform(shape.getTransform());
}

void SignatureCanvas::clear(const sf::Color& color)
{
    Add(static_cast<std::uint64_t>(Call::Clear));
    AddColor(color);
}

void SignatureCanvas::draw(const sf::Drawable& drawable, const sf::RenderStates& states)
{
    const std::type_info& type = typeid(drawable);
    if (type == typeid(sf::Text))
    {
        const auto& text = static_cast<const sf::Text&>(drawable);
        Add(static_cast<std::uint64_t>(Call::Text));
        Add(Address(text.getFont()));
        // Character size and style are packed into one value.
        AddPair(text.getCharacterSize(), text.getStyle());
        Add(text.getLetterSpacing());
        Add(text.getLineSpacing());
        AddColor(text.getFillColor());
        AddColor(text.getOutlineColor());
        Add(text.getOutlineThickness());
        const sf::String& string = text.getString();
        // The length goes in first, then each code point.
        Add(static_cast<std::uint64_t>(string.getSize()));
        for (const sf::Uint32 character : string)
            Add(static_cast<std::uint64_t>(character));
        AddTransform(text.getTransform());
    }
    else if (type == typeid(sf::Sprite))
    {
        const auto& sprite = static_cast<const sf::Sprite&>(drawable);
        Add(static_cast<std::uint64_t>(Call::Sprite));
        AddTexture(sprite.getTexture());
        AddRect(sprite.getTextureRect());
        AddColor(sprite.getColor());
        AddTransform(sprite.getTransform());
    }
    else if (IsKnownShape(drawable))
    {
        Add(static_cast<std::uint64_t>(Call::Shape));
        AddShape(static_cast<const sf::Shape&>(drawable));
    }
    else if (type == typeid(sf::VertexArray))
    {
        const auto& vertices = static_cast<const sf::VertexArray&>(drawable);
        Add(static_cast<std::uint64_t>(Call::VertexArray));
        Add(static_cast<std::uint64_t>(vertices.getPrimitiveType()));
        const std::size_t count = vertices.getVertexCount();
        Add(static_cast<std::uint64_t>(count));
        for (std::size_t i = 0; i < count; ++i)
            AddVertex(vertices[i]);
    }
    else
    {
        // Returns before AddStates; the calls added so far stay in the state, so callers must
        // check HasUnknownDrawing.
        unknownDrawing = true;
        return;
    }
    AddStates(states);
}

void SignatureCanvas::draw(const sf::Vertex* vertices, std::size_t vertexCount, sf::PrimitiveType type,
    const sf::RenderStates& states)
{
    // The Vertices tag keeps a raw vertex draw apart from the same vertices drawn as an
    // sf::VertexArray.
    Add(static_cast<std::uint64_t>(Call::Vertices));
    Add(static_cast<std::uint64_t>(type));
    Add(static_cast<std::uint64_t>(vertexCount));
    for (std::size_t i = 0; i < vertexCount; ++i)
        AddVertex(vertices[i]);
    AddStates(states);
}

const sf::View& SignatureCanvas::getView() const
{
    // Returns the view given at construction; no call here changes it.
    return view;
}

sf::Vector2u SignatureCanvas::getSize() const
{
    return size;
}
