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
// An inventory or hand object made but not filled in: every code 0.
constexpr std::uint32_t ZeroObject = 0x30010000;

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
    InventoryZeros,         // the inventory object is there, not filled in: every code 0
    InventoryZerosAsItTurns,
    HandsZeroAsItTurns,     // both hands' item objects there, not filled in
    LogsOut,                // the player object is gone
    StagedLogin,            // the level and the way to the hit points back, the rest still zero
    LogsInVeryOld,          // the whole player object back, Very Old
    LogsInAgeLast,          // the whole player object back but its age, which the game writes last
    LogsInVeryOldInventoryZeros,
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
        betaWindow = Add(BetaId, beta);
        betaMemory.emplace(processes, BetaId);
        betaMemory->Map(EmptyPlayer, 0x2000);
        betaMemory->Put32(EmptyPlayer + 0x1D0, EmptyStatus);
        betaMemory->Put32(EmptyStatus + 0x2C, 57);                  // the level
        betaMemory->Put32(EmptyStatus + 0x134, Addresses.hitPoints); // and the way to the hit points
        betaMemory->Map(ZeroObject, 0x3000);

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
        // Playing an age sound sets its buffer: a buffer set again is a sound played.
        app.ageSound1.resetBuffer();
    }

    platform::WindowHandle Add(std::uint32_t processId, const fakegame::GameCharacter& game)
    {
        processes.AddProcess(processId, "drakkar.exe", ModuleBase);
        fakegame::ProcessMemory memory(processes, processId);
        fakegame::Place(memory, Addresses, game);
        return windows.AddWindow(processId, "Drakkar");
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
        memory.Put32(Addresses.status + 0x130, Addresses.rightHand);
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
        case Before::InventoryZeros: memory.Put32(inventoryPointer, ZeroObject); break;
        case Before::InventoryZerosAsItTurns:
            turn();
            memory.Put32(inventoryPointer, ZeroObject);
            break;
        case Before::HandsZeroAsItTurns:
            turn();
            memory.Put32(Addresses.status + 0x12C, ZeroObject);
            memory.Put32(Addresses.status + 0x130, ZeroObject);
            break;
        case Before::LogsOut: memory.Put32(playerPointer, 0); break;
        case Before::StagedLogin:
            memory.Put32(playerPointer, EmptyPlayer);
            memory.Put32(inventoryPointer, 0);
            break;
        case Before::LogsInVeryOld: turn(); break;
        case Before::LogsInAgeLast: memory.Put8(Addresses.status + 0x34, 0); break;
        case Before::LogsInVeryOldInventoryZeros:
            turn();
            memory.Put32(inventoryPointer, ZeroObject);
            break;
        }
    }

    // Presses F1 in the main window; what the program printed.
    std::string PressF1()
    {
        Quenlow& app = App();
        app.event.type = sf::Event::KeyPressed;
        app.event.key.code = sf::Keyboard::F1;
        CaptureStdout();
        app.HandleMainWindowKey();
        return GetCapturedStdout();
    }

    // The notice lines shown, oldest first.
    std::vector<std::string> Notices()
    {
        std::vector<std::string> notices;
        for (const NoticeLine& line : App().noticeFeed)
            notices.push_back(line.text);
        return notices;
    }

    // Beta's window asked to the front, then one drink typed into it.
    std::vector<std::string> FrontThenOneDrink() const
    {
        std::vector<std::string> log{"front " + std::to_string(betaWindow)};
        log.insert(log.end(), OneDrink.begin(), OneDrink.end());
        return log;
    }

    std::optional<fakegame::ProcessMemory> betaMemory;
    platform::WindowHandle betaWindow = 0;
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
        EXPECT_EQ(windows.log, steps[k].drunk ? FrontThenOneDrink() : std::vector<std::string>{}) << output;
    }
    // Once more, in case a drink were asked for twice.
    Apply(Before::Nothing);
    output += PassToNextScan();
    EXPECT_EQ(windows.log, FrontThenOneDrink()) << output;
    EXPECT_EQ(Notices(), std::vector<std::string>{"Beta drank the LAST YP"});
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
                {Before::LogsInVeryOld, true}}},
        // What the game has not filled in yet is not read: a drink waits for it.
        Scenario{"InventoryZerosAsItTurns",
            {{Before::InventoryZerosAsItTurns, false}, {Before::InventoryZeros, false}, {Before::InventoryZeros, false},
                {Before::Nothing, true}}},
        Scenario{"HandsZeroAsItTurns", {{Before::HandsZeroAsItTurns, false}, {Before::Nothing, true}}},
        Scenario{"LoggedOutOldLoggedInVeryOldWithAnInventoryOfZeros",
            {{Before::LogsOut, false}, {Before::LogsInVeryOldInventoryZeros, false}, {Before::InventoryZeros, false},
                {Before::Nothing, true}}},
        // The drink waits through a logout and a slow login whose age reads 0: only a filled-in
        // age that asks for no drink drops it.
        Scenario{"ADrinkWaitingThroughALogoutAndASlowLogin",
            {{Before::NoLeftHandAsItTurns, false}, {Before::LogsOut, false}, {Before::StagedLogin, false},
                {Before::StagedLogin, false}, {Before::StagedLogin, false}, {Before::StagedLogin, false},
                {Before::StagedLogin, false}, {Before::StagedLogin, false}, {Before::LogsInVeryOld, true}}},
        // A game may write the age after everything else: its 0 is no age that drops the drink.
        Scenario{"ADrinkWaitingThroughALoginThatWritesTheAgeLast",
            {{Before::NoLeftHandAsItTurns, false}, {Before::LogsOut, false}, {Before::LogsInAgeLast, true},
                {Before::LogsInAgeLast, true}, {Before::LogsInAgeLast, true}, {Before::LogsInAgeLast, true},
                {Before::LogsInAgeLast, true}, {Before::LogsInVeryOld, true}}}),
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
    EXPECT_EQ(windows.log, FrontThenOneDrink());
}

