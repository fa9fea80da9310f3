/*
 * Builds the character tab bar in two steps. PlanCharacterTabs works out, from the client list
 * alone, the labels, the tab count, the selection and each client's age style. ApplyCharacterTabs
 * then writes that plan into the TabBar. The labels are display names joined by commas, which the
 * bar splits back into tabs; ages 0 to 6 pick a text colour, and ages 4 to 6 also get a notice.
 */
#include "characters/CharacterTabs.hpp"

#include "widgets/TabBar.hpp"

#include <algorithm>
#include <ostream>

std::optional<sf::Color> AgeTabColour(int age)
{
    // Ages run from green at 0 through yellow and orange to red at 6; any other value, such as -1,
    // leaves the colour unset.
    switch (age)
    {
    case 6: return sf::Color(255, 0, 0, 255);
    case 5: return sf::Color(255, 150, 0, 255);
    case 4: return sf::Color(255, 255, 0, 255);
    case 3: return sf::Color(255, 255, 170, 255);
    case 2: return sf::Color(210, 255, 210, 255);
    case 1: return sf::Color(147, 255, 147, 255);
    case 0: return sf::Color(0, 255, 0, 255);
    default: return std::nullopt;
    }
}

AgeTabStyle AgeTabStyleFor(int age, const std::vector<std::string>& ageNames,
                           const std::string& errorText, std::ostream& console)
{
    AgeTabStyle style;
    style.textColour = AgeTabColour(age);
    // Only ages 4 to 6 get a notice: age 5 with MakeAgeNames gives "Is Very Old".
    if (age >= 4 && age <= 6)
    {
        if (static_cast<std::size_t>(age) < ageNames.size())
        {
            style.notice = "Is " + ageNames[static_cast<std::size_t>(age)];
        }
        else
        {
            console << "index out of range in GetAgeString(int) at ageIndex" << std::endl;
            style.notice = "Is " + errorText;
        }
    }
    return style;
}

std::string CharacterTabLabels(const std::vector<Client>& clients)
{
    std::string labels;
    for (const Client& client : clients)
    {
        // The last label keeps its comma too, so clients a, b and c give "a,b,c,".
        labels += client.character.displayName;
        labels += ',';
    }
    return labels;
}

int SelectionAfterRefresh(int selectedCharacter, int clientCount)
{
    // With no clients, every selection ends as 0, being either at least the count or below zero.
    if (selectedCharacter >= clientCount)
        selectedCharacter = 0;
    if (selectedCharacter < 0)
        selectedCharacter = 0;
    return selectedCharacter;
}

CharacterTabs PlanCharacterTabs(const std::vector<Client>& clients, int selectedCharacter,
                                const std::vector<std::string>& ageNames,
                                const std::string& errorText, std::ostream& console)
{
    CharacterTabs tabs;
    tabs.clientCount = static_cast<int>(clients.size());
    tabs.labels = CharacterTabLabels(clients);
    // Every label ends with ",", so each comma closes one piece of the split.
    tabs.tabCount = static_cast<int>(std::count(tabs.labels.begin(), tabs.labels.end(), ','));
    tabs.selectedIndex = SelectionAfterRefresh(selectedCharacter, tabs.clientCount);
    // Each client adds at least one comma, so tabCount is never below clientCount and one style is
    // made per client.
    const int styled = std::min(tabs.clientCount, tabs.tabCount);
    for (int i = 0; i < styled; ++i)
        tabs.styles.push_back(AgeTabStyleFor(clients[static_cast<std::size_t>(i)].character.age,
                                             ageNames, errorText, console));
    return tabs;
}

void ApplyCharacterTabs(TabBar& bar, const CharacterTabs& tabs)
{
    const int count = tabs.clientCount;
    bar.tabCount = count;
    bar.bounds.width = bar.tabWidth * count;
    bar.rightClickedIndex = -1;
    bar.frame.setSize(sf::Vector2f(static_cast<float>(bar.tabWidth * count + 8),
                                   static_cast<float>(bar.tabHeight + 8)));
    // SetTabs rebuilds bar.tabs from the labels, so the selection marks and styles below must come
    // after it to land on the new tabs.
    bar.SetTabs(tabs.labels);
    bar.selectedIndex = tabs.selectedIndex;
    for (std::size_t i = 0; i < bar.tabs.size(); ++i)
        bar.tabs[i].selected = static_cast<int>(i) == tabs.selectedIndex;
    // Bounded by both sizes so bar.tabs is never indexed past its end; a style with neither notice
    // nor colour leaves its tab as SetTabs made it.
    for (std::size_t i = 0; i < tabs.styles.size() && i < bar.tabs.size(); ++i)
    {
        const AgeTabStyle& style = tabs.styles[i];
        if (style.notice)
            bar.SetTabNotice(static_cast<int>(i), *style.notice);
        if (style.textColour)
        {
            bar.tabs[i].hasOwnTextColor = true;
            bar.tabs[i].textColor = *style.textColour;
        }
    }
}
