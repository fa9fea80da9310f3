// The main window's keys and icons, pressed and clicked through the X server as a player would.
#include "platform/FileBytes.hpp"
#include "app/ConfigRecord.hpp"
#include "client/AutoYP.hpp"
#include "characters/FakeGameMemory.hpp"
#include "client/ClientWindows.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/FakeWindowSystem.hpp"
#include "fakes/KeyPress.hpp"
#include "fakes/QuenlowTest.hpp"
#include "fakes/ScreenMonitors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <tuple>

namespace {

// Each test drives the running application through the X server. It presses keys or clicks sprites
// on the main window. It then either waits with EventsUntil for the state the action should reach,
// or uses Drain to show that nothing changed once every queued event was handled.
class QuenlowKeys : public QuenlowTest
{
protected:
    // The main window is focused after one fixture pass. Typed keys only reach the focused window,
    // so a failed focus stops the test at once instead of letting every key check time out.
    void Start() override
    {
        QuenlowTest::Start();
        fixture->Pass();
        ASSERT_TRUE(xtest::FocusWindow(App().MainWindow.getSystemHandle())) << "the main window never got the focus";
    }

    // Tests give SetClientWindowSystem the address of a FakeWindowSystem that lives in the test
    // body and is gone by now. The pointer is cleared here so nothing reaches a destroyed fake
    // before the fixture is reset.
    void TearDown() override
    {
        SetClientWindowSystem(nullptr);
        fixture.reset();
    }

    // Handles events only: clients put in by hand stay, since no scan runs.
    bool EventsUntil(const std::function<bool()>& condition, int timeoutMs = PatienceMs)
    {
        // The deadline is fixed once, and the condition is tested before any sleep, so a condition
        // that already holds returns true without handling a single event. On timeout this returns
        // false rather than failing, so each caller picks ASSERT or EXPECT.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Events are handled after each 10 ms sleep, so every poll sees the effect of at least
            // one more pass.
            App().ProcessEvents();
        }
        return true;
    }

    // Handles events until everything that reached the main window so far has been handled,
    // for checks that nothing happened.
    bool Drain()
    {
        // ProcessEvents is the pump that UntilHandled runs until the main window's pending events
        // are used up. A true result with unchanged state therefore means the event was handled
        // and ignored, not merely still waiting.
        return fixture->UntilHandled(App().MainWindow, [&] { App().ProcessEvents(); });
    }

    void Click(const sf::Sprite& sprite, bool right = false)
    {
        // The point is the sprite's centre in window coordinates plus the window's client origin
        // on screen, each cut to int. For example, a sprite at left 100 with width 38 is clicked
        // at origin.x + 119.
        const sf::FloatRect b = sprite.getGlobalBounds();
        const sf::Vector2i origin = xtest::ClientOrigin(App().MainWindow.getSystemHandle());
        xtest::ClickAt(origin.x + static_cast<int>(b.left + b.width / 2), origin.y + static_cast<int>(b.top + b.height / 2),
            right);
    }

    // Game clients of fake processes, laid out as the game lays a character out: F1 reads each
    // client anew before it types. Found by the program's own scan, read, and shown long enough
    // for every notice gate.
    void AddGameClients(const std::vector<std::pair<std::uint32_t, fakegame::GameCharacter>>& games)
    {
        // The reader is replaced with one that reads the fake processes, so the program's own scan
        // finds the processes added below.
        Quenlow& app = App();
        app.memoryReader = MemoryReader(processes);
        for (const auto& [processId, game] : games)
        {
            // Each process gets the executable name and base the scan looks for. Its memory
            // receives the character in the classic layout, with objects placed from GameObjects.
            processes.AddProcess(processId, "drakkar.exe", GameBase);
            fakegame::ProcessMemory memory(processes, processId);
            fakegame::Place(memory, fakegame::GameAddresses(GameBase, LayoutClassic, GameObjects), game);
        }
        // Matching the client count alone is not enough. The wait also needs notice suppression
        // lifted and every client past its pending update and muted state, so later key presses
        // act on settled clients.
        ASSERT_TRUE(fixture->PassUntil([&] {
            return app.memoryReader.clients.size() == games.size() && !app.suppressChangeNotices &&
                   std::none_of(app.memoryReader.clients.begin(), app.memoryReader.clients.end(),
                                [](const Client& client) { return client.updateNow || client.changesMuted; });
        }));
        // Attach time is set after the wait because the clients only exist once the scan has made
        // them. Ten seconds puts each one past the time gates.
        for (Client& client : app.memoryReader.clients)
            client.character.attachedTime = sf::seconds(10);
    }

