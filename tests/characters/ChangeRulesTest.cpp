/*
 * Checks the rules that turn two reads of a character into visible effects: floating texts with
 * their line numbers, notices, flashed tiles, sounds, an automatic youth-potion attempt, a refresh
 * of the character list and the gains the timer collects. Most cases start from Settled, apply one
 * change to the previous read and another to a copy of it, then call CompareCharacters, so only
 * the fields a case touches differ. Other tests call ApplyChangeRule directly for single values
 * and check ApplyTimerGains, YpNoticeText and how the line counter carries across values. Logging
 * out and in are checked to raise nothing until the next genuine change.
 */
#include "characters/ChangeRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// A character as a settled read leaves it: every value known, nothing changing.
Character Settled()
{
    // Every value is non-zero and the age equals its previous age, so no rule fires on the
    // baseline itself.
    Character c;
    c.name = "Bob_Smith";
    c.displayName = "Bob";
    c.maxHitPoints = 100;
    c.level = 10;
    c.age = 3;
    c.previousAge = 3;
    c.classValue = 1;
    c.experience = 5000.0;
    c.quirkPoints = 50;
    c.primalQuirkPoints = 50;
    c.arcaneQuirkPoints = 50;
    c.arcanePoints = 5;
    c.partyPoints = 5;
    c.partyExperience = 500;
    c.partyExperiencePerPoint = 100;
    c.arcaneExperience = 500;
    c.arcaneExperiencePerPoint = 100;
    c.counterA = 10;
    c.counterB = 10;
    // The stats and skills are non-zero because a stat whose previous read is 0 counts as a first
    // read and shows nothing (see "strength 0 to 50").
    c.stats.fill(50);
    c.skills.fill(40);
    return c;
}

using Change = std::function<void(Character&)>;
// Leaves a read as Settled made it.
const Change Same = [](Character&) {};

struct RuleCase
{
    const char* name;
    Change before; // applied to the previous read
    Change after;  // applied to the current read
    std::vector<FloatingText> floating;
    std::vector<std::string> notices;
    std::vector<int> flashed;
    // Defaults to an empty option set: no sounds and no automatic drinking.
    ChangeRuleOptions options{};
};

// The arguments come in a different order from FloatingText's own fields (text, hasIcon, icon,
// line), so most cases need give only the text and the line.
FloatingText F(const std::string& text, int line, bool hasIcon = false, int icon = 0)
{
    return FloatingText{text, hasIcon, icon, line};
}

