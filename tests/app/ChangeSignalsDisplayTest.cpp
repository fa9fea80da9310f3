// The change rules' effects carried out by the application object: queues, gates, the notice
// window and the timer gains.
#include "app/ChangeSignals.hpp"
#include "client/ClientWindows.hpp"
#include "fakes/ClientWindowsInUse.hpp"
#include "fakes/FakeWindowSystem.hpp"
#include "fakes/QuenlowTest.hpp"
#include "widgets/TimePerFrame.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ChangeSignalsTest : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        Quenlow& app = fixture->App();
        for (std::uint32_t i = 0; i < 13; ++i)
        {
            Client client = MakeClient(9000 + i);
            client.seen = true;
            // Not "C" + std::to_string(i): GCC 12 warns of an overlapping copy in that (its bug 105329).
            client.character.displayName = std::string("C") + std::to_string(i);
            client.character.name = client.character.displayName + "_Test";
            client.character.maxHitPoints = 100;
            client.character.level = 10;
            client.character.stats.fill(50);
            client.character.attachedTime = TimePerFrame * static_cast<sf::Int64>(200);
            app.memoryReader.clients.push_back(client);
        }
        app.hasClients = true;
        app.suppressChangeNotices = false;
        app.noticesEnabled = true;
    }

    Character& CharacterOf(int i) { return App().memoryReader.clients[static_cast<std::size_t>(i)].character; }

    // Strength of client i rises by one, as a read would report it.
    void StrengthRises(ChangeSignals& signals, int i)
    {
        Character& character = CharacterOf(i);
        const std::int16_t old = character.stats[0];
        character.previousStats[0] = old;
        character.stats[0] = static_cast<std::int16_t>(old + 1);
        signals.AfterValue(ValueRead{CharacterValue::Stat, 0, i, old, 0.0}, character);
    }

    // Client i's character with both hands full and a free second belt slot, so that a drink
    // parks a hand first. Its potions are the caller's to place.
    Character& BothHandsFull(int i)
    {
        Character& character = CharacterOf(i);
        character.displayName = std::string("C") + std::to_string(i);
        character.rightHand.code = 100;
        character.leftHand.code = 100;
        for (ItemSlot& slot : character.belt)
            slot.code = 100;
        character.belt[1].code = EmptyItemCode;
        return character;
    }

    // Client i's character turns Very Old (age 4 to 5), as a read would report it, and the read
    // ends, its items read whole unless told otherwise; what the program printed meanwhile.
    std::string TurnsVeryOld(int i, bool itemsWhole = true)
    {
        Character& character = CharacterOf(i);
        character.previousAge = 4;
        TakesAge(character, 5);
        character.itemsReadWhole = itemsWhole;
        const std::string name = character.name;
        const std::string displayName = character.displayName;
        testing::internal::CaptureStdout();
        ChangeSignals signals(App());
        signals.AfterValue(ValueRead{CharacterValue::Age, 0, i, 4, 0.0}, character);
        // The tabs' refresh after an age change reads every name again, which these hand-made
        // clients lack; a real read would have found the same name.
        character.name = name;
        character.displayName = displayName;
        App().DrinkDueYouthPotion(i);
        return testing::internal::GetCapturedStdout();
    }

    // The age as a read stores it, and takes it for the age compared next.
    static void TakesAge(Character& character, int age)
    {
        character.age = static_cast<std::int16_t>(age);
        ValueBase& base = character.valueBases[static_cast<std::size_t>(ValueNumber(CharacterValue::Age, 0))];
        base.set = true;
        base.value = age;
    }

    // The read after: what the program printed as it ended.
    std::string ReadEnds(int i)
    {
        testing::internal::CaptureStdout();
        App().DrinkDueYouthPotion(i);
        return testing::internal::GetCapturedStdout();
    }

    std::vector<std::string> Notices()
    {
        std::vector<std::string> notices;
        for (const NoticeLine& line : App().noticeFeed)
            notices.push_back(line.text);
        return notices;
    }
};

