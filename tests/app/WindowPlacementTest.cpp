/*
 * Checks the pure placement helpers that size and place the app's windows on the desktop. Covered
 * are scale clamping and scaled sizes, spots beside or left of the main window, the visible strip
 * a stored position must keep, the choice of monitor with the least move onto it, and where a
 * window beside the main one opens. Every helper takes positions, sizes and monitor rectangles
 * (left, top, width, height) and returns plain values, so no window is opened. Each test walks a
 * table of cases under a SCOPED_TRACE label.
 */
#include "app/MainPlacement.hpp"
#include "app/WindowPlacement.hpp"
#include "app/WindowSize.hpp"
#include "fakes/ScreenMonitors.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {

using xtest::UnequalMonitors;

TEST(WindowPlacement, ScaleFactorsAreHeldWithinAQuarterAndFourTimes)
{
    struct ScaleCase
    {
        float given, held;
    };
    // Scales are held to 0.25 through 4: zero, negatives and tiny values give 0.25, large values
    // and infinity give 4, and NaN falls back to 1.
    const ScaleCase cases[] = {
        {1.0f, 1.0f}, {0.5f, 0.5f}, {1.5f, 1.5f}, {0.25f, 0.25f}, {4.0f, 4.0f}, {99.99f, 4.0f}, {0.01f, 0.25f},
        {0.0f, 0.25f}, {-3.0f, 0.25f}, {std::numeric_limits<float>::infinity(), 4.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    // The comparison is exact, so the clamp has to return the bounds themselves and not values
    // computed near them.
    for (const ScaleCase& c : cases)
        EXPECT_EQ(ClampWindowScale(c.given), c.held) << c.given;

    // The sizes the windows get: each side truncated after scaling.
    const auto sized = [](int w, int h, float scale) {
        // The 1920 x 1080 screen does not cap the result: a scale of 99.99 is held to 4 and gives
        // 1584 x 1320, taller than the screen.
        const PixelSize size = ScaledWindowSize(w, h, ClampWindowScale(scale), 1920, 1080);
        return std::pair{size.width, size.height};
    };
    // Each side is truncated: 715 x 1.5 = 1072.5 gives 1072, and a scale of 0 is held to 0.25, so
    // 330 x 0.25 = 82.5 gives 82.
    EXPECT_EQ(sized(396, 330, 0.5f), std::pair(198u, 165u));
    EXPECT_EQ(sized(715, 620, 1.5f), std::pair(1072u, 930u));
    EXPECT_EQ(sized(396, 330, 99.99f), std::pair(1584u, 1320u));
    EXPECT_EQ(sized(396, 330, 0.0f), std::pair(99u, 82u));
}

TEST(WindowPlacement, PlacesOfNewWindows)
{
    // Windows to the right open 14 pixels past the main window's right edge (100 + 502 + 14 =
    // 616). Windows to the left close 14 pixels before its left edge (1400 - 396 - 14 = 990), and
    // the result may go negative (-214).
    EXPECT_EQ(BesideMainWindow({100, 50}, 502), sf::Vector2i(616, 50));
    EXPECT_EQ(BesideMainWindow({-20, 0}, 800), sf::Vector2i(794, 0));
    EXPECT_EQ(LeftOfMainWindow({1400, 300}, 396), sf::Vector2i(990, 300));
    EXPECT_EQ(LeftOfMainWindow({0, 0}, 200), sf::Vector2i(-214, 0));
    // The x is 300 pixels in from the right edge, which is the notice window's width.
    EXPECT_EQ(DefaultNoticePosition(1920, 1080), sf::Vector2i(1620, 670));
    // Only 0, 0 means no remembered position; any other pair, negative ones included, counts as
    // remembered.
    EXPECT_FALSE(HasRememberedPosition({0, 0}));
    EXPECT_TRUE(HasRememberedPosition({0, 15}));
    EXPECT_TRUE(HasRememberedPosition({-20, -30}));
    // The name's non-ASCII byte passes through unchanged, and with no name the title starts with "
    // - Visible Crits".
    EXPECT_EQ(VisibleCritsTitle("Bj\xF8rn"), "Bj\xF8rn - Visible Crits");
    EXPECT_EQ(VisibleCritsTitle(std::nullopt), " - Visible Crits");
}

TEST(WindowPlacement, AStoredPositionMustKeepAStripOfTheWindowsTopOnTheDesktop)
{
    // The Max and Min cases check that the strip test gives false rather than overflowing on
    // extreme stored values.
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
    // Taken together, the cases give these rules. At least 64 columns, or the whole width if the
    // window is narrower, must show horizontally. The top may sit at most 16 rows above the
    // desktop. At least 32 rows, or the whole height if the window is shorter, must show. So a
    // 40-row window may start 8 rows above the desktop (40 - 32), while a 20-row one may not start
    // above it at all.
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepsUsableStrip(c.position, c.size, sf::IntRect(0, 0, 1920, 1080)), c.kept);
        // The same monitor anywhere else on the screen: the strip moves with it.
        const sf::Vector2i shift(-1280, 300);
        // The shifted check is skipped where adding -1280 to x or 300 to y would overflow an int,
        // so the Min and Max positions are checked only on the unshifted desktop.
        if (c.position.x >= Min - shift.x && c.position.y <= Max - shift.y) {
            // Moving both the monitor and the position by the same amount must give the same
            // answer, so the strip is measured against the monitor's own edges rather than against
            // 0, 0.
            EXPECT_EQ(KeepsUsableStrip(c.position + shift, c.size, sf::IntRect(-1280, 300, 1920, 1080)), c.kept);
        }
    }
}

