#include "app/WindowPlacement.hpp"
#include "app/WindowSize.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(WindowPlacement, ScaleFactorsAreHeldWithinAQuarterAndFourTimes)
{
    struct ScaleCase
    {
        float given, held;
    };
    const ScaleCase cases[] = {
        {1.0f, 1.0f}, {0.5f, 0.5f}, {1.5f, 1.5f}, {0.25f, 0.25f}, {4.0f, 4.0f}, {99.99f, 4.0f}, {0.01f, 0.25f},
        {0.0f, 0.25f}, {-3.0f, 0.25f}, {std::numeric_limits<float>::infinity(), 4.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(ClampWindowScale(c.given), c.held) << c.given;

    // The sizes the windows get: each side truncated after scaling.
    const auto sized = [](int w, int h, float scale) {
        const PixelSize size = ScaledWindowSize(w, h, ClampWindowScale(scale), 1920, 1080);
        return std::pair{size.width, size.height};
    };
    EXPECT_EQ(sized(396, 330, 0.5f), std::pair(198u, 165u));
    EXPECT_EQ(sized(715, 620, 1.5f), std::pair(1072u, 930u));
    EXPECT_EQ(sized(396, 330, 99.99f), std::pair(1584u, 1320u));
    EXPECT_EQ(sized(396, 330, 0.0f), std::pair(99u, 82u));
}

TEST(WindowPlacement, PlacesOfNewWindows)
{
    EXPECT_EQ(BesideMainWindow({100, 50}, 502), sf::Vector2i(616, 50));
    EXPECT_EQ(BesideMainWindow({-20, 0}, 800), sf::Vector2i(794, 0));
    EXPECT_EQ(DefaultNoticePosition(1920, 1080), sf::Vector2i(1620, 670));
    EXPECT_FALSE(HasRememberedPosition({0, 0}));
    EXPECT_TRUE(HasRememberedPosition({0, 15}));
    EXPECT_TRUE(HasRememberedPosition({-20, -30}));
    EXPECT_EQ(VisibleCritsTitle("Bj\xF8rn"), "Bj\xF8rn - Visible Crits");
    EXPECT_EQ(VisibleCritsTitle(std::nullopt), " - Visible Crits");
}

} // namespace