// F1 plans only from a whole read too: with the left hand unreadable it types nothing (a kept
// code could say a hand is free that is not). It waits for the next read, and says why then.
TEST_F(AutoYPTurns, F1TypesNothingForACharacterWhoseItemsWereNotAllRead)
{
    Apply(Before::NoLeftHandAsItTurns);
    PassToNextScan(); // turns Very Old: the drink waits
    ASSERT_TRUE(Beta().dueDrink.due);
    Beta().dueDrink.due = false; // F1 alone
    EXPECT_EQ(PressF1(), "");
    Apply(Before::NoLeftHandAsItTurns);
    const std::string output = PassToNextScan();
    EXPECT_TRUE(windows.log.empty());
    EXPECT_NE(output.find("Auto YP for Beta (process 601): its pouch, sack, belt and hands were not all read; "
                          "nothing typed"),
        std::string::npos)
        << output;
    EXPECT_EQ(output.find("Auto YP"), output.rfind("Auto YP")) << "one line: " << output;
}

// A drink moves the potion: F1 pressed before the next read plans nothing from the codes read
// before the drink (the potion in slot 0 is gone), but drinks after that read from what it found.
TEST_F(AutoYPTurns, F1RightAfterADrinkWaitsForTheNextRead)
{
    betaMemory->Put16(Addresses.Pouch(1), 0x785C);
    PassToNextScan();
    Apply(Before::TurnsVeryOld);
    PassToNextScan();
    ASSERT_EQ(windows.log, FrontThenOneDrink());
    betaMemory->Put16(Addresses.Pouch(0), 0x2020); // the game has used it
    EXPECT_EQ(PressF1(), "");
    EXPECT_EQ(windows.log, FrontThenOneDrink()) << "planned from the codes before the drink";
    Apply(Before::Nothing);
    const std::string output = PassToNextScan();
    std::vector<std::string> expected = FrontThenOneDrink();
    for (const char* entry : {"type *PTR 1", "enter", "type *UTR", "enter"})
        expected.push_back(entry);
    EXPECT_EQ(windows.log, expected) << output;
    Apply(Before::Nothing);
    PassToNextScan();
    EXPECT_EQ(windows.log, expected) << "F1 asked for one drink";
}