TEST(WindowPlacement, AStoredPositionMustKeepItsStripOnOneMonitor)
{
    struct MonitorsCase
    {
        const char* what;
        std::vector<sf::IntRect> monitors;
        sf::Vector2i position, size;
        bool kept;
    };
    const MonitorsCase cases[] = {
        {"in the corner that no monitor shows", UnequalMonitors, {1500, 700}, {502, 452}, false},
        {"49 px of it on the left monitor, the rest in the corner", UnequalMonitors, {1231, 700}, {502, 452}, false},
        {"64 px of it on the left monitor", UnequalMonitors, {1216, 700}, {502, 452}, true},
        {"on the smaller monitor", UnequalMonitors, {1500, 100}, {502, 452}, true},
        {"its strip on the smaller monitor, the rest below it", UnequalMonitors, {1500, 448}, {502, 452}, true},
        {"its strip 31 rows on the smaller monitor", UnequalMonitors, {1500, 449}, {502, 452}, false},
        {"its strip split between the two monitors", {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, {1870, 100},
            {100, 100}, false},
        {"a monitor left of the main one", {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}}, {-900, 500}, {502, 452}, true},
        {"no monitor at all", {}, {100, 100}, {502, 452}, false},
    };
    // The strip has to lie on a single monitor. Split between two 1920-wide monitors at x 1870, 50
    // columns fall on each side, and the case fails even though 100 show in all. With an empty
    // list nothing is kept.
    for (const MonitorsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepsUsableStripOnAMonitor(c.position, c.size, c.monitors), c.kept);
    }
}

