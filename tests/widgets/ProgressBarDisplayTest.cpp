#include "widgets/ProgressBar.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ProgressBarDisplay, LabelIsCentredInTheLabelArea)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* label;
        float scale;
    };
    const Case cases[] = {{"10/20", 1.0f}, {"123456/123456", 1.0f}, {"7/9", 0.75f}, {"", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgressBar bar(120, 20);
        bar.SetFont(widgettest::TestFont());
        bar.SetLabelOutline(sf::Color::Black, 1.0f);
        bar.SetPosition(380, 2);
        bar.SetScale(c.scale);
        bar.SetLabel(c.label);

        const float w = widgettest::DrawnWidth(c.label, bar.labelText.getCharacterSize(), 1.0f);
        // The area is 120 wide at scale 1 and 90 at 0.75: its half is 60 or 45.
        const int half = static_cast<int>(std::trunc(120 * c.scale)) / 2;
        const float expectedX = static_cast<float>(380 + half - static_cast<int>(std::trunc(w * 0.5f)));
        EXPECT_EQ(bar.labelText.getPosition(), sf::Vector2f(expectedX, 3));
        EXPECT_EQ(bar.label, c.label);
    }
}

TEST(ProgressBarDisplay, LabelBytesAreLatin1)
{
    REQUIRE_DISPLAY();
    ProgressBar bar(120, 20);
    bar.SetFont(widgettest::TestFont());
    bar.SetLabel("50\xb0");
    EXPECT_EQ(bar.labelText.getString()[2], 0xB0u);
    EXPECT_EQ(bar.labelText.getCharacterSize(), 14u);
}

} // namespace
