// A character turning Very Old drinks exactly once, whatever the read of the turn or the one
// before it met: the tab picked in that half second, a pointer that failed for a moment, a login
// that ends in that read, a hand or the inventory that cannot be read. Auto YP types nothing it
// could not read. The application is the real one; the game clients are fake processes and
// their windows a fake window system that records what is typed.
#include "characters/FakeGameMemory.hpp"
#include "fakes/QuenlowTest.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr std::uint32_t ModuleBase = 0x400000;
const fakegame::GameAddresses Addresses(ModuleBase, LayoutClassic, 0x10000000);
constexpr std::uint32_t AlphaId = 600; // found first: its tab is the selected one
constexpr std::uint32_t BetaId = 601;
// Player and status objects the game has made for a login but not yet filled in.
constexpr std::uint32_t EmptyPlayer = 0x30000000;
constexpr std::uint32_t EmptyStatus = 0x30001000;

// What happens to Beta before one read of all characters.
enum class Before
{
    Nothing,
    TurnsVeryOld,
    PickedAsItTurns,        // its tab picked in the half second it turns Very Old
    NoStatus,               // the status object cannot be read: the level reads 0
    NoHitPoints,            // the hit points cannot be read: the reading is incomplete
    NoInventory,            // the inventory object cannot be read
    NoInventoryAsItTurns,
    NoLeftHandAsItTurns,    // the left hand's item object cannot be read
    LogsOut,                // the player object is gone
    StagedLogin,            // the level and the way to the hit points back, the rest still zero
    LogsInVeryOld,          // the whole player object back, Very Old
};

struct Step
{
    Before before;
    bool drunk; // Beta has drunk after this read
};

struct Scenario
{
    const char* name; // the test's name
    std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

const std::vector<std::string> OneDrink = {"type *PTR 0", "enter", "type *UTR", "enter"};

class AutoYPTurns : public QuenlowWithFakesTest, public testing::WithParamInterface<Scenario>
{
protected:
    void SetUp() override
    {
        QuenlowWithFakesTest::SetUp();
        if (IsSkipped())
            return;
        Build();
        Quenlow& app = App();
        app.optionsPanel.SetOption(OptionIndex::PlayAgeRelatedSounds, true);
        app.optionsPanel.SetOption(OptionIndex::AutoYpOn, true);
        app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
        app.autoYpEnabled = true;
        app.noticesEnabled = true;

        fakegame::GameCharacter alpha;
        alpha.name = "Alpha_A";
        alpha.age = 3;
        Add(AlphaId, alpha);
        // Old, a youth potion in the first pouch slot, the right hand free and an item in the left.
        fakegame::GameCharacter beta;
        beta.name = "Beta_B";
        beta.age = 4;
        beta.pouch[0] = 0x785C;
        beta.rightHand = 0x2020;
        beta.leftHand = 100;
        Add(BetaId, beta);
        betaMemory.emplace(processes, BetaId);
        betaMemory->Map(EmptyPlayer, 0x2000);
        betaMemory->Put32(EmptyPlayer + 0x1D0, EmptyStatus);
        betaMemory->Put32(EmptyStatus + 0x2C, 57);                  // the level
        betaMemory->Put32(EmptyStatus + 0x134, Addresses.hitPoints); // and the way to the hit points

        fixture->Pass(2);
        for (int scan = 0; scan < 3; ++scan)
            PassToNextScan();
        ASSERT_EQ(app.memoryReader.clients.size(), 2u);
        ASSERT_EQ(app.memoryReader.clients[1].processId, BetaId);
        ASSERT_EQ(app.SelectedCharacter(), 0);
        for (Client& client : app.memoryReader.clients)
            client.character.attachedTime = sf::seconds(60); // no gate holds a signal back
        ASSERT_EQ(Beta().age, 4);
        ASSERT_FALSE(app.suppressChangeNotices);
    }

    void Add(std::uint32_t processId, const fakegame::GameCharacter& game)
    {
        processes.AddProcess(processId, "drakkar.exe", ModuleBase);
        fakegame::ProcessMemory memory(processes, processId);
        fakegame::Place(memory, Addresses, game);
        windows.AddWindow(processId, "Drakkar");
    }

    Character& Beta() { return App().memoryReader.clients.at(1).character; }

    // Beta's pointers as a logged-in character has them, then the step's change.
    void Apply(Before before)
    {
        fakegame::ProcessMemory& memory = *betaMemory;
        const std::uint32_t playerPointer = Addresses.base + Addresses.layout.playerObjectOffset;
        const std::uint32_t inventoryPointer = Addresses.base + Addresses.layout.inventoryObjectOffset;
        memory.Put32(playerPointer, Addresses.player);
        memory.Put32(inventoryPointer, Addresses.inventory);
        memory.Put32(Addresses.player + 0x1D0, Addresses.status);
        memory.Put32(Addresses.status + 0x134, Addresses.hitPoints);
        memory.Put32(Addresses.status + 0x12C, Addresses.leftHand);
        const auto turn = [&] { memory.Put8(Addresses.status + 0x34, 5); };
        switch (before)
        {
        case Before::Nothing: break;
        case Before::TurnsVeryOld: turn(); break;
        case Before::PickedAsItTurns:
        {
            turn();
            Quenlow& app = App();
            const int x = app.characterTabs.x + app.characterTabs.tabWidth + 30; // Beta's tab
            touch->queue.push_back({platform::TouchEvent::Kind::Began, 0, x, app.characterTabs.y + 10});
            touch->queue.push_back({platform::TouchEvent::Kind::Ended, 0, x, app.characterTabs.y + 10});
            fixture->Pass(0);
            ASSERT_EQ(app.SelectedCharacter(), 1);
            break;
        }
        case Before::NoStatus: memory.Put32(Addresses.player + 0x1D0, 0); break;
        case Before::NoHitPoints: memory.Put32(Addresses.status + 0x134, 0); break;
        case Before::NoInventory: memory.Put32(inventoryPointer, 0); break;
        case Before::NoInventoryAsItTurns:
            turn();
            memory.Put32(inventoryPointer, 0);
            break;
        case Before::NoLeftHandAsItTurns:
            turn();
            memory.Put32(Addresses.status + 0x12C, 0);
            break;
        case Before::LogsOut: memory.Put32(playerPointer, 0); break;
        case Before::StagedLogin:
            memory.Put32(playerPointer, EmptyPlayer);
            memory.Put32(inventoryPointer, 0);
            break;
        case Before::LogsInVeryOld: turn(); break;
        }
    }

