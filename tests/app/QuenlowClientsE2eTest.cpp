#include "fakes/DisplaySync.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// A character whose data is complete, so the panel shows it.
void SetCharacter(SimClient& sim, const std::string& name, int age = 2)
{
    sim.Ok("set name " + name);
    sim.Ok("set level 10");
    sim.Ok("set hitPoints 30");
    sim.Ok("set maxHitPoints 60");
    sim.Ok("set energyPoints 10");
    sim.Ok("set maxEnergyPoints 40");
    sim.Ok("set experience 1600");
    sim.Ok("set classValue 1");
    sim.Ok("set age " + std::to_string(age));
    for (int k = 0; k < 14; ++k)
    {
        sim.Ok("set skills " + std::to_string(k) + " 20");
        sim.Ok("set skillsWithAdditions " + std::to_string(k) + " 22");
    }
}

bool IsRed(sf::Color c)
{
    return c.r > 200 && c.g < 60 && c.b < 60;
}

class QuenlowClients : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    // The application sees only the clients given here, not other programs' clients.
    void StartApp(std::initializer_list<const SimClient*> clients)
    {
        std::vector<std::uint32_t> pids;
        for (const SimClient* client : clients)
            pids.push_back(client->Pid());
        fixture = std::make_unique<QuenlowFixture>(StartupOverrides{}, true, pids);
        // First step: found, opened, read at once and muted; second: read again and unmuted.
        fixture->Pass();
        fixture->Pass();
    }

    // Runs steps until the next scan and full read (every 16th step).
    void NextRead() { fixture->Pass(16); }

    // The main window as the screen shows it once it is settled and drawn.
    sf::Image Capture()
    {
        const sf::RenderWindow& window = fixture->App().MainWindow;
        EXPECT_TRUE(fixture->PassUntilSettled(window));
        fixture->Pass();
        xtest::ServerCaughtUp();
        return xtest::CaptureWindow(window.getSystemHandle());
    }

    std::unique_ptr<QuenlowFixture> fixture;
};

TEST_F(QuenlowClients, FirstClientIsFoundSelectedAndShown)
{
    SimClient sim;
    ASSERT_TRUE(sim.IsReady());
    SetCharacter(sim, "JohnSmith_12");
    testing::internal::CaptureStdout();
    StartApp({&sim});
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("New client found: " + std::to_string(sim.Pid())), std::string::npos) << output;

    Quenlow& app = fixture->App();
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    EXPECT_TRUE(app.hasClients);
    EXPECT_FALSE(app.suppressChangeNotices);
    EXPECT_EQ(app.SelectedCharacter(), 0);
    ASSERT_EQ(app.characterTabs.tabs.size(), 1u);
    EXPECT_EQ(app.characterTabs.tabs[0].label, "John");
    EXPECT_TRUE(app.characterTabs.tabs[0].selected);
    const Character& character = app.memoryReader.clients[0].character;
    EXPECT_EQ(character.name, "JohnSmith_12");
    EXPECT_EQ(character.maxHitPoints, 60);
    ASSERT_GE(app.infoLines.size(), 3u);
    EXPECT_EQ(app.infoLines[0], "JohnSmith_12");
    EXPECT_EQ(app.infoLines[1], "Fighter");
    EXPECT_EQ(app.infoLines[2], "Young");

    // A change in the game arrives with the next full read, sixteen steps later.
    sim.Ok("set maxHitPoints 80");
    fixture->Pass(15);
    EXPECT_EQ(app.memoryReader.clients[0].character.maxHitPoints, 60);
    fixture->Pass(1);
    EXPECT_EQ(app.memoryReader.clients[0].character.maxHitPoints, 80);
}

TEST_F(QuenlowClients, TabsFollowClientsAndTheirAges)
{
    SimClient ann, bob, cy;
    SetCharacter(ann, "Ann", 5);
    SetCharacter(bob, "Bob", 3);
    SetCharacter(cy, "Cy", -1);
    StartApp({&ann, &bob, &cy});
    Quenlow& app = fixture->App();
    ASSERT_EQ(app.characterTabs.tabs.size(), 3u);
    EXPECT_EQ(app.characterTabs.tabs[0].label, "Ann");
    EXPECT_EQ(app.characterTabs.tabs[1].label, "Bob");
    EXPECT_EQ(app.characterTabs.tabs[2].label, "Cy");

    EXPECT_TRUE(app.characterTabs.tabs[0].hasOwnTextColor);
    EXPECT_EQ(app.characterTabs.tabs[0].textColor, sf::Color(255, 150, 0));
    EXPECT_TRUE(app.characterTabs.tabs[0].hasNotice);
    EXPECT_EQ(app.characterTabs.tabs[0].noticeText, "Is Very Old");
    EXPECT_EQ(app.characterTabs.tabs[1].textColor, sf::Color(255, 255, 170));
    EXPECT_FALSE(app.characterTabs.tabs[1].hasNotice);
    EXPECT_FALSE(app.characterTabs.tabs[2].hasOwnTextColor);

    // The third is selected and its client ends: the scan closes it, removes it and the
    // selection falls back to the first tab.
    app.characterTabs.selectedIndex = 2;
    testing::internal::CaptureStdout();
    cy.Kill();
    NextRead();
    NextRead();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Closing handle"), std::string::npos) << output;
    ASSERT_EQ(app.memoryReader.clients.size(), 2u);
    ASSERT_EQ(app.characterTabs.tabs.size(), 2u);
    EXPECT_EQ(app.SelectedCharacter(), 0);
    EXPECT_TRUE(app.characterTabs.tabs[0].selected);
    EXPECT_EQ(app.characterTabs.tabs[1].label, "Bob");
}

