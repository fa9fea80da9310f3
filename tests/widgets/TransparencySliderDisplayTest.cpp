/*
 * Checks, under an X display, that a slider built over a 256 x 128 texture passes that texture to
 * its render states and starts with cell 0 picked.
 */
#include "widgets/TransparencySlider.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TransparencySliderDisplay, RenderStatesCarryTheOwnersTexture)
{
    REQUIRE_DISPLAY();
    sf::Texture gui;
    ASSERT_TRUE(gui.create(256, 128));
    TransparencySlider slider(&gui, widgettest::TestFont());
    EXPECT_EQ(slider.renderStates.texture, &gui);
    EXPECT_EQ(slider.GetPickedCell(), 0);
}

} // namespace
