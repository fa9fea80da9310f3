// Every layout of the main window's character page, from the layout rules themselves: no two
// controls cover each other, each lies inside the window, and the panel's lines keep clear of
// them. Only the lines need the display, for the font that measures them.
#include "app/MainControls.hpp"
#include "app/MainLayout.hpp"
#include "characters/CharacterPanel.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/WidgetTestUtil.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A character whose panel has every line it can have, each about as long as a player sees it.
Character LongestPanelCharacter()
{
    Character c;
    c.name = "Brightwater";
    c.level = 98;
    c.experience = 2700000000000.0; // above the table: "Level: 98. Can rest to: 99"
    c.hitPoints = 1234;
    c.maxHitPoints = 1234;
    c.energyPoints = 567;
    c.maxEnergyPoints = 567;
    c.partyExperience = 1234;
    c.partyExperiencePerPoint = 5000;
    c.arcaneExperience = 1234;
    c.arcaneExperiencePerPoint = 5000;
    c.quirkPoints = 100;
    c.primalQuirkPoints = 100;
    c.arcaneQuirkPoints = 100;
    c.partyPoints = 100;
    c.arcanePoints = 100;
    c.timerRunning = true;
    c.timerElapsed = sf::seconds(45000);
    c.timerExperience = 480000000.0; // "Exp per hour: 38,397k", "480,000k in 12h : 30m"
    c.age = 0;
    return c;
}

// A drawn line and where its letters lie.
struct TextArea
{
    std::string text;
    sf::FloatRect area;
};

// The 1 to 3 px dark outline around the letters is left out: it may touch an edge (the comma of
// the gained experience, on the second line of row 6, reaches the stat tiles' row with its
// outline alone), but no letter may lie under a control.
sf::FloatRect Letters(sf::Text text)
{
    text.setOutlineThickness(0.0f);
    return text.getGlobalBounds();
}

// The lines as the main window draws them: the information lines centred, the "Unspent:" column
// at the left, both 16 px apart, and the hint line at the bottom.
std::vector<TextArea> PanelLines(const CharacterPanel& panel, const Character& character, int width, int height,
    float iconScale, const sf::Font& font)
{
    std::vector<TextArea> lines;
    sf::Text text;
    text.setFont(font);
    text.setCharacterSize(PanelCharacterSize(iconScale));
    for (std::size_t i = 0; i < panel.infoLines.size(); ++i)
    {
        text.setOutlineThickness(i == 2 ? AgeLineStyle(character.age).outlineThickness : 1.0f);
        text.setString(FromLatin1(panel.infoLines[i]));
        const float w = text.getGlobalBounds().width;
        text.setPosition(static_cast<float>(InfoLineX(width, w)), static_cast<float>(PanelLineY(static_cast<int>(i))));
        lines.push_back({panel.infoLines[i], Letters(text)});
    }
    text.setOutlineThickness(1.0f);
    for (std::size_t j = 0; j < panel.unspentLines.size(); ++j)
    {
        text.setString(FromLatin1(panel.unspentLines[j]));
        text.setPosition(1.0f, static_cast<float>(PanelLineY(static_cast<int>(j))));
        lines.push_back({panel.unspentLines[j], Letters(text)});
    }
    text.setCharacterSize(HintCharacterSize);
    text.setOutlineThickness(HintOutlineThickness);
    text.setString(HintText);
    text.setPosition(HintLinePosition(height));
    lines.push_back({HintText, Letters(text)});
    return lines;
}

std::string Describe(const MainWindowView& v)
{
    std::ostringstream out;
    out << v.width << " x " << v.height << (v.resized ? " after a resize" : " at start")
        << (v.seeThrough ? ", see-through" : ", opaque") << ", clients: " << v.clientCount
        << (v.characterShown ? "" : " (no character)") << ", icon scale " << v.iconScale << ", "
        << v.shownStatTiles << " stat and " << v.shownSkillTiles << " skill tiles shown"
        << (v.hideStats ? ", stats hidden" : "");
    return out.str();
}

std::string Describe(const sf::IntRect& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

sf::FloatRect ToFloat(const sf::IntRect& r)
{
    return sf::FloatRect(r);
}

std::vector<MainWindowView> EveryLayout()
{
    struct Size
    {
        int width, height;
        bool resized;
    };
    const Size sizes[] = {{502, 452, false}, {502, 452, true}, {640, 480, true}, {800, 600, true}};
    struct Tiles
    {
        int stats, skills;
        bool hideStats;
    };
    // All shown; one of each kind hidden (their restore icons show); the stats switched off.
    const Tiles tiles[] = {{StatTileTotal, SkillTileTotal, false}, {StatTileTotal - 1, SkillTileTotal - 1, false},
        {StatTileTotal, SkillTileTotal, true}};
    std::vector<MainWindowView> views;
    for (const Size& size : sizes)
        for (const bool seeThrough : {false, true})
            for (const float scale : {1.0f, 0.75f, 0.5f})
            {
                MainWindowView view;
                view.width = size.width;
                view.height = size.height;
                view.resized = size.resized;
                view.seeThrough = seeThrough;
                view.iconScale = scale;
                views.push_back(view); // no clients
                for (const int clients : {1, 4})
                    for (const Tiles& t : tiles)
                    {
                        view.clientCount = clients;
                        view.characterShown = true;
                        view.shownStatTiles = t.stats;
                        view.shownSkillTiles = t.skills;
                        view.hideStats = t.hideStats;
                        views.push_back(view);
                    }
            }
    return views;
}

TEST(MainControls, NoControlCoversAnotherOrThePanelLinesAndEachLiesInsideTheWindow)
{
    REQUIRE_DISPLAY();
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(QUENLOW_BINARY_DIR "/Data/QuenlowData/arial.ttf"));
    const Character character = LongestPanelCharacter();
    const CharacterPanel panel =
        BuildCharacterPanel(character, MakeExperienceTable(), {"Fighter/Mentalist", "Extremely Young", false});
    ASSERT_EQ(panel.infoLines.size(), 8u) << "every information line";
    ASSERT_EQ(panel.unspentLines.size(), 7u) << "every line of the unspent column";

    for (const MainWindowView& view : EveryLayout())
    {
        SCOPED_TRACE(Describe(view));
        const std::vector<ShownControl> controls = MainWindowControls(view);
        const sf::IntRect window(0, 0, view.width, view.height);
        for (std::size_t a = 0; a < controls.size(); ++a)
        {
            const ShownControl& c = controls[a];
            sf::IntRect inside;
            EXPECT_TRUE(window.intersects(c.area, inside) && inside == c.area)
                << c.name << " " << Describe(c.area) << " reaches past the window's edge";
            for (std::size_t b = a + 1; b < controls.size(); ++b)
                EXPECT_FALSE(c.area.intersects(controls[b].area))
                    << c.name << " " << Describe(c.area) << " and " << controls[b].name << " "
                    << Describe(controls[b].area) << " cover each other";
        }
        if (!view.characterShown)
            continue;
        for (const TextArea& line : PanelLines(panel, character, view.width, view.height, view.iconScale, font))
            for (const ShownControl& c : controls)
                EXPECT_FALSE(line.area.intersects(ToFloat(c.area)))
                    << "\"" << line.text << "\" (" << line.area.left << ", " << line.area.top << ", "
                    << line.area.width << " x " << line.area.height << ") lies under " << c.name << " "
                    << Describe(c.area);
    }
}

} // namespace
