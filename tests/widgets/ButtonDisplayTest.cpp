/*
 * Checks Button through its public members: where the label sits and how it looks after
 * construction, SetText and SetPosition, how label strings map bytes to characters, the hit
 * rectangle that decides when the callback runs, the body's hover and leave colours, and a press
 * with a null callback pointer or an empty callable. Every test that builds a button first calls
 * REQUIRE_DISPLAY, directly or in the fixture's SetUp, because centring the label measures text
 * with a font. The fixture counts callback runs in presses, so a case that checks a single press
 * resets it first.
 */
#include "widgets/Button.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using widgettest::MousePress;
using widgettest::MouseRelease;
using widgettest::Touch;

// The expected label origin is the centre of the text's local bounds, with each coordinate floored
// to a whole pixel. Tests compare this with the button's origin, so no glyph metrics are written
// into the cases.
sf::Vector2f CentredOrigin(const sf::Text& text)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    return sf::Vector2f(std::floor(bounds.left + bounds.width / 2), std::floor(bounds.top + bounds.height / 2));
}

TEST(ButtonDisplay, LabelIsCentredOnWholePixels)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int x, y, width, height;
        const char* text;
        sf::Vector2f position;
    };
    // Each expected position is the corner plus half of (size - 6), cut to a whole pixel. For
    // Reset, 336 + (48 - 6) / 2 = 357 and 82 + (22 - 6) / 2 = 90.
    const Case cases[] = {
        {336, 82, 48, 22, "Reset", {357, 90}},
        {465, 3, 40, 23, "Exit", {482, 11}}, // (40 - 6) / 2 = 17, (23 - 6) / 2 = 8.5 cut to 8
        {10, 10, 61, 30, "Update", {37, 22}}, // 10 + 27.5 cut to 37
    };
    // The button is given the address of this callable, so it must outlive every button built in
    // the loop. No event is sent here, so the empty lambda never runs.
    ButtonCallback callback = [] {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Button button(c.x, c.y, c.width, c.height, c.text, 14, sf::Color(150, 150, 150), widgettest::TestFont(), &callback);
        EXPECT_EQ(button.label.getPosition(), c.position);
        EXPECT_EQ(button.label.getOrigin(), CentredOrigin(button.label));
        // The label's size is the one passed in, and its colours and outline are fixed by the
        // button whatever body colour is given.
        EXPECT_EQ(button.label.getCharacterSize(), 14u);
        EXPECT_EQ(button.label.getFillColor(), sf::Color::White);
        EXPECT_EQ(button.label.getOutlineColor(), sf::Color::Black);
        EXPECT_EQ(button.label.getOutlineThickness(), 1.0f);
    }
}

TEST(ButtonDisplay, SetTextKeepsTheLabelCentredOnTheSamePoint)
{
    REQUIRE_DISPLAY();
    ButtonCallback callback = [] {};
    Button button(336, 82, 48, 22, "Save", 14, sf::Color(150, 150, 150), widgettest::TestFont(), &callback);
    // The position is taken before the text changes. A longer label may only change the origin, so
    // the label stays centred on this same point.
    const sf::Vector2f position = button.label.getPosition();
    button.SetText("A much longer label");
    EXPECT_EQ(button.label.getPosition(), position);
    EXPECT_EQ(button.label.getOrigin(), CentredOrigin(button.label));
    const sf::FloatRect drawn = button.label.getGlobalBounds();
    // The 1.5 px tolerance allows for the origin being floored to whole pixels, so the drawn
    // centre may sit slightly off the position.
    EXPECT_NEAR(drawn.left + drawn.width / 2, position.x, 1.5f);

    button.SetPosition(205, 432);
    // The offset from the corner is the same as at (336, 82), which gave (357, 90): 205 + 21 = 226
    // and 432 + 8 = 440.
    EXPECT_EQ(button.label.getPosition(), sf::Vector2f(226, 440));
    EXPECT_EQ(button.label.getOrigin(), CentredOrigin(button.label));
}