// The game window hidden (withdrawn) as the character turns: nothing can reach it, so one try
// waits for the focus, none is made with the other hand, and the drink stays due. While the window
// stays hidden nothing is tried (no read waits on it); once it is shown, though nobody has given
// it the focus, the drink is made, once.
TEST_F(AutoYPTurns, ADrinkWhoseWindowIsHiddenIsMadeOnceItIsShown)
{
    const std::string front = "front " + std::to_string(betaWindow);
    windows.Hide(betaWindow);
    Apply(Before::TurnsVeryOld);
    const std::string turned = PassToNextScan();
    EXPECT_EQ(windows.log, std::vector<std::string>{front});
    const std::string stopped = "Auto YP for Beta (process 601) stopped: its window did not get the keyboard focus\n";
    EXPECT_NE(turned.find(stopped), std::string::npos) << turned;
    EXPECT_EQ(turned.find("stopped"), turned.rfind("stopped")) << "no second try: " << turned;
    EXPECT_NE(turned.find("Auto YP for Beta (process 601) waits until its window can take the keyboard focus\n"),
        std::string::npos)
        << turned;
    std::string hidden;
    for (int scan = 0; scan < 3; ++scan)
    {
        Apply(Before::Nothing);
        hidden += PassToNextScan();
    }
    EXPECT_EQ(windows.log, std::vector<std::string>{front}) << "not tried while hidden";
    EXPECT_EQ(hidden.find("Auto YP"), std::string::npos) << hidden;
    EXPECT_TRUE(Beta().dueDrink.due);

    windows.Show(betaWindow);
    ASSERT_FALSE(windows.HasKeyboardFocus(betaWindow));
    Apply(Before::Nothing);
    PassToNextScan();
    std::vector<std::string> expected = FrontThenOneDrink();
    expected.insert(expected.begin(), front);
    EXPECT_EQ(windows.log, expected);
    Apply(Before::Nothing);
    PassToNextScan();
    EXPECT_EQ(windows.log, expected);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Beta drank the LAST YP"});
}

// A window on screen that another kept the focus from is not tried at every read (each try waits
// for the focus, which would stall the program): the drink is made once the player gives the game
// window the focus.
TEST_F(AutoYPTurns, ADrinkWhoseWindowRefusedTheFocusWaitsForItWithoutStalling)
{
    const std::string front = "front " + std::to_string(betaWindow);
    windows.refusesFocus.insert(betaWindow);
    Apply(Before::TurnsVeryOld);
    PassToNextScan();
    for (int scan = 0; scan < 3; ++scan)
    {
        Apply(Before::Nothing);
        PassToNextScan();
    }
    EXPECT_EQ(windows.log, std::vector<std::string>{front}) << "one try";
    windows.refusesFocus.erase(betaWindow);
    windows.Focus(betaWindow); // the player clicks into the game
    Apply(Before::Nothing);
    PassToNextScan();
    std::vector<std::string> expected = OneDrink;
    expected.insert(expected.begin(), front);
    EXPECT_EQ(windows.log, expected);
}

// With Auto YP off no drink will be made: nothing waits, and nothing says it does.
TEST_F(AutoYPTurns, WithAutoYPOffNothingWaits)
{
    App().optionsPanel.SetOption(OptionIndex::AutoYpOn, false);
    App().autoYpEnabled = false;
    Apply(Before::NoLeftHandAsItTurns);
    std::string output = PassToNextScan();
    EXPECT_FALSE(Beta().dueDrink.due);
    Apply(Before::Nothing);
    output += PassToNextScan();
    EXPECT_EQ(output.find("Auto YP"), std::string::npos) << output;
    EXPECT_TRUE(windows.log.empty());
}

