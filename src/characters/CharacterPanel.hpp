#pragma once

#include "characters/ExperienceTable.hpp"
#include "client/Client.hpp"

#include <SFML/Graphics/Color.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int StatTileCount = 9;
inline constexpr int SkillTileCount = 16;

// Console lines of the panel operations when the selection names no client.
inline constexpr std::string_view DisplayInfoRangeMessage = "index out of range in DisplayInfo";
inline constexpr std::string_view ResetTimerRangeMessage =
    "index out of range in Quenlow::ResetTimerButtonPressed()";

// Whether the panel can show the selected character this step.
enum class PanelSource
{
    NoClients,       // do nothing
    IndexOutOfRange, // write DisplayInfoRangeMessage, nothing else
    NotAttached,     // module not found, record not valid or handle not open: do nothing
    IncompleteData,  // level or maximum hit points still 0: mute that client's change notices, nothing else
    Ready,
};

PanelSource CheckPanelSource(std::span<const Client> clients, int selectedCharacter);

// What the panel hands to one bar. An empty optional leaves that part of the bar as it was.
struct BarValues
{
    std::optional<std::string> label;
    std::optional<float> fraction;
};

// What the panel hands to one icon tile. An empty optional leaves it unset.
struct TileValues
{
    std::string title;
    std::optional<std::string> value;   // the gain since the timer reset, when not 0
    std::optional<std::int16_t> number; // the base value, skills only
};

// The inputs that come from elsewhere than the character.
struct PanelContext
{
    std::string classText;       // the class lookup's result ("Error" when it failed)
    std::string ageText;         // the age lookup's result
    bool hideExperience = false; // the option "Hide experience"
};

// Everything the panel sets for one complete character in one step.
struct CharacterPanel
{
    std::vector<std::string> infoLines;   // appended to the (already emptied) info lines
    std::vector<std::string> unspentLines; // replace the "Unspent:" column
    BarValues hitPoints;
    BarValues energy;
    BarValues experience;
    std::array<TileValues, StatTileCount> statTiles;
    std::array<TileValues, SkillTileCount> skillTiles;
    std::optional<std::uint64_t> nextLevelExperience; // store into the character when set
};

// The panel for a character whose data is complete (CheckPanelSource gave Ready).
CharacterPanel BuildCharacterPanel(const Character& character, const ExperienceTable& table,
                                   const PanelContext& context);

// The information lines alone, in their order; lines whose condition fails are left out.
std::vector<std::string> BuildInfoLines(const Character& character, const LevelStanding& standing,
                                        const PanelContext& context);

// The "Unspent:" column; the gained-experience entry is one string with its line break.
std::vector<std::string> BuildUnspentLines(const Character& character);

// A tile title: "52" when both values match, "52(50)" when the value with additions differs.
std::string TileTitle(std::int16_t withAdditions, std::int16_t base);

// The stat shown by stat tile k (0 to 7); tile 8 shows the attacks.
StatIndex StatOfTile(int tile);

// The skill shown by skill tile k; none for tile 10.
std::optional<SkillIndex> SkillOfTile(int tile);

// The timer reset of the "Reset" button: a running timer stops and forgets its time and
// experience; the skill and statistic gains are cleared in every case.
void ResetTimer(Character& character);

// Colour and outline of the age line (information line 2) for an age code.
struct LineStyle
{
    sf::Color fill;
    float outlineThickness = 1.0f;
};
LineStyle AgeLineStyle(std::int16_t age);

// Fill of "Unspent:" line j: lines 1 to 4 turn yellow from 70 points and red at exactly 100.
sf::Color UnspentLineColor(const Character& character, std::size_t line);
