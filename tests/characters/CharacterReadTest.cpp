#include "characters/CharacterRead.hpp"
#include "characters/ChangeRules.hpp"
#include "characters/ReadingCompleteness.hpp"
#include "client/MemoryReader.hpp"
#include "platform/WindowSystem.hpp"

#include "FakeGameMemory.hpp"
#include "fakes/FakeWindowSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

using fakegame::GameAddresses;
using fakegame::GameCharacter;
using fakegame::S8;
using V = CharacterValue;

constexpr std::uint32_t ProcessId = 4242;
constexpr std::uint32_t Base = 0x00400000;
constexpr std::uint32_t ClassicObjects = 0x10000000;
constexpr std::uint32_t NewerObjects = 0x20000000;

// A reader with one opened, seen client over the fake processes.
struct Fixture
{
    fakegame::Processes processes;
    MemoryReader reader{processes};
    GameOffsets offsets;

    Fixture()
    {
        processes.Process(ProcessId);
        AddClient(ProcessId, Base);
    }
    void AddClient(std::uint32_t processId, std::uint32_t base)
    {
        Client client = MakeClient(processId);
        client.processHandle = platform::ProcessHandle{processId};
        client.handleOpen = true;
        client.moduleFound = true;
        client.moduleBase = base;
        client.seen = true;
        reader.clients.push_back(client);
    }
    fakegame::Memory& Memory() { return processes.Process(ProcessId); }
    // A character in each memory layout, named after it ("Classic", "Newer"), so that a read
    // shows which layout it went by.
    void PlaceOnePerLayout(GameCharacter classic = {}, GameCharacter newer = {})
    {
        classic.name = "Classic";
        newer.name = "Newer";
        fakegame::Place(Memory(), GameAddresses(Base, LayoutClassic, ClassicObjects), classic);
        fakegame::Place(Memory(), GameAddresses(Base, Layout435r2, NewerObjects), newer);
    }
    Character& Read(std::string_view title, CharacterReadObserver& observer)
    {
        EXPECT_TRUE(ReadCharacter(reader, 0, offsets, title, observer));
        return reader.clients[0].character;
    }
    Character& Read(std::string_view title = "")
    {
        CharacterReadObserver none;
        return Read(title, none);
    }
};

// One value read: which, and where its last memory read went (0 for texts, whose reads the
// reader may split as it likes).
struct ExpectedRead
{
    V value;
    int index;
    std::uint32_t address;
    std::size_t size;
};

std::vector<ExpectedRead> ExpectedReads(const GameAddresses& a, const GameCharacter& g)
{
    std::vector<ExpectedRead> r;
    r.push_back({V::Name, 0, 0, 0});
    r.push_back({V::HitPoints, 0, a.hitPoints + 0x58, 4});
    r.push_back({V::MaxHitPoints, 0, a.hitPoints + 0x5C, 4});
    r.push_back({V::EnergyPoints, 0, a.energy + 0x58, 4});
    r.push_back({V::MaxEnergyPoints, 0, a.status + 0x24, 4});
    r.push_back({V::ArcanePoints, 0, a.player + 0x19C, 4});
    r.push_back({V::QuirkPoints, 0, a.player + 0x180, 4});
    r.push_back({V::PrimalQuirkPoints, 0, a.player + 0x184, 4});
    r.push_back({V::ArcaneQuirkPoints, 0, a.player + 0x188, 4});
    r.push_back({V::PartyPoints, 0, a.player + 0x190, 4});
    r.push_back({V::PartyExperiencePerPoint, 0, a.player + 0x198, 4});
    r.push_back({V::PartyExperience, 0, a.player + 0x194, 4});
    r.push_back({V::ArcaneExperiencePerPoint, 0, a.player + 0x1A4, 4});
    r.push_back({V::ArcaneExperience, 0, a.player + 0x1A0, 4});
    r.push_back({V::Level, 0, a.status + 0x2C, 4});
    r.push_back({V::Experience, 0, a.status + 0x10, 8});
    for (int s = 0; s < SkillCount; ++s)
        r.push_back({V::SkillWithAdditions, s, a.status + fakegame::SkillOffset[s] - 0x32, 1});
    if (static_cast<std::int32_t>(g.level) > 0)
        r.push_back({V::Age, 0, a.status + 0x34, 1});
    r.push_back({V::Class, 0, a.status + 0x30, 1});
    for (int p = 0; p < StatCount; ++p)
        r.push_back({V::StatWithAdditions, fakegame::GameStatOrder[p], a.status + 0x3B + static_cast<std::uint32_t>(p), 1});
    for (int p = 0; p < StatCount; ++p)
        r.push_back({V::Stat, fakegame::GameStatOrder[p], a.status + 0x6D + static_cast<std::uint32_t>(p), 1});
    const SkillIndex baseOrder[] = {
        SkillIndex::Greatsword, SkillIndex::Shortsword, SkillIndex::Staff, SkillIndex::Throwing,
        SkillIndex::Mace, SkillIndex::Bow, SkillIndex::Axe, SkillIndex::MartialArts,
        SkillIndex::Thief, SkillIndex::Brewing, SkillIndex::Dagger, SkillIndex::ClassSkill,
        SkillIndex::Longsword, SkillIndex::PoleArm};
    for (SkillIndex s : baseOrder)
        r.push_back({V::Skill, static_cast<int>(s), a.status + fakegame::SkillOffset[static_cast<int>(s)], 1});
    r.push_back({V::Attacks, 0, a.status + 0x9D, 1});
    r.push_back({V::AttacksWithAdditions, 0, a.status + 0x6B, 1});
    r.push_back({V::CounterB, 0, a.inventory + 0x2858, 4});
    r.push_back({V::CounterA, 0, a.inventory + 0x2854, 4});
    for (int i = 0; i < SackSlotCount; ++i)
        r.push_back({V::SackCode, i, a.Sack(i), 2});
    for (int i = 0; i < PouchSlotCount; ++i)
        r.push_back({V::PouchCode, i, a.Pouch(i), 2});
    for (int i = 0; i < BeltSlotCount; ++i)
        r.push_back({V::BeltCode, i, a.Belt(i), 2});
    r.push_back({V::RightHandCode, 0, a.rightHand + 8, 2});
    r.push_back({V::LeftHandCode, 0, a.leftHand + 8, 2});
    for (int i = 0; i < VisibleCritCount; ++i)
        r.push_back({V::VisibleCrit, i, S8(g.crits[i].kind) > 0 ? 0 : a.Crit(i) + 0x18, 1});
    return r;
}

// Records each value as it arrives, with the memory read just before it.
class RecordingObserver : public CharacterReadObserver
{
public:
    explicit RecordingObserver(const fakegame::Processes& processes) : processes(processes) {}

    struct Seen
    {
        ValueRead read;
        fakegame::ReadRecord lastRead;
    };
    void AfterValue(const ValueRead& read, Character& character) override
    {
        seen.push_back({read, processes.log.empty() ? fakegame::ReadRecord{} : processes.log.back()});
        if (onValue)
            onValue(read, character);
    }

    std::vector<Seen> seen;
    std::function<void(const ValueRead&, Character&)> onValue;

private:
    const fakegame::Processes& processes;
};

// The read that a value's observer call follows: its own, but the containers' codes are read
// before the counters (an inventory whose codes are all 0 is not filled in, its counters with
// it), so they follow the last read before their turn.
const ExpectedRead& LastReadBefore(const std::vector<ExpectedRead>& expected, std::size_t i)
{
    const V value = expected[i].value;
    const bool container = value == V::SackCode || value == V::PouchCode || value == V::BeltCode;
    if (!container)
        return expected[i];
    const auto last = std::find_if(expected.rbegin(), expected.rend(),
                                   [](const ExpectedRead& read) { return read.value == V::CounterA; });
    return *last;
}

void ExpectReadsInOrder(const RecordingObserver& observer, const std::vector<ExpectedRead>& expected)
{
    ASSERT_EQ(observer.seen.size(), expected.size());
    const auto level = std::find_if(expected.begin(), expected.end(),
                                    [](const ExpectedRead& read) { return read.value == V::Level; });
    ASSERT_NE(level, expected.end());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("value " + std::to_string(i));
        const RecordingObserver::Seen& seen = observer.seen[i];
        EXPECT_EQ(seen.read.value, expected[i].value);
        EXPECT_EQ(seen.read.index, expected[i].index);
        EXPECT_EQ(seen.read.clientIndex, 0);
        // From the level on, the value's own read is the last one before its observer call
        // (LastReadBefore): nothing of the next value has been read yet. Whether the rules compare the reading
        // is known only once the level is read, so the values before it wait for its read.
        const ExpectedRead& own =
            i < static_cast<std::size_t>(level - expected.begin()) ? *level : LastReadBefore(expected, i);
        if (own.address != 0)
        {
            EXPECT_EQ(seen.lastRead.address, own.address);
            EXPECT_EQ(seen.lastRead.size, own.size);
            EXPECT_TRUE(seen.lastRead.succeeded);
        }
    }
}