TEST(ChangeRules, EachRuleRaisesItsTextsNoticesAndFlashes)
{
    // Points that are easy to miss: a quirk notice needs a small rise to 100 (99 or 95 qualify, 80
    // or 0 do not). Party and arcane experience wrap at their per-point value, so 90 to 20 out of
    // 100 gives +30. A jump from level 0 is a first read. Stat falls still notify and flash, while
    // skill falls only flash. Counter B shows nothing for a rise to 64 or for a fall.
    const std::vector<RuleCase> cases = {
        {"nothing changed", Same, Same, {}, {}, {}},
        {"quirk 99 to 100", [](Character& c) { c.quirkPoints = 99; }, [](Character& c) { c.quirkPoints = 100; },
         {F("+1 Quirk point", 0)}, {"Bob\nHas reached 100 quirk points!"}, {}},
        {"primal quirk 95 to 100", [](Character& c) { c.primalQuirkPoints = 95; },
         [](Character& c) { c.primalQuirkPoints = 100; }, {F("+5 Primal quirk point", 0)},
         {"Bob\nHas reached 100 primal quirk points!"}, {}},
        {"arcane quirk 99 to 100", [](Character& c) { c.arcaneQuirkPoints = 99; },
         [](Character& c) { c.arcaneQuirkPoints = 100; }, {F("+1 Arcane quirk point", 0)},
         {"Bob\nHas reached 100 arcane quirk points!"}, {}},
        {"arcane points 99 to 100 has no notice", [](Character& c) { c.arcanePoints = 99; },
         [](Character& c) { c.arcanePoints = 100; }, {F("+1 Arcane point", 0)}, {}, {}},
        {"party points +19", Same, [](Character& c) { c.partyPoints = 24; }, {F("+19 party point", 0)}, {}, {}},
        {"quirk 0 to 150 is too big a rise", [](Character& c) { c.quirkPoints = 0; },
         [](Character& c) { c.quirkPoints = 150; }, {}, {}, {}},
        {"quirk 80 to 100 is too big a rise", [](Character& c) { c.quirkPoints = 80; },
         [](Character& c) { c.quirkPoints = 100; }, {}, {}, {}},
        {"a fall of quirk points to 100 shows nothing", [](Character& c) { c.quirkPoints = 103; },
         [](Character& c) { c.quirkPoints = 100; }, {}, {}, {}},
        {"party exp rises", Same, [](Character& c) { c.partyExperience = 530; }, {F("+30 party exp", 0)}, {}, {}},
        {"party exp completes a point", [](Character& c) { c.partyExperience = 90; },
         [](Character& c) { c.partyExperience = 20; }, {F("+30 party exp", 0)}, {}, {}},
        {"arcane exp completes a point", [](Character& c) { c.arcaneExperience = 95; },
         [](Character& c) { c.arcaneExperience = 5; }, {F("+10 arcane exp", 0)}, {}, {}},
        {"level 10 to 11", Same, [](Character& c) { c.level = 11; }, {}, {"Bob\nHas gained a level!"}, {}},
        {"level 0 to 11", [](Character& c) { c.level = 0; }, [](Character& c) { c.level = 11; }, {}, {}, {}},
        {"level 11 to 10", [](Character& c) { c.level = 11; }, Same, {}, {}, {}},
        {"strength 50 to 48", Same, [](Character& c) { c.stats[0] = 48; }, {F("-2 Strength", 0)},
         {"Bob: -2 Strength"}, {17}},
        {"luck 50 to 51", Same, [](Character& c) { c.stats[static_cast<int>(StatIndex::Luck)] = 51; },
         {F("+1 Luck", 0)}, {"Bob: +1 Luck"}, {21}},
        {"strength 0 to 50 is a first read", [](Character& c) { c.stats[0] = 0; }, Same, {}, {}, {}},
        {"dagger 40 to 43", Same, [](Character& c) { c.skills[static_cast<int>(SkillIndex::Dagger)] = 43; },
         {F("+3 Dagger skill", 0)}, {"Bob\nDagger skill has increased!"}, {6}},
        {"longsword 40 to 39", Same, [](Character& c) { c.skills[static_cast<int>(SkillIndex::Longsword)] = 39; },
         {F("-1 longsword skill", 0)}, {}, {0}},
        {"martial arts rises", Same,
         [](Character& c) { c.skills[static_cast<int>(SkillIndex::MartialArts)] = 41; }, {F("+1 Ma skill", 0)},
         {"Bob\nMartial arts skill has increased!"}, {12}},
        {"class skill of a mentalist", [](Character& c) { c.classValue = 2; },
         [](Character& c) {
             // The class skill's name and tile follow classValue: 2 shows Mentalist on tile 14.
             c.classValue = 2;
             c.skills[static_cast<int>(SkillIndex::ClassSkill)] = 41;
         },
         {F("+1 Mentalist skill", 0)}, {"Bob\nMentalist skill has increased!"}, {14}},
        {"class skill of a healer", [](Character& c) { c.classValue = 8; },
         [](Character& c) {
             // A classValue of 8 shows Healer on tile 15, while Settled's 1 shows Psi and flashes
             // both 14 and 15.
             c.classValue = 8;
             c.skills[static_cast<int>(SkillIndex::ClassSkill)] = 41;
         },
         {F("+1 Healer skill", 0)}, {"Bob\nHealer skill has increased!"}, {15}},
        {"class skill of a fighter", Same,
         [](Character& c) { c.skills[static_cast<int>(SkillIndex::ClassSkill)] = 41; }, {F("+1 Psi skill", 0)},
         {"Bob\nPsi skill has increased!"}, {14, 15}},
        {"counter B 10 to 12", Same, [](Character& c) { c.counterB = 12; }, {F("+2", 0, true, 2)}, {}, {}},
        {"counter B rising to 64", Same, [](Character& c) { c.counterB = 64; }, {}, {}, {}},
        {"counter B falls", Same, [](Character& c) { c.counterB = 3; }, {}, {}, {}},
        {"counter A 10 to 13", Same, [](Character& c) { c.counterA = 13; }, {F("+3", 0, true, 1)}, {}, {}},
        {"lines stack in read order", [](Character& c) { c.quirkPoints = 99; },
         [](Character& c) {
             c.quirkPoints = 100;
             c.partyExperience = 510;
             c.stats[0] = 51;
             c.counterB = 11;
             c.counterA = 11;
         },
         {F("+1 Quirk point", 0), F("+10 party exp", 1), F("+1 Strength", 2), F("+1", 3, true, 2),
          F("+1", 4, true, 1)},
         {"Bob\nHas reached 100 quirk points!", "Bob: +1 Strength"}, {17}},
        {"skills follow the read order", Same,
         [](Character& c) {
             c.skills[static_cast<int>(SkillIndex::Longsword)] = 41;
             c.skills[static_cast<int>(SkillIndex::Greatsword)] = 41;
         },
         {F("+1 Greatsword skill", 0), F("+1 Longsword skill", 1)},
         {"Bob\nGreatsword skill has increased!", "Bob\nLongsword skill has increased!"}, {4, 0}},
    };
    // Each case starts from a fresh Settled, so no change leaks from one case into the next.
    for (const RuleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Character previous = Settled();
        c.before(previous);
        Character current = previous;
        c.after(current);
        const ChangeEffects effects = CompareCharacters(previous, current, c.options);
        EXPECT_EQ(effects.floating, c.floating);
        EXPECT_EQ(effects.notices, c.notices);
        EXPECT_EQ(effects.flashedTiles, c.flashed);
        // With default options no sound plays and nothing is drunk, whatever changed.
        EXPECT_TRUE(effects.sounds.empty());
        EXPECT_FALSE(effects.autoYp.has_value());
        // Every floating text but counter A's moves the next one up a line.
        const auto raising = std::count_if(c.floating.begin(), c.floating.end(),
                                           [](const FloatingText& f) { return !(f.hasIcon && f.icon == 1); });
        EXPECT_EQ(effects.lineCounter, raising);
    }
}

