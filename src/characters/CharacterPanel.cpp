/*
 * Builds the texts and fill values of the character panel from a Character, its experience table
 * and a context, and picks the colours of its lines. CheckPanelSource decides whether the selected
 * client can be shown at all. BuildCharacterPanel computes the level standing once and hands it to
 * both the info lines and the experience bar, fills the hit-point and energy bars, and maps each
 * stat and skill tile to its index through the fixed tile tables. The tile gains and the
 * gained-experience line come from the timer fields that ApplyTimerGains fills and ResetTimer
 * clears.
 */
#include "characters/CharacterPanel.hpp"

#include "characters/ReadingCompleteness.hpp"

#include <algorithm>

namespace {

// From this level on, the info lines add the arcane experience line.
constexpr int ArcaneLevel = 96;
constexpr std::int16_t HealerClass = static_cast<std::int16_t>(ClassValue::Healer);
constexpr std::int16_t MentalistClass = static_cast<std::int16_t>(ClassValue::Mentalist);
// Positions in SkillTiles of the mentalist's and the healer's icons; both carry the class skill.
constexpr int MentalistTile = 14;
constexpr int HealerTile = 15;

// The title of a tile that shows no skill.
const std::string EmptyTileTitle = "0";

// Stat tiles 0 to 7 in their on-screen order; Willpower leads.
constexpr std::array<StatIndex, 8> StatTiles = {
    StatIndex::Willpower, StatIndex::Strength, StatIndex::Charisma,     StatIndex::Intelligence,
    StatIndex::Wisdom,    StatIndex::Luck,     StatIndex::Constitution, StatIndex::Agility,
};

// Skill tiles in the order of the icons of the skills sheet; tile 10 has no skill, and tiles 14
// and 15 both carry the class skill (the mentalist's and the healer's icon).
constexpr std::array<std::optional<SkillIndex>, SkillTileCount> SkillTiles = {
    SkillIndex::Longsword, SkillIndex::Throwing,  SkillIndex::Mace,       SkillIndex::Staff,
    SkillIndex::Greatsword, SkillIndex::PoleArm,  SkillIndex::Dagger,     SkillIndex::Axe,
    SkillIndex::Shortsword, SkillIndex::Bow,      std::nullopt,           SkillIndex::Brewing,
    SkillIndex::MartialArts, SkillIndex::Thief,   SkillIndex::ClassSkill, SkillIndex::ClassSkill,
};

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Example: 35 and 120 give "35 / 120".
std::string PointsLabel(std::int32_t current, std::int32_t maximum)
{
    return std::to_string(current) + " / " + std::to_string(maximum);
}

// No gain leaves the tile without a value; a loss keeps its sign, so -3 gives "-3".
std::optional<std::string> GainValue(std::int16_t gain)
{
    if (gain == 0)
        return std::nullopt;
    return std::to_string(gain);
}

// Each special case takes its own exit before the share is computed: past the last level, no next
// level known, a count of 0, and an empty span.
BarValues ExperienceBar(const ExperienceTable& table, const LevelStanding& standing)
{
    BarValues bar;
    if (standing.over) {
        bar.label = "Over by " + FormatThousands(*standing.over, *standing.over, "k");
        // Past the last level there is nothing left to fill; a fill left as it was would show
        // the previously shown character's progress.
        bar.fraction = 1.0f;
        return bar;
    }
    if (!standing.next)
        return bar; // no table to measure against
    const std::uint64_t next = *standing.next;
    // Tested on the experience, not the remainder: above a million a small rest shows as "0k".
    bar.label = FormatThousands(next - standing.experience, standing.experience, "k");
    // With a count of 0 there is no entry below to start the span from, and count - 1 would index
    // before the table.
    if (standing.count == 0) {
        bar.fraction = 0.0f;
        return bar;
    }
    // The entry at count - 1 is taken as the start of the span to the next level.
    const std::uint64_t previous = table[static_cast<std::size_t>(standing.count - 1)];
    // An empty span would divide by zero.
    if (next == previous) {
        bar.fraction = 0.0f;
        return bar;
    }
    // The table ascends, so previous < experience <= next and neither difference wraps.
    const double share = static_cast<double>(standing.experience - previous) /
                         static_cast<double>(next - previous);
    bar.fraction = Clamp01(static_cast<float>(share));
    return bar;
}

} // namespace