TEST_F(ChangeSignalsTest, ARiseReachesTheClientsQueueTheTileTheFeedAndTheTimer)
{
    Quenlow& app = App();
    for (int i : {0, 9, 12})
    {
        ChangeSignals signals(app);
        StrengthRises(signals, i);
        StrengthRises(signals, i); // the second of the read stacks a line higher
    }
    ASSERT_EQ(app.floatingNotices[9].size(), 2u);
    EXPECT_EQ(app.floatingNotices[9][0].text, "+1 Strength");
    EXPECT_FLOAT_EQ(app.floatingNotices[9][0].y, 524.0f);
    EXPECT_FLOAT_EQ(app.floatingNotices[9][1].y, 502.0f);
    ASSERT_EQ(app.floatingNotices[0].size(), 4u) << "clients 0 and 12 share queue 0";
    EXPECT_TRUE(app.statTiles[1].flashing) << "Strength is stat tile 1 (flash number 17)";
    ASSERT_EQ(app.noticeFeed.size(), 6u);
    EXPECT_EQ(app.noticeFeed.back().text, "C12: +1 Strength");
    EXPECT_EQ(app.noticeFeed.back().processId, 9012u);
    EXPECT_TRUE(app.noticeOpen);
    EXPECT_TRUE(app.NoticeWindow.isOpen());
    EXPECT_EQ(CharacterOf(9).timerStatGains[0], 2);
}

TEST_F(ChangeSignalsTest, NothingIsSignalledForAClientAttachedUnderThreeSeconds)
{
    Quenlow& app = App();
    CharacterOf(1).attachedTime = TimePerFrame * static_cast<sf::Int64>(90);
    ChangeSignals signals(app);
    StrengthRises(signals, 1);
    EXPECT_TRUE(app.floatingNotices[1].empty());
    EXPECT_TRUE(app.noticeFeed.empty());
    EXPECT_FALSE(app.statTiles[1].flashing);
    EXPECT_FALSE(app.NoticeWindow.isOpen());
    EXPECT_EQ(CharacterOf(1).timerStatGains[0], 1) << "the timer counts regardless";

    CharacterOf(1).attachedTime = TimePerFrame * static_cast<sf::Int64>(91);
    StrengthRises(signals, 1);
    EXPECT_EQ(app.floatingNotices[1].size(), 1u);
    EXPECT_EQ(app.noticeFeed.size(), 1u);
    EXPECT_TRUE(app.statTiles[1].flashing);
}

TEST_F(ChangeSignalsTest, ALevelGainOpensTheNoticeWindowOnlyWhileNoticesAreOn)
{
    Quenlow& app = App();
    app.noticesEnabled = false;
    Character& character = CharacterOf(2);
    ChangeSignals signals(app);
    character.level = 11;
    signals.AfterValue(ValueRead{CharacterValue::Level, 0, 2, 10, 0.0}, character);
    EXPECT_TRUE(app.noticeFeed.empty());
    EXPECT_FALSE(app.NoticeWindow.isOpen());

    app.noticesEnabled = true;
    character.level = 12;
    signals.AfterValue(ValueRead{CharacterValue::Level, 0, 2, 11, 0.0}, character);
    ASSERT_EQ(app.noticeFeed.size(), 1u);
    EXPECT_EQ(app.noticeFeed.front().text, "C2\nHas gained a level!");
    EXPECT_TRUE(app.NoticeWindow.isOpen());
}

TEST_F(ChangeSignalsTest, ANoticeForAnUnknownCharacterCostsNoLine)
{
    Quenlow& app = App();
    for (int i = 0; i < 6; ++i)
        app.PushNotice(app.memoryReader.clients[0], "line " + std::to_string(i));
    ASSERT_EQ(app.noticeFeed.size(), 6u);
    CharacterOf(3).maxHitPoints = 0;
    app.PushNotice(app.memoryReader.clients[3], "refused");
    ASSERT_EQ(app.noticeFeed.size(), 6u);
    EXPECT_EQ(app.noticeFeed.front().text, "line 0");
}