TEST(CharacterRead, ReadsEveryFieldInOrderInBothLayouts)
{
    const struct
    {
        const char* title;
        GameLayout layout;
    } cases[] = {{"Drakkar", LayoutClassic}, {"Drakkar 4.35r2", Layout435r2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        Fixture f;
        const GameAddresses addresses(Base, c.layout, ClassicObjects);
        const GameCharacter game;
        fakegame::Place(f.Memory(), addresses, game);
        RecordingObserver observer(f.processes);
        const Character& character = f.Read(c.title, observer);
        ExpectCharacter(character, game);
        ExpectReadsInOrder(observer, ExpectedReads(addresses, game));
        // Spot checks of the sign extension and the empty-slot code, spelled out.
        EXPECT_EQ(character.skills[static_cast<int>(SkillIndex::Brewing)], -1);
        EXPECT_EQ(character.stats[static_cast<int>(StatIndex::Luck)], -128);
        EXPECT_EQ(character.sack[29].code, -32767);
        EXPECT_EQ(character.leftHand.code, 0x2020);
        EXPECT_EQ(character.energyPoints, -5);
        EXPECT_EQ(character.visibleCrits[19].healthPercent, -1);
        EXPECT_EQ(character.visibleCrits[19].classValue, -64);
        EXPECT_EQ(character.visibleCrits[19].name, "An_Extremely_Long_Crit_Na");
    }
}

TEST(CharacterRead, StatisticsLandAtTheirOwnIndexFromTheGamesOrder)
{
    // The game keeps Strength, Intelligence, Wisdom, Agility, Constitution, Willpower,
    // Charisma, Luck; each game position gets a value of its own here.
    Fixture f;
    const GameAddresses addresses(Base, LayoutClassic, ClassicObjects);
    fakegame::Place(f.Memory(), addresses, GameCharacter{});
    for (int p = 0; p < StatCount; ++p)
    {
        f.Memory().Put8(addresses.status + 0x6D + static_cast<std::uint32_t>(p), static_cast<std::uint8_t>(10 + p));
        f.Memory().Put8(addresses.status + 0x3B + static_cast<std::uint32_t>(p), static_cast<std::uint8_t>(30 + p));
    }
    const Character& c = f.Read();
    const std::pair<StatIndex, int> positions[] = {
        {StatIndex::Strength, 0}, {StatIndex::Intelligence, 1}, {StatIndex::Wisdom, 2},
        {StatIndex::Agility, 3},  {StatIndex::Constitution, 4}, {StatIndex::Willpower, 5},
        {StatIndex::Charisma, 6}, {StatIndex::Luck, 7}};
    for (auto [stat, position] : positions)
    {
        SCOPED_TRACE(static_cast<int>(stat));
        EXPECT_EQ(c.stats[static_cast<int>(stat)], 10 + position);
        EXPECT_EQ(c.statsWithAdditions[static_cast<int>(stat)], 30 + position);
    }
}

TEST(CharacterRead, LayoutChoiceStaysOnceATitleNamed435r2)
{
    Fixture f;
    GameCharacter classic;
    classic.hitPoints = 11;
    GameCharacter newer;
    newer.hitPoints = 22;
    f.PlaceOnePerLayout(classic, newer);

    const struct
    {
        const char* title;
        const char* name;
        std::int32_t hitPoints;
    } steps[] = {
        {"", "Classic", 11},                       // no window
        {"Drakkar", "Classic", 11},
        {"Drakkar - 4.35r2", "Newer", 22},
        {"Drakkar", "Newer", 22},                  // the choice stays
        {"", "Newer", 22},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.title);
        const Character& c = f.Read(step.title);
        EXPECT_EQ(c.name, step.name);
        EXPECT_EQ(c.hitPoints, step.hitPoints);
        EXPECT_EQ(f.offsets.nameOffset, LayoutFor(f.offsets.version435r2).nameOffset);
    }
    EXPECT_TRUE(f.offsets.version435r2);
}

TEST(CharacterRead, LevelZeroSkipsTheAge)
{
    Fixture f;
    const GameAddresses addresses(Base, LayoutClassic, ClassicObjects);
    GameCharacter game;
    game.level = 0;
    game.age = 6;
    fakegame::Place(f.Memory(), addresses, game);
    f.reader.clients[0].character.age = 2;
    f.reader.clients[0].character.previousAge = 1;
    RecordingObserver observer(f.processes);
    const Character& c = f.Read("", observer);
    EXPECT_EQ(c.level, 0);
    EXPECT_EQ(c.age, 2);
    EXPECT_EQ(c.previousAge, 1);
    ExpectCharacter(c, game, false);
    ExpectReadsInOrder(observer, ExpectedReads(addresses, game));
    for (const fakegame::ReadRecord& read : f.processes.log)
        EXPECT_NE(read.address, addresses.status + 0x34) << "the age byte was read";
}

TEST(CharacterRead, PreviousFieldsKeepTheValueBeforeTheRead)
{
    Fixture f;
    const GameAddresses addresses(Base, LayoutClassic, ClassicObjects);
    GameCharacter first;
    fakegame::Place(f.Memory(), addresses, first);
    Character& c = f.Read();
    // The first read of the age is not a change: both hold the age read.
    EXPECT_EQ(c.age, 5);
    EXPECT_EQ(c.previousAge, 5);
    EXPECT_EQ(c.previousStats[0], 0);
    EXPECT_EQ(c.previousPartyExperiencePerPoint, 0);

    GameCharacter second = first;
    second.age = 6;
    second.partyExperiencePerPoint = 140;
    second.arcaneExperiencePerPoint = 250;
    second.stats[static_cast<int>(StatIndex::Wisdom)] = 77;
    second.skills[static_cast<int>(SkillIndex::Dagger)] = 90;
    fakegame::Place(f.Memory(), addresses, second);
    f.Read();
    EXPECT_EQ(c.age, 6);
    EXPECT_EQ(c.previousAge, 5);
    EXPECT_EQ(c.partyExperiencePerPoint, 140);
    EXPECT_EQ(c.previousPartyExperiencePerPoint, 100);
    EXPECT_EQ(c.arcaneExperiencePerPoint, 250);
    EXPECT_EQ(c.previousArcaneExperiencePerPoint, 200);
    for (int i = 0; i < StatCount; ++i)
        EXPECT_EQ(c.previousStats[i], S8(first.stats[i])) << "stat " << i;
    for (int i = 0; i < SkillCount; ++i)
        EXPECT_EQ(c.previousSkills[i], S8(first.skills[i])) << "skill " << i;
    EXPECT_EQ(c.stats[static_cast<int>(StatIndex::Wisdom)], 77);
    EXPECT_EQ(c.skills[static_cast<int>(SkillIndex::Dagger)], 90);
}

TEST(CharacterRead, ObserverSeesTheOldValueAndTheNewOneInPlace)
{
    Fixture f;
    const GameAddresses addresses(Base, LayoutClassic, ClassicObjects);
    fakegame::Place(f.Memory(), addresses, GameCharacter{});
    Character& preset = f.reader.clients[0].character;
    preset.quirkPoints = 95;
    preset.experience = 1000.5;
    preset.stats[static_cast<int>(StatIndex::Strength)] = 50;
    preset.sack[3].code = 0x2020;
    preset.counterA = 10;
    preset.maxHitPoints = 1;

    std::vector<std::string> checks;
    RecordingObserver observer(f.processes);
    observer.onValue = [&](const ValueRead& read, Character& c) {
        if (read.value == V::QuirkPoints)
        {
            EXPECT_EQ(read.oldValue, 95);
            EXPECT_EQ(c.quirkPoints, 99);
            checks.push_back("quirk");
        }
        if (read.value == V::HitPoints)
        {
            EXPECT_EQ(c.maxHitPoints, 1) << "the next value is not read yet";
            checks.push_back("hit points");
        }
        if (read.value == V::Experience)
        {
            EXPECT_EQ(read.oldExperience, 1000.5);
            EXPECT_EQ(c.experience, 123456.75);
            checks.push_back("experience");
        }
        if (read.value == V::Stat && read.index == static_cast<int>(StatIndex::Strength))
        {
            EXPECT_EQ(read.oldValue, 50);
            EXPECT_EQ(c.previousStats[read.index], 50);
            EXPECT_EQ(c.stats[read.index], 20);
            checks.push_back("strength");
        }
        if (read.value == V::SackCode && read.index == 3)
        {
            EXPECT_EQ(read.oldValue, 0x2020);
            EXPECT_EQ(c.sack[3].code, 0x1003);
            checks.push_back("sack 3");
        }
        if (read.value == V::CounterA)
        {
            EXPECT_EQ(read.oldValue, 10);
            checks.push_back("counter A");
        }
    };
    f.Read("", observer);
    EXPECT_EQ(checks, (std::vector<std::string>{"hit points", "quirk", "experience", "strength",
                                                "counter A", "sack 3"}));
}

