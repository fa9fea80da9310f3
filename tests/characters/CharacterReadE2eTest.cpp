// The character read against running simulated clients, through the machine's own process
// access and window system.
#include "characters/CharacterRead.hpp"
#include "client/ClientWindows.hpp"
#include "client/MemoryReader.hpp"
#include "fakes/SimClient.hpp"

#include "GameCharacterSample.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using fakegame::GameCharacter;
using fakegame::S8;

// Formats a value as lower-case hex with a 0x prefix, the form the simulated client's set commands
// take here; 255 gives "0xff". The largest 64-bit value needs 18 characters plus the terminator,
// so 24 bytes always suffice.
std::string Hex(std::uint64_t value)
{
    char buffer[24];
    // The cast makes the argument match %llx exactly, whatever type std::uint64_t is on the
    // platform.
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
    return buffer;
}

// The commands that lay the sample out in one layout ("new." or "old.") of a simulated client.
std::vector<std::string> SetCommands(const GameCharacter& g, const std::string& layout)
{
    // One command per field, in the order the sample's fields are listed; nothing here depends on
    // that order, as each command names its own field.
    std::vector<std::string> c;
    // Captures layout and c by reference; set("level", 57) with layout "old." appends "set
    // old.level 0x39".
    auto set = [&](const std::string& field, std::uint64_t value) {
        c.push_back("set " + layout + field + " " + Hex(value));
    };
    // The name goes in as plain text rather than through Hex.
    c.push_back("set " + layout + "name " + g.name);
    set("hitPoints", g.hitPoints);
    set("maxHitPoints", g.maxHitPoints);
    set("energyPoints", g.energyPoints);
    set("maxEnergyPoints", g.maxEnergyPoints);
    set("quirkPoints", g.quirkPoints);
    set("primalQuirkPoints", g.primalQuirkPoints);
    set("arcaneQuirkPoints", g.arcaneQuirkPoints);
    set("arcanePoints", g.arcanePoints);
    set("partyPoints", g.partyPoints);
    set("partyExperience", g.partyExperience);
    set("partyExperiencePerPoint", g.partyExperiencePerPoint);
    set("arcaneExperience", g.arcaneExperience);
    set("arcaneExperiencePerPoint", g.arcaneExperiencePerPoint);
    set("level", g.level);
    // Experience is a double, so it cannot go through Hex; %.17g prints enough digits to give back
    // the same double, which lets ExpectCharacter compare it for equality.
    char experience[64];
    std::snprintf(experience, sizeof experience, "%.17g", g.experience);
    c.push_back("set " + layout + "experience " + experience);
    set("classValue", g.classValue);
    set("age", g.age);
    set("attacks", g.attacks);
    set("attacksWithAdditions", g.attacksWithAdditions);
    set("counterA", g.counterA);
    set("counterB", g.counterB);
    // Array entries carry their index after the field name, separated by a space, as in "set
    // old.stats 3 0x14".
    for (int i = 0; i < StatCount; ++i)
    {
        set("stats " + std::to_string(i), g.stats[i]);
        set("statsWithAdditions " + std::to_string(i), g.statsWithAdditions[i]);
    }
    for (int i = 0; i < SkillCount; ++i)
    {
        set("skills " + std::to_string(i), g.skills[i]);
        set("skillsWithAdditions " + std::to_string(i), g.skillsWithAdditions[i]);
    }
    for (int i = 0; i < SackSlotCount; ++i)
        set("sack " + std::to_string(i), g.sack[i]);
    for (int i = 0; i < PouchSlotCount; ++i)
        set("pouch " + std::to_string(i), g.pouch[i]);
    for (int i = 0; i < BeltSlotCount; ++i)
        set("belt " + std::to_string(i), g.belt[i]);
    set("rightHand", g.rightHand);
    set("leftHand", g.leftHand);
    for (int i = 0; i < VisibleCritCount; ++i)
    {
        // The trailing space lets each crit field name follow directly, giving "crit 5 kind" and
        // the like.
        const std::string crit = "crit " + std::to_string(i) + " ";
        set(crit + "kind", g.crits[i].kind);
        set(crit + "healthPercent", g.crits[i].health);
        set(crit + "classValue", g.crits[i].classValue);
        set(crit + "state", g.crits[i].state);
        // A crit's name is text as well and is sent unformatted.
        c.push_back("set " + layout + crit + "name " + g.crits[i].name);
    }
    return c;
}

