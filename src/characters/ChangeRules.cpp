/*
 * Turns the value-by-value changes of a character read into effects: floating texts, notice lines,
 * flashed tiles, age sounds, a youth-potion drink and timer gains. ApplyChangeRule is the entry
 * point for each value; it takes a point rule from PointRuleFor or else switches on the value, and
 * each helper appends to the shared ChangeEffects and advances its lineCounter so the texts of one
 * read stack. Replay rebuilds a whole read offline: it copies the previous character, stores each
 * current value over the copy in the read's order and calls ApplyChangeRule right after each
 * store, so the rules see the same state as during a live read. ApplyTimerGains then adds the
 * collected gains to the character.
 */
#include "characters/ChangeRules.hpp"

#include "characters/ReadingCompleteness.hpp"

#include <cstdlib>

namespace {

using V = CharacterValue;

// "+12". Built without `"+" + std::to_string(...)`, on which GCC 12 wrongly warns of an
// overlapping copy.
std::string Gain(std::int64_t amount)
{
    // The sign is put in front of the decimal text: 12 gives "+12".
    std::string text = std::to_string(amount);
    text.insert(text.begin(), '+');
    return text;
}

// Where a stat's change shows: the stat tile to flash and the words after the signed amount.
struct StatRule
{
    int tile;
    const char* suffix;
};

// By StatIndex.
constexpr StatRule StatRules[StatCount] = {
    {17, " Strength"}, {16, " Willpower"}, {18, " Charisma"}, {19, " Intelligence"},
    {20, " Wisdom"},   {21, " Luck"},      {22, " Constitution"}, {23, " Agility"}};

// Where a skill's change shows: one or two tiles to flash, the words after a rise and after a
// fall, and the notice appended to the display name on a rise.
struct SkillRule
{
    int tile;
    int secondTile; // -1: none
    const char* riseText;
    const char* fallText;
    const char* noticeText;
};

// By SkillIndex; the class skill is chosen from the class.
constexpr SkillRule SkillRules[SkillCount] = {
    {0, -1, " Longsword skill", " longsword skill", "\nLongsword skill has increased!"},
    {8, -1, " Shortsword skill", " Shortsword skill", "\nShortsword skill has increased!"},
    {2, -1, " Mace skill", " Mace skill", "\nMace skill has increased!"},
    {5, -1, " Pole arm skill", " Pole arm skill", "\nPole arm skill has increased!"},
    {1, -1, " Throwing skill", " Throwing skill", "\nThrowing skill has increased!"},
    {3, -1, " Staff skill", " Staff skill", "\nStaff skill has increased!"},
    {9, -1, " Bow skill", " Bow skill", "\nBow skill has increased!"},
    {6, -1, " Dagger skill", " Dagger skill", "\nDagger skill has increased!"},
    {7, -1, " Axe skill", " Axe skill", "\nAxe skill has increased!"},
    {4, -1, " Greatsword skill", " Greatsword skill", "\nGreatsword skill has increased!"},
    {12, -1, " Ma skill", " Ma skill", "\nMartial arts skill has increased!"},
    {14, 15, " Psi skill", " Psi skill", "\nPsi skill has increased!"},
    {13, -1, " Thief skill", " Thief skill", "\nThief skill has increased!"},
    {11, -1, " Brewing skill", " Brewing skill", "\nBrewing skill has increased!"}};

// These rows replace the class-skill row for mentalists and healers, so each flashes only its own
// icon; any other class keeps the row that flashes both 14 and 15.
constexpr SkillRule MentalistSkill{14, -1, " Mentalist skill", " Mentalist skill", "\nMentalist skill has increased!"};
constexpr SkillRule HealerSkill{15, -1, " Healer skill", " Healer skill", "\nHealer skill has increased!"};

// Returns the row for a skill index and swaps in a class-specific row only for the class skill;
// the references point into static tables, so they outlive the call.
const SkillRule& SkillRuleFor(int skill, std::int16_t classValue)
{
    if (skill == static_cast<int>(SkillIndex::ClassSkill))
    {
        if (classValue == static_cast<int>(ClassValue::Mentalist))
            return MentalistSkill;
        if (classValue == static_cast<int>(ClassValue::Healer))
            return HealerSkill;
    }
    return SkillRules[skill];
}

// Ties a point value to its Character field, the words after the gain, and an optional notice for
// when the total reaches 100.
struct PointRule
{
    std::int32_t Character::*field;
    const char* text;
    const char* hundredNotice; // nullptr: none
};

// Function-local statics give stable addresses to return; nullptr tells ApplyChangeRule that the
// value has no point rule and must go to its switch.
const PointRule* PointRuleFor(V value)
{
    static const PointRule arcane{&Character::arcanePoints, " Arcane point", nullptr};
    static const PointRule quirk{&Character::quirkPoints, " Quirk point", "\nHas reached 100 quirk points!"};
    static const PointRule primal{&Character::primalQuirkPoints, " Primal quirk point",
                                  "\nHas reached 100 primal quirk points!"};
    static const PointRule arcaneQuirk{&Character::arcaneQuirkPoints, " Arcane quirk point",
                                       "\nHas reached 100 arcane quirk points!"};
    static const PointRule party{&Character::partyPoints, " party point", nullptr};
    switch (value)
    {
    case V::ArcanePoints: return &arcane;
    case V::QuirkPoints: return &quirk;
    case V::PrimalQuirkPoints: return &primal;
    case V::ArcaneQuirkPoints: return &arcaneQuirk;
    case V::PartyPoints: return &party;
    default: return nullptr;
    }
}

// Each text takes the current lineCounter; the rules advance the counter after their text, so the
// next value's text gets the next line.
void Float(ChangeEffects& effects, std::string text, bool hasIcon = false, int icon = 0)
{
    effects.floating.push_back({std::move(text), hasIcon, icon, effects.lineCounter});
}

void Notice(ChangeEffects& effects, const Character& character, const std::string& text)
{
    effects.notices.push_back(character.displayName + text);
}

// Reads the new total through the member pointer and compares it with the old one: quirk points
// going from 95 to 100 rise by 5, giving "+5 Quirk point" and the notice "<name>\nHas reached 100
// quirk points!"; going from 0 to 40, the rise of 40 shows nothing.
void PointsRule(const PointRule& rule, std::int64_t old, const Character& character, ChangeEffects& effects)
{
    const std::int64_t now = character.*rule.field;
    const std::int64_t rise = now - old;
    // A rise of 20 or more is a first read or a jump, not something earned; a fall shows nothing.
    if (rise <= 0 || rise >= 20)
        return;
    Float(effects, Gain(rise) + rule.text);
    // The total must land on 100 exactly, so a step from 99 to 101 gives no notice.
    if (rule.hundredNotice != nullptr && now == 100)
        Notice(effects, character, rule.hundredNotice);
    ++effects.lineCounter;
}

// Example: with 1000 per point, experience going from 900 to 50 gives 50 - 900 + 1000 = 150, shown
// as "+150 party exp". The per-point value must be the old point's, which Replay stores in the
// previous field before it stores the experience.
void ExperienceRule(std::int64_t old, std::int64_t now, std::int64_t previousPerPoint, const char* text,
                    ChangeEffects& effects)
{
    if (now == old)
        return;
    // A fall means a point was completed: the gain runs through the old point's end.
    const std::int64_t gain = now > old ? now - old : now - old + previousPerPoint;
    Float(effects, Gain(gain) + text);
    ++effects.lineCounter;
}

void AgeRule(const Character& character, const ChangeRuleOptions& options, ChangeEffects& effects)
{
    if (character.age == character.previousAge || options.suppressChangeNotices)
        return;
    // This is set whenever the rule passes its gates, even at an age that asks for no drink; the
    // autoYp below may then be empty, and an empty value still stands as the age's answer.
    effects.ageChanged = true;
    effects.autoYp = YpAttemptFor(character, options);
    if (character.age == static_cast<int>(AgeIndex::Ancient))
    {
        if (options.playAgeSounds)
            effects.sounds.push_back(2);
        // With auto drinking on Ancient, the drink's own notice already says the character is
        // ancient, so this notice is skipped.
        if (!options.autoYpOnAncient)
            Notice(effects, character, " is ancient");
    }
    else if (options.playAgeSounds)
    {
        effects.sounds.push_back(1);
    }
    effects.refreshCharacterList = true;
}

void StatRuleFor(int stat, std::int64_t old, const Character& character, ChangeEffects& effects)
{
    const std::int16_t now = character.stats[stat];
    // An old value of 0 or below is taken as not yet read, so the first real value flashes nothing
    // and adds no gain.
    if (now == old || old <= 0)
        return;
    const StatRule& rule = StatRules[stat];
    effects.flashedTiles.push_back(rule.tile);
    // Example: Strength going from 12 to 14 flashes tile 17, floats "+2 Strength", adds the notice
    // "<name>: +2 Strength" and adds 2 to statGains for Strength. Gains sum over the read, so they
    // can go below zero.
    const auto change = static_cast<std::int16_t>(now - old);
    const std::string size = std::to_string(std::abs(static_cast<int>(change)));
    if (change > 0)
    {
        Float(effects, "+" + size + rule.suffix);
        Notice(effects, character, ": +" + size + rule.suffix);
    }
    else
    {
        Float(effects, "-" + size + rule.suffix);
        Notice(effects, character, ": -" + size + rule.suffix);
    }
    effects.statGains[stat] = static_cast<std::int16_t>(effects.statGains[stat] + change);
    ++effects.lineCounter;
}

void SkillRuleFor(int skill, std::int64_t old, const Character& character, ChangeEffects& effects)
{
    const std::int16_t now = character.skills[skill];
    if (now == old || old <= 0)
        return;
    const SkillRule& rule = SkillRuleFor(skill, character.classValue);
    effects.flashedTiles.push_back(rule.tile);
    if (rule.secondTile >= 0)
        effects.flashedTiles.push_back(rule.secondTile);
    const auto change = static_cast<std::int16_t>(now - old);
    const std::string size = std::to_string(std::abs(static_cast<int>(change)));
    // Only a rise adds a notice, and that notice carries no amount; a fall only floats.
    if (change > 0)
    {
        Float(effects, "+" + size + rule.riseText);
        Notice(effects, character, rule.noticeText);
    }
    else
    {
        Float(effects, "-" + size + rule.fallText);
    }
    // Bigger jumps are corrections or first reads, not training.
    if (std::abs(static_cast<int>(change)) <= 2)
        effects.skillGains[skill] = static_cast<std::int16_t>(effects.skillGains[skill] + change);
    ++effects.lineCounter;
}

} // namespace

