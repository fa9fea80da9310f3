/*
 * Tests for BuildCharacterPanel, which turns a Character, a shared ExperienceTable and a
 * PanelContext into panel text, plus the helpers around it: TileTitle, CheckPanelSource,
 * ResetTimer, AgeLineStyle and UnspentLineColor. MakeCharacter, Context and Table supply one fixed
 * character, the lookup texts and a table built once, and each test changes only the fields it
 * checks. Most tests loop over a case table under SCOPED_TRACE, so a failure names its case.
 * Several tests call BuildCharacterPanel again after changing the character, because the panel is
 * a value built from the character's current state.
 */
#include "characters/CharacterPanel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A complete character at level 1 with nothing gained since its timer was reset.
Character MakeCharacter(int level, double experience)
{
    // These fixed values are what the expectations read back: 45/60 and 30/40 give 0.75 hit-point
    // and energy bars, and 3/40 and 5/10 give the Party and Arcane Exp lines. Timer and unspent
    // fields keep the Character defaults unless a test sets them.
    Character c;
    c.name = "Quen";
    c.level = level;
    c.experience = experience;
    c.hitPoints = 45;
    c.maxHitPoints = 60;
    c.energyPoints = 30;
    c.maxEnergyPoints = 40;
    c.partyExperience = 3;
    c.partyExperiencePerPoint = 40;
    c.arcaneExperience = 5;
    c.arcaneExperiencePerPoint = 10;
    return c;
}

PanelContext Context(bool hideExperience = false)
{
    return {"Fighter", "Young", hideExperience};
}

const ExperienceTable& Table()
{
    // A function-local static is built on first use and shared by every test, and the reference
    // stays valid for every BuildCharacterPanel call.
    static const ExperienceTable table = MakeExperienceTable();
    return table;
}

// The bar measures progress between the thresholds around the experience, not the level. For 900
// the band is 800 to 1600, so the fraction is 100/800 = 0.125 and the label is 1600 - 900 = 700.
// Experience equal to a threshold stays in the lower band, as the 1600 case shows with a full bar
// and 0 left.
TEST(CharacterPanel, LevelExperienceAndBarLinesFollowTheTable)
{
    struct Case
    {
        double experience;
        int level;
        const char* levelLine;
        const char* experienceLine;
        const char* barLabel;
        std::optional<float> barFraction;
        std::optional<std::uint64_t> next;
    };
    // "Can rest to" names the level that the experience reaches when it is above the current
    // level. At 1,000,001 and above, the experience and the remaining label are truncated to
    // thousands: 1,638,400 - 1,000,001 = 638,399 shows as "638k", while exactly 1,000,000 prints
    // in full. "Over by" switches to thousands on the size of the overage, so 1 stays "1" and
    // 2,000,000 shows as "2,000k". Huge input clamps to the largest 64-bit unsigned value.
    const Case cases[] = {
        {500, 1, "Level: 1", "Exp: 500", "300", 0.0f, 800},
        {900, 1, "Level: 1", "Exp: 900", "700", 0.125f, 1600},
        {1600, 1, "Level: 1", "Exp: 1,600", "0", 1.0f, 1600},
        {1601, 1, "Level: 1. Can rest to: 2", "Exp: 1,601", "1,599", 1.0f / 1600, 3200},
        {1601, 2, "Level: 2", "Exp: 1,601", "1,599", 1.0f / 1600, 3200},
        {1000000, 10, "Level: 10. Can rest to: 11", "Exp: 1,000,000", "638,400",
         static_cast<float>(180400.0 / 818800.0), 1638400},
        {1000001, 11, "Level: 11", "Exp: 1,000 k", "638k",
         static_cast<float>(180401.0 / 818800.0), 1638400},
        {1234567, 11, "Level: 11", "Exp: 1,234 k", "403k",
         static_cast<float>(414967.0 / 818800.0), 1638400},
        {3276000, 12, "Level: 12", "Exp: 3,276 k", "0k",
         static_cast<float>(1637600.0 / 1638400.0), 3276800},
        {2000000, 12, "Level: 12", "Exp: 2,000 k", "1,276k",
         static_cast<float>(361600.0 / 1638400.0), 3276800},
        {2652000800000, 98, "Level: 98", "Exp: 2,652,000,800 k", "0k", 1.0f, 2652000800000},
        // Above the last entry the bar is full, whatever it showed before, and the next level
        // is kept.
        {2652000800001, 98, "Level: 98. Can rest to: 99", "Exp: 2,652,000,800 k", "Over by 1",
         1.0f, std::nullopt},
        {2652002800000, 99, "Level: 99", "Exp: 2,652,002,800 k", "Over by 2,000k", 1.0f,
         std::nullopt},
        // Garbage from the other process shows as 0 or as the largest value.
        {std::nan(""), 1, "Level: 1", "Exp: 0", "800", 0.0f, 800},
        {-250.0, 1, "Level: 1", "Exp: 0", "800", 0.0f, 800},
        {1.0e30, 99, "Level: 99", "Exp: 18,446,744,073,709,551 k",
         "Over by 18,446,741,421,708,751k", 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelLine + std::string(" / ") + c.experienceLine);
        const CharacterPanel panel =
            BuildCharacterPanel(MakeCharacter(c.level, c.experience), Table(), Context());
        ASSERT_GE(panel.infoLines.size(), 5u);
        EXPECT_EQ(panel.infoLines[3], c.levelLine);
        EXPECT_EQ(panel.infoLines[4], c.experienceLine);
        EXPECT_EQ(panel.experience.label, c.barLabel);
        // Presence is checked first, so the dereference below only runs when both sides hold a
        // fraction.
        ASSERT_EQ(panel.experience.fraction.has_value(), c.barFraction.has_value());
        if (c.barFraction) {
            EXPECT_FLOAT_EQ(*panel.experience.fraction, *c.barFraction);
        }
        EXPECT_EQ(panel.nextLevelExperience, c.next);
    }
}