TEST(CharacterRead, CritsWithKindZeroOrNegativeAreNotPresent)
{
    Fixture f;
    const GameAddresses addresses(Base, LayoutClassic, ClassicObjects);
    GameCharacter game;
    fakegame::Place(f.Memory(), addresses, game);
    Character& c = f.Read();
    EXPECT_TRUE(c.visibleCrits[0].present);
    EXPECT_EQ(c.visibleCrits[0].name, "Goblin");
    EXPECT_EQ(c.visibleCrits[0].healthPercent, 75);
    EXPECT_EQ(c.visibleCrits[0].classValue, 8);
    EXPECT_EQ(c.visibleCrits[0].state, 2);
    EXPECT_FALSE(c.visibleCrits[1].present);
    EXPECT_EQ(c.visibleCrits[1].kind, 0);
    EXPECT_EQ(c.visibleCrits[1].name, "DEFAULT"); // never filled: its fields are not read
    EXPECT_FALSE(c.visibleCrits[2].present);
    EXPECT_EQ(c.visibleCrits[2].kind, -128);
    for (const fakegame::ReadRecord& read : f.processes.log)
    {
        EXPECT_NE(read.address, addresses.Crit(1) + 4);
        EXPECT_NE(read.address, addresses.Crit(2) + 0x1A);
    }

    // A crit that goes away is no longer present.
    f.Memory().Put8(addresses.Crit(0) + 0x18, 0);
    f.Read();
    EXPECT_FALSE(c.visibleCrits[0].present);
    EXPECT_EQ(c.visibleCrits[0].kind, 0);
}

// A character whose every field holds something, to show what failed reads leave of it.
void FillCharacter(Character& c)
{
    c.name = "Stale";
    c.hitPoints = c.maxHitPoints = c.energyPoints = c.maxEnergyPoints = 9;
    c.quirkPoints = c.primalQuirkPoints = c.arcaneQuirkPoints = c.arcanePoints = c.partyPoints = 9;
    c.partyExperience = c.partyExperiencePerPoint = c.arcaneExperience = c.arcaneExperiencePerPoint = 9;
    c.counterA = c.counterB = c.level = 9;
    c.experience = 9.0;
    c.skills.fill(9);
    c.skillsWithAdditions.fill(9);
    c.stats.fill(9);
    c.statsWithAdditions.fill(9);
    c.attacks = c.attacksWithAdditions = c.classValue = 9;
    c.age = 4;
    for (auto* slots : {&c.sack, &c.pouch, &c.belt})
        for (ItemSlot& slot : *slots)
            slot.code = 9;
    c.rightHand.code = c.leftHand.code = 9;
}