TEST(WindowPlacement, ANewWindowIsMovedTheLeastThatBringsItOntoItsMonitor)
{
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // The monitor used is the one holding the window's top-left corner. A window starting at 1800
    // on the left monitor stays there and is moved to 1524 (1920 - 396), even though it reaches
    // onto the right monitor.
    const std::vector<sf::IntRect> one = {{0, 0, 1920, 1080}};
    const std::vector<sf::IntRect> sideBySide = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const std::vector<sf::IntRect> leftOfMain = {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
    struct FitCase
    {
        const char* what;
        std::vector<sf::IntRect> monitors;
        sf::Vector2i spot, size;
        sf::Vector2i monitor; // the top-left corner of the monitor it opens on
        sf::Vector2i place;
    };
    // The companion window is 200 x 544, the sack 396 x 330, the locker 715 x 620.
    const FitCase cases[] = {
        {"fits where asked", one, {616, 50}, {396, 330}, {0, 0}, {616, 50}},
        {"fits exactly in the bottom-right corner", one, {1720, 536}, {200, 544}, {0, 0}, {1720, 536}},
        {"beside a main window low on the screen", one, {616, 700}, {200, 544}, {0, 0}, {616, 536}},
        {"beside a main window at the right edge", one, {1900, 50}, {396, 330}, {0, 0}, {1524, 50}},
        {"past the bottom-right corner", one, {1800, 900}, {715, 620}, {0, 0}, {1205, 460}},
        {"above and left of the screen", one, {-50, -20}, {200, 544}, {0, 0}, {0, 0}},
        {"wider and taller than the monitor", one, {616, 50}, {2860, 2480}, {0, 0}, {0, 0}},
        {"taller than the monitor only", one, {616, 50}, {715, 1200}, {0, 0}, {616, 0}},
        {"on the right monitor, past its bottom", sideBySide, {2000, 900}, {200, 544}, {1920, 0}, {2000, 480}},
        {"starting on the left monitor, reaching onto the right one", sideBySide, {1800, 50}, {396, 330}, {0, 0},
            {1524, 50}},
        {"right of every monitor: the nearest", sideBySide, {3300, 100}, {200, 544}, {1920, 0}, {3000, 100}},
        {"on a monitor left of the main one", leftOfMain, {-300, 900}, {200, 544}, {-1280, 0}, {-300, 480}},
        {"on the left monitor, reaching into the dead corner", UnequalMonitors, {1200, 600}, {200, 544}, {0, 0},
            {1080, 536}},
        {"on the smaller monitor, taller than it", UnequalMonitors, {1500, 300}, {200, 544}, {1280, 0}, {1500, 0}},
        {"corner in the dead corner, reaching onto the monitor below it", {{0, 0, 1280, 1080}, {1280, 600, 640, 480}},
            {1500, 300}, {200, 400}, {1280, 600}, {1500, 600}},
        {"wholly in the dead corner, nearer the smaller monitor", UnequalMonitors, {1500, 600}, {200, 300},
            {1280, 0}, {1500, 180}},
        {"wholly in the dead corner, nearer the left monitor", UnequalMonitors, {1300, 700}, {200, 300},
            {0, 0}, {1080, 700}},
        {"largest position", one, {Max, Max}, {396, 330}, {0, 0}, {1524, 750}},
        {"smallest position", one, {Min, Min}, {396, 330}, {0, 0}, {0, 0}},
    };
    // The move is the least that fits the window on the monitor. For example, 1800, 900 with 715 x
    // 620 goes to 1205, 460 (1920 - 715, 1080 - 620). A side larger than the monitor pins that
    // side to the monitor's edge, and a spot right of every monitor goes onto the nearest (1920 +
    // 1280 - 200 = 3000).
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<sf::IntRect> monitor = MonitorOfWindow(c.spot, c.size, c.monitors);
        ASSERT_TRUE(monitor);
        EXPECT_EQ(sf::Vector2i(monitor->left, monitor->top), c.monitor);
        // With a spot of Max, Max the window still lands at 1524, 750 (1920 - 396, 1080 - 330), so
        // the clamping must not overflow.
        EXPECT_EQ(OnItsMonitor(c.spot, c.size, c.monitors), c.place);
    }
    // Without a monitor list the spot stands.
    EXPECT_FALSE(MonitorOfWindow({616, 700}, {200, 544}, {}));
    // With no monitors MonitorOfWindow finds none, and OnItsMonitor returns the spot unchanged
    // rather than failing.
    EXPECT_EQ(OnItsMonitor({616, 700}, {200, 544}, {}), sf::Vector2i(616, 700));
}