TEST_F(QuenlowClients, CharacterPageIsDrawnWhereItsPartsBelong)
{
    SimClient sim;
    SetCharacter(sim, "Mira");
    StartApp({&sim});
    Quenlow& app = fixture->App();
    const sf::Image page = Capture();
    ASSERT_EQ(page.getSize(), sf::Vector2u(502, 452));

    // Hit points 30 of 60: the bar at (380, 2), 120 x 20, is red over its left half only.
    EXPECT_TRUE(IsRed(page.getPixel(385, 12)));
    EXPECT_TRUE(IsRed(page.getPixel(435, 12)));
    EXPECT_FALSE(IsRed(page.getPixel(495, 12)));

    // The skill tiles stand in two rows from (29, 216): hiding them changes exactly those spots.
    app.optionsPanel.SetOption(OptionIndex::HideSkills, true);
    const sf::Image withoutSkills = Capture();
    int changed = 0;
    for (unsigned y = 216; y < 266; ++y)
        for (unsigned x = 29; x < 79; ++x)
            changed += page.getPixel(x, y) != withoutSkills.getPixel(x, y);
    EXPECT_GT(changed, 500);
    // The stat row at y 132 is still drawn the same.
    int statChanged = 0;
    for (unsigned y = 132; y < 182; ++y)
        for (unsigned x = 1; x < 51; ++x)
            statChanged += page.getPixel(x, y) != withoutSkills.getPixel(x, y);
    EXPECT_EQ(statChanged, 0);
}

TEST_F(QuenlowClients, OptionsPageReplacesTheCharacterPage)
{
    SimClient sim;
    SetCharacter(sim, "Mira");
    StartApp({&sim});
    Quenlow& app = fixture->App();
    const sf::Image page = Capture();
    ASSERT_TRUE(IsRed(page.getPixel(385, 12)));

    app.optionsOpen = true;
    const sf::Image options = Capture();
    EXPECT_FALSE(IsRed(options.getPixel(385, 12)));
    // The check list's first row is drawn where the list stands.
    const ListBox& list = app.optionsPanel.optionList;
    const sf::Color row = options.getPixel(static_cast<unsigned>(list.x + list.itemWidth / 2), static_cast<unsigned>(list.y + list.itemHeight / 2));
    EXPECT_NE(row, page.getPixel(static_cast<unsigned>(list.x + list.itemWidth / 2), static_cast<unsigned>(list.y + list.itemHeight / 2)));
}

TEST_F(QuenlowClients, ResetButtonStopsTheTimer)
{
    SimClient sim;
    SetCharacter(sim, "Mira");
    StartApp({&sim});
    Quenlow& app = fixture->App();
    Character& character = app.memoryReader.clients[0].character;
    character.timerRunning = true;
    character.timerExperience = 500.0;
    character.timerSkillGains[3] = 2;
    fixture->Pass(10);
    EXPECT_EQ(character.timerElapsed.asMicroseconds(), 10 * 33333);

    // A real click on the Reset button, which stands at (W - 49, H - 23) once clients exist.
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    const sf::Vector2i window = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
    xtest::ClickAt(window.x + app.resetButton.x + 10, window.y + app.resetButton.y + 8);
    EXPECT_TRUE(fixture->PassUntil([&] { return !character.timerRunning; }));
    EXPECT_EQ(character.timerElapsed, sf::Time::Zero);
    EXPECT_EQ(character.timerExperience, 0.0);
    EXPECT_EQ(character.timerSkillGains[3], 0);
}

TEST_F(QuenlowClients, RightClickOnATabOpensAndClosesItsCompanionWindow)
{
    SimClient sim;
    SetCharacter(sim, "Mira");
    StartApp({&sim});
    Quenlow& app = fixture->App();
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    const sf::Vector2i origin = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
    const sf::Vector2i tab(origin.x + app.characterTabs.x + 30, origin.y + app.characterTabs.y + 10);

    xtest::ClickAt(tab.x, tab.y, true);
    ASSERT_TRUE(fixture->PassUntil([&] { return app.companionOpen[0]; }));
    ASSERT_TRUE(app.CompanionWindow[0].isOpen());
    EXPECT_EQ(app.CompanionWindow[0].getSize(), sf::Vector2u(200, 544));
    EXPECT_EQ(app.SelectedCharacter(), 0);

    // The companion shows its character's name centred at the top. It opened beside the main
    // window; bring it where the screen surely shows it, to read its pixels.
    app.CompanionWindow[0].setPosition({0, 0});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.CompanionWindow[0].getPosition() == sf::Vector2i(0, 0); }));
    ASSERT_TRUE(fixture->PassUntilSettled(app.CompanionWindow[0]));
    fixture->Pass();
    xtest::ServerCaughtUp();
    const sf::Image companion = xtest::CaptureWindow(app.CompanionWindow[0].getSystemHandle());
    ASSERT_EQ(companion.getSize(), sf::Vector2u(200, 544));
    int bright = 0;
    for (unsigned y = 3; y < 22; ++y)
        for (unsigned x = 70; x < 130; ++x)
        {
            const sf::Color c = companion.getPixel(x, y);
            bright += c.r > 200 && c.g > 200 && c.b > 200;
        }
    EXPECT_GT(bright, 20);

    xtest::ClickAt(tab.x, tab.y, true);
    EXPECT_TRUE(fixture->PassUntil([&] { return !app.companionOpen[0]; }));
    EXPECT_FALSE(app.CompanionWindow[0].isOpen());
}

} // namespace