// The window title is read through the X display named in DISPLAY; without it no title can be
// found, so the layout tests skip.
bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// A simulated client opened by a reader of its own, with its module found, as the client scan
// leaves it. Other simulated clients on the machine are not looked at.
struct OpenedSim
{
    // The simulated client is started from these command-line arguments when the struct is built.
    explicit OpenedSim(const std::vector<std::string>& arguments) : sim(arguments) {}

    // Adds a client record for the simulated process to the reader, opens it and finds its module,
    // as the client scan would; true only when the module base found equals the one the simulated
    // client reports.
    bool Open(MemoryReader& reader)
    {
        // A client that failed to start yields false, so ASSERT_TRUE stops the test before any
        // read.
        if (!sim.IsReady())
            return false;
        // The index is taken before push_back, so it is the position of the record added next.
        index = static_cast<int>(reader.clients.size());
        reader.clients.push_back(MakeClient(sim.Pid()));
        if (!reader.OpenClient(index))
            return false;
        reader.AttachModules();
        // A wrong module base would make every offset miss, so a mismatch counts as a failed open.
        return reader.clients[static_cast<std::size_t>(index)].moduleBase == sim.Base();
    }
    // Sends the commands one at a time, in the order given.
    void Set(const std::vector<std::string>& commands)
    {
        for (const std::string& command : commands)
            sim.Ok(command);
    }

    SimClient sim;
    // Stays -1 until Open has added the client.
    int index = -1;
};

class CharacterReadSim : public testing::Test
{
protected:
    // Reads through the machine's real window system with an observer that does nothing, and
    // expects the update to succeed. The reference points into reader.clients, so it is only good
    // until that vector is cleared or grows.
    Character& Update(int index)
    {
        CharacterReadObserver none;
        EXPECT_TRUE(UpdateCharacter(reader, ClientWindowSystem(), index, offsets, none));
        return reader.clients[static_cast<std::size_t>(index)].character;
    }

    MemoryReader reader;
    // Kept across calls within a test, so a layout chosen by one read is still in force at the
    // next.
    GameOffsets offsets;
};

