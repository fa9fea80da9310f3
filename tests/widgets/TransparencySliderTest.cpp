/*
 * Tests TransparencySlider without an OpenGL context. The fixture builds the slider over a null
 * texture and places it with SetPosition(-18, 233, 3, 254). The tests check which presses pick
 * which of the five cells, how SetValue moves the knob, and the eight vertices RebuildGeometry
 * writes for the track quad and the knob quad.
 */
#include "widgets/TransparencySlider.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

namespace {

using widgettest::MousePress;
using widgettest::Touch;

struct SliderFixture : testing::Test
{
    // A real texture needs an OpenGL context; the slider only keeps the pointer.
    sf::Font font;
    // The font stays unloaded because nothing here measures text.
    TransparencySlider slider{nullptr, font};
    // The first pair is where the quads are drawn and the second is the top left of the hit strip,
    // as the expected positions in the tests show.
    SliderFixture() { slider.SetPosition(-18.0f, 233.0f, 3, 254); }
};

TEST_F(SliderFixture, PressesPickTheCellUnderThePointer)
{
    struct Case
    {
        const char* name;
        sf::Event event;
        int mouseX, mouseY;
        bool used;
        int cell;
    };
    // The strip covers x 3..204 and y 254..275; cells are 45 px from its left edge.
    const Case cases[] = {
        {"top left", MousePress(sf::Mouse::Left), 3, 254, true, 0},
        {"end of cell 0", MousePress(sf::Mouse::Left), 47, 254, true, 0},
        {"start of cell 1", MousePress(sf::Mouse::Left), 48, 254, true, 1},
        {"inside cell 1", MousePress(sf::Mouse::Left), 92, 260, true, 1},
        {"start of cell 4", MousePress(sf::Mouse::Left), 183, 260, true, 4},
        {"last pixel", MousePress(sf::Mouse::Left), 204, 275, true, 4},
        {"right edge", MousePress(sf::Mouse::Left), 205, 254, false, -1},
        {"bottom edge", MousePress(sf::Mouse::Left), 3, 276, false, -1},
        {"left of the strip", MousePress(sf::Mouse::Left), 2, 260, false, -1},
        {"above the strip", MousePress(sf::Mouse::Left), 50, 253, false, -1},
        {"finger 0 on cell 2, pointer elsewhere", Touch(0, 100, 260), 500, 500, true, 2},
        {"finger 0 outside", Touch(0, 100, 300), 100, 260, false, -1},
        // Other events leave the last pick alone.
        {"right press", MousePress(sf::Mouse::Right), 100, 260, false, 3},
        {"finger 1", Touch(1, 100, 260), 100, 260, false, 3},
        {"release", widgettest::MouseRelease(sf::Mouse::Left), 100, 260, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from cell 3. A left press that misses the strip shows as -1, while an
        // event that is not a press shows the untouched 3.
        slider.pickedCell = 3;
        // Worked example: x 92 is 89 px into the strip, and 89 / 45 gives cell 1. x 204 is 201 px
        // in, giving cell 4, so the last cell is only 22 px wide.
        EXPECT_EQ(slider.HandleEvent(c.event, c.mouseX, c.mouseY), c.used);
        EXPECT_EQ(slider.GetPickedCell(), c.cell);
    }
}

TEST_F(SliderFixture, KnobMoves45PixelsPerQuarterLevel)
{
    struct Case
    {
        float level;
        float offset;
    };
    // Level 1 puts the knob at the left end, and each drop of 0.25 moves it 45 px to the right,
    // which is offset = (1 - level) * 180.
    const Case cases[] = {{1.0f, 0}, {0.75f, 45}, {0.5f, 90}, {0.25f, 135}, {0.0f, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        slider.SetValue(c.level);
        EXPECT_FLOAT_EQ(slider.knobOffset, c.offset);
        slider.RebuildGeometry();
        ASSERT_EQ(slider.quads.getVertexCount(), 8u);
        // Vertices 4 to 7 are the knob. For example, level 0.5 puts its top left at (72, 233) and
        // its bottom right 64 px further at (136, 297).
        EXPECT_EQ(slider.quads[4].position, sf::Vector2f(-18 + c.offset, 233));
        EXPECT_EQ(slider.quads[6].position, sf::Vector2f(-18 + c.offset + 64, 297));
    }
}

TEST_F(SliderFixture, TrackAndKnobAreCutFromTheTexture)
{
    EXPECT_EQ(slider.GetPickedCell(), 0);
    slider.RebuildGeometry();
    ASSERT_EQ(slider.quads.getVertexCount(), 8u);
    // The track is 256 x 64, cut from the texture's lower half (y 64 to 128). The knob is the 64 x
    // 64 top-left tile and starts at offset 0.
    const sf::Vector2f track[] = {{-18, 233}, {238, 233}, {238, 297}, {-18, 297}};
    const sf::Vector2f trackTex[] = {{0, 64}, {256, 64}, {256, 128}, {0, 128}};
    const sf::Vector2f knob[] = {{-18, 233}, {46, 233}, {46, 297}, {-18, 297}};
    const sf::Vector2f knobTex[] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slider.quads[i].position, track[i]);
        EXPECT_EQ(slider.quads[i].texCoords, trackTex[i]);
        EXPECT_EQ(slider.quads[4 + i].position, knob[i]);
        EXPECT_EQ(slider.quads[4 + i].texCoords, knobTex[i]);
        // White track vertices leave the texture's own colours unchanged when SFML multiplies them
        // in.
        EXPECT_EQ(slider.quads[i].color, sf::Color::White);
    }
    // Rebuilding does not pile up quads.
    slider.RebuildGeometry();
    EXPECT_EQ(slider.quads.getVertexCount(), 8u);
}

} // namespace