TEST_F(ChangeSignalsTest, MutedChangesStillCountButRaiseNothing)
{
    Quenlow& app = App();
    app.suppressChangeNotices = true;
    ChangeSignals signals(app);
    StrengthRises(signals, 4);
    EXPECT_TRUE(app.floatingNotices[4].empty());
    EXPECT_FALSE(app.statTiles[1].flashing);
    EXPECT_EQ(app.noticeFeed.size(), 1u) << "notice lines are not muted";
}

// A client muted on its own (just found, or shown incomplete) is quiet as all are while muted;
// every other client's changes show.
TEST_F(ChangeSignalsTest, AClientMutedOnItsOwnQuietsNoOtherClient)
{
    Quenlow& app = App();
    app.optionsPanel.SetOption(OptionIndex::PlayAgeRelatedSounds, true);
    app.ageSound1.resetBuffer();
    app.memoryReader.clients[4].changesMuted = true;
    ChangeSignals signals(app);
    StrengthRises(signals, 4);
    EXPECT_TRUE(app.floatingNotices[4].empty());
    EXPECT_FALSE(app.statTiles[1].flashing);
    EXPECT_EQ(app.noticeFeed.size(), 1u) << "notice lines are not muted";
    EXPECT_EQ(CharacterOf(4).timerStatGains[0], 1);
    TurnsVeryOld(4);
    EXPECT_EQ(app.ageSound1.getBuffer(), nullptr);

    StrengthRises(signals, 5);
    EXPECT_EQ(app.floatingNotices[5].size(), 1u);
    EXPECT_TRUE(app.statTiles[1].flashing);
    TurnsVeryOld(5);
    EXPECT_EQ(app.ageSound1.getBuffer(), &app.ageSoundBuffer1);
}

TEST_F(ChangeSignalsTest, AnAgeChangePlaysItsSoundOnlyFiveSecondsAfterAttaching)
{
    Quenlow& app = App();
    app.optionsPanel.SetOption(OptionIndex::PlayAgeRelatedSounds, true);
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnAncient, false);
    struct Case
    {
        int steps;
        std::int16_t from, to;
        const sf::SoundBuffer* sound1;
        const sf::SoundBuffer* sound2;
    };
    const std::vector<Case> cases = {
        {150, 3, 4, nullptr, nullptr},
        {151, 3, 4, &app.ageSoundBuffer1, nullptr},
        {151, 5, 6, nullptr, &app.ageSoundBuffer2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.steps) + " steps, age " + std::to_string(c.to));
        app.ageSound1.resetBuffer();
        app.ageSound2.resetBuffer();
        app.ageSound1.setVolume(100);
        app.ageSound2.setVolume(100);
        Character& character = CharacterOf(5);
        character.displayName = "C5"; // the tabs' refresh after an age change reads the name again
        character.attachedTime = TimePerFrame * static_cast<sf::Int64>(c.steps);
        character.previousAge = c.from;
        character.age = c.to;
        ChangeSignals signals(app);
        signals.AfterValue(ValueRead{CharacterValue::Age, 0, 5, c.from, 0.0}, character);
        EXPECT_EQ(app.ageSound1.getBuffer(), c.sound1);
        EXPECT_EQ(app.ageSound2.getBuffer(), c.sound2);
        if (c.sound1 != nullptr)
        {
            EXPECT_FLOAT_EQ(app.ageSound1.getVolume(), 30.0f);
        }
        if (c.sound2 != nullptr)
        {
            EXPECT_FLOAT_EQ(app.ageSound2.getVolume(), 30.0f);
        }
    }
    ASSERT_FALSE(app.noticeFeed.empty());
    EXPECT_EQ(app.noticeFeed.back().text, "C5 is ancient") << "Auto YP on Ancient is off";
}

