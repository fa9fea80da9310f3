/*
 * Checks how the character tab bar is planned and then applied. PlanCharacterTabs turns the
 * clients, the current selection and the age names into a CharacterTabs value: a comma-terminated
 * label string, client and tab counts, the index to select and one age style per client.
 * ApplyCharacterTabs then rebuilds a TabBar from that plan. The helpers are tested alone first:
 * AgeTabColour and AgeTabStyleFor map an age to a text colour and an optional notice, and
 * SelectionAfterRefresh decides which index survives a change in the client list. The tab count
 * comes from the labels but the styles come from the clients, so a comma inside a display name
 * puts the two out of step.
 */
#include "characters/CharacterStrings.hpp"
#include "characters/CharacterTabs.hpp"
#include "widgets/TabBar.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Sets the display name the way the application derives it, so labels here follow
// FirstFieldBeforeCapital: "BobSmith_2" shows as "Bob".
Client NamedClient(const std::string& name, int age)
{
    Client client = MakeClient(1);
    client.character.name = name;
    client.character.displayName = FirstFieldBeforeCapital(name);
    client.character.age = static_cast<std::int16_t>(age);
    return client;
}

// The tabs planned with the application's own age names and error text.
CharacterTabs Plan(const std::vector<Client>& clients, int selectedCharacter, std::ostream& console)
{
    // Static, so the lists are built once and stay alive across every call in every test.
    static const std::vector<std::string> ageNames = MakeAgeNames();
    static const std::string errorText = ErrorText;
    return PlanCharacterTabs(clients, selectedCharacter, ageNames, errorText, console);
}

TEST(AgeTabStyle, ColoursAndNoticesFollowTheAge)
{
    const std::vector<std::string> ageNames = MakeAgeNames();
    const std::string errorText = ErrorText;
    // Ages 0 to 6 each get a colour, from green at 0 to red at 6. Only ages 4 to 6 add a notice,
    // made of "Is " and the age name. Ages outside that range get neither and, unlike the getters,
    // write nothing.
    const struct
    {
        int age;
        std::optional<sf::Color> colour;
        std::optional<std::string> notice;
    } cases[] = {
        {6, sf::Color(255, 0, 0, 255), "Is Ancient"},
        {5, sf::Color(255, 150, 0, 255), "Is Very Old"},
        {4, sf::Color(255, 255, 0, 255), "Is Old"},
        {3, sf::Color(255, 255, 170, 255), std::nullopt},
        {2, sf::Color(210, 255, 210, 255), std::nullopt},
        {1, sf::Color(147, 255, 147, 255), std::nullopt},
        {0, sf::Color(0, 255, 0, 255), std::nullopt},
        {-1, std::nullopt, std::nullopt},
        {7, std::nullopt, std::nullopt},
        {-128, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(AgeTabColour(c.age), c.colour);
        std::ostringstream console;
        const AgeTabStyle style = AgeTabStyleFor(c.age, ageNames, errorText, console);
        EXPECT_EQ(style.textColour, c.colour);
        EXPECT_EQ(style.notice, c.notice);
        EXPECT_EQ(console.str(), "");
    }
}

TEST(AgeTabStyle, MissingAgeNameWritesItsLineAndReadsIsError)
{
    // Five names cover ages 0 to 4 only, so age 4 still finds its name while age 6 falls off the
    // list.
    const std::vector<std::string> shortNames{"Extremely Young", "Very Young", "Young",
                                              "Middle Aged", "Old"};
    const std::string errorText = ErrorText;
    std::ostringstream console;
    const AgeTabStyle old = AgeTabStyleFor(4, shortNames, errorText, console);
    EXPECT_EQ(old.notice, "Is Old");
    EXPECT_EQ(console.str(), "");
    // The colour depends on the age alone and stays red. Only the name lookup fails, which puts
    // the error text into the notice and writes a line naming GetAgeString(int).
    const AgeTabStyle ancient = AgeTabStyleFor(6, shortNames, errorText, console);
    EXPECT_EQ(ancient.notice, "Is Error");
    EXPECT_EQ(ancient.textColour, sf::Color(255, 0, 0, 255));
    EXPECT_EQ(console.str(), "index out of range in GetAgeString(int) at ageIndex\n");
}

TEST(SelectionAfterRefresh, KeepsAValidSelectionAndOtherwiseTakesTheFirstTab)
{
    // A selection is kept when it lies from 0 to one less than the client count; anything else,
    // including every case with no clients, resets to 0.
    const struct
    {
        int selected;
        int clients;
        int expected;
    } cases[] = {
        {0, 3, 0}, {1, 3, 1}, {2, 3, 2},  // valid: kept
        {3, 3, 0}, {7, 3, 0},             // past the last client
        {-1, 3, 0}, {-5, 1, 0},           // nothing selected yet
        {2, 2, 0},                        // the selected last client has gone
        {0, 0, 0}, {-1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.selected) + " of " + std::to_string(c.clients));
        EXPECT_EQ(SelectionAfterRefresh(c.selected, c.clients), c.expected);
    }
}

