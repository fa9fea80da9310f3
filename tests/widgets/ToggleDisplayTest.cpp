/*
 * Tests a Toggle built at (3, 433) with a 20 x 20 hit area, a grey base colour and the shared test
 * font. It checks which events count as presses. It checks that the state text and body colour
 * follow the public on flag only at the next Update. It checks where the body and text sit before
 * and after SetPosition. Each test gets a fresh toggle from SetUp, which skips the test when no X
 * display is set.
 */
#include "widgets/Toggle.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using widgettest::MousePress;
using widgettest::MouseRelease;
using widgettest::Touch;

// The state text is measured for its origin, which needs an OpenGL context.
struct ToggleFixture : testing::Test
{
    void SetUp() override
    {
        // The skip happens before the toggle is built, so a skipped test never reaches a test body
        // with a null toggle.
        REQUIRE_DISPLAY();
        toggle = std::make_unique<Toggle>(3, 433, 20, 20, sf::Color(60, 60, 60), widgettest::TestFont());
    }

    // Turns the displayed sf::String back into a Latin-1 std::string so it compares directly with
    // the plain literals in the tests.
    std::string Shown() const { return ToLatin1(toggle->stateText.getString()); }

    std::unique_ptr<Toggle> toggle;
};

TEST_F(ToggleFixture, PressRule)
{
    // The hit rectangle is (3, 433) to (23, 453), half-open.
    const widgettest::EventCase cases[] = {
        {"left press at the corner", MousePress(sf::Mouse::Left), 3, 433, true},
        {"left press at the last pixel", MousePress(sf::Mouse::Left), 22, 452, true},
        {"left press on the right edge", MousePress(sf::Mouse::Left), 23, 433, false},
        {"left press on the bottom edge", MousePress(sf::Mouse::Left), 3, 453, false},
        {"right press inside", MousePress(sf::Mouse::Right), 10, 440, false},
        {"left release inside", MouseRelease(sf::Mouse::Left), 10, 440, false},
        {"finger 0 inside, pointer away", Touch(0, 10, 440), 300, 300, true},
        {"finger 0 outside, pointer inside", Touch(0, 300, 300), 10, 440, false},
        {"finger 1 inside", Touch(1, 10, 440), 10, 440, false},
    };
    for (const widgettest::EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer is passed apart from the event, so the touch rows show that a finger is
        // judged by its own point and the pointer position is ignored.
        EXPECT_EQ(toggle->IsPressedBy(c.event, c.mouseX, c.mouseY), c.used);
    }
}

TEST_F(ToggleFixture, StateTextFollowsTheStateAtTheNextUpdate)
{
    EXPECT_EQ(Shown(), "Disabled");
    toggle->SetOffText("Not on top");
    toggle->SetOnText("On top");
    // Setting the texts alone leaves the default "Disabled" on screen; nothing changes until
    // Update runs.
    EXPECT_EQ(Shown(), "Disabled");

    struct Step
    {
        bool on;
        const char* shown;
    };
    const Step steps[] = {{false, "Not on top"}, {true, "On top"}, {true, "On top"}, {false, "Not on top"}};
    for (const Step& step : steps) {
        // Repeating true checks that an Update with an unchanged state still shows that state's
        // text.
        toggle->on = step.on;
        toggle->Update(sf::Time::Zero, 0, 0);
        EXPECT_EQ(Shown(), step.shown);
    }

    toggle->on = true;
    toggle->Update(sf::Time::Zero, 0, 0);
    // A text changed while already on is picked up only by the next Update, even without a change
    // of state.
    toggle->SetOnText("Above");
    EXPECT_EQ(Shown(), "On top");
    toggle->Update(sf::Time::Zero, 0, 0);
    EXPECT_EQ(Shown(), "Above");
}

TEST_F(ToggleFixture, DefaultTexts)
{
    toggle->on = true;
    toggle->Update(sf::Time::Zero, 0, 0);
    // Without SetOnText or SetOffText, the two states show "Enabled" and "Disabled".
    EXPECT_EQ(Shown(), "Enabled");
    toggle->on = false;
    toggle->Update(sf::Time::Zero, 0, 0);
    EXPECT_EQ(Shown(), "Disabled");
}

TEST_F(ToggleFixture, FaceColours)
{
    EXPECT_EQ(toggle->body.getFillColor(), sf::Color(60, 60, 60));
    EXPECT_EQ(toggle->body.getOutlineColor(), sf::Color(0, 0, 0));
    toggle->on = true;
    toggle->Update(sf::Time::Zero, 0, 0);
    EXPECT_EQ(toggle->body.getFillColor(), sf::Color(0, 0, 0));
    toggle->on = false;
    toggle->Update(sf::Time::Zero, 0, 0);
    EXPECT_EQ(toggle->body.getFillColor(), sf::Color(60, 60, 60));

    // The lighter colour exposes the shading: the outline is each channel minus 70 (200 to 130)
    // and the on fill is minus 80 (200 to 120), both opaque; for grey 60 both clamp to black.
    Toggle light(0, 0, 20, 20, sf::Color(200, 150, 100, 40), widgettest::TestFont());
    EXPECT_EQ(light.body.getOutlineColor(), sf::Color(130, 80, 30, 255));
    light.on = true;
    light.Update(sf::Time::Zero, 0, 0);
    EXPECT_EQ(light.body.getFillColor(), sf::Color(120, 70, 20, 255));
}

TEST_F(ToggleFixture, GeometryAndMove)
{
    // The drawn box is 14 x 14 at the toggle's corner, although presses are taken over the full 20
    // x 20.
    EXPECT_EQ(toggle->body.getSize(), sf::Vector2f(14, 14));
    EXPECT_EQ(toggle->body.getPosition(), sf::Vector2f(3, 433));
    // The text sits 18 px right of and 1 px below the toggle's corner, and is unmeasured until the
    // first Update.
    EXPECT_EQ(toggle->stateText.getPosition(), sf::Vector2f(21, 434));
    EXPECT_EQ(toggle->stateText.getCharacterSize(), 13u);
    EXPECT_EQ(toggle->stateText.getOrigin().x, 0.0f);

    toggle->Update(sf::Time::Zero, 0, 0);
    const sf::Vector2f origin = toggle->stateText.getOrigin();
    // The check only asks that the vertical origin be a whole number, whatever value the font's
    // metrics give.
    EXPECT_EQ(origin.y, static_cast<float>(static_cast<int>(origin.y)));

    // SetPosition moves the body, the text (still offset by 18, 1) and the hit area together, so
    // the old spot at (10, 440) stops counting.
    toggle->SetPosition(100, 50);
    EXPECT_EQ(toggle->body.getPosition(), sf::Vector2f(100, 50));
    EXPECT_EQ(toggle->stateText.getPosition(), sf::Vector2f(118, 51));
    EXPECT_TRUE(toggle->IsPressedBy(MousePress(sf::Mouse::Left), 100, 50));
    EXPECT_FALSE(toggle->IsPressedBy(MousePress(sf::Mouse::Left), 10, 440));
}

} // namespace