    static constexpr std::uint32_t GameBase = 0x400000;
    static constexpr std::uint32_t GameObjects = 0x10000000;
    FakeProcessSystem processes; // outlives the application object, which reads through it

    // A client shown long enough for every notice gate.
    Client& AddClient(std::uint32_t processId, const std::string& name, int age)
    {
        // The client is built and pushed by hand, so no memory read runs for it. seen and
        // hasClients are set as a scan would leave them.
        Client client = MakeClient(processId);
        client.seen = true;
        client.character.displayName = name;
        client.character.name = name + "_Test";
        client.character.maxHitPoints = 100;
        client.character.level = 10;
        client.character.age = static_cast<std::int16_t>(age);
        client.character.itemsReadWhole = true; // as a complete read leaves them
        client.character.attachedTime = sf::seconds(10);
        App().memoryReader.clients.push_back(client);
        App().hasClients = true;
        // The returned reference points into the clients vector. A later AddClient, or anything
        // else that grows the vector, can reallocate it and leave the reference dangling.
        return App().memoryReader.clients.back();
    }

    // What the Save button would write now, read back from Data/Config.cfg.
    SettingsRecord SavedSettings()
    {
        // The settings go through the real save path and are decoded from the bytes on disk.
        // Fields the file lacks take the defaults for the current desktop extent.
        App().SaveConfig();
        const platform::FileBytes file = platform::ReadWholeFile("Data/Config.cfg");
        // EXPECT rather than ASSERT: gtest's ASSERT macros only compile in functions returning
        // void, and this one returns the decoded record.
        EXPECT_EQ(file.state, platform::FileState::Read);
        const std::vector<std::uint8_t> bytes(file.bytes.begin(), file.bytes.end());
        return DecodeSettings(FromTextLineEnds(bytes), DefaultSettings(App().desktopRight, App().desktopBottom));
    }
};

// The keys run 2, then 3, then 1, so each press changes the scale from the previous case. The
// final 1 restores the default before the keypad check.
TEST_F(QuenlowKeys, TopRowDigitsScaleTheTilesAndBars)
{
    Quenlow& app = App();
    struct Case
    {
        const char* key;
        float scale;
        int iconWidth, iconHeight;
        unsigned tileText, barText;
        int areaWidth, areaHeight;
    };
    // Values at 0.75: icon 50 x 60 becomes 37 x 45 (37.5 cut to 37), tile text 16 becomes 12, bar
    // text 14 becomes 10 (10.5 cut), and label area 120 x 20 becomes 90 x 15. At 0.5 they become
    // 25 x 30, 8, 7 and 60 x 10.
    for (const Case& c : {Case{"2", 0.75f, 37, 45, 12, 10, 90, 15}, Case{"3", 0.5f, 25, 30, 8, 7, 60, 10},
             Case{"1", 1.0f, 50, 60, 16, 14, 120, 20}})
    {
        SCOPED_TRACE(c.key);
        // For the scaling cases the scale must differ before the press. Otherwise the wait below
        // could succeed without the key having done anything.
        if (c.scale != 1.0f)
        {
            ASSERT_NE(app.iconScale, c.scale);
        }
        xtest::PressKey(c.key);
        ASSERT_TRUE(EventsUntil([&] { return app.iconScale == c.scale; }));
        for (const std::vector<IconTile>* tiles : {&app.statTiles, &app.skillTiles})
            for (const IconTile& tile : *tiles)
            {
                EXPECT_EQ(tile.iconWidth, c.iconWidth);
                EXPECT_EQ(tile.iconHeight, c.iconHeight);
                EXPECT_EQ(tile.titleText.getCharacterSize(), c.tileText);
            }
        for (const ProgressBar* bar : {&app.hitPointBar, &app.energyBar, &app.experienceBar})
        {
            EXPECT_EQ(bar->labelText.getCharacterSize(), c.barText);
            EXPECT_EQ(bar->labelArea.width, c.areaWidth);
            EXPECT_EQ(bar->labelArea.height, c.areaHeight);
        }
    }
    // After all three keys the crit bar still has scale 1.0, so the digit keys leave it unscaled.
    EXPECT_EQ(app.critBar.scale, 1.0f);

    // The top-row 1 has just set the scale to 1.0. Draining after KP_2 shows that the keypad key
    // is handled and leaves it unchanged.
    xtest::PressKey("KP_2");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(app.iconScale, 1.0f) << "keypad digits do nothing";
}