// The statistics in the order the game stores them, with their tiles and texts.
struct StatRow
{
    StatIndex stat;
    int tile;
    const char* suffix;
};
// The order of this table is the order the texts and tiles are expected in, which need not match
// the StatIndex values.
const StatRow GameOrderStats[] = {
    {StatIndex::Strength, 17, " Strength"},         {StatIndex::Intelligence, 19, " Intelligence"},
    {StatIndex::Wisdom, 20, " Wisdom"},             {StatIndex::Agility, 23, " Agility"},
    {StatIndex::Constitution, 22, " Constitution"}, {StatIndex::Willpower, 16, " Willpower"},
    {StatIndex::Charisma, 18, " Charisma"},         {StatIndex::Luck, 21, " Luck"}};

// The skills in the order they are read, with their tiles and texts (a Fighter's class skill).
struct SkillRow
{
    SkillIndex skill;
    std::vector<int> tiles;
    const char* rise;
    const char* fall;
    const char* notice;
};
// Longsword is the only skill whose fall text is lower-case; the class skill is read as a
// Fighter's because Settled sets classValue 1.
const SkillRow ReadOrderSkills[] = {
    {SkillIndex::Greatsword, {4}, " Greatsword skill", " Greatsword skill", "\nGreatsword skill has increased!"},
    {SkillIndex::Shortsword, {8}, " Shortsword skill", " Shortsword skill", "\nShortsword skill has increased!"},
    {SkillIndex::Staff, {3}, " Staff skill", " Staff skill", "\nStaff skill has increased!"},
    {SkillIndex::Throwing, {1}, " Throwing skill", " Throwing skill", "\nThrowing skill has increased!"},
    {SkillIndex::Mace, {2}, " Mace skill", " Mace skill", "\nMace skill has increased!"},
    {SkillIndex::Bow, {9}, " Bow skill", " Bow skill", "\nBow skill has increased!"},
    {SkillIndex::Axe, {7}, " Axe skill", " Axe skill", "\nAxe skill has increased!"},
    {SkillIndex::MartialArts, {12}, " Ma skill", " Ma skill", "\nMartial arts skill has increased!"},
    {SkillIndex::Thief, {13}, " Thief skill", " Thief skill", "\nThief skill has increased!"},
    {SkillIndex::Brewing, {11}, " Brewing skill", " Brewing skill", "\nBrewing skill has increased!"},
    {SkillIndex::Dagger, {6}, " Dagger skill", " Dagger skill", "\nDagger skill has increased!"},
    {SkillIndex::ClassSkill, {14, 15}, " Psi skill", " Psi skill", "\nPsi skill has increased!"},
    {SkillIndex::Longsword, {0}, " Longsword skill", " longsword skill", "\nLongsword skill has increased!"},
    {SkillIndex::PoleArm, {5}, " Pole arm skill", " Pole arm skill", "\nPole arm skill has increased!"}};