TEST_F(CharacterReadSim, EveryFieldArrivesInBothLayouts)
{
    if (!HasDisplay())
        GTEST_SKIP() << "the layout follows the window title: run under xvfb-run -a";
    const struct
    {
        const char* title;
        const char* layout;
        const char* otherLayout;
        bool version435r2;
    } cases[] = {
        {"Drakkar", "old.", "new.", false},
        {"Drakkar 4.35r2", "new.", "old.", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Offsets are reset for each case, because a layout choice made by one case would
        // otherwise carry into the next.
        GameOffsets fresh;
        offsets = fresh;
        // The title given at start-up decides which layout the read must choose.
        OpenedSim client({"--title", c.title});
        ASSERT_TRUE(client.Open(reader));
        const GameCharacter game;
        client.Set(SetCommands(game, c.layout));
        // The other layout holds something else, so reading the wrong one shows.
        GameCharacter other;
        // The wrong layout holds different values, so the expectations below fail if it is read.
        other.name = "Wrong";
        other.hitPoints = 1;
        other.level = 2;
        other.sack.fill(0x0707);
        client.Set(SetCommands(other, c.otherLayout));

        const Character& character = Update(client.index);
        EXPECT_EQ(offsets.version435r2, c.version435r2);
        fakegame::ExpectCharacter(character, game);
        // The sample's byte 0xFF is sign-extended to -1, not read as 255.
        EXPECT_EQ(character.skills[static_cast<int>(SkillIndex::Brewing)], -1) << "0xFF";
        EXPECT_EQ(character.sack[29].code, -32767);
        EXPECT_EQ(character.visibleCrits[19].name.size(), 25u);
        // Clearing the clients drops the record of this case's client, so the next case's Open
        // gets index 0 again.
        reader.clients.clear();
    }
}

TEST_F(CharacterReadSim, TitleWith435r2SwitchesEveryClientForTheRestOfTheRun)
{
    if (!HasDisplay())
        GTEST_SKIP() << "the layout follows the window title: run under xvfb-run -a";
    OpenedSim first({"--title", "Drakkar"});
    // The second client has no window, so its reads use whichever layout has been chosen so far.
    OpenedSim second({"--no-window"});
    ASSERT_TRUE(first.Open(reader));
    ASSERT_TRUE(second.Open(reader));
    // Each layout holds its own name and level, so the name read shows which layout was used.
    first.Set({"set old.name Oldfirst", "set new.name Newfirst", "set old.level 1", "set new.level 2"});
    second.Set({"set old.name Oldsecond", "set new.name Newsecond"});

    const struct
    {
        const char* command; // sent to the first client before the step
        int client;
        const char* name;
        bool version435r2;
    } steps[] = {
        {"ping", 0, "Oldfirst", false},
        {"ping", 1, "Oldsecond", false}, // no window: the layout chosen so far
        {"title Drakkar 4.35r2", 0, "Newfirst", true},
        {"ping", 1, "Newsecond", true},
        {"title Drakkar", 0, "Newfirst", true}, // the choice stays
        {"hide", 0, "Newfirst", true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::string(step.command) + " / client " + std::to_string(step.client));
        // The command always goes to the first client, even on steps that read the second.
        first.sim.Ok(step.command);
        const OpenedSim& client = step.client == 0 ? first : second;
        const Character& c = Update(client.index);
        EXPECT_EQ(c.name, step.name);
        EXPECT_EQ(offsets.version435r2, step.version435r2);
        // The name offset follows the layout: each layout has its own fixed offset.
        EXPECT_EQ(offsets.nameOffset, step.version435r2 ? 0x1882A3u : 0x17540Bu);
    }
    // The last read of the first client used the new layout, so its level is new.level, which is
    // 2.
    EXPECT_EQ(reader.clients[static_cast<std::size_t>(first.index)].character.level, 2);
}

// The cases below need no window: without one the old layout is read.
class CharacterReadOldLayout : public CharacterReadSim
{
protected:
    // Each test starts with the default sample written into the old layout of a windowless client.
    void SetUp() override
    {
        ASSERT_TRUE(client.Open(reader));
        client.Set(SetCommands(GameCharacter{}, "old."));
    }
    Character& Update() { return CharacterReadSim::Update(client.index); }

    // Built as a member, so the simulated client is running before SetUp calls Open.
    OpenedSim client{{"--no-window"}};
};

TEST_F(CharacterReadOldLayout, EveryFieldArrivesWithoutAWindow)
{
    fakegame::ExpectCharacter(Update(), GameCharacter{});
    EXPECT_FALSE(offsets.version435r2);
}

TEST_F(CharacterReadOldLayout, LevelZeroSkipsTheAge)
{
    Character& c = Update();
    // The sample's age is 5; on the first read there is no earlier age, so previousAge takes the
    // age read.
    EXPECT_EQ(c.age, 5);
    EXPECT_EQ(c.previousAge, 5) << "the first age read is no change";
    client.Set({"set old.level 0", "set old.age 6"});
    Update();
    EXPECT_EQ(c.level, 0);
    // With the level at 0 the age byte is not read, so the 6 written above does not show yet.
    EXPECT_EQ(c.age, 5);
    EXPECT_EQ(c.previousAge, 5);
    client.Set({"set old.level 1"});
    Update();
    // Once the level is 1 again the age is read: 6 arrives and previousAge keeps 5.
    EXPECT_EQ(c.age, 6);
    EXPECT_EQ(c.previousAge, 5);
}

TEST_F(CharacterReadOldLayout, CritKindZeroOrNegativeIsNotPresent)
{
    const struct
    {
        const char* kind;
        bool present;
        std::int32_t storedKind;
    } cases[] = {{"1", true, 1}, {"0", false, 0}, {"-1", false, -1}, {"0x80", false, -128},
                 {"0x7F", true, 127}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        client.Set({std::string("set old.crit 5 kind ") + c.kind, "set old.crit 5 name Wolf",
                    "set old.crit 5 healthPercent 0xF0"});
        const VisibleCrit& crit = Update().visibleCrits[5];
        EXPECT_EQ(crit.present, c.present);
        EXPECT_EQ(crit.kind, c.storedKind);
        if (c.present)
        {
            EXPECT_EQ(crit.name, "Wolf");
            EXPECT_EQ(crit.healthPercent, -16);
        }
    }
}

TEST_F(CharacterReadOldLayout, BaseSkillByteFFIsMinusOne)
{
    for (int skill = 0; skill < SkillCount; ++skill)
    {
        SCOPED_TRACE(skill);
        client.Set({"set old.skills " + std::to_string(skill) + " 0xFF",
                    "set old.skillsWithAdditions " + std::to_string(skill) + " 0x80"});
        const Character& c = Update();
        EXPECT_EQ(c.skills[skill], -1);
        EXPECT_EQ(c.skillsWithAdditions[skill], -128);
        // The base skill is set back to 7 before the next one, so only one skill holds 0xFF at a
        // time.
        client.Set({"set old.skills " + std::to_string(skill) + " 7"});
    }
}

TEST_F(CharacterReadOldLayout, LastEntriesOfEachContainerLandInTheirLastSlot)
{
    for (int i = 0; i < SackSlotCount; ++i)
        client.Set({"set old.sack " + std::to_string(i) + " 0x2020"});
    for (int i = 0; i < PouchSlotCount; ++i)
        client.Set({"set old.pouch " + std::to_string(i) + " 0x2020", "set old.belt " + std::to_string(i) + " 0x2020"});
    // Each container's last slot gets a distinct code: sack 29, pouch 4 and belt 4.
    client.Set({"set old.sack 29 0x1D1D", "set old.pouch 4 0x0404", "set old.belt 4 0x0B0B"});
    const Character& c = Update();
    for (int i = 0; i < SackSlotCount; ++i)
        EXPECT_EQ(c.sack[i].code, i == 29 ? 0x1D1D : 0x2020) << "sack " << i;
    for (int i = 0; i < PouchSlotCount; ++i)
    {
        EXPECT_EQ(c.pouch[i].code, i == 4 ? 0x0404 : 0x2020) << "pouch " << i;
        EXPECT_EQ(c.belt[i].code, i == 4 ? 0x0B0B : 0x2020) << "belt " << i;
    }
}

// Behind a broken pointer a value keeps what was read last, not what the game holds now, item
// codes too (the items are then not whole: Auto YP plans nothing from them); the level and
// maximum hit points show 0, the reading being incomplete without them.
TEST_F(CharacterReadOldLayout, BrokenPointersKeepTheLastValuesButNotTheLevelOrHitPoints)
{
    // Bit flags for the parts of the game's data each broken link cuts off; All sets all seven
    // bits.
    enum Reached
    {
        Player = 1,
        Status = 2,
        HitPoints = 4,
        Energy = 8,
        Inventory = 16,
        Crits = 32,
        RightHand = 64,
        All = 127
    };
    const struct
    {
        const char* link;
        int lost;
    } cases[] = {
        {"player", All & ~Inventory & ~Crits},
        {"status", Status | HitPoints | Energy | RightHand},
        {"hitPoints", HitPoints},
        {"energy", Energy},
        {"rightHand", RightHand},
        {"inventory", Inventory},
        {"crits", Crits},
    };
    const GameCharacter game;
    fakegame::ExpectCharacter(Update(), game); // the last values read
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        // The link stays broken until the matching fix command below.
        client.sim.Ok(std::string("break old.") + c.link);
        // Changed in the game: a value read shows the change, one kept does not.
        client.Set({"set old.quirkPoints 5", "set old.hitPoints 7", "set old.energyPoints 8", "set old.stats 0 9",
                    "set old.counterA 10"});
        const Character& ch = Update();
        // A part is kept when its bit is not in lost; for "status", lost is 2|4|8|64 = 78, so
        // kept(Player) is true because 78 & 1 is 0.
        auto kept = [&](int reached) { return (c.lost & reached) == 0; };
        EXPECT_EQ(ch.name, game.name);
        EXPECT_EQ(ch.quirkPoints, kept(Player) ? 5 : 99);
        EXPECT_EQ(ch.arcaneExperiencePerPoint, 200);
        EXPECT_EQ(ch.hitPoints, kept(HitPoints) ? 7 : 1234);
        EXPECT_EQ(ch.maxHitPoints, kept(HitPoints) ? 2000 : 0);
        EXPECT_EQ(ch.energyPoints, kept(Energy) ? 8 : -5);
        EXPECT_EQ(ch.maxEnergyPoints, 0x7FFFFFFF);
        EXPECT_EQ(ch.level, kept(Status) ? 57 : 0);
        EXPECT_EQ(ch.experience, 123456.75);
        EXPECT_EQ(ch.classValue, 33);
        EXPECT_EQ(ch.stats[0], kept(Status) ? 9 : S8(game.stats[0]));
        EXPECT_EQ(ch.skills[13], -1);
        EXPECT_EQ(ch.attacksWithAdditions, -2);
        EXPECT_EQ(ch.rightHand.code, 0x0101);
        EXPECT_EQ(ch.counterA, kept(Inventory) ? 10 : 12);
        EXPECT_EQ(ch.sack[0].code, 0x1000);
        EXPECT_EQ(ch.belt[4].code, 0x3104);
        // Items count as whole only when the status, hit points, inventory and right hand were all
        // reached.
        EXPECT_EQ(ch.itemsReadWhole, kept(Status) && kept(HitPoints) && kept(Inventory) && kept(RightHand));
        EXPECT_EQ(ch.visibleCrits[0].present, kept(Crits));

        // The game's values are restored before the link is fixed, so each case starts from the
        // full sample.
        client.Set({"set old.quirkPoints " + std::to_string(game.quirkPoints),
                    "set old.hitPoints " + std::to_string(game.hitPoints),
                    "set old.energyPoints " + std::to_string(game.energyPoints),
                    "set old.stats 0 " + std::to_string(game.stats[0]),
                    "set old.counterA " + std::to_string(game.counterA)});
        client.sim.Ok(std::string("fix old.") + c.link);
        fakegame::ExpectCharacter(Update(), game);
    }
}