// A stored position is kept where every part of the window shows, across two monitors too; else
// the window is moved the least that brings it whole onto the monitor that holds its top-left
// corner (or, without one, the one it overlaps most).
TEST(WindowPlacement, AStoredPositionIsMovedTheLeastThatShowsAllOfTheWindow)
{
    // A 1366 x 768 monitor stands for the smaller screen a stored position is later read on.
    const std::vector<sf::IntRect> small = {{0, 0, 1366, 768}};
    const std::vector<sf::IntRect> sideBySide = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
    const std::vector<sf::IntRect> stacked = {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}};
    struct StoredCase
    {
        const char* what;
        std::vector<sf::IntRect> monitors;
        sf::Vector2i position, size;
        bool wholly;
        sf::Vector2i place;
    };
    // Saved on a 1920 x 1080 screen, read on a 1366 x 768 one: the main window is 502 x 452 inside
    // a frame of 1, 1, 20 and 5 pixels, the locker window 715 x 620, the separate one 266 x 620.
    const StoredCase cases[] = {
        {"main window past the bottom", small, {147, 602}, {504, 477}, false, {147, 291}},
        {"locker window past the right edge", small, {1063, 80}, {715, 620}, false, {651, 80}},
        {"separate locker window past the bottom", small, {303, 160}, {266, 620}, false, {303, 148}},
        {"past the bottom-right corner", small, {1300, 700}, {300, 370}, false, {1066, 398}},
        {"whole on the monitor", small, {100, 100}, {715, 620}, true, {100, 100}},
        {"exactly in the bottom-right corner", small, {651, 148}, {715, 620}, true, {651, 148}},
        {"larger than the monitor", small, {300, 50}, {1500, 900}, false, {0, 0}},
        {"its top-left corner left of the monitor", small, {-600, 30}, {715, 620}, false, {0, 30}},
        {"across two monitors side by side", sideBySide, {1700, 300}, {715, 620}, true, {1700, 300}},
        {"across two monitors, past the bottom", sideBySide, {1700, 600}, {715, 620}, false, {1205, 460}},
        {"across two stacked monitors", stacked, {300, 900}, {715, 620}, true, {300, 900}},
        {"from the larger monitor into the corner no monitor shows", UnequalMonitors, {1216, 300}, {715, 620},
            false, {565, 300}},
        {"from the larger monitor onto the smaller one", UnequalMonitors, {1205, 0}, {715, 480}, true, {1205, 0}},
        {"on the smaller monitor, into the corner below it", UnequalMonitors, {1400, 20}, {504, 477}, false,
            {1400, 3}},
        {"no monitor list", {}, {1063, 80}, {715, 620}, false, {1063, 80}},
    };
    // Worked cases: the main window at 147, 602, 477 rows tall, rises to y 291 (768 - 477); the
    // locker at x 1063 moves to 651 (1366 - 715). A window across two side-by-side monitors counts
    // as wholly shown and stays put. Past the bottom there, it is moved whole onto its first
    // monitor, to 1205, 460.
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        // With no monitor list the window is not wholly shown, yet its place is returned
        // unchanged.
        EXPECT_EQ(WhollyOnMonitors(c.position, c.size, c.monitors), c.wholly);
        const sf::Vector2i place = StoredPlaceOnMonitors(c.position, c.size, c.monitors);
        EXPECT_EQ(place, c.place) << place.x << ", " << place.y;
    }
}

