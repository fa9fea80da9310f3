/*
 * Checks, with a display and the test font, where a progress bar puts its label and at what
 * character size. A label is centred in the scaled label area, shrunk to the largest size that
 * fits when it is too wide for the bar, and read as Latin-1 bytes. The shrinking must give the
 * same result whether the label is set before or after the scale. Each case builds a new bar, so
 * no state carries over between cases.
 */
#include "widgets/ProgressBar.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

        // The expected x is the area's left edge plus half its truncated width, less half the
        // drawn width, also truncated. At scale 0.75 that is 380 + 45 - trunc(w / 2).
        const float w = widgettest::DrawnWidth(c.label, bar.labelText.getCharacterSize(), 1.0f);
        // The area is 120 wide at scale 1 and 90 at 0.75: its half is 60 or 45.
        const int half = static_cast<int>(std::trunc(120 * c.scale)) / 2;
        const float expectedX = static_cast<float>(380 + half - static_cast<int>(std::trunc(w * 0.5f)));
        EXPECT_EQ(bar.labelText.getPosition(), sf::Vector2f(expectedX, 3));
        EXPECT_EQ(bar.label, c.label);
    }
}

TEST(ProgressBarDisplay, ALabelTooWideForTheBarIsDrawnSmallerInsideIt)
{
    REQUIRE_DISPLAY();
    const std::string wide = "Over by 47,999,200k";
    for (const float scale : {1.0f, 0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        // The unshrunk size for each scale: 14, 10 and 7.
        const unsigned scaledSize = static_cast<unsigned>(std::trunc(14.0f * scale));
        // Labelled before and after the scale changes, as the panel and the keys 1 to 3 do.
        for (const bool labelFirst : {false, true}) {
            SCOPED_TRACE(labelFirst ? "labelled, then scaled" : "scaled, then labelled");
            ProgressBar bar(120, 20);
            bar.SetFont(widgettest::TestFont());
            bar.SetLabelOutline(sf::Color::Black, 1.0f);
            bar.SetPosition(380, 78);
            if (labelFirst)
                bar.SetLabel(wide);
            bar.SetScale(scale);
            if (!labelFirst)
                bar.SetLabel(wide);
            // The label must overflow at the scaled size. If it did not, the shrink checks below
            // would pass without proving anything.
            ASSERT_GT(widgettest::DrawnWidth(wide, scaledSize, 1.0f), 120.0f * scale) << "wider than the bar";
            const sf::FloatRect label = bar.labelText.getGlobalBounds();
            EXPECT_GE(label.left, 380.0f);
            EXPECT_LE(label.left + label.width, 380.0f + 120.0f * scale);
            EXPECT_LT(bar.labelText.getCharacterSize(), scaledSize);
            // The room is the truncated bar width less an inset on each side. Since one size above
            // the chosen one overflows this room, the bar chose the largest size that fits, not
            // just any smaller one.
            const float room = std::trunc(120.0f * scale) - 2 * ProgressBar::LabelInset;
            EXPECT_GT(widgettest::DrawnWidth(wide, bar.labelText.getCharacterSize() + 1, 1.0f), room)
                << "no smaller than it must be";

            // A label that fits takes the scaled size again.
            bar.SetLabel("45 / 60");
            EXPECT_EQ(bar.labelText.getCharacterSize(), scaledSize);
        }
    }
}

TEST(ProgressBarDisplay, LabelBytesAreLatin1)
{
    REQUIRE_DISPLAY();
    ProgressBar bar(120, 20);
    bar.SetFont(widgettest::TestFont());
    bar.SetLabel("50\xb0");
    // One string character for each byte, so 0xB0 stays the third character and is not decoded as
    // a multibyte sequence.
    EXPECT_EQ(bar.labelText.getString()[2], 0xB0u);
    EXPECT_EQ(bar.labelText.getCharacterSize(), 14u);
}

} // namespace