TEST(ButtonDisplay, LabelBytesAreLatin1)
{
    REQUIRE_DISPLAY();
    ButtonCallback callback = [] {};
    // The byte 0xE9 must reach the label as the single code point 0xE9, one character per byte, so
    // "Caf\xe9" stays 4 characters long.
    Button button(0, 0, 60, 24, "Caf\xe9", 14, sf::Color(150, 150, 150), widgettest::TestFont(), &callback);
    const sf::String shown = button.label.getString();
    ASSERT_EQ(shown.getSize(), 4u);
    EXPECT_EQ(shown[3], 0xE9u);
    // SetText converts bytes the same way as the constructor, up to 0xFF, the highest byte value.
    button.SetText("\xff");
    EXPECT_EQ(button.label.getString()[0], 0xFFu);
}

// Building a button centres its label, and measuring text needs a display.
struct ButtonFixture : testing::Test
{
    const sf::Font& font = widgettest::TestFont();
    int presses = 0;
    // Captures the fixture, so each press that reaches the callback shows up as one more in
    // presses.
    ButtonCallback callback = [this] { ++presses; };
    // Built in SetUp after the display check rather than as a plain member, because building a
    // button needs the display.
    std::unique_ptr<Button> button;

    void SetUp() override
    {
        REQUIRE_DISPLAY();
        button = std::make_unique<Button>(10, 20, 48, 22, "Reset", 14, sf::Color(20, 150, 150), font, &callback);
    }
};

TEST_F(ButtonFixture, LeftPressInsideTheHitRectangleCallsTheCallback)
{
    // The hit rectangle is (10, 20) to (58, 42), half-open.
    const widgettest::EventCase cases[] = {
        {"top left corner", MousePress(sf::Mouse::Left), 10, 20, true},
        {"left of it", MousePress(sf::Mouse::Left), 9, 20, false},
        {"above it", MousePress(sf::Mouse::Left), 10, 19, false},
        {"last column", MousePress(sf::Mouse::Left), 57, 30, true},
        {"right edge", MousePress(sf::Mouse::Left), 58, 20, false},
        {"last row", MousePress(sf::Mouse::Left), 30, 41, true},
        {"bottom edge", MousePress(sf::Mouse::Left), 10, 42, false},
        {"right press", MousePress(sf::Mouse::Right), 30, 30, false},
        {"middle press", MousePress(sf::Mouse::Middle), 30, 30, false},
        {"left release", MouseRelease(sf::Mouse::Left), 30, 30, false},
        {"finger 0 inside, pointer far away", Touch(0, 11, 21), -50, -50, true},
        {"finger 0 on the right edge", Touch(0, 58, 21), 30, 30, false},
        {"finger 1 inside", Touch(1, 11, 21), 30, 30, false},
        {"wheel inside", widgettest::Wheel(), 30, 30, false},
    };
    for (const widgettest::EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        presses = 0;
        // For touch events the finger's position decides, not mouseX and mouseY, which is why
        // finger 0 inside still hits with the pointer at (-50, -50). Only finger 0 presses.
        EXPECT_EQ(button->HandleEvent(c.event, c.mouseX, c.mouseY), c.used);
        // Because presses was reset, a used event must have run the callback exactly once, and an
        // unused one not at all.
        EXPECT_EQ(presses, c.used ? 1 : 0);
    }
}

TEST_F(ButtonFixture, HoverDarkensTheFaceAndLeavingSetsTheOutline)
{
    const sf::Color base(20, 150, 150);
    EXPECT_EQ(button->body.getFillColor(), base);
    EXPECT_EQ(button->body.getOutlineColor(), sf::Color(0, 125, 125, 255));
    EXPECT_EQ(button->body.getOutlineThickness(), 3.0f);

    // (10, 20) is the hit rectangle's top-left corner, so this counts as hovering and the face
    // darkens.
    button->Update(sf::Time::Zero, 10, 20);
    EXPECT_EQ(button->body.getFillColor(), sf::Color(0, 90, 90, 255));
    // Hovering does not touch the outline.
    EXPECT_EQ(button->body.getOutlineColor(), sf::Color(0, 125, 125, 255));

    // (58, 20) is on the excluded right edge, so this counts as leaving. The fill returns to the
    // base, but the outline becomes (0, 120, 120) instead of going back to its starting (0, 125,
    // 125).
    button->Update(sf::Time::Zero, 58, 20);
    EXPECT_EQ(button->body.getFillColor(), base);
    EXPECT_EQ(button->body.getOutlineColor(), sf::Color(0, 120, 120, 255));

    // The darker shades are opaque even when the base colour is not.
    ButtonCallback none;
    // This button is never pressed, so its empty callable is never called.
    Button seeThrough(0, 0, 20, 20, "X", 14, sf::Color(20, 150, 150, 40), font, &none);
    EXPECT_EQ(seeThrough.body.getOutlineColor().a, 255);
    seeThrough.Update(sf::Time::Zero, 5, 5);
    EXPECT_EQ(seeThrough.body.getFillColor(), sf::Color(0, 90, 90, 255));
}