// A window that opens beside the main window never opens over it where the screen has room on
// either side: right of it where it fits, else left of it, else moved the least onto its monitor
// from whichever side keeps it off the main window's icons and Exit button, then off the main
// window.
TEST(WindowPlacement, AWindowBesideTheMainWindowOpensOnTheSideWhereItFits)
{
    // Rectangles are left, top, width, height; the main rectangle is the main window's area on the
    // desktop.
    const std::vector<sf::IntRect> one = {{0, 0, 1920, 1080}};
    const std::vector<sf::IntRect> small = {{0, 0, 1366, 768}};
    const std::vector<sf::IntRect> sideBySide = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct SideCase
    {
        const char* what;
        std::vector<sf::IntRect> monitors;
        sf::IntRect main;
        sf::Vector2i size;
        sf::Vector2i place;
    };
    // The main window is 502 x 452; the companion window is 200 x 544, the sack 396 x 330, the
    // pouch 330 x 66, the locker 715 x 620 and the separate locker 266 x 620.
    const SideCase cases[] = {
        {"room on the right", one, {100, 50, 502, 452}, {396, 330}, {616, 50}},
        {"room on the right to the last pixel", one, {1008, 50, 502, 452}, {396, 330}, {1524, 50}},
        {"sack, main window near the right edge", one, {1400, 300, 502, 452}, {396, 330}, {990, 300}},
        {"companion, main window near the right edge", one, {1400, 300, 502, 452}, {200, 544}, {1186, 300}},
        {"pouch, main window near the right edge", one, {1400, 300, 502, 452}, {330, 66}, {1056, 300}},
        {"locker, main window near the right edge", one, {1400, 300, 502, 452}, {715, 620}, {671, 300}},
        {"separate locker, main window near the right edge", one, {1400, 300, 502, 452}, {266, 620}, {1120, 300}},
        {"room on the left to the last pixel", one, {410, 50, 1200, 452}, {396, 330}, {0, 50}},
        {"main window low on the screen: moved up on the right", one, {100, 700, 502, 452}, {200, 544}, {616, 536}},
        {"main window low at the right edge: moved up on the left", one, {1400, 700, 502, 452}, {200, 544},
            {1186, 536}},
        // Moved from the right it would cover the icons and the Exit button (x 1631 ..); from the
        // left only the main window's left part.
        {"no room on either side: the least move from the left", one, {100, 50, 1700, 452}, {396, 330}, {0, 50}},
        {"a locker window on a small screen, moved on from the left", small, {600, 100, 502, 452}, {715, 620},
            {0, 100}},
        {"a separate locker window on a small screen, room on the left", small, {600, 100, 502, 452}, {266, 620},
            {320, 100}},
        {"covering the icons from either side: the least move from the right", small, {600, 100, 502, 452},
            {1300, 600}, {66, 100}},
        // From the right it would cover every icon, Save, Reset and the locker toggle that opened
        // it, whose next click it would take; from the left only the icons' first pixels.
        {"a locker window covering fewer icons from the left", small, {360, 100, 502, 452}, {715, 620},
            {0, 100}},
        {"a locker window covering fewer icons from the left, higher up", small, {300, 50, 502, 452}, {715, 620},
            {0, 50}},
        {"a locker window covering fewer icons from the right", small, {200, 100, 502, 452}, {715, 620},
            {651, 100}},
        {"the left spot so moved would cover the icons: the right one moved up", one, {100, 700, 502, 452},
            {800, 544}, {616, 536}},
        // Its icons (x 1633 ..) are off the screen; either spot covers some of what shows of it.
        {"main window mostly past the right edge: the least move from the right", small, {1300, 100, 502, 452},
            {1320, 600}, {46, 100}},
        {"main window mostly past the right edge, the left spot moved on clear of it", small,
            {1300, 100, 502, 452}, {1300, 600}, {0, 100}},
        {"the right spot across two monitors", sideBySide, {1400, 300, 502, 452}, {396, 330}, {990, 300}},
        {"the right spot on the next monitor", sideBySide, {1450, 300, 502, 452}, {396, 330}, {1966, 300}},
        {"main window near the right monitor's right edge", sideBySide, {2700, 100, 502, 452}, {396, 330},
            {2290, 100}},
        {"the right spot in the corner no monitor shows", UnequalMonitors, {770, 600, 502, 452}, {396, 330},
            {360, 600}},
        {"companion, low, the right spot in the dead corner", UnequalMonitors, {770, 600, 502, 452}, {200, 544},
            {556, 536}},
        {"companion, main window on the smaller monitor", UnequalMonitors, {1300, 10, 502, 452}, {200, 544},
            {1080, 10}},
        {"no monitor list", {}, {1400, 300, 502, 452}, {396, 330}, {1916, 300}},
    };
    // Worked cases: room on the right gives 100 + 502 + 14 = 616, and to the last pixel 1008 + 502
    // + 14 = 1524 = 1920 - 396. Near the right edge the window goes left, to 1400 - 396 - 14 =
    // 990. A low main window lifts the companion to 1080 - 544 = 536. With no monitor list the
    // right spot 1916 is used unchecked.
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.what);
        // MainIconArea gives the icon area relative to the main window, so it is shifted by the
        // main window's left and top before the call.
        sf::IntRect icons = MainIconArea(c.main.width, c.main.height);
        icons.left += c.main.left;
        icons.top += c.main.top;
        const sf::Vector2i place = BesideMainOnAMonitor(c.main, icons, c.size, c.monitors);
        EXPECT_EQ(place, c.place) << place.x << ", " << place.y;
    }
}

} // namespace
