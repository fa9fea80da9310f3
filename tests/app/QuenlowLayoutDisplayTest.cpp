/*
 * Checks where the application's widgets start for several window sizes, its fixed name lists and
 * button callbacks, and a start without a data folder. Each check builds its own fixture, so the
 * state of one check does not carry over into the next, and every check skips when no display is
 * present.
 */
#include "fakes/QuenlowFixture.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Truncates the float position toward zero, so 404.9 reads as 404.
sf::Vector2i At(const sf::Transformable& item)
{
    return {static_cast<int>(item.getPosition().x), static_cast<int>(item.getPosition().y)};
}

// One start size with the places it should produce; the second value of every bar is filled in by
// the loop below.
struct LayoutCase
{
    StartupOverrides overrides;
    sf::Vector2i reset, save, exit;
    int sackX, pouchX, beltX, critsX, tabsY;
    float iconScale;
    int barsX;
};

TEST(QuenlowLayout, WidgetsStartWhereTheyBelong)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    // Index 1 of the overrides is the size group: enabled, width, height.
    StartupOverrides sized{};
    sized[1] = {true, 800, 600};
    StartupOverrides small{};
    small[1] = {true, 400, 300};
    // The rows follow from the width W and height H: exit x = W-42, bars x = W-122, sack x = W-98,
    // Reset x = W/2+6, Save x = Reset-52, buttons y = H-20 and tabs y = H-64. At 800×600 that
    // gives exit 758, bars 678, sack 702, Reset 406 and Save 354, at y 580 and tabs 536. The icon
    // scale is W/502.
    const LayoutCase cases[] = {
        // Default size: Reset and Save from the constructor, the sprites at W = 502.
        {{}, {257, 432}, {205, 432}, {460, 3}, 404, 436, 468, 378, 388, 1.0f, 380},
        // The size group re-lays the window out, then the constructor places Reset and Save,
        // and the bars for the window's width.
        {sized, {406, 580}, {354, 580}, {758, 3}, 702, 734, 766, 676, 536, 1.0f, 678},
        {small, {206, 280}, {154, 280}, {358, 3}, 302, 334, 366, 276, 236, 400.0f / 502.0f, 278},
    };
    for (const auto& c : cases)
    {
        // Labels each failure with the overridden width, or with "default".
        SCOPED_TRACE(c.overrides[1].enabled ? std::to_string(c.overrides[1].first) : "default");
        QuenlowFixture fixture(c.overrides);
        Quenlow& app = fixture.App();
        EXPECT_EQ(sf::Vector2i(app.resetButton.x, app.resetButton.y), c.reset);
        EXPECT_EQ(sf::Vector2i(app.saveButton.x, app.saveButton.y), c.save);
        EXPECT_EQ(sf::Vector2i(app.exitButton.x, app.exitButton.y), c.exit);
        EXPECT_EQ(At(app.sackToggle).x, c.sackX);
        EXPECT_EQ(At(app.pouchToggle).x, c.pouchX);
        EXPECT_EQ(At(app.beltToggle).x, c.beltX);
        EXPECT_EQ(At(app.critsToggle).x, c.critsX);
        EXPECT_EQ(app.characterTabs.y, c.tabsY);
        EXPECT_FLOAT_EQ(app.iconScale, c.iconScale);
        // The bars stand at the right, one under the other.
        for (const auto& [bar, y] : {std::pair{&app.hitPointBar, 2}, {&app.energyBar, 27}, {&app.experienceBar, 52}})
            EXPECT_EQ(sf::Vector2i(bar->x, bar->y), sf::Vector2i(c.barsX, y));
        // The real window size must agree with the size the application records.
        EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(static_cast<unsigned>(app.mainWidth), static_cast<unsigned>(app.mainHeight)));
    }
}

TEST(QuenlowLayout, StartStateAndFixedLists)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    EXPECT_EQ(app.SelectedCharacter(), -1);
    EXPECT_EQ(app.classNames, (std::vector<std::string>{"Barbarian", "Fighter", "Mentalist", "Healer", "Paladin",
                                  "Fighter/Mentalist", "Thief", "Merchant", "Martial Artist"}));
    EXPECT_EQ(app.ageNames, (std::vector<std::string>{"Extremely Young", "Very Young", "Young", "Middle Aged", "Old",
                                "Very Old", "Ancient"}));
    ASSERT_EQ(app.skillTiles.size(), 16u);
    ASSERT_EQ(app.statTiles.size(), 9u);
    EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(502, 452));
    EXPECT_EQ(app.experienceTable.size(), 99u);
    EXPECT_FALSE(app.exitButtonActive);
    EXPECT_FALSE(app.onTopToggle.on);
    // The state text is only set by a pass, so it is read after one.
    fixture.Pass(); // the toggle shows its state text from its first step
    EXPECT_EQ(app.onTopToggle.stateText.getString().toAnsiString(), "Not on top");

    // Each button calls its own operation of the application.
    app.running = true;
    ASSERT_TRUE(app.exitCallback);
    ASSERT_TRUE(app.resetCallback);
    ASSERT_TRUE(app.saveCallback);
    app.resetCallback();
    EXPECT_TRUE(app.running);
    app.exitCallback();
    EXPECT_FALSE(app.running);
}

TEST(QuenlowLayout, NoDataFolderStillBuildsTheApplication)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    testing::internal::CaptureStdout();
    // The second argument starts without the data folder; each resource that fails to load prints
    // one line, in this order.
    QuenlowFixture fixture({}, false);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "failed to load arial.ttf\nfailed to load back02.png\nfailed to load Skills.png\n"
                      "unable to open icon.png\nfailed to load Gui.png\n");
    // Without the GUI sheet the sprites have no texture and stay at the origin.
    Quenlow& app = fixture.App();
    EXPECT_EQ(app.sackToggle.getTexture(), nullptr);
    EXPECT_EQ(At(app.sackToggle), sf::Vector2i(0, 0));
    // A pass with no resources must still leave the main window open.
    fixture.Pass();
    EXPECT_TRUE(app.MainWindow.isOpen());
}

} // namespace