void ChangeEffects::ClearForNextValue()
{
    const int line = lineCounter;
    *this = ChangeEffects{};
    lineCounter = line;
}

void ApplyChangeRule(const ValueRead& read, const Character& character, const ChangeRuleOptions& options,
                     ChangeEffects& effects)
{
    // The zeros of a character logging out are no losses, and what logging in brings no gains.
    if (!read.isCompared)
        return;
    // Point values are handled entirely by PointsRule and never reach the switch.
    if (const PointRule* rule = PointRuleFor(read.value))
    {
        PointsRule(*rule, read.oldValue, character, effects);
        return;
    }
    switch (read.value)
    {
    case V::PartyExperience:
        ExperienceRule(read.oldValue, character.partyExperience, character.previousPartyExperiencePerPoint,
                       " party exp", effects);
        break;
    case V::ArcaneExperience:
        ExperienceRule(read.oldValue, character.arcaneExperience, character.previousArcaneExperiencePerPoint,
                       " arcane exp", effects);
        break;
    case V::Level:
        // A fall, or a jump of more than one, is a re-login or a bad read, not a level gained.
        if (static_cast<std::int64_t>(character.level) == read.oldValue + 1)
            Notice(effects, character, "\nHas gained a level!");
        break;
    case V::Experience:
        // An old experience of exactly 0 counts as a first read. Only rises add to experienceGain,
        // and a rise also sets startTimer so the caller starts the timer.
        if (read.oldExperience != 0.0 && character.experience > read.oldExperience)
        {
            effects.experienceGain += character.experience - read.oldExperience;
            effects.startTimer = true;
        }
        break;
    case V::Age:
        AgeRule(character, options, effects);
        break;
    case V::Stat:
        // An index outside the stat or skill tables is ignored, so the arrays are never indexed
        // past their ends.
        if (read.index >= 0 && read.index < StatCount)
            StatRuleFor(read.index, read.oldValue, character, effects);
        break;
    case V::Skill:
        if (read.index >= 0 && read.index < SkillCount)
            SkillRuleFor(read.index, read.oldValue, character, effects);
        break;
    case V::CounterB:
    {
        const std::int64_t rise = static_cast<std::int64_t>(character.counterB) - read.oldValue;
        // A positive rise floats with icon 2 and advances lineCounter; a new value of 64 shows
        // nothing, whatever the rise.
        if (character.counterB != read.oldValue && character.counterB != 64 && rise > 0)
        {
            Float(effects, Gain(rise), true, 2);
            ++effects.lineCounter;
        }
        break;
    }
    case V::CounterA:
    {
        // Floats any positive rise with icon 1 and leaves lineCounter as it is, so this text
        // shares its line number with whatever text comes next.
        const std::int64_t rise = static_cast<std::int64_t>(character.counterA) - read.oldValue;
        if (rise > 0)
            Float(effects, Gain(rise), true, 1);
        break;
    }
    default:
        break;
    }
}

