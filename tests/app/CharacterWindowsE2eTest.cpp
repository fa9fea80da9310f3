// A simulated game client's character shown in the sack and visible-crits windows on the
// screen, and written to its statistics report by the Save button.
#include "fakes/DisplaySync.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Allows a few units of slack per channel around pure cyan (red near 0, green and blue near 255),
// so small drawing differences still match.
bool IsBrightCyan(sf::Color c) { return c.r <= 5 && c.g >= 250 && c.b >= 250; }
// Full red with green and blue each within 5 of 150.
bool IsPink(sf::Color c) { return c.r >= 250 && c.g >= 145 && c.g <= 155 && c.b >= 145 && c.b <= 155; }

// Scans the area row by row, clipped at the image's right and bottom edges, and stops at the first
// pixel that passes; an area lying past those edges tests no pixel and gives false.
bool Any(const sf::Image& image, sf::IntRect area, bool (*test)(sf::Color))
{
    const sf::Vector2u size = image.getSize();
    for (int y = area.top; y < area.top + area.height && y < static_cast<int>(size.y); ++y)
        for (int x = area.left; x < area.left + area.width && x < static_cast<int>(size.x); ++x)
            if (test(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))))
                return true;
    return false;
}

class CharacterWindowsE2e : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        ASSERT_TRUE(sim.IsReady());
        sim.Ok("set name Ann_Bee");
        sim.Ok("set level 10");
        sim.Ok("set hitPoints 30");
        sim.Ok("set maxHitPoints 60");
        sim.Ok("set maxEnergyPoints 40");
        sim.Ok("set classValue 8");
        sim.Ok("set age 2");
        sim.Ok("set stats 2 13");              // Charisma
        sim.Ok("set statsWithAdditions 2 15");
        sim.Ok("set skills 11 -7");            // the class skill
        sim.Ok("set sack 7 -300");
        sim.Ok("set crit 0 kind 70");
        sim.Ok("set crit 0 healthPercent 40");
        sim.Ok("set crit 0 classValue 2");
        sim.Ok("set crit 0 name Wolf");
        // The fixture reads only the simulated client, named by its process id, so every value
        // above must be set before it is built.
        fixture = std::make_unique<QuenlowFixture>(StartupOverrides{}, true, std::vector<std::uint32_t>{sim.Pid()});
        fixture->Pass();
        fixture->Pass();
    }

    // The window as the screen shows it once it is settled and drawn.
    sf::Image Shown(sf::RenderWindow& window)
    {
        // EXPECT rather than ASSERT, as gtest's fatal assertions cannot sit in a function that
        // returns a value; a window that never settles is still captured and checked.
        EXPECT_TRUE(fixture->PassUntilSettled(window));
        fixture->Pass();
        // Waits for the X server so that the capture holds the pass just drawn.
        xtest::ServerCaughtUp();
        return xtest::CaptureWindow(window.getSystemHandle());
    }

    SimClient sim;
    std::unique_ptr<QuenlowFixture> fixture;
};

TEST_F(CharacterWindowsE2e, SackAndCritsShowTheGamesValues)
{
    Quenlow& app = fixture->App();
    ASSERT_EQ(app.SelectedCharacter(), 0);
    // The crits window opens over the main window: both must lie on the screen to be captured.
    app.MainWindow.setPosition({10, 10});
    // Moving is asked of the window manager, so the test waits until the new position is really in
    // place.
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(10, 10); }));
    app.sackOpen = true;
    app.CreateSackWindow(true);
    app.critsOpen = true;
    app.CreateVisibleCritsWindow(true);

    const sf::Image sack = Shown(app.SackWindow);
    // 396 x 330 is 6 columns by 5 rows of 66-pixel cells; the cell at (66, 66), second column of
    // the second row, is where slot 7 is checked.
    ASSERT_EQ(sack.getSize(), sf::Vector2u(396, 330));
    EXPECT_TRUE(Any(sack, {66, 66, 66, 66}, IsBrightCyan)) << "slot 7's code";
    // Slot 0 was never set, so its cell must hold no bright cyan.
    EXPECT_FALSE(Any(sack, {0, 0, 66, 66}, IsBrightCyan)) << "an empty slot shown bright";

    const sf::Image crits = Shown(app.VisibleCritsWindow);
    // Only crit 0 was set: the name row starting at y = 3 shows pink, and the 20-pixel row under
    // it must stay empty.
    EXPECT_TRUE(Any(crits, {3, 3, 140, 20}, IsPink)) << "the crit's name";
    EXPECT_FALSE(Any(crits, {3, 23, 140, 20}, IsPink)) << "a second row";

    // The game changes the slot; the next full read shows it.
    sim.Ok("set sack 7 0x2020");
    // Sixteen passes leave time for a full read of the sack.
    fixture->Pass(16);
    EXPECT_FALSE(Any(Shown(app.SackWindow), {66, 66, 66, 66}, IsBrightCyan));
}

TEST_F(CharacterWindowsE2e, SaveWritesTheReport)
{
    fixture->App().SaveButtonPressed();
    std::ifstream in("Data/Ann_Bee stats.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // rfind from position 0 only matches at the very start, so this checks that the report begins
    // with the name.
    EXPECT_EQ(text.rfind("Ann_Bee as of ", 0), 0u);
    // Every line ends in a carriage return and line feed; skill 11, set as the class skill, is
    // reported as the healer skill.
    for (const char* line : {"\r\n\r\nLevel: 10\r\nMax Hp: 60\r\nMax Ep: 40\r\n\r\n",
             "\r\nCharisma base: 13\r\n\tCharisma with adds: 15\r\n", "\r\nHealer skill: -7\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The last "Healer skill" line plus its own length reaches the end of the text only when
    // nothing follows it.
    EXPECT_EQ(text.size() - text.rfind("Healer skill: -7\r\n"), std::string("Healer skill: -7\r\n").size());
}

} // namespace