TEST(ChangeRules, EveryStatisticAndSkillInItsOrderWithItsTileAndTexts)
{
    // A rise of 1 and a fall of 3 are each applied to every stat and skill at once. Falls raise
    // stat notices but no skill notices.
    for (int d : {1, -3})
    {
        SCOPED_TRACE(d);
        // The amount is "+1" or "-3", the prefix of every expected text.
        const std::string amount = (d > 0 ? "+" : "-") + std::to_string(std::abs(d));
        Character previous = Settled();
        Character current = previous;
        for (const StatRow& row : GameOrderStats)
            current.stats[static_cast<int>(row.stat)] = static_cast<std::int16_t>(50 + d);
        for (const SkillRow& row : ReadOrderSkills)
            current.skills[static_cast<int>(row.skill)] = static_cast<std::int16_t>(40 + d);

        std::vector<FloatingText> floating;
        std::vector<std::string> notices;
        std::vector<int> tiles;
        for (const StatRow& row : GameOrderStats)
        {
            // Each expected text takes the next line, because every stat and skill text advances
            // the counter.
            floating.push_back(F(amount + row.suffix, static_cast<int>(floating.size())));
            notices.push_back("Bob: " + amount + row.suffix);
            tiles.push_back(row.tile);
        }
        for (const SkillRow& row : ReadOrderSkills)
        {
            floating.push_back(F(amount + (d > 0 ? row.rise : row.fall), static_cast<int>(floating.size())));
            if (d > 0)
                notices.push_back(std::string("Bob") + row.notice);
            // Every changed skill flashes its tiles, falls included, and the class skill adds two.
            tiles.insert(tiles.end(), row.tiles.begin(), row.tiles.end());
        }
        const ChangeEffects effects = CompareCharacters(previous, current, {});
        EXPECT_EQ(effects.floating, floating);
        EXPECT_EQ(effects.notices, notices);
        EXPECT_EQ(effects.flashedTiles, tiles);
        for (const StatRow& row : GameOrderStats)
            EXPECT_EQ(effects.statGains[static_cast<int>(row.stat)], d) << row.suffix;
        for (const SkillRow& row : ReadOrderSkills)
            EXPECT_EQ(effects.skillGains[static_cast<int>(row.skill)], d > 0 ? d : 0) << row.rise;
    }
}

// Gives one skill index and one stat index per case, plus the gains the timer is expected to
// collect for them.
struct GainCase
{
    const char* name;
    Change before, after;
    double experienceGain;
    bool startTimer;
    int skill;
    std::int16_t skillGain;
    int stat;
    std::int16_t statGain;
};