TEST_F(QuenlowKeys, ADigitTypedIntoAScaleFieldStaysInTheField)
{
    Quenlow& app = App();
    // The field is focused, marked touched and emptied, so a digit that goes into it makes its
    // text exactly "2".
    app.optionsOpen = true;
    app.optionsPanel.sackScaleInput.focused = true;
    app.optionsPanel.sackScaleInput.untouched = false;
    app.optionsPanel.sackScaleInput.currentText.clear();
    xtest::PressKey("2");
    ASSERT_TRUE(EventsUntil([&] { return app.optionsPanel.sackScaleInput.currentText == "2"; }));
    // Drain after the text arrives shows that the same key press was not also taken as a scale
    // key.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(app.iconScale, 1.0f);

    // With the field unfocused, the same key reaches the scale handling and gives 0.75.
    app.optionsPanel.sackScaleInput.focused = false;
    xtest::PressKey("2");
    EXPECT_TRUE(EventsUntil([&] { return app.iconScale == 0.75f; }));
}

TEST_F(QuenlowKeys, EscapeEndsTheHandlingForThePass)
{
    Quenlow& app = App();
    xtest::PressKey("Escape");
    xtest::PressKey("3");
    // Both events must be queued before the single pass. Otherwise the first pass could leave the
    // scale at 1.0 only because the "3" had not arrived yet.
    xtest::ServerCaughtUp(); // both keys wait in the queue
    app.ProcessEvents();
    // One pass handles Escape and stops. The second pass finds the waiting "3" and sets 0.5.
    EXPECT_EQ(app.iconScale, 1.0f) << "the key behind Escape waits for the next pass";
    app.ProcessEvents();
    EXPECT_EQ(app.iconScale, 0.5f);
}

TEST_F(QuenlowKeys, F3RemembersTheNoticeWindowsPlaceAndMovesAnOpenOne)
{
    Quenlow& app = App();
    // The remembered place is 300 in from the desktop's right edge and 410 up from its bottom.
    // With a 1920 x 1080 desktop that is 1620, 670.
    const sf::Vector2i place{app.desktopRight - 300, app.desktopBottom - 410};
    xtest::PressKey("F3");
    ASSERT_TRUE(EventsUntil([&] { return app.noticeWindowPosition == place; }));
    // F3 only stores the place while no notice window is open. The window is opened and closed
    // next to show that it uses the stored place.
    EXPECT_FALSE(app.NoticeWindow.isOpen());
    app.CreateNoticeWindow(true);
    EXPECT_TRUE(EventsUntil([&] { return app.NoticeWindow.getPosition() == place; })) << "it opens there next time";
    app.CreateNoticeWindow(false);

    // A deliberately wrong place with an open window, so the second F3 has to move a window that
    // is already shown.
    app.noticeWindowPosition = {10, 10};
    app.noticeOpen = true;
    app.CreateNoticeWindow(true);
    // The main window is focused again after the notice window is created, so F3 is delivered to
    // the main window.
    ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
    xtest::PressKey("F3");
    ASSERT_TRUE(EventsUntil([&] { return app.noticeWindowPosition == place; }));
    EXPECT_TRUE(EventsUntil([&] { return app.NoticeWindow.getPosition() == place; }));
}