// The checks run in order and the first failing one is returned: no clients, an index outside the
// list (negative included), a client not found, invalid or with no open handle, and then
// incomplete character data.
PanelSource CheckPanelSource(std::span<const Client> clients, int selectedCharacter)
{
    if (clients.empty())
        return PanelSource::NoClients;
    if (selectedCharacter < 0 || static_cast<std::size_t>(selectedCharacter) >= clients.size())
        return PanelSource::IndexOutOfRange;
    const Client& client = clients[static_cast<std::size_t>(selectedCharacter)];
    if (!client.moduleFound || !client.valid || !client.handleOpen)
        return PanelSource::NotAttached;
    if (IsCharacterDataIncomplete(client.character))
        return PanelSource::IncompleteData;
    return PanelSource::Ready;
}

// Example: 15 with a base of 12 gives "15(12)"; 15 and 15 give "15".
std::string TileTitle(std::int16_t withAdditions, std::int16_t base)
{
    if (withAdditions == base)
        return std::to_string(withAdditions);
    return std::to_string(withAdditions) + "(" + std::to_string(base) + ")";
}

StatIndex StatOfTile(int tile)
{
    // .at throws std::out_of_range for a tile outside 0 to 7; BuildCharacterPanel handles the
    // last, attacks tile before calling this.
    return StatTiles.at(static_cast<std::size_t>(tile));
}

std::optional<SkillIndex> SkillOfTile(int tile)
{
    // .at throws std::out_of_range outside the table; an empty optional means the tile has no
    // skill.
    return SkillTiles.at(static_cast<std::size_t>(tile));
}

std::vector<std::string> BuildInfoLines(const Character& character, const LevelStanding& standing,
                                        const PanelContext& context)
{
    std::vector<std::string> lines;
    lines.push_back(character.name);
    lines.push_back(context.classText);
    lines.push_back(context.ageText);

    std::string level = "Level: " + std::to_string(character.level);
    // When the count the experience reaches is above the character's level, the line names it:
    // level 40 with a count of 42 gives "Level: 40. Can rest to: 42".
    if (character.level < standing.count)
        level += ". Can rest to: " + std::to_string(standing.count);
    lines.push_back(std::move(level));

    if (!context.hideExperience)
        lines.push_back("Exp: " + FormatThousands(standing.experience, standing.experience, " k"));

    // The rate needs a running timer with some elapsed time; with no elapsed time the line is left
    // out.
    if (character.timerRunning && character.timerElapsed > sf::Time::Zero) {
        const std::uint64_t rate =
            ExperiencePerHour(character.timerExperience, character.timerElapsed);
        lines.push_back("Exp per hour: " + FormatThousands(rate, rate, "k"));
    }

    lines.push_back("Party Exp: " + PointsLabel(character.partyExperience,
                                                character.partyExperiencePerPoint));
    if (character.level >= ArcaneLevel)
        lines.push_back("Arcane Exp: " + PointsLabel(character.arcaneExperience,
                                                     character.arcaneExperiencePerPoint));
    return lines;
}

std::vector<std::string> BuildUnspentLines(const Character& character)
{
    std::vector<std::string> lines = {
        "Unspent:\n",
        "Quirks: " + std::to_string(character.quirkPoints) + "\n",
        "Primal Quirks: " + std::to_string(character.primalQuirkPoints) + "\n",
        "Arcane Quirks: " + std::to_string(character.arcaneQuirkPoints) + "\n",
        "Party Points: " + std::to_string(character.partyPoints) + "\n",
        "Arcane Points: " + std::to_string(character.arcanePoints) + "\n",
    };
    // The total appears only once the timer has gathered experience that converts to a nonzero
    // count.
    const std::uint64_t gained = ExperienceToUnsigned(character.timerExperience);
    if (gained != 0)
        lines.push_back("Total exp gained:\n" +
                        GainedExperienceText(gained, character.timerElapsed));
    return lines;
}