// A try whose window would not take the keyboard focus typed nothing: the other hand's list would
// wait for the same focus (and could reach a client whose character logged out meanwhile). No
// second try is made, whatever the potions counted; the drink stays due, said once.
TEST_F(ChangeSignalsTest, ADrinkWhoseWindowWouldNotTakeTheFocusIsNotTriedWithTheOtherHand)
{
    Quenlow& app = App();
    app.autoYpEnabled = true;
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
    for (const bool pouchPotion : {true, false}) // a pouch potion is counted, a sack potion not
    {
        SCOPED_TRACE(pouchPotion ? "pouch potion" : "sack potion");
        FakeWindowSystem windows;
        const platform::WindowHandle window = windows.AddWindow(9006, "Drakkar");
        windows.refusesFocus.insert(window);
        const ClientWindowsInUse inUse(windows);

        app.noticeFeed.clear();
        Character& character = BothHandsFull(6);
        for (ItemSlot& slot : character.pouch)
            slot.code = EmptyItemCode;
        character.pouch[0].code = pouchPotion ? 0x785C : EmptyItemCode;
        character.sack[3].code = 0x78E4;
        const std::string out = TurnsVeryOld(6);
        EXPECT_EQ(windows.log, std::vector<std::string>{"front " + std::to_string(window)});
        // The tabs' refresh also prints, about these hand-made clients.
        const std::string lines = "Auto YP for C6 (process 9006) stopped: its window did not get the keyboard focus\n"
                                  "Auto YP for C6 (process 9006) waits until its window can take the keyboard focus\n";
        EXPECT_NE(out.find(lines), std::string::npos) << out;
        EXPECT_EQ(out.find("stopped"), out.rfind("stopped")) << "one try: " << out;
        EXPECT_TRUE(character.dueDrink.due);
        EXPECT_TRUE(Notices().empty());
        EXPECT_TRUE(character.drinkWait.forFocus);
        character.dueDrink = DueDrink{};
        character.drinkWait = DrinkWait{};
    }
}

// Takes the keys away from the client's window once the first command has been typed: the
// keyboard grabbed by another program, or the focus gone as its Enter is pressed.
class StopsAfterFirstCommand : public FakeWindowSystem
{
public:
    void PressEnter() override
    {
        FakeWindowSystem::PressEnter();
        if (byGrab)
            keyboardGrabbed = true;
        else
            refusesFocus.insert(ownerOf.begin()->first); // the only window
    }
    bool byGrab = false;
};

