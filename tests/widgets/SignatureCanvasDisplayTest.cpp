/*
 * Tests a canvas that takes draw calls and folds them into a 64-bit signature, so two frames can
 * be compared by that number. Frame sets up one drawable of each kind the program uses. Its
 * Signature replays them in a fixed order on a fresh canvas and checks that none was unknown. The
 * tests check that the same content gives the same value even from a different object, and that
 * every field, the order and the number of calls all change it. They also check that drawables the
 * canvas cannot see into set HasUnknownDrawing, and that the canvas reports its size and view
 * through the Canvas interface. Add folds in values that no draw call carries.
 */
#include "widgets/SignatureCanvas.hpp"

#include "widgets/RoundedRectangleShape.hpp"
#include "widgets/TextureGeneration.hpp"
#include "widgets/WidgetTestUtil.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// One frame with every kind of call the program's drawing makes. Neither the font nor the
// textures are loaded: the signature only looks at what the calls hand it. (SFML makes an
// OpenGL context for every texture object, loaded or not, so the cases need a display.)
struct Frame
{
    // Each drawable gets a definite state here, and each case in EveryFieldOfEveryCallCounts then
    // changes one field of it.
    Frame()
    {
        text.setFont(font);
        text.setString("Hit points 30/60");
        text.setCharacterSize(16);
        text.setFillColor(sf::Color::White);
        text.setOutlineColor(sf::Color::Black);
        text.setOutlineThickness(1.0f);
        text.setPosition(10.0f, 16.0f);
        sprite.setTexture(texture);
        // A 32 x 26 rectangle at the texture's origin; one case shifts it to x 32.
        sprite.setTextureRect({0, 0, 32, 26});
        sprite.setPosition(470.0f, 100.0f);
        rectangle.setSize({180.0f, 20.0f});
        rectangle.setFillColor(sf::Color(150, 150, 150));
        rectangle.setOutlineColor(sf::Color::Black);
        rectangle.setOutlineThickness(1.0f);
        rounded.setSize({54.0f, 18.0f});
        rounded.setCornerRadius(3.0f);
        rounded.setCornerPointCount(4);
        rounded.setFillColor(sf::Color(60, 60, 60));
        circle.setPointCount(12);
        // The four corners map a 50 x 60 quad onto the texture's 64 x 64 corner, and states below
        // binds that texture to the quads.
        quads[0] = sf::Vertex({0.0f, 0.0f}, sf::Color::Green, {0.0f, 0.0f});
        quads[1] = sf::Vertex({50.0f, 0.0f}, sf::Color::Green, {64.0f, 0.0f});
        quads[2] = sf::Vertex({50.0f, 60.0f}, sf::Color::Green, {64.0f, 64.0f});
        quads[3] = sf::Vertex({0.0f, 60.0f}, sf::Color::Green, {0.0f, 64.0f});
        states.texture = &texture;
        lines[0] = sf::Vertex({0.0f, 0.0f}, sf::Color::Red);
        lines[1] = sf::Vertex({501.0f, 0.0f}, sf::Color::Red);
    }

    // Makes a new canvas on each call, so repeated calls can be compared. The HasUnknownDrawing
    // check makes sure that a change which made a drawable unreadable shows up as a failure.
    std::uint64_t Signature() const
    {
        SignatureCanvas canvas(size, view);
        canvas.clear(clearColor);
        canvas.draw(text);
        canvas.draw(sprite);
        canvas.draw(rectangle);
        canvas.draw(rounded);
        canvas.draw(circle);
        // Both vertex paths are covered: a VertexArray with states, and a raw pointer with a count
        // and a primitive type.
        canvas.draw(quads, states);
        canvas.draw(lines, 2, lineType);
        EXPECT_FALSE(canvas.HasUnknownDrawing());
        return canvas.Signature();
    }

    sf::Font font, otherFont;
    sf::Texture texture, otherTexture;
    sf::Vector2u size{502, 452};
    // The view covers exactly the 502 x 452 target, so the view and size cases each change one of
    // them.
    sf::View view{sf::FloatRect(0.0f, 0.0f, 502.0f, 452.0f)};
    sf::Color clearColor = sf::Color::Transparent;
    sf::Text text;
    sf::Sprite sprite;
    sf::RectangleShape rectangle;
    sf::RoundedRectangleShape rounded;
    sf::CircleShape circle{5.0f};
    sf::VertexArray quads{sf::Quads, 4};
    sf::RenderStates states;
    sf::Vertex lines[2];
    sf::PrimitiveType lineType = sf::Lines;
};

TEST(SignatureCanvas, TheSameCallsGiveTheSameSignature)
{
    REQUIRE_DISPLAY();
    Frame frame;
    // The same Frame signed twice must give the same value, so the signature may depend only on
    // what the calls pass in.
    const std::uint64_t first = frame.Signature();
    EXPECT_EQ(frame.Signature(), first);

    // Content counts, not the objects: a text made afresh for each frame (as some windows do)
    // signs alike.
    SignatureCanvas a(frame.size, frame.view);
    SignatureCanvas b(frame.size, frame.view);
    a.draw(frame.text);
    const sf::Text copy = frame.text;
    // copy is a separate object with equal content, and it must sign like the original.
    b.draw(copy);
    EXPECT_EQ(a.Signature(), b.Signature());
}