    std::optional<fakegame::ProcessMemory> betaMemory;
};

TEST_P(AutoYPTurns, ATurnToVeryOldDrinksOnceFromAWholeRead)
{
    Quenlow& app = App();
    std::string output;
    const std::vector<Step>& steps = GetParam().steps;
    for (std::size_t k = 0; k < steps.size(); ++k)
    {
        SCOPED_TRACE("read " + std::to_string(k));
        Apply(steps[k].before);
        output += PassToNextScan();
        EXPECT_EQ(windows.log, steps[k].drunk ? OneDrink : std::vector<std::string>{}) << output;
    }
    // Once more, in case a drink were asked for twice.
    Apply(Before::Nothing);
    output += PassToNextScan();
    EXPECT_EQ(windows.log, OneDrink) << output;
    std::vector<std::string> notices;
    for (const NoticeLine& line : app.noticeFeed)
        notices.push_back(line.text);
    EXPECT_EQ(notices, std::vector<std::string>{"Beta drank the LAST YP"});
    EXPECT_EQ(app.ageSound1.getBuffer(), &app.ageSoundBuffer1) << "the turn's sound";
    EXPECT_EQ(output.find("stopped"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Turns, AutoYPTurns,
    testing::Values(
        Scenario{"PlainTurn", {{Before::TurnsVeryOld, true}}},
        Scenario{"TabPickedAsItTurns", {{Before::PickedAsItTurns, false}, {Before::Nothing, true}}},
        Scenario{"StatusFailedInTheReadBefore", {{Before::NoStatus, false}, {Before::TurnsVeryOld, true}}},
        Scenario{"HitPointsFailedInTheReadBefore", {{Before::NoHitPoints, false}, {Before::TurnsVeryOld, true}}},
        Scenario{"InventoryFailedInTheReadBefore", {{Before::NoInventory, false}, {Before::TurnsVeryOld, true}}},
        Scenario{"InventoryFailsAsItTurns", {{Before::NoInventoryAsItTurns, false}, {Before::Nothing, true}}},
        Scenario{"LeftHandFailsAsItTurns", {{Before::NoLeftHandAsItTurns, false}, {Before::Nothing, true}}},
        Scenario{"LoggedOutOldLoggedInVeryOld", {{Before::LogsOut, false}, {Before::LogsInVeryOld, true}}},
        Scenario{"LoginInStagesEndsAsItTurns",
            {{Before::LogsOut, false}, {Before::StagedLogin, false}, {Before::StagedLogin, false},
                {Before::StagedLogin, false}, {Before::StagedLogin, false}, {Before::StagedLogin, false},
                {Before::LogsInVeryOld, true}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// While the hand or slot cannot be read the drink waits, and one line says so; the commands come
// from the first read that finds every code, never from a code kept from before.
TEST_F(AutoYPTurns, ADrinkWaitingForItsItemsSaysSoOnce)
{
    Apply(Before::NoLeftHandAsItTurns);
    std::string output = PassToNextScan();
    for (int scan = 0; scan < 3; ++scan)
    {
        betaMemory->Put32(Addresses.status + 0x12C, 0);
        output += PassToNextScan();
    }
    EXPECT_TRUE(windows.log.empty());
    const std::string line = "Auto YP for Beta (process 601) waits until its pouch, sack, belt and hands are read\n";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_EQ(output.find("Auto YP"), output.rfind("Auto YP")) << "one line: " << output;
    Apply(Before::Nothing);
    PassToNextScan();
    EXPECT_EQ(windows.log, OneDrink);
}

// F1 plans only from a whole read too: with the left hand unreadable it types nothing (a kept
// code could say a hand is free that is not), and says why.
TEST_F(AutoYPTurns, F1TypesNothingForACharacterWhoseItemsWereNotAllRead)
{
    Apply(Before::NoLeftHandAsItTurns);
    PassToNextScan(); // turns Very Old: the drink waits
    ASSERT_TRUE(Beta().youthPotionDue);
    Beta().youthPotionDue = false; // F1 alone
    Quenlow& app = App();
    app.event.type = sf::Event::KeyPressed;
    app.event.key.code = sf::Keyboard::F1;
    CaptureStdout();
    app.HandleMainWindowKey();
    const std::string output = GetCapturedStdout();
    EXPECT_TRUE(windows.log.empty());
    EXPECT_NE(output.find("Auto YP for Beta (process 601): its pouch, sack, belt and hands were not all read; "
                          "nothing typed"),
        std::string::npos)
        << output;
}

} // namespace