TEST(PlanCharacterTabs, ThreeClientsGiveThreeLabelledTabs)
{
    // Ages 5, 3 and -1 show the three outcomes: a colour with a notice, a colour alone, and no
    // style at all.
    std::vector<Client> clients{NamedClient("Ann", 5), NamedClient("BobSmith_2", 3),
                                NamedClient("Cy", -1)};
    std::ostringstream console;
    const CharacterTabs tabs = Plan(clients, 1, console);
    // Every display name is followed by a comma, the last one included.
    EXPECT_EQ(tabs.labels, "Ann,Bob,Cy,");
    EXPECT_EQ(tabs.clientCount, 3);
    EXPECT_EQ(tabs.tabCount, 3);
    EXPECT_EQ(tabs.selectedIndex, 1);
    ASSERT_EQ(tabs.styles.size(), 3u);
    EXPECT_EQ(tabs.styles[0].textColour, sf::Color(255, 150, 0));
    EXPECT_EQ(tabs.styles[0].notice, "Is Very Old");
    EXPECT_EQ(tabs.styles[1].textColour, sf::Color(255, 255, 170));
    EXPECT_EQ(tabs.styles[1].notice, std::nullopt);
    EXPECT_EQ(tabs.styles[2].textColour, std::nullopt); // white until the age is read
    EXPECT_EQ(tabs.styles[2].notice, std::nullopt);
    EXPECT_EQ(console.str(), "");
}

TEST(PlanCharacterTabs, RemovingTheSelectedLastClientSelectsTheFirstTab)
{
    std::vector<Client> clients{NamedClient("Ann", 0), NamedClient("Bob", 1), NamedClient("Cy", 6)};
    std::ostringstream console;
    EXPECT_EQ(Plan(clients, 2, console).selectedIndex, 2);

    clients.erase(clients.begin() + 2);
    // The old index 2 now lies past the two remaining clients, so the plan falls back to the first
    // tab.
    const CharacterTabs tabs = Plan(clients, 2, console);
    EXPECT_EQ(tabs.labels, "Ann,Bob,");
    EXPECT_EQ(tabs.clientCount, 2);
    EXPECT_EQ(tabs.tabCount, 2);
    EXPECT_EQ(tabs.selectedIndex, 0);
    ASSERT_EQ(tabs.styles.size(), 2u);
    EXPECT_EQ(tabs.styles[1].textColour, sf::Color(147, 255, 147));
}

TEST(PlanCharacterTabs, RemovingAnEarlierClientKeepsTheSelectedIndex)
{
    std::vector<Client> clients{NamedClient("Ann", 0), NamedClient("Bob", 4), NamedClient("Cy", 6)};
    // Removing the first client shifts the rest down, but the selection is not shifted with them.
    clients.erase(clients.begin());
    std::ostringstream console;
    const CharacterTabs tabs = Plan(clients, 1, console);
    EXPECT_EQ(tabs.labels, "Bob,Cy,");
    EXPECT_EQ(tabs.selectedIndex, 1); // the index stays; it now names Cy
    EXPECT_EQ(tabs.styles[0].notice, "Is Old");
    EXPECT_EQ(tabs.styles[1].notice, "Is Ancient");
}

TEST(PlanCharacterTabs, NoSelectionYetSelectsTheFirstTab)
{
    std::vector<Client> clients{NamedClient("Ann", 2), NamedClient("Bob", 2)};
    std::ostringstream console;
    EXPECT_EQ(Plan(clients, -1, console).selectedIndex, 0);
}

TEST(PlanCharacterTabs, EmptyNamesStillGetATabEach)
{
    // The empty names from "" and "_Zed" still add one comma each, so the tab count matches the
    // client count.
    std::vector<Client> clients{NamedClient("", -1), NamedClient("_Zed", 1)};
    std::ostringstream console;
    const CharacterTabs tabs = Plan(clients, 0, console);
    EXPECT_EQ(tabs.labels, ",,");
    EXPECT_EQ(tabs.tabCount, 2);
    EXPECT_EQ(tabs.styles.size(), 2u);
}

TEST(PlanCharacterTabs, ACommaInADisplayNameMakesAnExtraTabAndOnlyTheFirstTabsAreStyled)
{
    std::vector<Client> clients{NamedClient("a,b", 6), NamedClient("cy", 0)};
    std::ostringstream console;
    const CharacterTabs tabs = Plan(clients, 1, console);
    EXPECT_EQ(tabs.labels, "a,b,cy,");
    EXPECT_EQ(tabs.clientCount, 2);
    EXPECT_EQ(tabs.tabCount, 3);
    EXPECT_EQ(tabs.selectedIndex, 1);
    // Styles follow the client index, so the second client's colour lands on tab 1 ("b").
    ASSERT_EQ(tabs.styles.size(), 2u);
    EXPECT_EQ(tabs.styles[0].notice, "Is Ancient");
    EXPECT_EQ(tabs.styles[1].textColour, sf::Color(0, 255, 0));
}

} // namespace