CharacterPanel BuildCharacterPanel(const Character& character, const ExperienceTable& table,
                                   const PanelContext& context)
{
    CharacterPanel panel;
    const LevelStanding standing = ComputeLevelStanding(table, character.experience);
    panel.nextLevelExperience = standing.next;
    panel.infoLines = BuildInfoLines(character, standing, context);

    // A maximum of 0 or below gives an empty bar instead of dividing by zero.
    panel.hitPoints.label = PointsLabel(character.hitPoints, character.maxHitPoints);
    panel.hitPoints.fraction =
        character.maxHitPoints > 0
            ? Clamp01(static_cast<float>(character.hitPoints) /
                      static_cast<float>(character.maxHitPoints))
            : 0.0f;

    panel.energy.label = PointsLabel(character.energyPoints, character.maxEnergyPoints);
    // Unlike hit points, the energy fraction stays at its default when the maximum is 0 or below.
    if (character.maxEnergyPoints > 0)
        panel.energy.fraction = Clamp01(static_cast<float>(character.energyPoints) /
                                        static_cast<float>(character.maxEnergyPoints));

    panel.experience = ExperienceBar(table, standing);
    panel.unspentLines = BuildUnspentLines(character);

    for (int tile = 0; tile < StatTileCount; ++tile) {
        TileValues& values = panel.statTiles[static_cast<std::size_t>(tile)];
        // The last stat tile shows attacks and has no timer gain; the others map through
        // StatTiles.
        if (tile == StatTileCount - 1) {
            values.title = TileTitle(character.attacksWithAdditions, character.attacks);
            continue;
        }
        const auto stat = static_cast<std::size_t>(StatOfTile(tile));
        values.title = TileTitle(character.statsWithAdditions[stat], character.stats[stat]);
        values.value = GainValue(character.timerStatGains[stat]);
    }

    for (int tile = 0; tile < SkillTileCount; ++tile) {
        TileValues& values = panel.skillTiles[static_cast<std::size_t>(tile)];
        const std::optional<SkillIndex> skill = SkillOfTile(tile);
        // A tile with no skill shows "0" and gets no value or number.
        if (!skill) {
            values.title = EmptyTileTitle;
            continue;
        }
        const auto index = static_cast<std::size_t>(*skill);
        // The gain is set before the class test, so the other class's icon keeps the class skill's
        // gain while its title reads "0".
        values.value = GainValue(character.timerSkillGains[index]);
        // The other class's icon stays empty: a healer has no mentalist skill and the reverse.
        const bool otherClass = (tile == MentalistTile && character.classValue == HealerClass) ||
                                (tile == HealerTile && character.classValue == MentalistClass);
        if (otherClass) {
            values.title = EmptyTileTitle;
            continue;
        }
        values.title = TileTitle(character.skillsWithAdditions[index], character.skills[index]);
        // number holds the base skill, and only tiles that show a skill get one.
        values.number = character.skills[index];
    }
    return panel;
}

void ResetTimer(Character& character)
{
    // Elapsed time and gathered experience are cleared only while the timer runs; the tile gains
    // are cleared either way.
    if (character.timerRunning) {
        character.timerRunning = false;
        character.timerElapsed = sf::Time::Zero;
        character.timerExperience = 0.0;
    }
    character.timerSkillGains.fill(0);
    character.timerStatGains.fill(0);
}

LineStyle AgeLineStyle(std::int16_t age)
{
    // Ages 0 to 6 run from green through yellow and orange to red, and the line widens from 1 to
    // 3; any other age gives a thin white line.
    switch (age) {
    case 6: return {sf::Color(255, 0, 0), 3.0f};
    case 5: return {sf::Color(255, 150, 0), 3.0f};
    case 4: return {sf::Color(255, 255, 0), 2.0f};
    case 3: return {sf::Color(255, 255, 170), 2.0f};
    case 2: return {sf::Color(210, 255, 210), 2.0f};
    case 1: return {sf::Color(147, 255, 147), 2.0f};
    case 0: return {sf::Color(0, 255, 0), 1.0f};
    default: return {sf::Color::White, 1.0f};
    }
}

// line counts from the header at 0, as in BuildUnspentLines.
sf::Color UnspentLineColor(const Character& character, std::size_t line)
{
    std::int32_t points = 0;
    switch (line) {
    case 1: points = character.quirkPoints; break;
    case 2: points = character.primalQuirkPoints; break;
    case 3: points = character.arcaneQuirkPoints; break;
    case 4: points = character.partyPoints; break;
    default: return sf::Color::White;
    }
    // Exactly 100 is red; 70 or more is otherwise yellow, so 85 and 120 are yellow and 69 is
    // white.
    if (points == 100)
        return sf::Color(255, 0, 0);
    if (points >= 70)
        return sf::Color(255, 255, 0);
    return sf::Color::White;
}