TEST_F(ButtonFixture, BodyIsInsetByItsOutline)
{
    // The body is the 48 x 22 button less the 3 px outline on each side (48 - 6 = 42, 22 - 6 =
    // 16), placed at the button's corner.
    EXPECT_EQ(button->body.getSize(), sf::Vector2f(42, 16));
    EXPECT_EQ(button->body.getPosition(), sf::Vector2f(10, 20));
    EXPECT_EQ(button->body.getPointCount(), 24u);
    // With the 3 px outline outside, the face covers x 7 to 55 and y 17 to 39.
    const sf::FloatRect face = button->body.getGlobalBounds();
    EXPECT_FLOAT_EQ(face.left, 7);
    EXPECT_FLOAT_EQ(face.top, 17);
    EXPECT_FLOAT_EQ(face.width, 48);
    EXPECT_FLOAT_EQ(face.height, 22);
}

TEST_F(ButtonFixture, SetPositionMovesTheHitRectangleAndTheBody)
{
    button->SetPosition(257, 432);
    EXPECT_EQ(button->body.getPosition(), sf::Vector2f(257, 432));
    // Moving changes only the place, not the size.
    EXPECT_EQ(button->width, 48);
    EXPECT_EQ(button->height, 22);
    // The old corner no longer hits and the new one does. 257 + 48 = 305 is the first column past
    // the right edge.
    EXPECT_FALSE(button->HandleEvent(MousePress(sf::Mouse::Left), 10, 20));
    EXPECT_TRUE(button->HandleEvent(MousePress(sf::Mouse::Left), 257, 432));
    EXPECT_FALSE(button->HandleEvent(MousePress(sf::Mouse::Left), 305, 432));
    // Only the press at the new corner reached the callback.
    EXPECT_EQ(presses, 1);
}

// An unbound callable must end the program through its outermost handler, so the press
// throws a standard exception instead of calling through nothing.
TEST(ButtonDisplay, PressingAButtonWithoutABoundCallableThrows)
{
    REQUIRE_DISPLAY();
    const sf::Font& font = widgettest::TestFont();
    // A default-constructed std::function holds no target, and calling it throws
    // std::bad_function_call.
    ButtonCallback unbound;
    Button emptyCallable(0, 0, 20, 20, "X", 14, sf::Color(150, 150, 150), font, &unbound);
    EXPECT_THROW(emptyCallable.HandleEvent(MousePress(sf::Mouse::Left), 5, 5), std::bad_function_call);

    // With a null callback pointer, a hit throws the same exception. The touch at (5, 5) hits even
    // though the mouse arguments are off the button.
    Button noCallable(0, 0, 20, 20, "X", 14, sf::Color(150, 150, 150), font, nullptr);
    EXPECT_THROW(noCallable.HandleEvent(Touch(0, 5, 5), -1, -1), std::bad_function_call);
    // Outside the button nothing is called, so nothing throws.
    EXPECT_FALSE(noCallable.HandleEvent(MousePress(sf::Mouse::Left), 20, 5));

    // Binding later, as the owner does in its constructor, makes the same button work.
    int calls = 0;
    // The button reaches the callable through the pointer it was given, so assigning to unbound
    // now changes what emptyCallable calls on the next press.
    unbound = [&calls] { ++calls; };
    EXPECT_TRUE(emptyCallable.HandleEvent(MousePress(sf::Mouse::Left), 5, 5));
    EXPECT_EQ(calls, 1);
}

} // namespace