TEST_F(AutoYPTurns, F1ForALoggedOutCharacterSaysItIsNotLoggedIn)
{
    Apply(Before::LogsOut);
    PassToNextScan();
    const std::string output = PressF1();
    EXPECT_EQ(output, "Auto YP for Beta (process 601): its character is not logged in; nothing typed\n");
    EXPECT_TRUE(windows.log.empty());
}

// Another character logs in on Beta's client, Very Old, its values read before its name: nothing
// of it is compared with Beta (no gain, no turn, no drink); once its name is in it is a new start.
TEST_F(AutoYPTurns, ACharacterWhoseNameComesLastIsNotComparedWithTheOneBefore)
{
    Quenlow& app = App();
    Apply(Before::LogsOut);
    std::string output = PassToNextScan();
    fakegame::GameCharacter other;
    other.name = "Other_Guy";
    other.age = 5;
    other.quirkPoints = 100;
    other.stats[0] = 60;
    other.pouch[0] = 0x785C;
    other.rightHand = 0x2020;
    other.leftHand = 100;
    fakegame::Place(*betaMemory, Addresses, other);
    betaMemory->Put8(Addresses.Name(), 0);
    for (int scan = 0; scan < 4; ++scan)
        output += PassToNextScan();
    fakegame::Place(*betaMemory, Addresses, other);
    for (int scan = 0; scan < 2; ++scan)
        output += PassToNextScan();
    ASSERT_EQ(Beta().name, "Other_Guy");
    EXPECT_TRUE(windows.log.empty()) << output;
    EXPECT_TRUE(app.noticeFeed.empty());
    for (const FloatingNoticeQueue& queue : app.floatingNotices)
        for (const FloatingNotice& notice : queue)
            ADD_FAILURE() << "a gain shown: " << notice.text;
    EXPECT_EQ(app.ageSound1.getBuffer(), nullptr) << "no turn";
}

// Another character logs in on Beta's client, its name and statistics in but its age still 0
// for a while, as a game that writes the age last does, then Very Old: it never turned, so
// nothing is typed and no turn sounds.
TEST_F(AutoYPTurns, AnotherCharacterWhoseAgeIsWrittenLastDoesNotDrink)
{
    Quenlow& app = App();
    Apply(Before::LogsOut);
    std::string output = PassToNextScan();
    fakegame::GameCharacter gamma;
    gamma.name = "Gamma_G";
    gamma.age = 0;
    gamma.pouch[0] = 0x785C;
    gamma.rightHand = 0x2020;
    gamma.leftHand = 100;
    fakegame::Place(*betaMemory, Addresses, gamma);
    for (int scan = 0; scan < 5; ++scan)
        output += PassToNextScan();
    ASSERT_EQ(Beta().name, "Gamma_G");
    betaMemory->Put8(Addresses.status + 0x34, 5);
    for (int scan = 0; scan < 2; ++scan)
        output += PassToNextScan();
    ASSERT_EQ(Beta().age, 5);
    EXPECT_TRUE(windows.log.empty()) << output;
    EXPECT_TRUE(app.noticeFeed.empty());
    EXPECT_EQ(app.ageSound1.getBuffer(), nullptr) << "no turn";
    EXPECT_EQ(output.find("Auto YP"), std::string::npos) << output;
}

// A screen locker holds the keyboard as Beta turns: nothing is typed, the drink stays due and
// says what it waits for, once; while the keyboard stays held nothing is tried (asking costs no
// wait); once it is free the drink is made, once.
TEST_F(AutoYPTurns, ADrinkHeldBackByAKeyboardGrabIsMadeOnceTheKeyboardIsFree)
{
    windows.keyboardGrabbed = true;
    Apply(Before::TurnsVeryOld);
    std::string output = PassToNextScan();
    EXPECT_NE(output.find("Auto YP for Beta (process 601) stopped: another program holds the keyboard\n"
                          "Auto YP for Beta (process 601) waits until no other program holds the keyboard\n"),
        std::string::npos)
        << output;
    std::string held;
    for (int scan = 0; scan < 3; ++scan)
    {
        Apply(Before::Nothing);
        held += PassToNextScan();
    }
    EXPECT_TRUE(windows.log.empty());
    EXPECT_EQ(held.find("Auto YP"), std::string::npos) << held;
    EXPECT_TRUE(Beta().dueDrink.due);

    windows.keyboardGrabbed = false;
    Apply(Before::Nothing);
    PassToNextScan();
    EXPECT_EQ(windows.log, FrontThenOneDrink());
    Apply(Before::Nothing);
    PassToNextScan();
    EXPECT_EQ(windows.log, FrontThenOneDrink());
    EXPECT_EQ(Notices(), std::vector<std::string>{"Beta drank the LAST YP"});
}