namespace {

TEST(ApplyCharacterTabs, RebuildsTheBarForThreeClientsAndAfterARemoval)
{
    const sf::Font font;
    // In this bar each client adds 100 to the width, and the frame is 8 wider than that and 28
    // high: three clients give a width of 300 and a frame of 308 by 28.
    TabBar bar(6, 380, 100, 20, sf::Color(80, 80, 80), font);
    std::ostringstream console;
    std::vector<Client> clients{NamedClient("Ann", 4), NamedClient("Bob", -1), NamedClient("Cy", 0)};
    bar.selectedIndex = 2;
    // Set beforehand so the test shows that applying a plan clears the right-click to -1 and
    // carries the planned selection over.
    bar.rightClickedIndex = 1;
    ApplyCharacterTabs(bar, Plan(clients, bar.selectedIndex, console));

    ASSERT_EQ(bar.tabs.size(), 3u);
    EXPECT_EQ(bar.tabCount, 3);
    EXPECT_EQ(bar.bounds.width, 300);
    EXPECT_EQ(bar.rightClickedIndex, -1);
    EXPECT_EQ(bar.frame.getSize(), sf::Vector2f(308, 28));
    EXPECT_EQ(bar.selectedIndex, 2);
    const char* labels[] = {"Ann", "Bob", "Cy"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.tabs[i].label, labels[i]);
        // Only the planned index is marked selected.
        EXPECT_EQ(bar.tabs[i].selected, i == 2);
    }
    EXPECT_TRUE(bar.tabs[0].hasOwnTextColor);
    EXPECT_EQ(bar.tabs[0].textColor, sf::Color(255, 255, 0));
    EXPECT_TRUE(bar.tabs[0].hasNotice);
    EXPECT_EQ(bar.tabs[0].noticeText, "Is Old");
    EXPECT_FALSE(bar.tabs[1].hasOwnTextColor); // white until the age is read
    EXPECT_FALSE(bar.tabs[1].hasNotice);
    EXPECT_TRUE(bar.tabs[2].hasOwnTextColor);
    EXPECT_EQ(bar.tabs[2].textColor, sf::Color(0, 255, 0));
    EXPECT_FALSE(bar.tabs[2].hasNotice);

    // The selected third client goes; its age falls below Old on the first: nothing survives.
    clients.pop_back();
    clients[0].character.age = 3;
    // Planning from the bar's own selection of 2 with two clients left resets it to 0, and the
    // width and frame shrink to 200 and 208.
    ApplyCharacterTabs(bar, Plan(clients, bar.selectedIndex, console));
    ASSERT_EQ(bar.tabs.size(), 2u);
    EXPECT_EQ(bar.bounds.width, 200);
    EXPECT_EQ(bar.frame.getSize(), sf::Vector2f(208, 28));
    EXPECT_EQ(bar.selectedIndex, 0);
    EXPECT_TRUE(bar.tabs[0].selected);
    EXPECT_FALSE(bar.tabs[1].selected);
    EXPECT_FALSE(bar.tabs[0].hasNotice);
    EXPECT_EQ(bar.tabs[0].textColor, sf::Color(255, 255, 170));
    EXPECT_EQ(console.str(), "");
}

TEST(ApplyCharacterTabs, ACommaInANameGivesMoreTabsThanClients)
{
    const sf::Font font;
    TabBar bar(6, 380, 100, 20, sf::Color(80, 80, 80), font);
    std::ostringstream console;
    std::vector<Client> clients{NamedClient("a,b", 6), NamedClient("cy", 5)};
    // A selection of -1 means nothing is chosen yet, so the first tab is selected.
    ApplyCharacterTabs(bar, Plan(clients, -1, console));
    ASSERT_EQ(bar.tabs.size(), 3u);
    EXPECT_EQ(bar.tabCount, 3); // as the labels gave them
    EXPECT_EQ(bar.frame.getSize(), sf::Vector2f(208, 28)); // the frame is sized for the clients
    EXPECT_EQ(bar.selectedIndex, 0);
    EXPECT_EQ(bar.tabs[0].noticeText, "Is Ancient");
    // Styles go by client index, so tab 1, the second half of "a,b", shows the second client's
    // notice, and the third tab gets no style.
    EXPECT_EQ(bar.tabs[1].label, "b");
    EXPECT_EQ(bar.tabs[1].noticeText, "Is Very Old");
    EXPECT_FALSE(bar.tabs[2].hasNotice);
    EXPECT_FALSE(bar.tabs[2].hasOwnTextColor);
}

} // namespace