TEST(SignatureCanvas, EveryFieldOfEveryCallCounts)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        std::function<void(Frame&)> change;
    };
    // Some changes touch only the texture (repeated, smooth), a one-step alpha change or a
    // half-pixel move. The last case changes nothing in the Frame at all: TextureContentChanged
    // alone must change the signature.
    const Case cases[] = {
        {"window size", [](Frame& f) { f.size.y = 453; }},
        {"view centre", [](Frame& f) { f.view.move(1.0f, 0.0f); }},
        {"view size", [](Frame& f) { f.view.setSize(503.0f, 452.0f); }},
        {"view rotation", [](Frame& f) { f.view.setRotation(90.0f); }},
        {"viewport", [](Frame& f) { f.view.setViewport({0.0f, 0.0f, 0.5f, 1.0f}); }},
        {"clear colour", [](Frame& f) { f.clearColor = sf::Color(0, 0, 0, 1); }},
        {"text string", [](Frame& f) { f.text.setString("Hit points 31/60"); }},
        {"text string length", [](Frame& f) { f.text.setString("Hit points 30/60 "); }},
        {"text character beyond Latin-1", [](Frame& f) { f.text.setString(sf::String(L"Hit points 30/6\u20ac")); }},
        {"text font", [](Frame& f) { f.text.setFont(f.otherFont); }},
        {"text character size", [](Frame& f) { f.text.setCharacterSize(13); }},
        {"text style", [](Frame& f) { f.text.setStyle(sf::Text::Bold); }},
        {"text letter spacing", [](Frame& f) { f.text.setLetterSpacing(1.5f); }},
        {"text line spacing", [](Frame& f) { f.text.setLineSpacing(1.5f); }},
        {"text fill", [](Frame& f) { f.text.setFillColor(sf::Color(255, 255, 0)); }},
        {"text fill alpha", [](Frame& f) { f.text.setFillColor(sf::Color(255, 255, 255, 254)); }},
        {"text outline colour", [](Frame& f) { f.text.setOutlineColor(sf::Color(0, 0, 0, 80)); }},
        {"text outline thickness", [](Frame& f) { f.text.setOutlineThickness(2.0f); }},
        {"text position", [](Frame& f) { f.text.move(0.0f, -0.5f); }},
        {"text origin", [](Frame& f) { f.text.setOrigin(1.0f, 0.0f); }},
        {"text scale", [](Frame& f) { f.text.setScale(0.5f, 0.5f); }},
        {"text rotation", [](Frame& f) { f.text.setRotation(1.0f); }},
        {"sprite texture", [](Frame& f) { f.sprite.setTexture(f.otherTexture, false); }},
        {"sprite texture rectangle", [](Frame& f) { f.sprite.setTextureRect({32, 0, 32, 26}); }},
        {"sprite colour", [](Frame& f) { f.sprite.setColor(sf::Color(255, 255, 255, 191)); }},
        {"sprite position", [](Frame& f) { f.sprite.setPosition(470.0f, 128.0f); }},
        {"sprite texture repeated", [](Frame& f) { f.texture.setRepeated(true); }},
        {"sprite texture smooth", [](Frame& f) { f.texture.setSmooth(true); }},
        {"rectangle size", [](Frame& f) { f.rectangle.setSize({181.0f, 20.0f}); }},
        {"rectangle fill", [](Frame& f) { f.rectangle.setFillColor(sf::Color(100, 100, 100)); }},
        {"rectangle outline colour", [](Frame& f) { f.rectangle.setOutlineColor(sf::Color::White); }},
        {"rectangle outline thickness", [](Frame& f) { f.rectangle.setOutlineThickness(2.0f); }},
        {"rectangle texture", [](Frame& f) { f.rectangle.setTexture(&f.texture); }},
        {"rectangle texture rectangle", [](Frame& f) { f.rectangle.setTextureRect({0, 0, 1, 1}); }},
        {"rectangle position", [](Frame& f) { f.rectangle.setPosition(6.0f, 62.0f); }},
        {"rounded corner radius", [](Frame& f) { f.rounded.setCornerRadius(4.0f); }},
        {"rounded fill", [](Frame& f) { f.rounded.setFillColor(sf::Color(90, 90, 90)); }},
        {"circle point count", [](Frame& f) { f.circle.setPointCount(13); }},
        {"vertex position", [](Frame& f) { f.quads[2].position.x = 51.0f; }},
        {"vertex colour", [](Frame& f) { f.quads[0].color.a = 200; }},
        {"vertex texture coordinates", [](Frame& f) { f.quads[1].texCoords.x = 128.0f; }},
        {"vertex count", [](Frame& f) { f.quads.append(sf::Vertex()); }},
        {"primitive type", [](Frame& f) { f.quads.setPrimitiveType(sf::TriangleFan); }},
        {"states texture", [](Frame& f) { f.states.texture = &f.otherTexture; }},
        {"states without texture", [](Frame& f) { f.states.texture = nullptr; }},
        {"states transform", [](Frame& f) { f.states.transform.translate(66.0f, 0.0f); }},
        {"states blend mode", [](Frame& f) { f.states.blendMode = sf::BlendAdd; }},
        {"raw vertex colour", [](Frame& f) { f.lines[1].color = sf::Color::Black; }},
        {"raw primitive type", [](Frame& f) { f.lineType = sf::LineStrip; }},
        {"a texture loaded in place", [](Frame&) { widgets::TextureContentChanged(); }},
    };
    // The unchanged Frame's value seeds the set, so no changed frame may match the baseline
    // either.
    std::set<std::uint64_t> seen{Frame().Signature()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Frame for each case, so one case's change never carries into the next.
        Frame frame;
        const std::uint64_t before = frame.Signature();
        c.change(frame);
        const std::uint64_t after = frame.Signature();
        EXPECT_NE(after, before);
        // Each change signs differently from every other, not only from the frame before it.
        EXPECT_TRUE(seen.insert(after).second);
    }
}