TEST_F(QuenlowKeys, F3PutsTheNoticeWindowWholeOnAMonitor)
{
    // The corner of the whole screen lies where neither monitor shows: the window goes to the
    // nearer monitor's corner, as a new notice window does.
    xtest::ScreenMonitors monitors(xtest::UnequalMonitors);
    ASSERT_TRUE(monitors.IsSet());
    Quenlow& app = App();
    // The desktop extent is fixed so that the expected place can be worked out from it.
    app.desktopRight = 1920;
    app.desktopBottom = 1080;
    app.noticeWindowPosition = {10, 10};
    app.noticeOpen = true;
    app.CreateNoticeWindow(true);
    ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
    xtest::PressKey("F3");
    // x is 1920 - 300 = 1620, as in the plain case. y is not 1080 - 410 = 670, because that point
    // is not on a monitor, so the window is placed on a monitor instead.
    const sf::Vector2i place{1620, 110};
    ASSERT_TRUE(EventsUntil([&] { return app.noticeWindowPosition == place; }));
    EXPECT_TRUE(EventsUntil([&] { return app.NoticeWindow.getPosition() == place; }));
}

// Three stages: with no client nothing is pushed; with a client but notices off, still nothing;
// with notices on, one test notice appears for the first client and the notice window opens.
TEST_F(QuenlowKeys, F2PushesATestNoticeForTheFirstClient)
{
    Quenlow& app = App();
    xtest::PressKey("F2");
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(app.noticeFeed.empty()) << "no client, no notice";

    AddClient(7001, "Bob", 3);
    xtest::PressKey("F2");
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(app.noticeFeed.empty()) << "notices are off";

    app.noticesEnabled = true;
    xtest::PressKey("F2");
    ASSERT_TRUE(EventsUntil([&] { return !app.noticeFeed.empty(); }));
    EXPECT_EQ(app.noticeFeed.back().text, "TEST\nGreatsword skill has increased!");
    EXPECT_EQ(app.noticeFeed.back().processId, 7001u);
    EXPECT_TRUE(app.noticeOpen);
    EXPECT_TRUE(app.NoticeWindow.isOpen());
}

