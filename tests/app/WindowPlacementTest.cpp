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

TEST(WindowPlacement, AStoredPositionMustKeepAStripOfTheWindowsTopOnTheDesktop)
{
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct StripCase
    {
        const char* what;
        sf::Vector2i position, size;
        bool kept;
    };
    // A 1920 x 1080 desktop; the main window is 502 x 452, the notice window 300 x 370.
    const StripCase cases[] = {
        {"top-left corner", {0, 0}, {502, 452}, true},
        {"anywhere inside", {700, 300}, {502, 452}, true},
        {"reaching past the bottom-right", {1418, 900}, {502, 452}, true},
        {"64 px left on the right edge", {1856, 100}, {502, 452}, true},
        {"63 px left on the right edge", {1857, 100}, {502, 452}, false},
        {"64 px left on the left edge", {-438, 100}, {502, 452}, true},
        {"63 px left on the left edge", {-439, 100}, {502, 452}, false},
        {"32 rows left at the bottom", {100, 1048}, {502, 452}, true},
        {"31 rows left at the bottom", {100, 1049}, {502, 452}, false},
        {"top edge 16 rows above the desktop", {100, -16}, {502, 452}, true},
        {"top edge 17 rows above the desktop", {100, -17}, {502, 452}, false},
        {"top edge far above the desktop", {100, -300}, {502, 452}, false},
        {"50 x 43 px in the bottom-right corner", {1870, 1037}, {502, 452}, false},
        {"another monitor to the right", {2100, 200}, {502, 452}, false},
        {"another monitor below", {200, 1300}, {300, 370}, false},
        {"far left, as a damaged file may hold", {-30000, 10}, {300, 370}, false},
        {"largest position", {Max, Max}, {502, 452}, false},
        {"smallest position", {Min, Min}, {502, 452}, false},
        {"largest x, in-range y", {Max, 10}, {502, 452}, false},
        {"a window narrower than the strip, whole", {1880, 10}, {40, 20}, true},
        {"a window narrower than the strip, cut", {1881, 10}, {40, 20}, false},
        {"a window lower than the strip, whole", {10, 1060}, {40, 20}, true},
        {"a window lower than the strip, cut", {10, 1061}, {40, 20}, false},
        {"a window lower than the strip, a row above", {10, -1}, {40, 20}, false},
        {"a window lower than the strip and its slack, 8 rows above", {10, -8}, {40, 40}, true},
        {"a window lower than the strip and its slack, 9 rows above", {10, -9}, {40, 40}, false},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepsUsableStrip(c.position, c.size, 1920, 1080), c.kept);
    }
}

} // namespace
