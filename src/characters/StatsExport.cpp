/*
 * Builds a character's plain-text statistics report, plus the file path and time text it is saved
 * with. BuildStatsText writes a title line, then the level and maxima. Next come each statistic's
 * base and with-additions values in the report's order, then the attacks, the skills and finally
 * the class skill.
 */
#include "characters/StatsExport.hpp"

#include <ctime>
#include <string_view>

namespace {

// Every report line ends in CR LF, whatever the host platform.
constexpr const char* LineEnd = "\r\n";

struct StatLine
{
    const char* name;
    StatIndex index;
};

// The report's order, which is not the order the game keeps them in.
constexpr StatLine StatLines[] = {
    {"Strength", StatIndex::Strength},
    {"Agility", StatIndex::Agility},
    {"Constitution", StatIndex::Constitution},
    {"Wisdom", StatIndex::Wisdom},
    {"Willpower", StatIndex::Willpower},
    {"Intelligence", StatIndex::Intelligence},
    {"Charisma", StatIndex::Charisma},
    {"Luck", StatIndex::Luck},
};

struct SkillLine
{
    const char* caption;
    SkillIndex index;
};

constexpr SkillLine SkillLines[] = {
    {"Longsword skill: ", SkillIndex::Longsword},
    {"Shortsword skill: ", SkillIndex::Shortsword},
    {"Mace skill: ", SkillIndex::Mace},
    {"Staff skill: ", SkillIndex::Staff},
    {"Throwing skill: ", SkillIndex::Throwing},
    {"Bow skill: ", SkillIndex::Bow},
    {"Dagger skill: ", SkillIndex::Dagger},
    {"Axe skill: ", SkillIndex::Axe},
    {"Greatsword skill: ", SkillIndex::Greatsword},
    {"Pole-arm skill: ", SkillIndex::PoleArm},
    {"Brewing skill: ", SkillIndex::Brewing},
    {"Thief skill: ", SkillIndex::Thief},
    {"Martial arts skill: ", SkillIndex::MartialArts},
};

// Indexes an array by an enum value and narrows the element to int.
template <typename Array, typename Index>
int At(const Array& values, Index index)
{
    return values[static_cast<std::size_t>(index)];
}

// Appends the caption, the value in decimal and a line end: "Level: " with 42 gives "Level: 42"
// followed by CR LF.
void AddLine(std::string& out, std::string_view caption, long long value)
{
    out += caption;
    out += std::to_string(value);
    out += LineEnd;
}

} // namespace

const char* ClassSkillCaption(int classValue)
{
    // Any other class value, including an unknown one, gets the Psi caption.
    if (classValue == static_cast<int>(ClassValue::Mentalist))
        return "Mentalist skill: ";
    if (classValue == static_cast<int>(ClassValue::Healer))
        return "Healer skill: ";
    return "Psi skill: ";
}

std::string BuildStatsText(const Character& character, const std::string& timeText)
{
    std::string out;
    std::string_view time = timeText;
    // One trailing newline is dropped so that the title line ends in CR LF alone.
    if (!time.empty() && time.back() == '\n')
        time.remove_suffix(1);
    out += character.name;
    out += " as of ";
    out += time;
    out += LineEnd;
    out += LineEnd;

    AddLine(out, "Level: ", character.level);
    AddLine(out, "Max Hp: ", character.maxHitPoints);
    AddLine(out, "Max Ep: ", character.maxEnergyPoints);
    out += LineEnd;

    for (const StatLine& stat : StatLines)
    {
        AddLine(out, std::string(stat.name) + " base: ", At(character.stats, stat.index));
        AddLine(out, std::string("\t") + stat.name + " with adds: ", At(character.statsWithAdditions, stat.index));
    }
    AddLine(out, "Attacks base: ", character.attacks);
    AddLine(out, "\tAttacks with adds: ", character.attacksWithAdditions);
    out += LineEnd;

    // The class skill is not in SkillLines; it is added last, with a caption chosen by class.
    for (const SkillLine& skill : SkillLines)
        AddLine(out, skill.caption, At(character.skills, skill.index));
    AddLine(out, ClassSkillCaption(character.classValue), At(character.skills, SkillIndex::ClassSkill));
    return out;
}

bool IsSafeStatsName(const std::string& name)
{
    // Refuses empty names, and names holding a slash, two dots in a row or a NUL, because the name
    // becomes part of a path under Data/.
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos
        && name.find('\0') == std::string::npos;
}

std::string StatsFilePath(const std::string& name)
{
    // The name "Tester" gives "Data/Tester stats.txt", a path relative to the working folder.
    return "Data/" + name + " stats.txt";
}

std::string CurrentTimeText()
{
    const std::time_t now = std::time(nullptr);
    // ctime gives no text for a clock it cannot convert; the report then just has no time.
    const char* text = std::ctime(&now);
    // ctime's text ends in a newline. The fallback is that newline alone, which BuildStatsText
    // trims, leaving an empty time.
    return text ? std::string(text) : std::string("\n");
}