TEST(SignatureCanvas, OrderAndNumberOfCallsCount)
{
    REQUIRE_DISPLAY();
    Frame frame;
    SignatureCanvas inOrder(frame.size, frame.view);
    inOrder.draw(frame.text);
    inOrder.draw(frame.rectangle);
    SignatureCanvas swapped(frame.size, frame.view);
    swapped.draw(frame.rectangle);
    swapped.draw(frame.text);
    // These are the same two calls in a different order, and they must sign differently.
    EXPECT_NE(inOrder.Signature(), swapped.Signature()) << "the later draw covers the earlier";

    SignatureCanvas twice(frame.size, frame.view);
    twice.draw(frame.text);
    twice.draw(frame.rectangle);
    twice.draw(frame.rectangle);
    // Drawing the same rectangle a second time must still change the value, so a repeated draw is
    // not merged into one.
    EXPECT_NE(inOrder.Signature(), twice.Signature());
}

TEST(SignatureCanvas, WhatItCannotSeeThroughForcesADrawing)
{
    REQUIRE_DISPLAY();
    // A drawable of its own kind could draw anything.
    struct Unknown : sf::Drawable
    {
        void draw(sf::RenderTarget&, sf::RenderStates) const override {}
    };
    // Even a known type's subclass may draw itself differently.
    struct OwnRectangle : sf::RectangleShape
    {
    };
    Frame frame;
    sf::Shader shader; // its parameters can't be read back
    sf::RenderStates shaded;
    shaded.shader = &shader;

    struct Case
    {
        const char* what;
        std::function<void(SignatureCanvas&)> draw;
        bool unknown;
    };
    // OwnRectangle adds nothing to RectangleShape, yet it still counts as unknown, so only the
    // exact known types are read. Any shader makes the draw unknown, on both vertex paths.
    const Case cases[] = {
        {"known drawables", [&](SignatureCanvas& c) { c.draw(frame.text); c.draw(frame.rounded); }, false},
        {"a drawable of its own kind", [&](SignatureCanvas& c) { c.draw(Unknown()); }, true},
        {"a subclass of a known shape", [&](SignatureCanvas& c) { c.draw(OwnRectangle()); }, true},
        {"a shader", [&](SignatureCanvas& c) { c.draw(frame.quads, shaded); }, true},
        {"raw vertices with a shader", [&](SignatureCanvas& c) { c.draw(frame.lines, 2, sf::Lines, shaded); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new canvas for each case, so a flag set by an earlier case cannot carry over.
        SignatureCanvas canvas(frame.size, frame.view);
        c.draw(canvas);
        EXPECT_EQ(canvas.HasUnknownDrawing(), c.unknown);
    }
}

// Makes no Frame, font or texture, so this test does not call REQUIRE_DISPLAY.
TEST(SignatureCanvas, HandsTheDrawingCodeTheTargetsSizeAndView)
{
    const sf::View view(sf::FloatRect(100.0f, 0.0f, 300.0f, 200.0f));
    SignatureCanvas canvas({300, 200}, view);
    // Read through the Canvas base, which is the interface drawing code is given.
    const Canvas& asCanvas = canvas;
    EXPECT_EQ(asCanvas.getSize(), sf::Vector2u(300, 200));
    EXPECT_EQ(asCanvas.getView().getCenter(), view.getCenter());
    EXPECT_EQ(asCanvas.getView().getSize(), view.getSize());
}

TEST(SignatureCanvas, CallersAddWhatTheDrawingDoesNotShow)
{
    REQUIRE_DISPLAY();
    Frame frame;
    SignatureCanvas opaque(frame.size, frame.view);
    // Add folds a caller's value into the signature; 1.0 and 0.75 must sign differently.
    opaque.Add(1.0f);
    SignatureCanvas seeThrough(frame.size, frame.view);
    seeThrough.Add(0.75f);
    EXPECT_NE(opaque.Signature(), seeThrough.Signature());
}

} // namespace