// F1 reads each client anew and types into it, one after another, for the Old or older
// characters only: its window is given the focus, then the list planned from that read.
TEST_F(QuenlowKeys, F1DrinksForOldCharactersOnly)
{
    // The clients are aged 3, 5 and 4, and their pouch item is in slot 1, 1 and 2. The typed
    // commands carry that slot: "*PTR 1" for the second client and "*PTR 2" for the third.
    Quenlow& app = App();
    FakeWindowSystem windows;
    SetClientWindowSystem(&windows);
    std::vector<std::pair<std::uint32_t, fakegame::GameCharacter>> games;
    // Each name ends in "_Test", like the names AddClient gives hand-made clients.
    for (auto [pid, age, slot] : {std::tuple{7001u, 3, 1}, std::tuple{7002u, 5, 1}, std::tuple{7003u, 4, 2}})
    {
        fakegame::GameCharacter game;
        // std::string on the left: GCC 12 wrongly warns of an overlapping copy in "C" + std::to_string.
        game.name = std::string("C") + std::to_string(pid) + "_Test";
        game.age = static_cast<std::uint8_t>(age);
        game.pouch[static_cast<std::size_t>(slot)] = 0x78E4;
        game.rightHand = 0x2020;
        game.leftHand = 100;
        games.emplace_back(pid, game);
        // Each fake process gets a matching window in the fake window system, which records what
        // F1 brings to the front and types.
        windows.AddWindow(pid, "Drakkar");
    }
    AddGameClients(games);
    // The count is set to 7 after the scan. The second client's later count of 1 must therefore
    // come from F1 reading its memory again, while the skipped first client keeps 7.
    for (Client& client : app.memoryReader.clients)
        client.character.youthPotionCount = 7;

    xtest::PressKey("F1");
    ASSERT_TRUE(Drain());
    // Drain shows that F1 is handled with Auto YP off and leaves the window log empty.
    EXPECT_TRUE(windows.log.empty()) << "Auto YP is off";
    for (const Client& client : app.memoryReader.clients)
        EXPECT_EQ(client.character.youthPotionCount, 7) << "Auto YP off changes nothing";

    app.autoYpEnabled = true;
    xtest::PressKey("F1");
    // The wait ends at ten entries, the length of the expected log, so the comparison also catches
    // a wrong order or wrong text.
    ASSERT_TRUE(EventsUntil([&] { return windows.log.size() >= 10; }));
    // The window ids come from the clients after the scan, so the expected "front" entries name
    // the windows the program itself found.
    const std::string veryOld = "front " + std::to_string(app.memoryReader.clients[1].window);
    const std::string old = "front " + std::to_string(app.memoryReader.clients[2].window);
    EXPECT_EQ(windows.log, (std::vector<std::string>{veryOld, "type *PTR 1", "enter", "type *UTR", "enter", old,
                               "type *PTR 2", "enter", "type *UTR", "enter"}))
        << "only the Very Old and the Old character, in list order";
    EXPECT_EQ(app.memoryReader.clients[0].character.youthPotionCount, 7);
    EXPECT_EQ(app.memoryReader.clients[1].character.youthPotionCount, 1);
    EXPECT_TRUE(app.noticeFeed.empty()) << "F1 shows nothing";
}