// Its memory gone, an ended client reads nothing: that is no reading, so the character keeps
// what was read last (zeros would read as a loss of everything) until the scan removes it.
TEST_F(CharacterReadOldLayout, AClientThatHasEndedKeepsItsLastValues)
{
    // The first read makes the sample the values read last.
    Update();
    client.sim.Kill();
    const Character& c = Update(); // still marked seen until the next scan
    EXPECT_EQ(c.name, "JohnSmith_12");
    EXPECT_EQ(c.level, 57);
    EXPECT_EQ(c.maxHitPoints, 2000);
    EXPECT_EQ(c.sack[0].code, 0x1000);
    EXPECT_EQ(c.age, 5);
    // The client is marked unreadable because this pass read nothing.
    EXPECT_TRUE(reader.clients[static_cast<std::size_t>(client.index)].unreadable);
}

TEST_F(CharacterReadOldLayout, NamesAreReadAfreshForTheTabs)
{
    // The offsets are written first, since names are read where the offsets last pointed.
    WriteGameOffsets(offsets);
    client.Set({"set old.name JohnSmith_12"});
    EXPECT_EQ(ReadCharacterNames(reader, offsets), std::vector<std::string>{"JohnSmith_12"});
    // The display name is cut from the full name: JohnSmith_12 gives John, and lowercase_Other
    // gives lowercase below.
    EXPECT_EQ(reader.clients[0].character.displayName, "John");
    client.Set({"set old.name lowercase_Other"});
    ReadCharacterNames(reader, offsets);
    EXPECT_EQ(reader.clients[0].character.name, "lowercase_Other");
    EXPECT_EQ(reader.clients[0].character.displayName, "lowercase");
}

} // namespace