TEST(ChangeRules, TimerGainsCountOnlyWhatTheRulesAllow)
{
    const int dagger = static_cast<int>(SkillIndex::Dagger);
    const int longsword = static_cast<int>(SkillIndex::Longsword);
    // Experience counts only when it rises from a non-zero value (5000 to 5250 gives 250 and
    // starts the timer). A skill change of 3 is not counted, while changes of 2 and -1 are; stat
    // changes of -2 and +5 both count.
    const std::vector<GainCase> cases = {
        {"experience rises", Same, [](Character& c) { c.experience = 5250.0; }, 250.0, true, dagger, 0, 0, 0},
        {"experience from 0.0", [](Character& c) { c.experience = 0.0; }, [](Character& c) { c.experience = 900.0; },
         0.0, false, dagger, 0, 0, 0},
        {"experience falls", Same, [](Character& c) { c.experience = 4000.0; }, 0.0, false, dagger, 0, 0, 0},
        {"dagger +3 not counted", Same, [&](Character& c) { c.skills[dagger] = 43; }, 0.0, false, dagger, 0, 0, 0},
        {"dagger +2 counted", Same, [&](Character& c) { c.skills[dagger] = 42; }, 0.0, false, dagger, 2, 0, 0},
        {"longsword -1 counted", Same, [&](Character& c) { c.skills[longsword] = 39; }, 0.0, false, longsword, -1, 0,
         0},
        {"strength -2", Same, [](Character& c) { c.stats[0] = 48; }, 0.0, false, dagger, 0, 0, -2},
        {"strength +5", Same, [](Character& c) { c.stats[0] = 55; }, 0.0, false, dagger, 0, 0, 5},
    };
    for (const GainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Character previous = Settled();
        c.before(previous);
        Character current = previous;
        c.after(current);
        const ChangeEffects effects = CompareCharacters(previous, current, {});
        EXPECT_DOUBLE_EQ(effects.experienceGain, c.experienceGain);
        EXPECT_EQ(effects.startTimer, c.startTimer);
        EXPECT_EQ(effects.skillGains[c.skill], c.skillGain);
        EXPECT_EQ(effects.statGains[c.stat], c.statGain);

        Character stored = current;
        // The stored skill gain starts at 1, so the check shows that ApplyTimerGains adds to the
        // existing value rather than replacing it (1 + 2 = 3).
        stored.timerSkillGains[c.skill] = 1;
        ApplyTimerGains(effects, stored);
        EXPECT_EQ(stored.timerSkillGains[c.skill], 1 + c.skillGain);
        EXPECT_EQ(stored.timerStatGains[c.stat], c.statGain);
        EXPECT_DOUBLE_EQ(stored.timerExperience, c.experienceGain);
        EXPECT_EQ(stored.timerRunning, c.startTimer);
    }
}

struct AgeCase
{
    const char* name;
    std::int16_t previousAge, age; // previous -1: the first read
    int level;
    ChangeRuleOptions options;
    std::vector<int> sounds;
    std::optional<YpAttempt> autoYp;
    std::vector<std::string> notices;
    bool refresh;
};