// The order is name, class text, age text, level, Exp, Exp per hour, Party Exp and Arcane Exp.
// Each conditional line is removed, not blanked, so later lines move up.
TEST(CharacterPanel, InfoLinesComeInOrderAndDropTheirLinesWhenTheConditionFails)
{
    struct Case
    {
        const char* name;
        int level;
        bool hideExperience;
        bool timerRunning;
        double gained;
        sf::Time elapsed;
        std::vector<std::string> lines;
    };
    // The per-hour rate is truncated to whole experience per second before it is scaled. 100 over
    // 60 s gives 1/s, which is 3,600; 50 over 60 s gives 0. 10,000,000 over 3600 s gives 2,777/s,
    // which is 9,997,200 and shows as "9,997k". The line needs both a running timer and non-zero
    // elapsed time. The Arcane line first appears at level 96.
    const Case cases[] = {
        {"plain", 1, false, false, 0, sf::Time::Zero,
         {"Quen", "Fighter", "Young", "Level: 1", "Exp: 900", "Party Exp: 3 / 40"}},
        {"hidden experience", 1, true, false, 0, sf::Time::Zero,
         {"Quen", "Fighter", "Young", "Level: 1", "Party Exp: 3 / 40"}},
        {"timer running", 1, false, true, 100, sf::seconds(60),
         {"Quen", "Fighter", "Young", "Level: 1", "Exp: 900", "Exp per hour: 3,600",
          "Party Exp: 3 / 40"}},
        {"under one per second", 1, false, true, 50, sf::seconds(60),
         {"Quen", "Fighter", "Young", "Level: 1", "Exp: 900", "Exp per hour: 0",
          "Party Exp: 3 / 40"}},
        {"per hour in thousands", 1, false, true, 10000000, sf::seconds(3600),
         {"Quen", "Fighter", "Young", "Level: 1", "Exp: 900", "Exp per hour: 9,997k",
          "Party Exp: 3 / 40"}},
        {"timer stopped with a gain", 1, false, false, 100, sf::seconds(60),
         {"Quen", "Fighter", "Young", "Level: 1", "Exp: 900", "Party Exp: 3 / 40"}},
        {"timer running without time", 1, false, true, 100, sf::Time::Zero,
         {"Quen", "Fighter", "Young", "Level: 1", "Exp: 900", "Party Exp: 3 / 40"}},
        {"level 95", 95, false, false, 0, sf::Time::Zero,
         {"Quen", "Fighter", "Young", "Level: 95", "Exp: 900", "Party Exp: 3 / 40"}},
        {"level 96", 96, false, false, 0, sf::Time::Zero,
         {"Quen", "Fighter", "Young", "Level: 96", "Exp: 900", "Party Exp: 3 / 40",
          "Arcane Exp: 5 / 10"}},
        {"everything hidden but arcane", 96, true, false, 0, sf::Time::Zero,
         {"Quen", "Fighter", "Young", "Level: 96", "Party Exp: 3 / 40", "Arcane Exp: 5 / 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Experience stays at 900 so only the timer, level and hide flag vary between cases.
        Character character = MakeCharacter(c.level, 900);
        character.timerRunning = c.timerRunning;
        character.timerExperience = c.gained;
        character.timerElapsed = c.elapsed;
        EXPECT_EQ(BuildCharacterPanel(character, Table(), Context(c.hideExperience)).infoLines,
                  c.lines);
    }
}

// Negative numbers print with their sign, and the context texts are copied as given. Level -3
// still gets a rest target because 900 experience falls in the level-1 band.
TEST(CharacterPanel, InfoLinesCarryNegativeNumbersAndTheLookupTexts)
{
    Character character = MakeCharacter(-3, 900);
    character.partyExperience = -7;
    character.partyExperiencePerPoint = -1;
    const PanelContext context{"Error", "Error", false};
    const std::vector<std::string> expected = {"Quen", "Error", "Error", "Level: -3. Can rest to: 1",
                                               "Exp: 900", "Party Exp: -7 / -1"};
    EXPECT_EQ(BuildCharacterPanel(character, Table(), context).infoLines, expected);
}

// The last unspent entry appears only for a gain of at least one whole point, whatever the timer's
// running state.
TEST(CharacterPanel, UnspentColumnHasTheGainedExperienceAsOneEntry)
{
    struct Case
    {
        const char* name;
        double gained;
        sf::Time elapsed;
        std::optional<std::string> lastEntry;
    };
    // Elapsed time shows as whole hours and minutes with the seconds dropped: 3723 s is 1h 2m.
    // Minutes are not zero-padded. Gains up to exactly a million print in full and larger ones in
    // truncated thousands, with 1e30 clamped to the largest 64-bit unsigned value.
    const Case cases[] = {
        {"nothing gained", 0.0, sf::seconds(3723), std::nullopt},
        {"less than one point", 0.75, sf::seconds(3723), std::nullopt},
        {"garbage gain", std::nan(""), sf::seconds(3723), std::nullopt},
        {"negative gain", -100.0, sf::seconds(3723), std::nullopt},
        {"half a million", 500000.0, sf::seconds(3723), "Total exp gained:\n500,000 in 1h : 2m"},
        {"exactly a million", 1000000.0, sf::seconds(60), "Total exp gained:\n1,000,000 in 0h : 1m"},
        {"millions", 2500000.0, sf::seconds(3723), "Total exp gained:\n2,500k in 1h : 2m"},
        {"beyond range", 1.0e30, sf::seconds(7200),
         "Total exp gained:\n18,446,744,073,709,551k in 2h : 0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character character = MakeCharacter(1, 900);
        character.quirkPoints = 12;
        character.primalQuirkPoints = 3;
        character.arcaneQuirkPoints = -1;
        character.partyPoints = 100;
        character.arcanePoints = 7;
        character.timerExperience = c.gained;
        character.timerElapsed = c.elapsed;
        // Entry positions match the line numbers that UnspentLineColor takes: 0 is the heading, 1
        // to 4 are the quirk and party counts, and 5 is arcane points.
        std::vector<std::string> expected = {"Unspent:\n",         "Quirks: 12\n",
                                             "Primal Quirks: 3\n", "Arcane Quirks: -1\n",
                                             "Party Points: 100\n", "Arcane Points: 7\n"};
        if (c.lastEntry)
            expected.push_back(*c.lastEntry);
        EXPECT_EQ(BuildCharacterPanel(character, Table(), Context()).unspentLines, expected);
    }
}

// The hit-point fraction is hp/max clamped to 0..1 and is present in every case, even for a
// negative maximum. Energy loses its fraction when its maximum is zero or negative.
TEST(CharacterPanel, HitPointAndEnergyBars)
{
    struct Case
    {
        std::int32_t hp, maxHp, energy, maxEnergy;
        const char* hpLabel;
        float hpFraction;
        const char* energyLabel;
        std::optional<float> energyFraction;
    };
    const Case cases[] = {
        {45, 60, 30, 40, "45 / 60", 0.75f, "30 / 40", 0.75f},
        {70, 60, 50, 40, "70 / 60", 1.0f, "50 / 40", 1.0f},
        {-5, 60, -1, 40, "-5 / 60", 0.0f, "-1 / 40", 0.0f},
        {5, -10, 0, 0, "5 / -10", 0.0f, "0 / 0", std::nullopt}, // energy keeps its fill
        {1, 3, 3, -4, "1 / 3", 1.0f / 3.0f, "3 / -4", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hpLabel);
        Character character = MakeCharacter(1, 900);
        character.hitPoints = c.hp;
        character.maxHitPoints = c.maxHp;
        character.energyPoints = c.energy;
        character.maxEnergyPoints = c.maxEnergy;
        const CharacterPanel panel = BuildCharacterPanel(character, Table(), Context());
        EXPECT_EQ(panel.hitPoints.label, c.hpLabel);
        ASSERT_TRUE(panel.hitPoints.fraction);
        EXPECT_FLOAT_EQ(*panel.hitPoints.fraction, c.hpFraction);
        EXPECT_EQ(panel.energy.label, c.energyLabel);
        ASSERT_EQ(panel.energy.fraction.has_value(), c.energyFraction.has_value());
        if (c.energyFraction) {
            EXPECT_FLOAT_EQ(*panel.energy.fraction, *c.energyFraction);
        }
    }
}

TEST(CharacterPanel, StatTilesShowTitlesAndGainsInTileOrder)
{
    Character character = MakeCharacter(1, 900);
    // Base and with-additions values are equal here, so every title except the two overridden
    // below prints a single number.
    for (int s = 0; s < StatCount; ++s) {
        character.stats[s] = static_cast<std::int16_t>(20 + s);
        character.statsWithAdditions[s] = static_cast<std::int16_t>(20 + s);
    }
    const auto willpower = static_cast<std::size_t>(StatIndex::Willpower);
    const auto luck = static_cast<std::size_t>(StatIndex::Luck);
    character.statsWithAdditions[willpower] = 55;
    character.stats[willpower] = 50;
    character.timerStatGains[willpower] = -1;
    character.timerStatGains[luck] = 2;
    character.attacksWithAdditions = 7;
    character.attacks = 5;

    struct Expected
    {
        const char* title;
        std::optional<std::string> value;
    };
    // The titles put Willpower (stat 1, whose plain value 21 never appears) first. Strength (stat
    // 0) comes next, then stats 2 to 7 in index order, and attacks last. Luck is stat 5, so its
    // gain of 2 lands on tile 5.
    const Expected expected[StatTileCount] = {
        {"55(50)", "-1"}, // Willpower leads
        {"20", std::nullopt}, // Strength
        {"22", std::nullopt}, {"23", std::nullopt}, {"24", std::nullopt},
        {"25", "2"},          // Luck
        {"26", std::nullopt}, {"27", std::nullopt},
        {"7(5)", std::nullopt}, // attacks never get a value
    };
    const CharacterPanel panel = BuildCharacterPanel(character, Table(), Context());
    for (int k = 0; k < StatTileCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(panel.statTiles[k].title, expected[k].title);
        EXPECT_EQ(panel.statTiles[k].value, expected[k].value);
        // Stat tiles never carry a number. Only skill tiles do.
        EXPECT_FALSE(panel.statTiles[k].number);
    }
}

TEST(CharacterPanel, SkillTilesFollowTheIconOrder)
{
    // Tile -> skill index as the skill icons are laid out; -1 for the empty tile.
    const int skillOfTile[SkillTileCount] = {0, 4, 2, 5, 9, 3, 7, 8, 1, 6, -1, 13, 10, 12, 11, 11};
    Character character = MakeCharacter(1, 900);
    character.classValue = static_cast<std::int16_t>(ClassValue::Fighter);
    // Odd skills get one addition, so their titles show the base in brackets. Skills with an index
    // divisible by 3 have no gain, so their tiles have no value.
    for (int s = 0; s < SkillCount; ++s) {
        character.skills[s] = static_cast<std::int16_t>(10 + s);
        character.skillsWithAdditions[s] = static_cast<std::int16_t>(10 + s + (s % 2));
        character.timerSkillGains[s] = static_cast<std::int16_t>(s % 3 == 0 ? 0 : s);
    }
    const CharacterPanel panel = BuildCharacterPanel(character, Table(), Context());
    for (int k = 0; k < SkillTileCount; ++k) {
        SCOPED_TRACE(k);
        const TileValues& tile = panel.skillTiles[k];
        const int s = skillOfTile[k];
        if (s < 0) {
            EXPECT_EQ(tile.title, "0");
            EXPECT_FALSE(tile.value);
            EXPECT_FALSE(tile.number);
            continue;
        }
        // The title is checked against TileTitle itself, so this loop tests the mapping and leaves
        // the formatting to the TileTitle test.
        EXPECT_EQ(tile.title, TileTitle(character.skillsWithAdditions[s], character.skills[s]));
        EXPECT_EQ(tile.number, character.skills[s]);
        if (character.timerSkillGains[s] == 0) {
            EXPECT_FALSE(tile.value);
        } else {
            EXPECT_EQ(tile.value, std::to_string(character.timerSkillGains[s]));
        }
    }
    // Odd skill indices carry one addition.
    EXPECT_EQ(panel.skillTiles[0].title, "10");     // Longsword
    EXPECT_EQ(panel.skillTiles[1].title, "14");     // Throwing
    EXPECT_EQ(panel.skillTiles[8].title, "12(11)"); // Shortsword
    EXPECT_EQ(panel.skillTiles[13].title, "22");    // Thief
    EXPECT_EQ(panel.skillTiles[14].title, "22(21)"); // the class skill
}

// Tiles 14 and 15 both show the class skill. A healer blanks tile 14, a mentalist blanks tile 15,
// and the other classes tested here show both.
TEST(CharacterPanel, HealerAndMentalistEachLeaveTheOtherClassTileEmpty)
{
    struct Case
    {
        const char* name;
        ClassValue classValue;
        bool mentalistTileShown; // tile 14
        bool healerTileShown;    // tile 15
    };
    const Case cases[] = {
        {"healer", ClassValue::Healer, false, true},
        {"mentalist", ClassValue::Mentalist, true, false},
        {"fighter", ClassValue::Fighter, true, true},
        {"fighter/mentalist", ClassValue::FighterMentalist, true, true},
    };
    const auto classSkill = static_cast<std::size_t>(SkillIndex::ClassSkill);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character character = MakeCharacter(1, 900);
        character.classValue = static_cast<std::int16_t>(c.classValue);
        character.skillsWithAdditions[classSkill] = 33;
        character.skills[classSkill] = 30;
        character.timerSkillGains[classSkill] = 4;
        const CharacterPanel panel = BuildCharacterPanel(character, Table(), Context());
        const bool shown[2] = {c.mentalistTileShown, c.healerTileShown};
        for (int i = 0; i < 2; ++i) {
            const TileValues& tile = panel.skillTiles[14 + i];
            SCOPED_TRACE(14 + i);
            // A blanked tile reads "0" and loses its number, but the next check shows it keeps the
            // timer gain.
            EXPECT_EQ(tile.title, shown[i] ? "33(30)" : "0");
            EXPECT_EQ(tile.number, shown[i] ? std::optional<std::int16_t>(30) : std::nullopt);
            EXPECT_EQ(tile.value, "4"); // the gain shows in every case
        }
        // Tile 10 has no skill behind it, so it stays "0" for every class.
        EXPECT_EQ(panel.skillTiles[10].title, "0");
    }
}

// The base goes in brackets only when it differs from the with-additions value.
TEST(TileTitle, ShowsTheBaseOnlyWhenItDiffers)
{
    EXPECT_EQ(TileTitle(52, 50), "52(50)");
    EXPECT_EQ(TileTitle(50, 50), "50");
    EXPECT_EQ(TileTitle(-3, 2), "-3(2)");
    // The lowest int16 value formats without overflow and, being equal to itself, without
    // brackets.
    EXPECT_EQ(TileTitle(-32768, -32768), "-32768");
}

// All four attachment flags are set so each case can clear one. Level and maximum hit points are
// parameters because CheckPanelSource treats zero in either as incomplete.
Client AttachedClient(int level, int maxHitPoints)
{
    Client client = MakeClient(42);
    client.moduleFound = true;
    client.valid = true;
    client.handleOpen = true;
    client.seen = true;
    client.character = MakeCharacter(level, 900);
    client.character.maxHitPoints = maxHitPoints;
    return client;
}

// The checks run in order: an empty list, the selection range, the attachment flags, then data
// completeness. The first failing check decides the result.
TEST(PanelSource, GatesTheSelectionAttachmentAndIncompleteData)
{
    struct Case
    {
        const char* name;
        std::vector<Client> clients;
        int selected;
        PanelSource expected;
    };
    Client noModule = AttachedClient(1, 60);
    noModule.moduleFound = false;
    Client invalid = AttachedClient(1, 60);
    invalid.valid = false;
    Client closed = AttachedClient(1, 60);
    closed.handleOpen = false;
    Client closedAndIncomplete = AttachedClient(0, 0);
    closedAndIncomplete.handleOpen = false;
    // An empty list wins even over a -1 selection, and a closed handle wins over zero data. Only a
    // zero maximum counts as incomplete, not a negative one. Only the selected client is
    // inspected, so an incomplete first client does not block the second.
    const Case cases[] = {
        {"no client", {}, 0, PanelSource::NoClients},
        {"no client, no selection", {}, -1, PanelSource::NoClients},
        {"no selection", {AttachedClient(1, 60)}, -1, PanelSource::IndexOutOfRange},
        {"past the end", {AttachedClient(1, 60), AttachedClient(1, 60)}, 2,
         PanelSource::IndexOutOfRange},
        {"module not found", {noModule}, 0, PanelSource::NotAttached},
        {"not valid", {invalid}, 0, PanelSource::NotAttached},
        {"handle closed", {closed}, 0, PanelSource::NotAttached},
        {"attachment is checked first", {closedAndIncomplete}, 0, PanelSource::NotAttached},
        {"level 0", {AttachedClient(0, 60)}, 0, PanelSource::IncompleteData},
        {"max hit points 0", {AttachedClient(5, 0)}, 0, PanelSource::IncompleteData},
        {"negative max hit points is data", {AttachedClient(5, -1)}, 0, PanelSource::Ready},
        {"complete", {AttachedClient(1, 60)}, 0, PanelSource::Ready},
        {"second of two", {AttachedClient(0, 0), AttachedClient(3, 20)}, 1, PanelSource::Ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckPanelSource(c.clients, c.selected), c.expected);
    }
}

// Gains are cleared and the timer stopped in both states. Elapsed time and timer experience are
// cleared only if the timer was running, and the character's total experience is never touched.
TEST(ResetTimer, ClearsGainsAlwaysAndTheRunningTimersTimeAndExperience)
{
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "standing");
        Character character = MakeCharacter(1, 900);
        character.timerRunning = running;
        character.timerElapsed = sf::seconds(90);
        character.timerExperience = 1234.0;
        character.timerSkillGains.fill(3);
        character.timerStatGains.fill(-2);
        ResetTimer(character);
        EXPECT_FALSE(character.timerRunning);
        // A timer that was standing keeps its 90 s and 1234 experience.
        EXPECT_EQ(character.timerElapsed, running ? sf::Time::Zero : sf::seconds(90));
        EXPECT_EQ(character.timerExperience, running ? 0.0 : 1234.0);
        for (std::int16_t gain : character.timerSkillGains)
            EXPECT_EQ(gain, 0);
        for (std::int16_t gain : character.timerStatGains)
            EXPECT_EQ(gain, 0);
        EXPECT_EQ(character.experience, 900.0);
    }
}