namespace {

// Stores current's values over a copy of previous in the read's order, running each rule right
// after its value, as the read itself does.
class Replay
{
public:
    // compared is settled once, from previous and from current's level and maximum hit points, and
    // every ValueRead of the replay carries it.
    Replay(const Character& previous, const Character& current, const ChangeRuleOptions& options)
        : work(previous), current(current), options(options),
          compared(IsReadingCompared(previous, current.level, current.maxHitPoints))
    {
    }

    // The order of the stores follows the read and matters: each per-point value comes before its
    // experience, Level before Age, and the class before the skills, because each rule reads
    // fields of work that are already stored.
    ChangeEffects Run()
    {
        Int(V::ArcanePoints, &Character::arcanePoints);
        Int(V::QuirkPoints, &Character::quirkPoints);
        Int(V::PrimalQuirkPoints, &Character::primalQuirkPoints);
        Int(V::ArcaneQuirkPoints, &Character::arcaneQuirkPoints);
        Int(V::PartyPoints, &Character::partyPoints);
        Int(V::PartyExperiencePerPoint, &Character::partyExperiencePerPoint,
            &Character::previousPartyExperiencePerPoint);
        Int(V::PartyExperience, &Character::partyExperience);
        Int(V::ArcaneExperiencePerPoint, &Character::arcaneExperiencePerPoint,
            &Character::previousArcaneExperiencePerPoint);
        Int(V::ArcaneExperience, &Character::arcaneExperience);
        Int(V::Level, &Character::level);
        {
            // Experience is a double, so it bypasses Int and passes its old value in the read's
            // double field.
            const double old = work.experience;
            work.experience = current.experience;
            ValueRead read{V::Experience, 0, 0, 0, old, compared};
            ApplyChangeRule(read, work, options, effects);
        }
        // work.level already holds current's level here, stored by the Level step; at level 0 the
        // age is neither stored nor compared.
        if (work.level > 0)
        {
            const std::int16_t old = work.age;
            // A negative previous age marks an age never read: it is set to the new age, so
            // AgeRule sees no change and stays silent. Example: previousAge -1 with current age 3
            // gives previousAge 3 and no effect; otherwise previousAge takes the old age.
            work.previousAge = work.previousAge < 0 ? current.age : old;
            work.age = current.age;
            Rule(V::Age, 0, old);
        }
        // Stored without a rule, so that SkillRuleFor picks the class-skill row for the current
        // class.
        work.classValue = current.classValue;
        // The stats with additions are copied with no rule; only base stats are compared.
        for (int stat = 0; stat < StatCount; ++stat)
            work.statsWithAdditions[stat] = current.statsWithAdditions[stat];
        for (StatIndex stat : {StatIndex::Strength, StatIndex::Intelligence, StatIndex::Wisdom, StatIndex::Agility,
                               StatIndex::Constitution, StatIndex::Willpower, StatIndex::Charisma, StatIndex::Luck})
        {
            const int k = static_cast<int>(stat);
            const std::int16_t old = work.stats[k];
            // The previous field is refreshed before each store, as in the read, so it holds the
            // value just replaced.
            work.previousStats[k] = old;
            work.stats[k] = current.stats[k];
            Rule(V::Stat, k, old);
        }
        for (SkillIndex skill : {SkillIndex::Greatsword, SkillIndex::Shortsword, SkillIndex::Staff,
                                 SkillIndex::Throwing, SkillIndex::Mace, SkillIndex::Bow, SkillIndex::Axe,
                                 SkillIndex::MartialArts, SkillIndex::Thief, SkillIndex::Brewing,
                                 SkillIndex::Dagger, SkillIndex::ClassSkill, SkillIndex::Longsword,
                                 SkillIndex::PoleArm})
        {
            const int k = static_cast<int>(skill);
            const std::int16_t old = work.skills[k];
            work.previousSkills[k] = old;
            work.skills[k] = current.skills[k];
            Rule(V::Skill, k, old);
        }
        Int(V::CounterB, &Character::counterB);
        Int(V::CounterA, &Character::counterA);
        return effects;
    }

private:
    // Builds the read for an integer value; the double experience field stays 0.0, since only the
    // Experience step fills it.
    void Rule(V value, int index, std::int64_t old)
    {
        ValueRead read{value, index, 0, old, 0.0, compared};
        ApplyChangeRule(read, work, options, effects);
    }