TEST(ChangeRules, AgeChangesPlaySoundsDrinkAndRefreshTheTabs)
{
    // The muted set, whose first field is true, silences every age effect. Sounds come from the
    // second field; soundsOnly shows that drinking needs more than that.
    const ChangeRuleOptions all{false, true, true, true};
    const ChangeRuleOptions soundsOnly{false, true, false, false};
    const ChangeRuleOptions muted{true, true, true, true};
    const YpAttempt veryOld{"Bob drank from multi YP", "Bob drank the LAST YP", "Bob drank a YP"};
    const YpAttempt ancient{"Bob is ancient, drank from multi YP", "Bob is ancient, drank the LAST YP",
                            "Bob is ancient, drank a YP"};
    // Moving to age 4 or 5 plays sound 1, and moving to 6 plays sound 2. The "Bob is ancient"
    // notice appears at 6 only when no potion attempt is raised. A first read (-1) or a level of 0
    // raises nothing.
    const std::vector<AgeCase> cases = {
        {"first read -1 to 4", -1, 4, 10, all, {}, std::nullopt, {}, false},
        {"unchanged", 4, 4, 10, all, {}, std::nullopt, {}, false},
        {"4 to 5 with every option", 4, 5, 10, all, {1}, veryOld, {}, true},
        {"4 to 5 sounds only", 4, 5, 10, soundsOnly, {1}, std::nullopt, {}, true},
        {"3 to 4", 3, 4, 10, all, {1}, std::nullopt, {}, true},
        {"5 to 6 drinks", 5, 6, 10, all, {2}, ancient, {}, true},
        {"5 to 6 without the option", 5, 6, 10, soundsOnly, {2}, std::nullopt, {"Bob is ancient"}, true},
        {"5 to 6 with no option at all", 5, 6, 10, {}, {}, std::nullopt, {"Bob is ancient"}, true},
        {"4 to 5 muted", 4, 5, 10, muted, {}, std::nullopt, {}, false},
        {"level 0: the age is not read", 4, 5, 0, all, {}, std::nullopt, {}, false},
    };
    for (const AgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Character previous = Settled();
        // previousAge is set to match the previous age, and only current.age then changes.
        previous.age = c.previousAge;
        previous.previousAge = c.previousAge;
        previous.level = c.level;
        Character current = previous;
        current.age = c.age;
        const ChangeEffects effects = CompareCharacters(previous, current, c.options);
        EXPECT_EQ(effects.sounds, c.sounds);
        EXPECT_EQ(effects.autoYp, c.autoYp);
        EXPECT_EQ(effects.notices, c.notices);
        EXPECT_EQ(effects.refreshCharacterList, c.refresh);
    }
}

// A character logging out, as it reads: its name is still there, every other value reads 0
// and the age, not read at a level of 0, keeps what it was.
Character LoggedOut(const Character& before)
{
    Character c;
    c.name = before.name;
    c.displayName = before.displayName;
    c.age = before.age;
    c.previousAge = before.previousAge;
    return c;
}

// Each stray text or notice is reported as a failure of its own, so the message names exactly what
// was raised.
void ExpectNothing(const ChangeEffects& effects)
{
    for (const FloatingText& text : effects.floating)
        ADD_FAILURE() << "floating " << text.text;
    for (const std::string& notice : effects.notices)
        ADD_FAILURE() << "notice " << notice;
    EXPECT_TRUE(effects.flashedTiles.empty());
    EXPECT_TRUE(effects.sounds.empty());
    EXPECT_FALSE(effects.autoYp.has_value());
    EXPECT_FALSE(effects.refreshCharacterList);
    EXPECT_EQ(effects.experienceGain, 0.0);
    EXPECT_FALSE(effects.startTimer);
    // Compared against a value-initialised array of the same type, so every gain must be zero.
    EXPECT_EQ(effects.skillGains, decltype(effects.skillGains){});
    EXPECT_EQ(effects.statGains, decltype(effects.statGains){});
    EXPECT_EQ(effects.lineCounter, 0);
}