TEST(ResetTimer, RemovesTheTimerLinesFromTheNextPanel)
{
    Character character = MakeCharacter(1, 900);
    character.timerRunning = true;
    character.timerElapsed = sf::seconds(60);
    character.timerExperience = 100.0;
    const CharacterPanel before = BuildCharacterPanel(character, Table(), Context());
    // Seven lines each: the Exp per hour info line and the total-gained unspent entry are both
    // present before the reset.
    EXPECT_EQ(before.infoLines.size(), 7u);
    EXPECT_EQ(before.unspentLines.size(), 7u);
    ResetTimer(character);
    const CharacterPanel after = BuildCharacterPanel(character, Table(), Context());
    // After the reset the timer is stopped and the gain is zero, so both conditional lines drop
    // out.
    EXPECT_EQ(after.infoLines.size(), 6u);
    EXPECT_EQ(after.unspentLines.size(), 6u);
}

// Ages 0 to 6 each get their own fill. Outlines are 3 for ages 5 and 6, 2 for ages 1 to 4 and 1
// for age 0. Any age outside 0..6 falls back to white with outline 1, and every fill is fully
// opaque.
TEST(AgeLineStyle, ColoursTheAgeLineByAge)
{
    struct Case
    {
        std::int16_t age;
        sf::Color fill;
        float outline;
    };
    const Case cases[] = {
        {6, sf::Color(255, 0, 0), 3},       {5, sf::Color(255, 150, 0), 3},
        {4, sf::Color(255, 255, 0), 2},     {3, sf::Color(255, 255, 170), 2},
        {2, sf::Color(210, 255, 210), 2},   {1, sf::Color(147, 255, 147), 2},
        {0, sf::Color(0, 255, 0), 1},       {-1, sf::Color::White, 1},
        {7, sf::Color::White, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        const LineStyle style = AgeLineStyle(c.age);
        EXPECT_EQ(style.fill, c.fill);
        EXPECT_EQ(style.fill.a, 255);
        EXPECT_EQ(style.outlineThickness, c.outline);
    }
}

TEST(UnspentLineColor, WarnsOnNearlyFullPoints)
{
    struct Case
    {
        std::int32_t points;
        sf::Color fill;
    };
    const Case cases[] = {
        {100, sf::Color(255, 0, 0)}, {99, sf::Color(255, 255, 0)}, {70, sf::Color(255, 255, 0)},
        {101, sf::Color(255, 255, 0)}, {69, sf::Color::White}, {0, sf::Color::White},
    };
    for (const Case& c : cases) {
        for (std::size_t line = 1; line <= 4; ++line) {
            SCOPED_TRACE(::testing::Message() << c.points << " on line " << line);
            Character character = MakeCharacter(1, 900);
            character.quirkPoints = line == 1 ? c.points : 0;
            character.primalQuirkPoints = line == 2 ? c.points : 0;
            character.arcaneQuirkPoints = line == 3 ? c.points : 0;
            character.partyPoints = line == 4 ? c.points : 0;
            EXPECT_EQ(UnspentLineColor(character, line), c.fill);
        }
    }
    Character full = MakeCharacter(1, 900);
    full.arcanePoints = 100;
    full.quirkPoints = 100;
    EXPECT_EQ(UnspentLineColor(full, 5), sf::Color::White); // arcane points are never coloured
    // Line numbers outside 1..4 give white even when the counts would trigger a colour.
    EXPECT_EQ(UnspentLineColor(full, 0), sf::Color::White);
    EXPECT_EQ(UnspentLineColor(full, 6), sf::Color::White);
}

} // namespace