// The commands already typed have moved items, so a list built from the same read for the other
// hand could move the wrong ones and report a drink that did not happen.
TEST_F(ChangeSignalsTest, ADrinkStoppedPartWayIsNotTriedWithTheOtherHand)
{
    Quenlow& app = App();
    app.autoYpEnabled = true;
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
    const struct
    {
        const char* name;
        bool byGrab;
        std::string stopped; // the line typing wrote
        std::string waits;   // and the one that says what the rest waits for, if any
    } cases[] = {
        {"another program grabs the keyboard", true,
         "Auto YP for C7 (process 9007) stopped after typing *LTB: another program holds the keyboard\n",
         "Auto YP for C7 (process 9007) waits until no other program holds the keyboard\n"},
        {"the window loses the focus", false,
         "Auto YP for C7 (process 9007) stopped after typing *LTB and its Enter: its window lost the keyboard focus "
         "as the Enter was pressed, which may have reached another window\n",
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StopsAfterFirstCommand windows;
        windows.byGrab = c.byGrab;
        const platform::WindowHandle window = windows.AddWindow(9007, "Drakkar");
        const ClientWindowsInUse inUse(windows);

        app.noticeFeed.clear();
        Character& character = BothHandsFull(7);
        character.pouch[0].code = 0x785C;
        character.pouch[1].code = 0x785C;
        const std::string out = TurnsVeryOld(7);
        const std::vector<std::string> log = {"front " + std::to_string(window), "type *LTB", "enter"};
        EXPECT_EQ(windows.log, log) << "nothing typed after the stop, by either hand";
        EXPECT_NE(out.find(c.stopped + c.waits), std::string::npos) << out;
        EXPECT_EQ(out.find("stopped"), out.rfind("stopped")) << "one try: " << out;
        EXPECT_TRUE(app.noticeFeed.empty()) << app.noticeFeed.front().text;
        EXPECT_TRUE(character.partDrink.pending) << "kept to be finished";
        character.partDrink = PartDrink{};
        character.drinkWait = DrinkWait{};
    }
}

// A drink the age asks for is made after the read, from items read whole: while they are not
// (a hand or slot that could not be read), it waits, said once, and is made once they are.
TEST_F(ChangeSignalsTest, ADueDrinkWaitsForWholeItemsAndIsMadeOnce)
{
    Quenlow& app = App();
    app.autoYpEnabled = true;
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
    FakeWindowSystem windows;
    windows.AddWindow(9008, "Drakkar");
    const ClientWindowsInUse inUse(windows);
    Character& character = CharacterOf(8);
    character.pouch[0].code = 0x785C;
    character.rightHand.code = 100;

    const std::string waits = TurnsVeryOld(8, false);
    const std::string line = "Auto YP for C8 (process 9008) waits until its pouch, sack, belt and hands are read\n";
    EXPECT_NE(waits.find(line), std::string::npos) << waits;
    EXPECT_EQ(waits.find("Auto YP"), waits.rfind("Auto YP")) << "one line: " << waits;
    EXPECT_TRUE(windows.log.empty());
    EXPECT_EQ(ReadEnds(8), "") << "said once";
    EXPECT_TRUE(windows.log.empty());
    EXPECT_TRUE(character.dueDrink.due);

    character.itemsReadWhole = true;
    EXPECT_EQ(ReadEnds(8), "");
    EXPECT_EQ(windows.log, (std::vector<std::string>{"front 4194305", "type *PTL 0", "enter", "type *UTL", "enter"}));
    EXPECT_EQ(Notices(), std::vector<std::string>{"C8 drank the LAST YP"});
    EXPECT_FALSE(character.dueDrink.due);
    ReadEnds(8);
    EXPECT_EQ(windows.log.size(), 5u) << "one drink";
}

// A due drink that is no longer asked for is dropped: the age went back (the player drank
// meanwhile), the option was turned off, or Auto YP is off. One that cannot be made says why.
TEST_F(ChangeSignalsTest, ADueDrinkIsDroppedWhenNoLongerAskedForAndSaysWhyItIsNotMade)
{
    Quenlow& app = App();
    app.autoYpEnabled = true;
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
    FakeWindowSystem windows;
    windows.AddWindow(9009, "Drakkar");
    const ClientWindowsInUse inUse(windows);
    Character& character = CharacterOf(9);
    character.rightHand.code = 100;
    const struct
    {
        const char* what;
        std::function<void()> meanwhile;
        bool potion;
        std::string out;
    } cases[] = {
        {"younger again", [&] { TakesAge(character, 4); }, true, ""},
        {"the option turned off", [&] { app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, false); }, true, ""},
        {"Auto YP off", [&] { app.autoYpEnabled = false; }, true, ""},
        {"no potion", [] {}, false, "Auto YP for C9 (process 9009): no youth potion in the pouch or sack\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        app.noticeFeed.clear();
        character.pouch[0].code = c.potion ? 0x785C : EmptyItemCode;
        TurnsVeryOld(9, false);
        ASSERT_TRUE(character.dueDrink.due);
        c.meanwhile();
        character.itemsReadWhole = true;
        EXPECT_EQ(ReadEnds(9), c.out);
        EXPECT_FALSE(character.dueDrink.due);
        EXPECT_TRUE(windows.log.empty());
        EXPECT_TRUE(Notices().empty());
        app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
        app.autoYpEnabled = true;
    }
}

TEST_F(ChangeSignalsTest, TheUpdateStepAdvancesQueuesZeroToSevenOnly)
{
    Quenlow& app = App();
    app.memoryReader.clients.clear(); // the step must not read the hand-made clients
    for (int q : {0, 7, 8})
        app.floatingNotices[static_cast<std::size_t>(q)].push_back(MakeFloatingNotice("x", false, 0, 0, 544));
    fixture->Pass();
    EXPECT_FLOAT_EQ(app.floatingNotices[0].front().y, 521.0f);
    EXPECT_FLOAT_EQ(app.floatingNotices[7].front().y, 521.0f);
    EXPECT_FLOAT_EQ(app.floatingNotices[8].front().y, 524.0f);
}

} // namespace