TEST(ChangeRules, LoggingOutAndInAgainIsNoChangeButWhatFollowsIs)
{
    const ChangeRuleOptions all{false, true, true, true};
    Character playing = Settled();
    playing.age = 4;
    playing.previousAge = 4;
    // With 1000 experience per point, the later rise to 1520 is a small rise with no wrap.
    playing.partyExperience = 1500;
    playing.partyExperiencePerPoint = 1000;
    // Back from a break in which it changed: a level, Very Old, more of everything.
    Character back = playing;
    back.level = 11;
    back.age = 5;
    back.experience = 6000.0;
    back.quirkPoints = 51;
    back.partyExperience = 1520;
    back.counterA = 11;
    back.counterB = 11;
    back.stats.fill(51);
    back.skills.fill(41);
    // Builds a half-read character: its stats and skills already read 0, and then one more field
    // is cleared.
    const auto without = [&](const std::function<void(Character&)>& change) {
        Character c = playing;
        c.stats.fill(0);
        c.skills.fill(0);
        change(c);
        return c;
    };
    const struct
    {
        const char* what;
        Character previous, current;
    } cases[] = {
        {"logging out", playing, LoggedOut(playing)},
        {"logging out, the level gone first", playing, without([](Character& c) { c.level = 0; })},
        {"logging out, the hit points gone first", playing, without([](Character& c) { c.maxHitPoints = 0; })},
        {"still logged out", LoggedOut(playing), LoggedOut(playing)},
        {"logging in again", LoggedOut(playing), back},
        {"logging in again after a half reading", without([](Character& c) { c.maxHitPoints = 0; }), back},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each transition raises nothing. That includes logging in to a character that gained a
        // level, an age and more of every value, since a read next to a logged-out one is not
        // compared.
        ExpectNothing(CompareCharacters(c.previous, c.current, all));
    }

    // The reading after logging in is compared again: a real loss shows.
    Character lost = back;
    lost.stats[static_cast<int>(StatIndex::Strength)] = 50;
    const ChangeEffects effects = CompareCharacters(back, lost, all);
    EXPECT_EQ(effects.floating, std::vector<FloatingText>{F("-1 Strength", 0)});
    EXPECT_EQ(effects.notices, std::vector<std::string>{"Bob: -1 Strength"});
    EXPECT_EQ(effects.flashedTiles, std::vector<int>{17});
    EXPECT_EQ(effects.statGains[static_cast<int>(StatIndex::Strength)], -1);
}

// The read marks every value of a reading that is not compared; its rule then does nothing.
TEST(ChangeRules, AValueOfAReadingNotComparedRaisesNothing)
{
    Character character = Settled();
    character.stats[0] = 0;
    // Stat 0 reads 0 against a previous value of 50. While the read is still marked as compared,
    // that counts as a loss.
    ValueRead read{CharacterValue::Stat, 0, 0, 50, 0.0};
    ChangeEffects effects;
    ApplyChangeRule(read, character, {}, effects);
    ASSERT_EQ(effects.floating.size(), 1u) << "compared, it is a loss";
    effects = ChangeEffects{};
    read.isCompared = false;
    ApplyChangeRule(read, character, {}, effects);
    ExpectNothing(effects);
}

TEST(ChangeRules, YouthPotionNoticeNamesWhatWasDrunk)
{
    const YpAttempt texts{"multi", "last", "one"};
    // With the first flag false nothing is said. With the second flag true the multi text is used.
    // Otherwise a count of 1 gives the last-potion text, and any other count gives the single one.
    EXPECT_EQ(YpNoticeText(texts, false, true, 1), std::nullopt);
    EXPECT_EQ(YpNoticeText(texts, true, true, 1), "multi");
    EXPECT_EQ(YpNoticeText(texts, true, false, 1), "last");
    EXPECT_EQ(YpNoticeText(texts, true, false, 2), "one");
    EXPECT_EQ(YpNoticeText(texts, true, false, 0), "one"); // a sack potion is not counted
}

TEST(ChangeRules, TheLineCounterRunsOnAcrossValuesOfOneRead)
{
    Character character = Settled();
    ChangeEffects effects;
    character.quirkPoints = 51;
    ApplyChangeRule(ValueRead{CharacterValue::QuirkPoints, 0, 0, 50, 0.0}, character, {}, effects);
    effects.ClearForNextValue();
    character.partyPoints = 6;
    ApplyChangeRule(ValueRead{CharacterValue::PartyPoints, 0, 0, 5, 0.0}, character, {}, effects);
    ASSERT_EQ(effects.floating.size(), 1u);
    EXPECT_EQ(effects.floating[0], F("+1 party point", 1));
    EXPECT_EQ(effects.lineCounter, 2);
}

} // namespace
