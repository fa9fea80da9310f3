#pragma once

#include "client/Client.hpp"

#include <SFML/Graphics/Color.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class TabBar;

// How a character's age shows on its tab: a text colour from age 0 to 6, and from age 4
// ("Old") up a notice that blinks with the label. Any other age (-1 before the first read)
// leaves the tab white and quiet.
struct AgeTabStyle
{
    std::optional<sf::Color> textColour;
    std::optional<std::string> notice; // "Is Old", "Is Very Old", "Is Ancient"
};

// The tab text colour of an age, or none.
std::optional<sf::Color> AgeTabColour(int age);

// The tab style of an age. The notice names the age through ageNames; where ageNames holds no
// entry for it, one console line is written and the notice uses errorText.
AgeTabStyle AgeTabStyleFor(int age, const std::vector<std::string>& ageNames,
                           const std::string& errorText, std::ostream& console);

// Everything a refresh puts into the character tab bar, in the order it is applied.
struct CharacterTabs
{
    int clientCount = 0;     // tab count and width (in tabs) of the bar before the labels are set
    std::string labels;      // one display name and "," per client, for TabBar::SetTabs
    int tabCount = 0;        // tabs that SetTabs makes of the labels (more than clientCount when a name holds ",")
    int selectedIndex = 0;   // the selected tab after the refresh; every other tab is unmarked
    std::vector<AgeTabStyle> styles; // per client, for the clients that have a tab
};

// The label text: every display name followed by ",".
std::string CharacterTabLabels(const std::vector<Client>& clients);

// The selection a refresh leaves: a selection past the last client and one below 0 both become
// the first tab.
int SelectionAfterRefresh(int selectedCharacter, int clientCount);

// The tabs for the clients as they are now (names and display names already refreshed).
// selectedCharacter is the tab bar's selected index before the refresh.
CharacterTabs PlanCharacterTabs(const std::vector<Client>& clients, int selectedCharacter,
                                const std::vector<std::string>& ageNames,
                                const std::string& errorText, std::ostream& console);

// Rebuilds the tab bar from the plan: its width and frame for the clients, the labels, the
// selection (one marked tab) and each client's age colour and notice.
void ApplyCharacterTabs(TabBar& bar, const CharacterTabs& tabs);