// Another program grabs the keyboard once the first command is typed: F1 stops there, and
// does not try the other hand with commands built from the same, now stale, read. What is left
// of the drink waits for the keyboard.
TEST_F(QuenlowKeys, F1StoppedPartWayDoesNotTryTheOtherHand)
{
    // The fake lets the first text be typed and logged, then reports the keyboard as taken by
    // another program for everything after it.
    class GrabAfterFirstCommand : public FakeWindowSystem
    {
    public:
        void TypeText(const std::string& text) override
        {
            FakeWindowSystem::TypeText(text);
            keyboardGrabbed = true;
        }
    };
    Quenlow& app = App();
    GrabAfterFirstCommand windows;
    SetClientWindowSystem(&windows);
    const auto window = windows.AddWindow(7002, "Drakkar");
    fakegame::GameCharacter game;
    game.name = "C7002_Test";
    game.age = 5;
    // The character has one pouch item at slot 0 and a belt item at index 3. The only command
    // logged is "*LTB", typed into the brought-forward window.
    game.pouch[0] = 0x785C;
    game.rightHand = 100;
    game.leftHand = 100;
    game.belt = {100, 100, 100, 0x2020, 100};
    AddGameClients({{7002u, game}});
    app.autoYpEnabled = true;

    xtest::PressKey("F1");
    // Waiting for three entries and then draining shows that no fourth entry follows, even though
    // the belt item is still there.
    ASSERT_TRUE(EventsUntil([&] { return windows.log.size() >= 3; }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(windows.log, (std::vector<std::string>{"front " + std::to_string(window), "type *LTB", "enter"}));
    const Character& character = app.memoryReader.clients[0].character;
    // The unfinished drink stays pending, and the wait is marked as being for the keyboard rather
    // than for anything else.
    EXPECT_TRUE(character.partDrink.pending);
    EXPECT_TRUE(character.drinkWait.forKeyboard);
}

TEST_F(QuenlowKeys, WindowTogglesOpenAndCloseTheirWindowsWithAnyButton)
{
    Quenlow& app = App();
    struct Toggle
    {
        const char* name;
        sf::Sprite* icon;
        bool* open;
        sf::RenderWindow* window;
        sf::IntRect closedCell, openCell;
    };
    // Each texture cell holds an icon's closed and open pictures side by side: 32 px apart for the
    // 32-wide icons and 26 px apart for the 26-wide crits icon.
    const std::vector<Toggle> toggles = {
        {"sack", &app.sackToggle, &app.sackOpen, &app.SackWindow, {0, 192, 32, 26}, {32, 192, 32, 26}},
        {"pouch", &app.pouchToggle, &app.pouchOpen, &app.PouchWindow, {0, 218, 32, 26}, {32, 218, 32, 26}},
        {"belt", &app.beltToggle, &app.beltOpen, &app.BeltWindow, {0, 244, 32, 26}, {32, 244, 32, 26}},
        {"crits", &app.critsToggle, &app.critsOpen, &app.VisibleCritsWindow, {192, 128, 26, 45}, {218, 128, 26, 45}},
    };
    for (const Toggle& t : toggles)
    {
        SCOPED_TRACE(t.name);
        ASSERT_FALSE(*t.open);
        // A left click opens the window and a right click closes it, so both buttons are covered
        // for every toggle.
        Click(*t.icon);
        ASSERT_TRUE(EventsUntil([&] { return *t.open; }));
        EXPECT_TRUE(t.window->isOpen());
        EXPECT_EQ(t.icon->getTextureRect(), t.openCell);
        // The newly opened window may hold the focus, so the main window is focused again before
        // the second click.
        ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
        Click(*t.icon, true);
        ASSERT_TRUE(EventsUntil([&] { return !*t.open; }));
        EXPECT_FALSE(t.window->isOpen());
        EXPECT_EQ(t.icon->getTextureRect(), t.closedCell);
        // The two clicks on the icon must not start a drag of the main window.
        EXPECT_FALSE(app.mainDragging);
    }
}

TEST_F(QuenlowKeys, LockerToggleSavesTheDatabaseAndEmptiesTheListsOnClosing)
{
    Quenlow& app = App();
    // The database is removed before each click, so its presence afterwards proves that this click
    // saved it.
    const std::filesystem::path database = "Data/Lockers.db";
    std::filesystem::remove(database);
    Click(app.lockerToggle);
    ASSERT_TRUE(EventsUntil([&] { return app.lockerOpen; }));
    EXPECT_TRUE(app.LockerWindow.isOpen());
    EXPECT_EQ(app.lockerToggle.getTextureRect(), sf::IntRect(224, 192, 32, 26));
    EXPECT_TRUE(std::filesystem::exists(database)) << "opening saves the database";

    // One checked item in each list shows that closing clears the locker list but only unchecks
    // the character list.
    app.lockerList.AddItem("Locker 1");
    app.lockerList.items[0].checked = true;
    app.characterList.AddItem("Bob");
    app.characterList.items[0].checked = true;
    std::filesystem::remove(database);
    // With the option on and the separate window open, closing the locker toggle is shown to close
    // the separate window too.
    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    app.CreateSeparateLockerWindow(true);
    ASSERT_TRUE(app.SeparateLockerWindow.isOpen());
    ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
    Click(app.lockerToggle);
    ASSERT_TRUE(EventsUntil([&] { return !app.lockerOpen; }));
    EXPECT_FALSE(app.LockerWindow.isOpen());
    EXPECT_FALSE(app.SeparateLockerWindow.isOpen()) << "the separate locker window closes with it";
    EXPECT_EQ(app.lockerToggle.getTextureRect(), sf::IntRect(192, 192, 32, 26));
    EXPECT_TRUE(app.lockerList.items.empty());
    ASSERT_EQ(app.characterList.items.size(), 1u);
    EXPECT_FALSE(app.characterList.items[0].checked);
    EXPECT_TRUE(std::filesystem::exists(database)) << "closing saves the database";
}

TEST_F(QuenlowKeys, OptionsIconOpensThePageAndClosingItRescalesTheSackWindow)
{
    Quenlow& app = App();
    // The application prints "Options open" and "Options closed" to stdout. Capture is started
    // before each click and read before any ASSERT, so it is always ended.
    testing::internal::CaptureStdout();
    Click(app.optionsIcon);
    const bool opened = EventsUntil([&] { return app.optionsOpen; });
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(opened);
    EXPECT_NE(out.find("Options open\n"), std::string::npos) << out;

    app.sackOpen = true;
    app.CreateSackWindow(true);
    // The scale fields are filled while the page is open. Closing the page applies them to
    // whichever windows are open.
    app.optionsPanel.sackScaleInput.SetText("150");
    app.pouchOpen = true;
    app.CreatePouchWindow(true);
    app.optionsPanel.pouchScaleInput.SetText("200");
    app.optionsPanel.beltScaleInput.SetText("50"); // the belt window is closed: it stays closed
    fixture->Pass(); // the options icon moves to its place on the open page
    ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
    testing::internal::CaptureStdout();
    Click(app.optionsIcon);
    const bool closed = EventsUntil([&] { return !app.optionsOpen; });
    out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(closed);
    EXPECT_NE(out.find("Options closed\n"), std::string::npos) << out;
    // The sack at 150 is 1.5 times the 396 x 330 it has for an empty field, which gives 594 x 495.
    EXPECT_TRUE(EventsUntil([&] { return app.SackWindow.getSize() == sf::Vector2u(594, 495); }))
        << app.SackWindow.getSize().x << " x " << app.SackWindow.getSize().y;
    // The pouch at 200 is twice 330 x 66, which gives 660 x 132.
    EXPECT_TRUE(EventsUntil([&] { return app.PouchWindow.getSize() == sf::Vector2u(660, 132); }))
        << app.PouchWindow.getSize().x << " x " << app.PouchWindow.getSize().y;
    EXPECT_FALSE(app.BeltWindow.isOpen());
}

// Opening the sack window and rescaling it when the options page closes must agree for every
// text of the sack scale field; a size beyond the limits once crashed the renderer.
TEST_F(QuenlowKeys, ClosingTheOptionsPageSizesTheSackWindowAsOpeningItDoes)
{
    Quenlow& app = App();
    TextInput& field = app.optionsPanel.sackScaleInput;
    struct Case
    {
        const char* text; // "" is a field emptied and left, which reads as no text at all
        sf::Vector2u size;
    };
    // Scales below 25 clamp to 25: 396 x 330 at a quarter is 99 x 82 (82.5 cut). Scales above 400
    // clamp to 400: four times the base is 1584 x 1320. An empty field uses the 100 percent size.
    const Case cases[] = {
        {"25", {99, 82}},
        {"5", {99, 82}},
        {"0", {99, 82}},
        {"150", {594, 495}},
        {"", {396, 330}},
        {"1000", {1584, 1320}},
        {"9999", {1584, 1320}},
    };
    const auto sizeText = [](const sf::RenderWindow& w) {
        return std::to_string(w.getSize().x) + " x " + std::to_string(w.getSize().y);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("scale field \"") + c.text + "\"");
        field.SetText(c.text);
        // The field is left untouched only when it is empty, the state a field emptied and left is
        // in.
        field.untouched = field.currentText.empty(); // as leaving the field leaves it
        ASSERT_EQ(field.GetText(), c.text);

        app.sackOpen = true;
        app.CreateSackWindow(true);
        EXPECT_TRUE(EventsUntil([&] { return app.SackWindow.getSize() == c.size; })) << "opened " << sizeText(app.SackWindow);

        // Another size, so that only the rescale can bring it back, out of the options icon's way
        // (a window manager may have moved the large window over the main window).
        app.SackWindow.setSize({300, 200});
        // The size is confirmed as 300 x 200 before the options round trip, so the final check can
        // only pass if closing the page rescaled the window.
        app.SackWindow.setPosition({1500, 800});
        ASSERT_TRUE(EventsUntil([&] { return app.SackWindow.getSize() == sf::Vector2u(300, 200); }));
        ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
        testing::internal::CaptureStdout();
        Click(app.optionsIcon);
        const bool opened = EventsUntil([&] { return app.optionsOpen; });
        fixture->Pass(); // the options icon moves to its place on the open page
        ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
        Click(app.optionsIcon);
        const bool closed = EventsUntil([&] { return !app.optionsOpen; });
        // The output is thrown away; capturing it only keeps the open and close messages out of
        // the test's output.
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(opened && closed);
        EXPECT_TRUE(EventsUntil([&] { return app.SackWindow.getSize() == c.size; }))
            << "rescaled " << sizeText(app.SackWindow);
        fixture->Pass(); // the rescaled window is drawn

        // The sack window is closed at the end of each case, so the next case's
        // CreateSackWindow(true) opens it afresh at that case's size.
        app.sackOpen = false;
        app.CreateSackWindow(false);
    }
}

TEST_F(QuenlowKeys, RestoreIconsBringHiddenTilesBack)
{
    Quenlow& app = App();
    // A stat tile is hidden directly, and a skill tile is hidden with HideMaxedSkills on. The pass
    // then has to show both restore icons.
    app.statTiles[2].SetShown(false);
    app.optionsPanel.SetOption(OptionIndex::HideMaxedSkills, true);
    app.skillTiles[5].SetShown(false);
    fixture->Pass();
    ASSERT_TRUE(app.restoreStatsShown);
    ASSERT_TRUE(app.restoreSkillsShown);

    Click(app.restoreStatsIcon);
    ASSERT_TRUE(EventsUntil([&] { return app.statTiles[2].IsShown(); }));
    // Restoring the stats must leave the hidden skill tile alone.
    EXPECT_FALSE(app.skillTiles[5].IsShown());
    Click(app.restoreSkillsIcon);
    ASSERT_TRUE(EventsUntil([&] { return app.skillTiles[5].IsShown(); }));
    // Restoring skills also turns HideMaxedSkills off, and the saved settings carry that change.
    EXPECT_FALSE(app.optionsPanel.IsOn(OptionIndex::HideMaxedSkills));
    EXPECT_FALSE(SavedSettings().options[static_cast<int>(OptionIndex::HideMaxedSkills)]);
}

TEST_F(QuenlowKeys, NoticesIconSwitchesNoticesAndAnnouncesThem)
{
    Quenlow& app = App();
    app.noticesEnabled = false;
    // A client is added first because the announcement is a notice, and notices appear in the feed
    // only once a client exists.
    AddClient(7001, "Bob", 3);
    Click(app.noticesToggle);
    ASSERT_TRUE(EventsUntil([&] { return app.noticesEnabled; }));
    ASSERT_TRUE(EventsUntil([&] { return !app.noticeFeed.empty(); }));
    EXPECT_EQ(app.noticeFeed.back().text, "Notices are enabled\nClick to remove");
    EXPECT_TRUE(SavedSettings().noticesEnabled);
    fixture->Pass();
    // The enabled cell starts at x 192 and the disabled cell at x 230, 38 apart, the width of the
    // 38 x 38 icon. The cell is checked after a fixture pass, not straight after the click.
    EXPECT_EQ(app.noticesToggle.getTextureRect(), sf::IntRect(192, 0, 38, 38));

    ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
    Click(app.noticesToggle);
    ASSERT_TRUE(EventsUntil([&] { return !app.noticesEnabled; }));
    // Turning notices off empties the feed, but the window stays open.
    EXPECT_TRUE(app.noticeFeed.empty());
    EXPECT_TRUE(app.NoticeWindow.isOpen()) << "the window stays, empty";
    EXPECT_FALSE(SavedSettings().noticesEnabled);
    fixture->Pass();
    EXPECT_EQ(app.noticesToggle.getTextureRect(), sf::IntRect(230, 0, 38, 38));
}

} // namespace
