#include "app/MainControls.hpp"
#include "app/MainPlacement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The controls that stand across the window rather than at its right.
bool StandsAcross(const std::string& name)
{
    for (const char* prefix : {"stat tile", "skill tile", "tab ", "on-top toggle"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// A window opened beside the main window keeps clear of this area, so it must hold every icon,
// bar and button the main window shows at its right in every layout, and reach no further left
// than the leftmost of them: the tabs and the panel's left part stay outside it.
TEST(MainPlacement, TheIconAreaHoldsEveryControlAtTheRightAndNoMore)
{
    struct Size
    {
        int width, height;
    };
    for (const Size size : {Size{502, 452}, Size{640, 480}, Size{800, 600}, Size{1200, 900}})
    {
        const sf::IntRect area = MainIconArea(size.width, size.height);
        int leftmost = size.width;
        for (const bool seeThrough : {false, true})
            for (const int clients : {0, 1, 4})
                for (const bool tileHidden : {false, true})
                {
                    MainWindowView view;
                    view.width = size.width;
                    view.height = size.height;
                    view.resized = size.width != DefaultMainWidth || size.height != DefaultMainHeight;
                    view.seeThrough = seeThrough;
                    view.clientCount = clients;
                    view.characterShown = clients > 0;
                    view.shownStatTiles = StatTileTotal - (tileHidden ? 1 : 0);
                    view.shownSkillTiles = SkillTileTotal - (tileHidden ? 1 : 0);
                    for (const ShownControl& c : MainWindowControls(view))
                    {
                        if (StandsAcross(c.name))
                            continue;
                        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height
                                                          << (seeThrough ? ", see-through" : ", opaque") << ", "
                                                          << clients << " clients: " << c.name);
                        sf::IntRect inside;
                        EXPECT_TRUE(area.intersects(c.area, inside) && inside == c.area)
                            << "(" << c.area.left << ", " << c.area.top << ", " << c.area.width << " x "
                            << c.area.height << ") outside (" << area.left << ", " << area.top << ", "
                            << area.width << " x " << area.height << ")";
                        leftmost = std::min(leftmost, c.area.left);
                    }
                }
        EXPECT_EQ(area.left, leftmost) << size.width << " x " << size.height;
        EXPECT_EQ(area.left + area.width, size.width);
    }
    // A window narrower than the controls' reach is all of it.
    EXPECT_EQ(MainIconArea(120, 300), sf::IntRect(0, 0, 120, 300));
}

} // namespace