// A value that cannot be read keeps its last value, an item code too; the level and maximum hit
// points show 0, which marks the reading incomplete, and an unreadable name is empty. Items are
// read whole only when every code arrived in a complete reading.
TEST(CharacterRead, UnreadableValuesKeepTheirLastValueButTheLevelAndHitPointsShowZero)
{
    enum class Part { Player, Status, Inventory };
    const struct
    {
        const char* what;
        std::function<void(fakegame::Memory&, const GameAddresses&)> breakIt;
        std::vector<Part> broken;
        bool nameReadable;
        bool critsReadable;
    } cases[] = {
        {"player pointer null",
         [](fakegame::Memory& m, const GameAddresses& a) { m.Put32(a.base + a.layout.playerObjectOffset, 0); },
         {Part::Player, Part::Status}, true, true},
        {"status pointer to unmapped memory",
         [](fakegame::Memory& m, const GameAddresses& a) { m.Put32(a.player + 0x1D0, 0x7FFF0000); },
         {Part::Status}, true, true},
        {"inventory pointer null",
         [](fakegame::Memory& m, const GameAddresses& a) { m.Put32(a.base + a.layout.inventoryObjectOffset, 0); },
         {Part::Inventory}, true, true},
        {"crit table pointer null",
         [](fakegame::Memory& m, const GameAddresses& a) { m.Put32(a.base + a.layout.visibleCritsOffset, 0); },
         {}, true, false},
        {"name unreadable, as the first value",
         [](fakegame::Memory& m, const GameAddresses& a) { m.Unmap(a.Name()); },
         {}, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixture f;
        const GameAddresses addresses(Base, LayoutClassic, ClassicObjects);
        GameCharacter game;
        fakegame::Place(f.Memory(), addresses, game);
        c.breakIt(f.Memory(), addresses);
        Character& ch = f.reader.clients[0].character;
        FillCharacter(ch);
        f.Read();
        auto has = [&](Part p) { return std::find(c.broken.begin(), c.broken.end(), p) != c.broken.end(); };

        EXPECT_EQ(ch.name, c.nameReadable ? game.name : "");
        const bool player = !has(Part::Player);
        const bool status = !has(Part::Status);
        EXPECT_EQ(ch.quirkPoints, player ? 99 : 9);
        EXPECT_EQ(ch.partyExperiencePerPoint, player ? 100 : 9);
        EXPECT_EQ(ch.arcaneExperience, player ? 150 : 9);
        EXPECT_EQ(ch.hitPoints, status ? 1234 : 9);
        EXPECT_EQ(ch.maxHitPoints, status ? 2000 : 0);
        EXPECT_EQ(ch.energyPoints, status ? -5 : 9);
        EXPECT_EQ(ch.maxEnergyPoints, status ? 0x7FFFFFFF : 9);
        EXPECT_EQ(ch.level, status ? 57 : 0);
        EXPECT_EQ(ch.experience, status ? 123456.75 : 9.0);
        EXPECT_EQ(ch.classValue, status ? 33 : 9);
        EXPECT_EQ(ch.age, status ? 5 : 4) << "a level of 0 leaves the age alone";
        EXPECT_EQ(ch.attacks, status ? 3 : 9);
        EXPECT_EQ(ch.attacksWithAdditions, status ? -2 : 9);
        for (int i = 0; i < StatCount; ++i)
        {
            EXPECT_EQ(ch.stats[i], status ? S8(game.stats[i]) : 9);
            EXPECT_EQ(ch.statsWithAdditions[i], status ? S8(game.statsWithAdditions[i]) : 9);
        }
        for (int i = 0; i < SkillCount; ++i)
        {
            EXPECT_EQ(ch.skills[i], status ? S8(game.skills[i]) : 9);
            EXPECT_EQ(ch.skillsWithAdditions[i], status ? S8(game.skillsWithAdditions[i]) : 9);
        }
        EXPECT_EQ(ch.rightHand.code, status ? 0x0101 : 9);
        EXPECT_EQ(ch.leftHand.code, status ? 0x2020 : 9);

        const bool inventory = !has(Part::Inventory);
        EXPECT_EQ(ch.counterA, inventory ? 12 : 9);
        EXPECT_EQ(ch.counterB, inventory ? 64 : 9);
        for (int i = 0; i < SackSlotCount; ++i)
            EXPECT_EQ(ch.sack[i].code, inventory ? static_cast<ItemCode>(game.sack[i]) : 9);
        for (int i = 0; i < PouchSlotCount; ++i)
            EXPECT_EQ(ch.pouch[i].code, inventory ? static_cast<ItemCode>(game.pouch[i]) : 9);
        for (int i = 0; i < BeltSlotCount; ++i)
            EXPECT_EQ(ch.belt[i].code, inventory ? static_cast<ItemCode>(game.belt[i]) : 9);
        EXPECT_EQ(ch.itemsReadWhole, status && inventory && c.nameReadable) << "a reading without a name is incomplete";
        EXPECT_EQ(ch.visibleCrits[0].present, c.critsReadable);
        EXPECT_FALSE(ch.visibleCrits[1].present);
    }
}

// Values that fail before the first one arrives are stored all the same, in their order, once
// one arrives: the observer meets every value as it would have, each after its own read.
TEST(CharacterRead, ValuesBeforeTheFirstThatArrivesKeepTheirOrder)
{
    Fixture f;
    const GameAddresses addresses(Base, LayoutClassic, ClassicObjects);
    const GameCharacter game;
    fakegame::Place(f.Memory(), addresses, game);
    f.Memory().Put32(addresses.base + addresses.layout.playerObjectOffset, 0); // name, then 14 values fail
    f.Memory().Unmap(addresses.Name());
    Character& ch = f.reader.clients[0].character;
    FillCharacter(ch);
    std::vector<std::int32_t> levelsSeen;
    RecordingObserver observer(f.processes);
    observer.onValue = [&](const ValueRead& read, Character& c) {
        if (read.value == V::Level)
            levelsSeen.push_back(c.level);
    };
    f.Read("", observer);
    const std::vector<ExpectedRead> expected = ExpectedReads(addresses, game);
    std::vector<V> order;
    for (const auto& seen : observer.seen)
        order.push_back(seen.read.value);
    std::vector<V> expectedOrder;
    for (const ExpectedRead& read : expected)
        if (read.value != V::Age) // a level of 0 leaves the age unread
            expectedOrder.push_back(read.value);
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(levelsSeen, std::vector<std::int32_t>{0});
    EXPECT_EQ(ch.name, "");
    EXPECT_EQ(ch.quirkPoints, 9) << "kept";
    EXPECT_EQ(ch.counterB, 64) << "the first value that arrives";
    EXPECT_EQ(ch.counterA, 12);
    EXPECT_FALSE(f.reader.clients[0].unreadable);
}

// The change rules' effects of every value an observer hears of.
class RuleRunner : public CharacterReadObserver
{
public:
    void AfterValue(const ValueRead& read, Character& character) override
    {
        ++values;
        if (read.isCompared)
            ++comparedValues;
        reads.push_back(read);
        ChangeRuleOptions now = options;
        now.suppressChangeNotices = muted;
        ApplyChangeRule(read, character, now, effects);
        lastValue = read.value;
        if (read.value == V::Level && onLevel)
            onLevel();
    }
    bool ChangesMuted(int) override { return muted; }

    bool muted = false;
    int values = 0;
    int comparedValues = 0; // values the rules compare with the reading before
    std::vector<ValueRead> reads;
    ChangeRuleOptions options;
    V lastValue = V::Name;
    ChangeEffects effects;
    std::function<void()> onLevel;

    // Whether the rules compared that value of the read; nullopt when it was not read.
    std::optional<bool> Compared(V value, int index = 0) const
    {
        for (const ValueRead& read : reads)
            if (read.value == value && read.index == index)
                return read.isCompared;
        return std::nullopt;
    }
};

// Every value the change rules compare, to show that a pass stored nothing.
void ExpectSameValues(const Character& now, const Character& before)
{
    EXPECT_EQ(now.name, before.name);
    EXPECT_EQ(now.hitPoints, before.hitPoints);
    EXPECT_EQ(now.maxHitPoints, before.maxHitPoints);
    EXPECT_EQ(now.quirkPoints, before.quirkPoints);
    EXPECT_EQ(now.partyExperience, before.partyExperience);
    EXPECT_EQ(now.level, before.level);
    EXPECT_EQ(now.experience, before.experience);
    EXPECT_EQ(now.age, before.age);
    EXPECT_EQ(now.previousAge, before.previousAge);
    EXPECT_EQ(now.stats, before.stats);
    EXPECT_EQ(now.previousStats, before.previousStats);
    EXPECT_EQ(now.skills, before.skills);
    EXPECT_EQ(now.previousSkills, before.previousSkills);
    EXPECT_EQ(now.counterA, before.counterA);
    for (std::size_t i = 0; i < before.sack.size(); ++i)
        EXPECT_EQ(now.sack[i].code, before.sack[i].code) << "sack " << i;
    EXPECT_EQ(now.rightHand.code, before.rightHand.code);
    EXPECT_EQ(now.visibleCrits[0].present, before.visibleCrits[0].present);
}

// One opened client over the shared fake process system, whose processes can end or be ending.
struct ProcessFixture
{
    FakeProcessSystem processes;
    MemoryReader reader{processes};
    GameOffsets offsets;
    const GameAddresses addresses{Base, LayoutClassic, ClassicObjects};

    ProcessFixture()
    {
        processes.AddProcess(ProcessId, "drakkar.exe", Base);
        fakegame::ProcessMemory memory(processes, ProcessId);
        fakegame::Place(memory, addresses, GameCharacter{});
        reader.clients.push_back(MakeClient(ProcessId));
        reader.clients[0].moduleBase = Base;
        reader.clients[0].moduleFound = true;
        EXPECT_TRUE(reader.OpenClient(0));
    }
    Client& ClientRecord() { return reader.clients[0]; }
    void Read(CharacterReadObserver& observer) { EXPECT_TRUE(ReadCharacter(reader, 0, offsets, "", observer)); }
};

// Another character than the sample, of the age given, with other points and statistics.
GameCharacter OtherCharacter(std::uint8_t age)
{
    GameCharacter other;
    other.name = "Other_Guy";
    other.age = age;
    other.quirkPoints = 100;
    other.stats[0] = 60;
    return other;
}

// A process that is ending (or has ended) fails every read: were its zeros stored, the change
// rules would report every statistic and skill as lost. Such a pass is no reading.
TEST(CharacterRead, APassThatReadsNothingKeepsTheValuesAndTellsNoChange)
{
    const struct
    {
        const char* what;
        std::function<void(FakeProcessSystem&, const GameAddresses&)> breakIt;
    } cases[] = {
        {"process ending: still listed, its memory gone",
         [](FakeProcessSystem& p, const GameAddresses&) { p.Find(ProcessId)->ending = true; }},
        {"process ended", [](FakeProcessSystem& p, const GameAddresses&) { p.EndProcess(ProcessId); }},
        {"every read fails in a running process",
         [](FakeProcessSystem& p, const GameAddresses& a) {
             for (std::uint32_t page = a.base; page < a.base + 0x200000; page += 4096)
                 p.Unmap(ProcessId, page);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProcessFixture f;
        RuleRunner first;
        f.Read(first);
        ASSERT_GT(first.values, 100);
        EXPECT_FALSE(f.ClientRecord().unreadable);
        const Character before = f.ClientRecord().character;

        c.breakIt(f.processes, f.addresses);
        RuleRunner second;
        f.Read(second);
        EXPECT_EQ(second.values, 0) << "no change rule runs";
        EXPECT_TRUE(second.effects.floating.empty()) << second.effects.floating.front().text;
        EXPECT_TRUE(second.effects.flashedTiles.empty());
        EXPECT_TRUE(second.effects.notices.empty());
        ExpectSameValues(f.ClientRecord().character, before);
        EXPECT_TRUE(f.ClientRecord().unreadable);
    }
}

TEST(CharacterRead, AProcessEndingPartWayEndsThePassWithTheValuesReadSoFar)
{
    ProcessFixture f;
    RuleRunner first;
    f.Read(first);
    const Character before = f.ClientRecord().character;

    fakegame::ProcessMemory memory(f.processes, ProcessId);
    memory.Put32(f.addresses.player + 0x180, 100); // quirk points, read before the level
    RuleRunner second;
    second.onLevel = [&] { f.processes.Find(ProcessId)->ending = true; };
    f.Read(second);
    EXPECT_EQ(second.lastValue, V::Level);
    const Character& now = f.ClientRecord().character;
    EXPECT_EQ(now.quirkPoints, 100);
    EXPECT_EQ(now.level, before.level);
    EXPECT_EQ(now.experience, before.experience) << "read after the process ended";
    EXPECT_EQ(now.stats, before.stats);
    EXPECT_EQ(now.skills, before.skills);
    EXPECT_EQ(now.previousStats, before.previousStats);
    EXPECT_TRUE(second.effects.flashedTiles.empty());
    EXPECT_TRUE(f.ClientRecord().unreadable);
}

// A pass that reads something clears the mark; a character logging in, whose player object
// is not there yet, is read in part: what can't be read keeps its value (the level shows 0).
TEST(CharacterRead, APassThatReadsSomethingIsAReadingAgain)
{
    ProcessFixture f;
    RuleRunner first;
    f.Read(first);
    f.processes.Find(ProcessId)->ending = true;
    RuleRunner unread;
    f.Read(unread);
    ASSERT_TRUE(f.ClientRecord().unreadable);

    f.processes.Find(ProcessId)->ending = false;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    memory.Put32(f.addresses.base + f.addresses.layout.playerObjectOffset, 0); // logging in
    RuleRunner partial;
    f.Read(partial);
    EXPECT_FALSE(f.ClientRecord().unreadable);
    EXPECT_EQ(partial.values, first.values - 1) << "all but the age, whose level reads 0";
    const Character& now = f.ClientRecord().character;
    EXPECT_EQ(now.name, "JohnSmith_12");
    EXPECT_EQ(now.level, 0);
    EXPECT_EQ(now.hitPoints, 1234);
    EXPECT_EQ(now.stats[0], 20);
    EXPECT_EQ(now.counterA, 12);
}

// A character logging out leaves its name readable and its player object gone: the reading
// is stored (what can't be read keeps its value, the level shows 0) but incomplete, so no rule
// compares it; the first reading after logging in again is compared with the last one before the
// logout, so what changed away shows, and nothing else does.
TEST(CharacterRead, ACharacterLoggingOutAndInIsComparedWithItsLastReadingBefore)
{
    ProcessFixture f;
    RuleRunner first;
    f.Read(first);
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    const std::uint32_t playerPointer = f.addresses.base + f.addresses.layout.playerObjectOffset;
    const std::uint32_t strength = f.addresses.status + 0x6D;
    const auto logOut = [&] { memory.Put32(playerPointer, 0); };
    const auto logIn = [&] { memory.Put32(playerPointer, f.addresses.player); };
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool compared;
        std::int32_t level;
        std::vector<std::string> floating;
    } steps[] = {
        {"logging out", logOut, false, 0, {}},
        {"still logged out", [] {}, false, 0, {}},
        {"logged in again", logIn, true, 57, {}},
        {"logging out, a point of Strength lost away", [&] {
             logOut();
             memory.Put8(strength, 19);
         },
         false, 0, {}},
        {"logged in again: the loss shows", logIn, true, 57, {"-1 Strength"}},
        {"playing", [] {}, true, 57, {}},
        {"a point of Strength lost", [&] { memory.Put8(strength, 18); }, true, 57, {"-1 Strength"}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        RuleRunner runner;
        f.Read(runner);
        EXPECT_FALSE(f.ClientRecord().unreadable);
        EXPECT_EQ(runner.values, first.values - (step.level > 0 ? 0 : 1)) << "the age is read with a level";
        if (step.compared)
        {
            EXPECT_GT(runner.comparedValues, 0);
            EXPECT_EQ(runner.Compared(V::Level), true);
            EXPECT_EQ(runner.Compared(V::Stat, static_cast<int>(StatIndex::Strength)), true);
            EXPECT_EQ(runner.Compared(V::QuirkPoints), true);
        }
        else
        {
            EXPECT_EQ(runner.comparedValues, 0);
        }
        std::vector<std::string> floating;
        for (const FloatingText& text : runner.effects.floating)
            floating.push_back(text.text);
        EXPECT_EQ(floating, step.floating);
        EXPECT_EQ(runner.effects.flashedTiles.empty(), step.floating.empty());
        const Character& character = f.ClientRecord().character;
        EXPECT_EQ(character.name, "JohnSmith_12");
        EXPECT_EQ(character.level, step.level);
        EXPECT_EQ(character.counterA, 12) << "the inventory stays readable";
    }
}

// The texts of the floating notices the rules raised.
std::vector<std::string> FloatingTexts(const ChangeEffects& effects)
{
    std::vector<std::string> texts;
    for (const FloatingText& text : effects.floating)
        texts.push_back(text.text);
    return texts;
}

// Nothing of a change: no text, notice, flash, age action or timer gain.
void ExpectNoChange(const ChangeEffects& effects)
{
    EXPECT_EQ(FloatingTexts(effects), std::vector<std::string>{});
    EXPECT_EQ(effects.notices, std::vector<std::string>{});
    EXPECT_TRUE(effects.flashedTiles.empty());
    EXPECT_TRUE(effects.sounds.empty());
    EXPECT_FALSE(effects.autoYp);
    EXPECT_FALSE(effects.refreshCharacterList);
    EXPECT_EQ(effects.experienceGain, 0.0);
    EXPECT_EQ(effects.statGains, decltype(effects.statGains){});
    EXPECT_EQ(effects.skillGains, decltype(effects.skillGains){});
}

// Every age action is on, so that an age change would show.
ChangeRuleOptions EveryAgeAction()
{
    ChangeRuleOptions options;
    options.playAgeSounds = true;
    options.autoYpOnVeryOld = true;
    options.autoYpOnAncient = true;
    return options;
}

// The inventory cannot be read for a moment while the character plays: its counters keep their
// values and are not compared, so their return is no gain; a counter that rose while it could
// not be read shows its rise once it can.
TEST(CharacterRead, AValueThatCannotBeReadForAMomentKeepsItsValueAndItsReturnIsNoChange)
{
    ProcessFixture f;
    RuleRunner settle;
    f.Read(settle);
    f.Read(settle);
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    const std::uint32_t inventoryPointer = f.addresses.base + f.addresses.layout.inventoryObjectOffset;
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::int32_t counterA;
        std::optional<bool> compared;
        std::vector<std::string> floating;
    } steps[] = {
        {"inventory gone", [&] { memory.Put32(inventoryPointer, 0); }, 12, false, {}},
        {"still gone", [] {}, 12, false, {}},
        {"back", [&] { memory.Put32(inventoryPointer, f.addresses.inventory); }, 12, true, {}},
        {"gone again", [&] { memory.Put32(inventoryPointer, 0); }, 12, false, {}},
        {"risen while gone", [&] { memory.Put32(f.addresses.inventory + 0x2854, 15); }, 12, false, {}},
        {"back with the rise", [&] { memory.Put32(inventoryPointer, f.addresses.inventory); }, 15, true, {"+3"}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        RuleRunner runner;
        runner.options = EveryAgeAction();
        f.Read(runner);
        const Character& character = f.ClientRecord().character;
        EXPECT_EQ(character.counterA, step.counterA);
        EXPECT_EQ(character.counterB, 64);
        EXPECT_EQ(runner.Compared(V::CounterA), step.compared);
        EXPECT_EQ(runner.Compared(V::Level), true) << "the reading is complete";
        EXPECT_EQ(FloatingTexts(runner.effects), step.floating);
    }
}

// Stand-ins, in the fixture's memory, for player and status objects that the game has made but
// not yet filled in: a login in stages brings the level and the way to the hit points first.
struct EmptyObjects
{
    static constexpr std::uint32_t player = 0x30000000;
    static constexpr std::uint32_t status = 0x30001000;

    EmptyObjects(fakegame::ProcessMemory& memory, const GameAddresses& addresses)
    {
        memory.Map(player, 0x2000);
        memory.Put32(player + 0x1D0, status);
        memory.Put32(status + 0x2C, 57);                  // the level
        memory.Put32(status + 0x134, addresses.hitPoints); // and the way to the hit points
    }
};

// A login that arrives in stages after a logout: the level and the maximum hit points first, the
// rest of the player and status objects still zero and the inventory not there yet, for longer
// than any wait for zeros would allow; then everything. Each value is compared with its reading
// before the logout: what returns as it was is no change (a Very Old character turns Very Old
// from no 0), and what changed away shows.
TEST(CharacterRead, ASlowLoginInStagesIsComparedWithTheReadingBeforeTheLogout)
{
    const struct
    {
        const char* what;
        std::function<void(fakegame::ProcessMemory&, const GameAddresses&)> changeAway;
        std::vector<std::string> floating; // when everything is back
    } cases[] = {
        {"nothing changed away", [](fakegame::ProcessMemory&, const GameAddresses&) {}, {}},
        {"points and experience gained away",
         [](fakegame::ProcessMemory& memory, const GameAddresses& a) {
             memory.Put32(a.player + 0x19C, 5);   // arcane points, 3 before
             memory.Put32(a.player + 0x194, 20);  // party experience, 90 of 100 before: a point made
             memory.Put32(a.inventory + 0x2854, 13); // counter A, 12 before
         },
         {"+2 Arcane point", "+30 party exp", "+1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProcessFixture f;
        RuleRunner settle;
        f.Read(settle);
        f.Read(settle);
        fakegame::ProcessMemory memory(f.processes, ProcessId);
        const std::uint32_t playerPointer = f.addresses.base + f.addresses.layout.playerObjectOffset;
        const std::uint32_t inventoryPointer = f.addresses.base + f.addresses.layout.inventoryObjectOffset;
        const EmptyObjects empty(memory, f.addresses);

        std::vector<std::pair<std::string, std::function<void()>>> steps = {
            {"logging out", [&] { memory.Put32(playerPointer, 0); }}};
        for (int k = 0; k < 3 * ZeroReadingsForABase; ++k)
            steps.push_back({"level and hit points back, the rest still zero", [&] {
                                 memory.Put32(playerPointer, EmptyObjects::player);
                                 memory.Put32(inventoryPointer, 0);
                             }});
        for (const auto& [what, change] : steps)
        {
            SCOPED_TRACE(what);
            change();
            RuleRunner runner;
            runner.options = EveryAgeAction();
            f.Read(runner);
            ExpectNoChange(runner.effects);
        }
        EXPECT_EQ(f.ClientRecord().character.age, 0) << "the staged login's own zero";
        EXPECT_EQ(f.ClientRecord().character.level, 57);

        c.changeAway(memory, f.addresses);
        memory.Put32(playerPointer, f.addresses.player);
        memory.Put32(inventoryPointer, f.addresses.inventory);
        RuleRunner back;
        back.options = EveryAgeAction();
        f.Read(back);
        EXPECT_EQ(FloatingTexts(back.effects), c.floating);
        EXPECT_TRUE(back.effects.sounds.empty());
        EXPECT_FALSE(back.effects.autoYp) << "Very Old before the logout, and Very Old again";
        EXPECT_EQ(f.ClientRecord().character.age, 5);
        EXPECT_TRUE(f.ClientRecord().character.itemsReadWhole);

        // A real change on two good readings shows.
        memory.Put32(f.addresses.player + 0x180, 100);
        RuleRunner runner;
        f.Read(runner);
        EXPECT_EQ(FloatingTexts(runner.effects), (std::vector<std::string>{"+1 Quirk point"}));
        EXPECT_EQ(runner.effects.notices, std::vector<std::string>{"\nHas reached 100 quirk points!"});
    }
}

// A client found at the login screen, whose login then comes in stages for longer than the wait
// for zeros: nothing before the login was complete, so every value is new, and a 0 read while
// the character is still being filled in (its statistics still 0) becomes no base. Once filled
// in, a value that stays 0 is a real 0, and its rise shows.
TEST(CharacterRead, AFirstLoginInStagesShowsNoGainHoweverSlow)
{
    ProcessFixture f;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    const std::uint32_t playerPointer = f.addresses.base + f.addresses.layout.playerObjectOffset;
    const std::uint32_t inventoryPointer = f.addresses.base + f.addresses.layout.inventoryObjectOffset;
    const EmptyObjects empty(memory, f.addresses);
    memory.Put32(f.addresses.player + 0x19C, 0); // no arcane point
    std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"at the login screen", [&] { memory.Put32(playerPointer, 0); }}};
    for (int k = 0; k < 3 * ZeroReadingsForABase; ++k)
        steps.push_back({"level and hit points in, the rest still zero", [&] {
                             memory.Put32(playerPointer, EmptyObjects::player);
                             memory.Put32(inventoryPointer, 0);
                         }});
    steps.push_back({"everything in", [&] {
                         memory.Put32(playerPointer, f.addresses.player);
                         memory.Put32(inventoryPointer, f.addresses.inventory);
                     }});
    for (int k = 0; k < ZeroReadingsForABase; ++k)
        steps.push_back({"playing", [] {}});
    for (const auto& [what, change] : steps)
    {
        SCOPED_TRACE(what);
        change();
        RuleRunner runner;
        runner.options = EveryAgeAction();
        f.Read(runner);
        ExpectNoChange(runner.effects);
    }
    EXPECT_EQ(f.ClientRecord().character.quirkPoints, 99);

    memory.Put32(f.addresses.player + 0x19C, 1);
    memory.Put32(f.addresses.player + 0x180, 100);
    RuleRunner runner;
    f.Read(runner);
    EXPECT_EQ(FloatingTexts(runner.effects), (std::vector<std::string>{"+1 Arcane point", "+1 Quirk point"}));
}

// The age rule compares the age with that of the last complete reading that was not muted,
// whatever came between: a turn to Very Old is asked for once, never lost to a mute (the tab
// picked in that half second), to an incomplete reading before it (a pointer that failed for a
// moment, a logout) or to a login that ends in that read, and never asked for twice.
TEST(CharacterRead, ATurnToVeryOldIsAskedForOnceWhateverCameBetween)
{
    enum class Read
    {
        Plain,       // a complete reading
        Muted,       // a complete reading while the character's changes are muted
        NoStatus,    // the status object cannot be read: the level reads 0, the age is not read
        NoHitPoints, // the hit points cannot be read: the age is read, the reading incomplete
        LoggedOut,   // the player object is gone
        Staged,      // a login in stages: the level and hit points, the rest 0
    };
    struct Step
    {
        Read read;
        std::uint8_t age; // the game's age at this read
        bool drink;       // the rule asks for a drink
    };
    const struct
    {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a plain turn", {{Read::Plain, 4, false}, {Read::Plain, 5, true}, {Read::Plain, 5, false}}},
        {"the tab picked as it turns",
         {{Read::Plain, 4, false}, {Read::Muted, 5, false}, {Read::Plain, 5, true}, {Read::Plain, 5, false}}},
        {"muted from the first reading: the first age is no change all the same",
         {{Read::Muted, 4, false}, {Read::Muted, 4, false}, {Read::Plain, 5, true}}},
        {"muted twice in a row",
         {{Read::Plain, 4, false}, {Read::Muted, 5, false}, {Read::Muted, 5, false}, {Read::Plain, 5, true}}},
        {"the status pointer failed in the read before",
         {{Read::Plain, 4, false}, {Read::NoStatus, 4, false}, {Read::Plain, 5, true}, {Read::Plain, 5, false}}},
        {"the hit points failed in the read before",
         {{Read::Plain, 4, false}, {Read::NoHitPoints, 4, false}, {Read::Plain, 5, true}}},
        {"the hit points failed as it turned",
         {{Read::Plain, 4, false}, {Read::NoHitPoints, 5, false}, {Read::Plain, 5, true}, {Read::Plain, 5, false}}},
        {"logged out Old, in Very Old",
         {{Read::Plain, 4, false}, {Read::LoggedOut, 4, false}, {Read::Plain, 5, true}, {Read::Plain, 5, false}}},
        {"logged out Very Old, in Very Old",
         {{Read::Plain, 5, false}, {Read::LoggedOut, 5, false}, {Read::Plain, 5, false}}},
        {"a login in stages that ends as it turns",
         {{Read::Plain, 4, false}, {Read::LoggedOut, 4, false}, {Read::Staged, 4, false}, {Read::Staged, 4, false},
          {Read::Staged, 4, false}, {Read::Staged, 4, false}, {Read::Staged, 4, false}, {Read::Plain, 5, true}}},
        {"a slow login in stages of a character Very Old before",
         {{Read::Plain, 5, false}, {Read::LoggedOut, 5, false}, {Read::Staged, 5, false}, {Read::Staged, 5, false},
          {Read::Staged, 5, false}, {Read::Staged, 5, false}, {Read::Staged, 5, false}, {Read::Staged, 5, false},
          {Read::Plain, 5, false}}},
        {"a mute in the read a login ends",
         {{Read::Plain, 4, false}, {Read::LoggedOut, 4, false}, {Read::Muted, 5, false}, {Read::Plain, 5, true}}},
        {"the status object zeros for a while with no logout: its age 0 is no turn",
         {{Read::Plain, 5, false}, {Read::Staged, 5, false}, {Read::Staged, 5, false}, {Read::Plain, 5, false}}},
        {"the status object zeros as it turns",
         {{Read::Plain, 4, false}, {Read::Staged, 5, false}, {Read::Plain, 5, true}, {Read::Plain, 5, false}}},
        // A game may write the age after everything else: its 0 is no age to turn from.
        {"found with its age still to be written, then Very Old",
         {{Read::Plain, 0, false}, {Read::Plain, 0, false}, {Read::Plain, 0, false}, {Read::Plain, 0, false},
          {Read::Plain, 0, false}, {Read::Plain, 5, false}, {Read::Plain, 5, false}}},
        {"muted while its age is still to be written",
         {{Read::Muted, 0, false}, {Read::Plain, 0, false}, {Read::Muted, 5, false}, {Read::Plain, 5, false}}},
        {"logged in again with its age written last",
         {{Read::Plain, 4, false}, {Read::Plain, 5, true}, {Read::LoggedOut, 5, false}, {Read::Plain, 0, false},
          {Read::Plain, 0, false}, {Read::Plain, 0, false}, {Read::Plain, 0, false}, {Read::Plain, 0, false},
          {Read::Plain, 5, false}}},
        {"a 0 for a moment in play is no turn either way",
         {{Read::Plain, 5, false}, {Read::Plain, 0, false}, {Read::Plain, 5, false}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProcessFixture f;
        fakegame::ProcessMemory memory(f.processes, ProcessId);
        const std::uint32_t playerPointer = f.addresses.base + f.addresses.layout.playerObjectOffset;
        const std::uint32_t inventoryPointer = f.addresses.base + f.addresses.layout.inventoryObjectOffset;
        const EmptyObjects empty(memory, f.addresses);
        for (std::size_t k = 0; k < c.steps.size(); ++k)
        {
            const Step& step = c.steps[k];
            SCOPED_TRACE("read " + std::to_string(k));
            memory.Put32(playerPointer, f.addresses.player);
            memory.Put32(inventoryPointer, f.addresses.inventory);
            memory.Put32(f.addresses.player + 0x1D0, f.addresses.status);
            memory.Put32(f.addresses.status + 0x134, f.addresses.hitPoints);
            memory.Put8(f.addresses.status + 0x34, step.age);
            RuleRunner runner;
            runner.options = EveryAgeAction();
            switch (step.read)
            {
            case Read::Plain: break;
            case Read::Muted: runner.muted = true; break;
            case Read::NoStatus: memory.Put32(f.addresses.player + 0x1D0, 0); break;
            case Read::NoHitPoints: memory.Put32(f.addresses.status + 0x134, 0); break;
            case Read::LoggedOut: memory.Put32(playerPointer, 0); break;
            case Read::Staged:
                memory.Put32(playerPointer, EmptyObjects::player);
                memory.Put32(inventoryPointer, 0);
                break;
            }
            f.Read(runner);
            EXPECT_EQ(runner.effects.autoYp.has_value(), step.drink);
            EXPECT_EQ(runner.effects.ageChanged, step.drink);
        }
    }
}

// A hand or slot whose read fails keeps its code, and the items of that read are not whole: the
// drink planned after it would rest on a code from before.
TEST(CharacterRead, AnItemThatCannotBeReadKeepsItsCodeAndTheItemsAreNotWhole)
{
    ProcessFixture f;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    RuleRunner runner;
    f.Read(runner);
    const Character& character = f.ClientRecord().character;
    ASSERT_TRUE(character.itemsReadWhole);
    const std::uint32_t leftHandObject = f.addresses.status + 0x12C;
    memory.Put16(f.addresses.leftHand + 8, 100);
    memory.Put32(leftHandObject, 0);
    f.Read(runner);
    EXPECT_EQ(character.leftHand.code, 0x2020) << "kept, not read as 100 nor as empty";
    EXPECT_FALSE(character.itemsReadWhole);
    memory.Put32(leftHandObject, f.addresses.leftHand);
    f.Read(runner);
    EXPECT_EQ(character.leftHand.code, 100);
    EXPECT_TRUE(character.itemsReadWhole);
    memory.Put16(f.addresses.Pouch(2), 0x785C);
    f.processes.Unmap(ProcessId, f.addresses.Pouch(2));
    f.Read(runner);
    EXPECT_EQ(character.pouch[2].code, static_cast<ItemCode>(GameCharacter{}.pouch[2])) << "kept";
    EXPECT_FALSE(character.itemsReadWhole);
}

// The game writes 0x2020 for an empty slot or hand; a code of 0 is an object there but not filled
// in yet (a login, the inventory rebuilt). A hand whose code is 0, or a container whose codes are
// all 0, is not read: it keeps its codes and the items are not whole, so a drink waits for the
// game to fill them in. A container with some codes 0 among others is read as it is.
TEST(CharacterRead, ItemsTheGameHasNotFilledInAreNotRead)
{
    const struct
    {
        const char* what;
        std::function<void(fakegame::ProcessMemory&, const GameAddresses&)> zero;
        bool whole;
        std::function<bool(const Character&)> kept; // the codes read before are still there
    } cases[] = {
        {"the pouch all zeros",
         [](fakegame::ProcessMemory& m, const GameAddresses& a) {
             for (int i = 0; i < PouchSlotCount; ++i)
                 m.Put16(a.Pouch(i), 0);
         },
         false, [](const Character& c) { return c.pouch[0].code == 0x785C && c.pouch[4].code == 0x2104; }},
        {"the sack all zeros",
         [](fakegame::ProcessMemory& m, const GameAddresses& a) {
             for (int i = 0; i < SackSlotCount; ++i)
                 m.Put16(a.Sack(i), 0);
         },
         false, [](const Character& c) { return c.sack[3].code == 0x1003; }},
        {"the right hand 0",
         [](fakegame::ProcessMemory& m, const GameAddresses& a) { m.Put16(a.rightHand + 8, 0); }, false,
         [](const Character& c) { return c.rightHand.code == 0x2020; }},
        {"both hands 0",
         [](fakegame::ProcessMemory& m, const GameAddresses& a) {
             m.Put16(a.rightHand + 8, 0);
             m.Put16(a.leftHand + 8, 0);
         },
         false, [](const Character& c) { return c.rightHand.code == 0x2020 && c.leftHand.code == 100; }},
        {"one pouch slot 0 among others: read as it is",
         [](fakegame::ProcessMemory& m, const GameAddresses& a) { m.Put16(a.Pouch(1), 0); }, true,
         [](const Character& c) { return c.pouch[1].code == 0 && c.pouch[0].code == 0x785C; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProcessFixture f;
        fakegame::ProcessMemory memory(f.processes, ProcessId);
        memory.Put16(f.addresses.Pouch(0), 0x785C);
        memory.Put16(f.addresses.rightHand + 8, 0x2020);
        memory.Put16(f.addresses.leftHand + 8, 100);
        RuleRunner runner;
        f.Read(runner);
        const Character& character = f.ClientRecord().character;
        ASSERT_TRUE(character.itemsReadWhole);
        c.zero(memory, f.addresses);
        RuleRunner again;
        f.Read(again);
        EXPECT_EQ(character.itemsReadWhole, c.whole);
        EXPECT_TRUE(c.kept(character));
    }
}

// An inventory object the game is rebuilding reads all zeros, its counters with its codes: the
// counters' 0 is nothing yet, so their return is no gain, while a real rise still shows.
TEST(CharacterRead, AnInventoryOfZerosShowsNoCounterGainOnceFilledIn)
{
    ProcessFixture f;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    RuleRunner runner;
    f.Read(runner);
    f.Read(runner);
    constexpr std::uint32_t zeros = 0x30010000;
    memory.Map(zeros, 0x3000);
    const std::uint32_t inventoryPointer = f.addresses.base + f.addresses.layout.inventoryObjectOffset;
    memory.Put32(inventoryPointer, zeros);
    RuleRunner rebuilding;
    f.Read(rebuilding);
    ExpectNoChange(rebuilding.effects);
    EXPECT_FALSE(f.ClientRecord().character.itemsReadWhole);
    memory.Put32(inventoryPointer, f.addresses.inventory);
    RuleRunner back;
    f.Read(back);
    ExpectNoChange(back.effects);
    EXPECT_TRUE(f.ClientRecord().character.itemsReadWhole);
    memory.Put32(f.addresses.inventory + 0x2854, 15);
    RuleRunner rise;
    f.Read(rise);
    EXPECT_EQ(FloatingTexts(rise.effects), std::vector<std::string>{"+3"});
}

// A login can bring the level and hit points before the name: such a reading may still be of
// the character there before. It is held like an incomplete one (nothing compared, no age rule);
// once the name is in, another name is a new start.
TEST(CharacterRead, AReadingWithoutANameIsIncomplete)
{
    ProcessFixture f;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    GameCharacter old;
    old.name = "Beta_B";
    old.age = 4;
    fakegame::Place(memory, f.addresses, old);
    RuleRunner first;
    f.Read(first);
    f.Read(first);
    Character& character = f.ClientRecord().character;
    ASSERT_EQ(character.basesName, "Beta_B");
    const std::uint32_t playerPointer = f.addresses.base + f.addresses.layout.playerObjectOffset;
    memory.Put32(playerPointer, 0);
    RuleRunner loggedOut;
    f.Read(loggedOut);

    // Another character, Very Old and with other statistics, whose values come before its name.
    const GameCharacter other = OtherCharacter(5);
    fakegame::Place(memory, f.addresses, other);
    memory.Put8(f.addresses.Name(), 0);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE("nameless reading " + std::to_string(k));
        RuleRunner nameless;
        nameless.options = EveryAgeAction();
        f.Read(nameless);
        EXPECT_EQ(nameless.comparedValues, 0);
        ExpectNoChange(nameless.effects);
        EXPECT_FALSE(nameless.effects.ageChanged);
        EXPECT_FALSE(character.itemsReadWhole);
        EXPECT_EQ(character.basesName, "Beta_B");
    }
    fakegame::Place(memory, f.addresses, other);
    RuleRunner named;
    named.options = EveryAgeAction();
    f.Read(named);
    EXPECT_EQ(named.comparedValues, 0) << "a new start";
    ExpectNoChange(named.effects);
    EXPECT_EQ(character.basesName, "Other_Guy");
    EXPECT_TRUE(character.itemsReadWhole);
}

// An age of 0 cannot be told from one the game has not written yet: it is never taken. A
// character found Extremely Young takes its first other age as its first, with no sound; the
// turns after it are changes like any other.
TEST(CharacterRead, AnExtremelyYoungCharacterFoundSoTakesItsNextAgeAsItsFirst)
{
    ProcessFixture f;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    GameCharacter young;
    young.age = 0;
    fakegame::Place(memory, f.addresses, young);
    const Character& character = f.ClientRecord().character;
    for (std::uint8_t age : {0, 0, 1})
    {
        SCOPED_TRACE("age " + std::to_string(age));
        memory.Put8(f.addresses.status + 0x34, age);
        RuleRunner read;
        read.options = EveryAgeAction();
        f.Read(read);
        EXPECT_FALSE(read.effects.ageChanged);
        EXPECT_EQ(character.age, age) << "shown as read";
    }
    EXPECT_EQ(ComparedAge(character), 1);
    memory.Put8(f.addresses.status + 0x34, 2);
    RuleRunner turn;
    turn.options = EveryAgeAction();
    f.Read(turn);
    EXPECT_TRUE(turn.effects.ageChanged);
    EXPECT_EQ(turn.effects.sounds, std::vector<int>{1});
    EXPECT_EQ(character.previousAge, 1);
}

// The age a due drink is judged by is the one the rules compared: a 0 of a login that writes the
// age last leaves it as it was, and so does a muted reading.
TEST(CharacterRead, TheComparedAgeIsTheLastAgeTheRulesTook)
{
    ProcessFixture f;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    const std::uint32_t playerPointer = f.addresses.base + f.addresses.layout.playerObjectOffset;
    const Character& character = f.ClientRecord().character;
    EXPECT_EQ(ComparedAge(character), std::nullopt);
    const struct
    {
        const char* what;
        int age; // -1: logged out
        bool muted;
        std::optional<int> compared;
    } steps[] = {
        {"found with its age still to be written", 0, false, std::nullopt},
        {"its age written", 4, false, 4},
        {"turns Very Old", 5, false, 5},
        {"logs out", -1, false, 5},
        {"logs in, its age still to be written", 0, false, 5},
        {"muted as its age is written", 6, true, 5},
        {"read again", 6, false, 6},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        memory.Put32(playerPointer, step.age < 0 ? 0 : f.addresses.player);
        if (step.age >= 0)
            memory.Put8(f.addresses.status + 0x34, static_cast<std::uint8_t>(step.age));
        RuleRunner read;
        read.muted = step.muted;
        f.Read(read);
        EXPECT_EQ(ComparedAge(character), step.compared);
    }
}

// Another character logging in on the same client is a new start: nothing of it is compared with
// the one before, and a drink still due for that one is not this one's.
TEST(CharacterRead, AnotherCharacterOnTheClientIsANewStart)
{
    ProcessFixture f;
    fakegame::ProcessMemory memory(f.processes, ProcessId);
    RuleRunner runner;
    f.Read(runner);
    f.Read(runner);
    Character& character = f.ClientRecord().character;
    character.dueDrink.due = true;
    const std::uint32_t playerPointer = f.addresses.base + f.addresses.layout.playerObjectOffset;
    memory.Put32(playerPointer, 0);
    f.Read(runner);
    EXPECT_TRUE(character.dueDrink.due) << "the same character may log in again";

    fakegame::Place(memory, f.addresses, OtherCharacter(4));
    RuleRunner first;
    first.options = EveryAgeAction();
    f.Read(first);
    EXPECT_EQ(first.comparedValues, 0);
    ExpectNoChange(first.effects);
    EXPECT_FALSE(character.dueDrink.due);
    EXPECT_EQ(character.basesName, "Other_Guy");

    memory.Put8(f.addresses.status + 0x34, 5);
    RuleRunner turn;
    turn.options = EveryAgeAction();
    f.Read(turn);
    EXPECT_TRUE(turn.effects.autoYp) << "its own turn";
}

TEST(CharacterRead, EveryValueOfAReadHasItsOwnNumber)
{
    const std::pair<V, int> entries[] = {
        {V::Name, 1}, {V::HitPoints, 1}, {V::MaxHitPoints, 1}, {V::EnergyPoints, 1}, {V::MaxEnergyPoints, 1},
        {V::ArcanePoints, 1}, {V::QuirkPoints, 1}, {V::PrimalQuirkPoints, 1}, {V::ArcaneQuirkPoints, 1},
        {V::PartyPoints, 1}, {V::PartyExperiencePerPoint, 1}, {V::PartyExperience, 1},
        {V::ArcaneExperiencePerPoint, 1}, {V::ArcaneExperience, 1}, {V::Level, 1}, {V::Experience, 1},
        {V::SkillWithAdditions, SkillCount}, {V::Age, 1}, {V::Class, 1}, {V::StatWithAdditions, StatCount},
        {V::Stat, StatCount}, {V::Skill, SkillCount}, {V::Attacks, 1}, {V::AttacksWithAdditions, 1},
        {V::CounterB, 1}, {V::CounterA, 1}, {V::SackCode, SackSlotCount}, {V::PouchCode, PouchSlotCount},
        {V::BeltCode, BeltSlotCount}, {V::RightHandCode, 1}, {V::LeftHandCode, 1},
        {V::VisibleCrit, VisibleCritCount}};
    std::vector<int> numbers;
    for (const auto& [value, count] : entries)
    {
        SCOPED_TRACE(static_cast<int>(value));
        for (int index = 0; index < count; ++index)
            numbers.push_back(ValueNumber(value, index));
        EXPECT_EQ(ValueNumber(value, -1), -1);
        EXPECT_EQ(ValueNumber(value, count), -1);
    }
    std::vector<int> expected(ReadValueCount);
    for (int k = 0; k < ReadValueCount; ++k)
        expected[static_cast<std::size_t>(k)] = k;
    EXPECT_EQ(numbers, expected);
}

TEST(CharacterRead, ClientsThatCannotBeReadAreLeftAlone)
{
    const struct
    {
        const char* what;
        int index;
        bool seen;
    } cases[] = {{"index -1", -1, true}, {"index past the last", 1, true}, {"not seen", 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixture f;
        fakegame::Place(f.Memory(), GameAddresses(Base, Layout435r2, ClassicObjects), GameCharacter{});
        f.reader.clients[0].seen = c.seen;
        RecordingObserver observer(f.processes);
        EXPECT_FALSE(CanReadCharacter(f.reader, c.index));
        EXPECT_FALSE(ReadCharacter(f.reader, c.index, f.offsets, "Drakkar 4.35r2", observer));
        EXPECT_TRUE(observer.seen.empty());
        EXPECT_TRUE(f.processes.log.empty());
        EXPECT_FALSE(f.offsets.version435r2) << "the title of a client not read chooses nothing";
        EXPECT_EQ(f.reader.clients[0].character.name, "");
    }
    MemoryReader empty;
    EXPECT_FALSE(CanReadCharacter(empty, 0));
}

TEST(CharacterRead, ObserverThatRemovesTheClientEndsThePass)
{
    Fixture f;
    fakegame::Place(f.Memory(), GameAddresses(Base, LayoutClassic, ClassicObjects), GameCharacter{});
    RecordingObserver observer(f.processes);
    observer.onValue = [&](const ValueRead& read, Character&) {
        if (read.value == V::Level)
            f.reader.clients.clear();
    };
    EXPECT_TRUE(ReadCharacter(f.reader, 0, f.offsets, "", observer));
    ASSERT_FALSE(observer.seen.empty());
    EXPECT_EQ(observer.seen.back().read.value, V::Level);
}

// Windows by process id; window handle = process id.
class TitledWindows : public platform::WindowSystem
{
public:
    std::vector<platform::WindowHandle> FindWindowsForProcesses(const std::vector<std::uint32_t>& processIds) override
    {
        std::vector<platform::WindowHandle> found;
        for (std::uint32_t processId : processIds)
        {
            lookups.push_back(processId);
            found.push_back(titles.count(processId) ? processId : 0);
        }
        return found;
    }
    std::string WindowTitle(platform::WindowHandle window) override
    {
        auto found = titles.find(static_cast<std::uint32_t>(window));
        return found == titles.end() ? std::string() : found->second;
    }
    void BringToFront(platform::WindowHandle) override {}
    void TypeText(const std::string&) override {}
    void PressEnter() override {}
    void PressBackSpace() override {}

    std::map<std::uint32_t, std::string> titles;
    std::vector<std::uint32_t> lookups;
};

TEST(UpdateCharacter, TakesTheLayoutFromTheClientsOwnWindow)
{
    Fixture f;
    f.PlaceOnePerLayout();
    f.processes.Process(9);
    f.AddClient(9, Base);
    TitledWindows windows;
    windows.titles[9] = "Drakkar 4.35r2";
    CharacterReadObserver none;

    Client windowed = MakeClient(9);
    Client windowless = MakeClient(ProcessId);
    EXPECT_EQ(ClientWindowTitle(windows, windowed), "Drakkar 4.35r2");
    EXPECT_EQ(ClientWindowTitle(windows, windowless), "") << "no window";

    // The first client has no window: read with the layout chosen so far.
    EXPECT_TRUE(UpdateCharacter(f.reader, windows, 0, f.offsets, none));
    EXPECT_EQ(f.reader.clients[0].character.name, "Classic");
    EXPECT_FALSE(f.offsets.version435r2);
    // The second client's title names 4.35r2; from then on every client is read that way.
    EXPECT_TRUE(UpdateCharacter(f.reader, windows, 1, f.offsets, none));
    EXPECT_TRUE(f.offsets.version435r2);
    EXPECT_TRUE(UpdateCharacter(f.reader, windows, 0, f.offsets, none));
    EXPECT_EQ(f.reader.clients[0].character.name, "Newer");

    // A client that is not read is not looked up either.
    windows.lookups.clear();
    EXPECT_FALSE(UpdateCharacter(f.reader, windows, 2, f.offsets, none));
    EXPECT_FALSE(UpdateCharacter(f.reader, windows, -1, f.offsets, none));
    EXPECT_TRUE(windows.lookups.empty());
}

TEST(UpdateCharacter, SearchesTheWindowOnceButReadsItsTitleAtEveryRead)
{
    Fixture f;
    f.PlaceOnePerLayout();
    FakeWindowSystem windows;
    const platform::WindowHandle window = windows.AddWindow(ProcessId, "Drakkar");
    CharacterReadObserver none;

    EXPECT_TRUE(UpdateCharacter(f.reader, windows, 0, f.offsets, none));
    EXPECT_TRUE(UpdateCharacter(f.reader, windows, 0, f.offsets, none));
    EXPECT_EQ(f.reader.clients[0].character.name, "Classic");
    // The client updated in place: its kept window now carries the other title.
    windows.titles[window] = "Drakkar 4.35r2";
    EXPECT_TRUE(UpdateCharacter(f.reader, windows, 0, f.offsets, none));
    EXPECT_EQ(f.reader.clients[0].character.name, "Newer");
    EXPECT_EQ(windows.findCalls, 1) << "the window tree is searched once, then the kept window is checked";
    EXPECT_EQ(windows.checkCalls, 3) << "the found window's own check, then one at each later read";
}

TEST(ReadCharacterNames, RereadsEveryNameAndDerivesTheDisplayNames)
{
    Fixture f;
    f.processes.Process(7).PutText(0x500000 + LayoutClassic.nameOffset, "bobSmith");
    f.AddClient(7, 0x500000);
    f.processes.Process(8); // a client whose handle is not open yet
    f.AddClient(8, 0x600000);
    f.reader.clients[2].processHandle = {};
    f.reader.clients[2].character.name = "Old";
    f.reader.clients[2].character.displayName = "Old";
    f.Memory().PutText(Base + LayoutClassic.nameOffset, "Ann_Lee");
    WriteGameOffsets(f.offsets);

    const std::vector<std::string> names = ReadCharacterNames(f.reader, f.offsets);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann_Lee", "bobSmith", ""}));
    const std::pair<const char*, const char*> expected[] = {{"Ann_Lee", "Ann"}, {"bobSmith", "bob"}, {"", ""}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(f.reader.clients[i].character.name, expected[i].first);
        EXPECT_EQ(f.reader.clients[i].character.displayName, expected[i].second);
    }

    // A client whose last pass read nothing keeps its name (its memory is not read).
    f.reader.clients[1].unreadable = true;
    f.processes.log.clear();
    EXPECT_EQ(ReadCharacterNames(f.reader, f.offsets)[1], "bobSmith");
    EXPECT_EQ(f.reader.clients[1].character.displayName, "bob");
    for (const fakegame::ReadRecord& read : f.processes.log)
        EXPECT_NE(read.processId, 7u);
    f.processes.Process(7).PutText(0x500000 + LayoutClassic.nameOffset, "");
    f.reader.clients[1].unreadable = false;
    EXPECT_EQ(ReadCharacterNames(f.reader, f.offsets)[1], "");

    // The name is read where the offsets last pointed.
    f.offsets.version435r2 = true;
    WriteGameOffsets(f.offsets);
    f.Memory().PutText(Base + Layout435r2.nameOffset, "Zed");
    EXPECT_EQ(ReadCharacterNames(f.reader, f.offsets)[0], "Zed");
}

} // namespace