// The commands typed, with their Enters: what reached the game, whatever was asked to the front.
std::vector<std::string> Typed(const std::vector<std::string>& log)
{
    std::vector<std::string> typed;
    for (const std::string& entry : log)
        if (entry.rfind("front ", 0) != 0)
            typed.push_back(entry);
    return typed;
}

// Beta's window is hidden as "*PTR 0" is entered, as it turns: whether the Enter reached the game
// is unsure, and "*UTR" is not typed. The next read shows the potion in the right hand: the Enter
// did reach it, so nothing waits in its input line; once the window is back, "*UTR" is typed, and
// the drink's notice shown, once.
TEST_F(AutoYPTurns, ADrinkStoppedPartWayIsFinishedFromTheNextRead)
{
    windows.onEnter = [this](int enters) {
        if (enters == 1)
            windows.Hide(betaWindow);
    };
    Apply(Before::TurnsVeryOld);
    std::string output = PassToNextScan();
    EXPECT_EQ(Typed(windows.log), (std::vector<std::string>{"type *PTR 0", "enter"}));
    EXPECT_NE(output.find("Auto YP for Beta (process 601) stopped after typing *PTR 0 and its Enter: its window lost "
                          "the keyboard focus as the Enter was pressed, which may have reached another window\n"),
        std::string::npos)
        << output;
    EXPECT_TRUE(App().noticeFeed.empty());
    // The game took it.
    betaMemory->Put16(Addresses.Pouch(0), 0x2020);
    betaMemory->Put16(Addresses.rightHand + 8, 0x785C);
    for (int scan = 0; scan < 2; ++scan)
    {
        Apply(Before::Nothing);
        output += PassToNextScan();
    }
    EXPECT_EQ(Typed(windows.log), (std::vector<std::string>{"type *PTR 0", "enter"})) << "nothing while hidden";

    windows.Show(betaWindow);
    Apply(Before::Nothing);
    output += PassToNextScan();
    const std::vector<std::string> drink = {"type *PTR 0", "enter", "type *UTR", "enter"};
    EXPECT_EQ(Typed(windows.log), drink) << output;
    EXPECT_NE(output.find("Auto YP for Beta (process 601) finishes the drink stopped after *PTR 0 (its Enter unsure): "
                          "*UTR\n"),
        std::string::npos)
        << output;
    betaMemory->Put16(Addresses.rightHand + 8, 0x2020);
    for (int scan = 0; scan < 2; ++scan)
    {
        Apply(Before::Nothing);
        PassToNextScan();
    }
    EXPECT_EQ(Typed(windows.log), drink) << "once";
    EXPECT_EQ(Notices(), std::vector<std::string>{"Beta drank the LAST YP"});
    EXPECT_FALSE(Beta().partDrink.pending);
}