    // Stores one 32-bit field from current into work, first copying the old value into
    // previousField when one is given, then runs the rule with the old value.
    void Int(V value, std::int32_t Character::*field, std::int32_t Character::*previousField = nullptr)
    {
        const std::int32_t old = work.*field;
        if (previousField != nullptr)
            work.*previousField = old;
        work.*field = current.*field;
        Rule(value, 0, old);
    }

    // Starts as previous and becomes current step by step; the rules read it as the freshly stored
    // character.
    Character work;
    // Held by reference: a Replay lives only inside CompareCharacters, so it never outlives its
    // arguments.
    const Character& current;
    const ChangeRuleOptions& options;
    bool compared; // the rules compare current with previous at all
    ChangeEffects effects;
};

} // namespace

ChangeEffects CompareCharacters(const Character& previous, const Character& current, const ChangeRuleOptions& options)
{
    // The display name is taken from current so every notice names the character as now shown;
    // previous itself is left untouched.
    Character start = previous;
    start.displayName = current.displayName;
    return Replay(start, current, options).Run();
}

std::optional<YpAttempt> YpAttemptFor(const Character& character, const ChangeRuleOptions& options)
{
    return YpAttemptFor(character.displayName, character.age, options);
}

std::optional<YpAttempt> YpAttemptFor(const std::string& name, int age, const ChangeRuleOptions& options)
{
    // A character has one age, so at most one branch applies, and an age whose option is off gives
    // no drink. Example at Ancient: "<name> is ancient, drank a YP".
    if (age == static_cast<int>(AgeIndex::Ancient) && options.autoYpOnAncient)
        return YpAttempt{name + " is ancient, drank from multi YP", name + " is ancient, drank the LAST YP",
                         name + " is ancient, drank a YP"};
    if (age == static_cast<int>(AgeIndex::VeryOld) && options.autoYpOnVeryOld)
        return YpAttempt{name + " drank from multi YP", name + " drank the LAST YP", name + " drank a YP"};
    return std::nullopt;
}

std::optional<std::string> YpNoticeText(const YpAttempt& attempt, bool succeeded, bool usedMulti,
                                        int youthPotionCount)
{
    if (!succeeded)
        return std::nullopt;
    // The multi-use potion takes precedence over the count; otherwise a count of exactly 1 reports
    // the last potion, and any other count reports one of several.
    if (usedMulti)
        return attempt.multiText;
    if (youthPotionCount == 1)
        return attempt.lastText;
    return attempt.oneText;
}

void ApplyTimerGains(const ChangeEffects& effects, Character& character)
{
    // Gains add onto what the timer already holds; startTimer can switch the timer on but never
    // off, which is left to ResetTimer.
    character.timerExperience += effects.experienceGain;
    if (effects.startTimer)
        character.timerRunning = true;
    for (int k = 0; k < SkillCount; ++k)
        character.timerSkillGains[k] = static_cast<std::int16_t>(character.timerSkillGains[k] + effects.skillGains[k]);
    for (int k = 0; k < StatCount; ++k)
        character.timerStatGains[k] = static_cast<std::int16_t>(character.timerStatGains[k] + effects.statGains[k]);
}