// The read after the stop shows neither what the list started from nor what it typed (the player
// moved the potion meanwhile): nothing more is typed, and one line says why.
TEST_F(AutoYPTurns, ADrinkStoppedPartWayThatTheItemsDoNotFitIsNotFinished)
{
    windows.onEnter = [this](int enters) {
        if (enters == 1)
            windows.Hide(betaWindow);
    };
    Apply(Before::TurnsVeryOld);
    PassToNextScan();
    windows.Show(betaWindow);
    betaMemory->Put16(Addresses.Pouch(0), 0x2020);
    betaMemory->Put16(Addresses.Sack(4), 0x785C);
    std::string output;
    for (int scan = 0; scan < 3; ++scan)
    {
        Apply(Before::Nothing);
        output += PassToNextScan();
    }
    EXPECT_EQ(Typed(windows.log), (std::vector<std::string>{"type *PTR 0", "enter"}));
    const std::string line = "Auto YP for Beta (process 601): its pouch, sack, belt and hands show neither the start "
                             "nor the result of the drink stopped after *PTR 0 (its Enter unsure); it is not "
                             "finished, nothing typed\n";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_EQ(output.find("Auto YP"), output.rfind("Auto YP")) << "one line: " << output;
    EXPECT_TRUE(App().noticeFeed.empty());
    EXPECT_FALSE(Beta().partDrink.pending);
    EXPECT_FALSE(Beta().dueDrink.due);
}

// F1 types into one client after another: each list is planned from a read of its client made
// just before, not from the last read of all characters.
TEST_F(AutoYPTurns, F1PlansEachListFromTheClientAsItIsNow)
{
    const std::uint32_t playerPointer = Addresses.base + Addresses.layout.playerObjectOffset;
    {
        SCOPED_TRACE("the potion moved since the last read");
        betaMemory->Put16(Addresses.Pouch(0), 0x2020);
        betaMemory->Put16(Addresses.Pouch(1), 0x785C);
        EXPECT_EQ(PressF1(), "");
        EXPECT_EQ(Typed(windows.log), (std::vector<std::string>{"type *PTR 1", "enter", "type *UTR", "enter"}));
    }
    {
        SCOPED_TRACE("logged out since the last read");
        Apply(Before::Nothing);
        PassToNextScan();
        windows.log.clear();
        betaMemory->Put32(playerPointer, 0);
        EXPECT_EQ(PressF1(), "Auto YP for Beta (process 601): its character is not logged in; nothing typed\n");
        EXPECT_TRUE(windows.log.empty());
    }
}

// F1 pressed while the drink the turn asked for waits for its items: the drink, made at the read
// that finds them, serves F1 as well. One drink, and nothing else said of it.
TEST_F(AutoYPTurns, F1AndADueDrinkMakeOneDrink)
{
    Apply(Before::NoLeftHandAsItTurns);
    PassToNextScan();
    ASSERT_TRUE(Beta().dueDrink.due);
    EXPECT_EQ(PressF1(), "");
    EXPECT_TRUE(windows.log.empty());
    Apply(Before::Nothing);
    std::string output = PassToNextScan();
    EXPECT_EQ(windows.log, FrontThenOneDrink());
    for (int scan = 0; scan < 2; ++scan)
    {
        Apply(Before::Nothing);
        output += PassToNextScan();
    }
    EXPECT_EQ(windows.log, FrontThenOneDrink());
    EXPECT_EQ(output.find("Auto YP"), std::string::npos) << output;
}

// Another character logs in on Beta's client while Beta's drink waits: it is not that one's to
// make, and one line says Beta's was not made.
TEST_F(AutoYPTurns, ADrinkDroppedByAnotherCharactersLoginIsSaid)
{
    Apply(Before::NoLeftHandAsItTurns);
    PassToNextScan();
    ASSERT_TRUE(Beta().dueDrink.due);
    Apply(Before::LogsOut);
    PassToNextScan();
    fakegame::GameCharacter other;
    other.name = "Other_Guy";
    other.age = 5;
    fakegame::Place(*betaMemory, Addresses, other);
    std::string output = PassToNextScan();
    output += PassToNextScan();
    EXPECT_NE(output.find("Auto YP for Beta (process 601): another character logged in on its client before its "
                          "drink was made; nothing typed\n"),
        std::string::npos)
        << output;
    EXPECT_EQ(output.find("Auto YP"), output.rfind("Auto YP")) << "once: " << output;
    EXPECT_TRUE(windows.log.empty());
}

} // namespace
