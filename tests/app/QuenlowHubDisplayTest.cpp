// The application object's own rules: construction and layout, the update step's client
// scanning and placement, the hand-slot tooltip and the main window's receivers. The game
// clients are fake processes, so other programs on the machine never take part.
#include "app/MainControls.hpp"
#include "app/MainLayout.hpp"
#include "app/WindowFrames.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/KeyPress.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowTest.hpp"
#include "platform/WindowState.hpp"
#include "widgets/TimePerFrame.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <tuple>

namespace {

// Module base that every fake client process in this file is added with; only equality between the
// processes matters here.
constexpr std::uint32_t ModuleBase = 0x400000;

// Truncates a drawable's float position to whole pixels, so it compares directly with the integer
// layout positions below; for example, 404.0 and 77.0 give (404, 77), and 404.7 would also give
// 404.
sf::Vector2i At(const sf::Transformable& item)
{
    return {static_cast<int>(item.getPosition().x), static_cast<int>(item.getPosition().y)};
}

// Unlike the client-life fixture, SetUp is not overridden to build the application, so each test
// adds its processes, windows or overrides first and then calls Build itself.
class QuenlowHub : public QuenlowWithFakesTest
{
protected:
    // One update step without the pass's event handling, so a test can set the pointer itself.
    void Step()
    {
        // Runs one TimePerFrame tick and then rebuilds the widget geometry, so positions read
        // right after a Step already reflect that tick's layout. No events are handled here, so a
        // pointer position that a test writes into app.mouse stays as written.
        sf::Time dt = TimePerFrame;
        App().UpdateTick(dt);
        App().RebuildWidgetGeometry();
    }

    // Queues only a Began event for the first finger. A touch that starts a drag therefore keeps
    // dragging until the test queues the Ended event itself, as the Exit-button part of the touch
    // test does.
    void Touch(sf::Vector2i point)
    {
        touch->queue.push_back({platform::TouchEvent::Kind::Began, 0, point.x, point.y});
    }
};

TEST_F(QuenlowHub, ConstructionLaysOutTheDefaultWindow)
{
    Build();
    Quenlow& app = App();
    EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(502, 452));
    EXPECT_EQ(app.mainWidth, 502);
    EXPECT_EQ(app.mainHeight, 452);
    // Before any client is found, no character is selected, so SelectedCharacter reports -1.
    EXPECT_EQ(app.SelectedCharacter(), -1);
    EXPECT_EQ(app.iconScale, 1.0f);
    // These are the no-client places of the bottom row; once a client exists, the reset and save
    // buttons move to (453, 429) and (401, 429).
    EXPECT_EQ(sf::Vector2i(app.resetButton.x, app.resetButton.y), sf::Vector2i(257, 432));
    EXPECT_EQ(sf::Vector2i(app.saveButton.x, app.saveButton.y), sf::Vector2i(205, 432));
    EXPECT_EQ(sf::Vector2i(app.exitButton.x, app.exitButton.y), sf::Vector2i(460, 3));
    EXPECT_EQ(sf::Vector2i(app.characterTabs.x, app.characterTabs.y), sf::Vector2i(6, 388));
    EXPECT_EQ(sf::Vector2i(app.onTopToggle.x, app.onTopToggle.y), sf::Vector2i(3, 432));
    EXPECT_EQ(app.onTopToggle.onText, "On top");
    EXPECT_EQ(app.onTopToggle.offText, "Not on top");
    EXPECT_FALSE(app.onTopToggle.on);

    // Each row names a sprite, refers to it and gives its expected place; SCOPED_TRACE prints the
    // name so a failure points at the sprite that is off.
    const struct
    {
        const char* name;
        const sf::Sprite& sprite;
        sf::Vector2i position;
    } sprites[] = {
        {"sack", app.sackToggle, {404, 77}},
        {"pouch", app.pouchToggle, {436, 77}},
        {"belt", app.beltToggle, {468, 77}},
        {"crits", app.critsToggle, {378, 77}},
        {"hands", app.handSlotSprite, {404, 103}},
        {"locker", app.lockerToggle, {468, 103}},
        {"notices", app.noticesToggle, {341, 1}},
        {"options", app.optionsIcon, {347, 40}},
        {"restore stats", app.restoreStatsIcon, {333, 430}},
        {"restore skills", app.restoreSkillsIcon, {367, 430}},
    };
    for (const auto& s : sprites)
    {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(At(s.sprite), s.position);
    }
    // The three bars share x 380 and stand 25 px apart, at y 2, 27 and 52.
    for (const auto& [bar, y] : {std::pair{&app.hitPointBar, 2}, {&app.energyBar, 27}, {&app.experienceBar, 52}})
        EXPECT_EQ(sf::Vector2i(bar->x, bar->y), sf::Vector2i(380, y));

    ASSERT_EQ(app.classNames.size(), 9u);
    EXPECT_EQ(app.classNames.front(), "Barbarian");
    EXPECT_EQ(app.classNames.back(), "Martial Artist");
    ASSERT_EQ(app.ageNames.size(), 7u);
    EXPECT_EQ(app.ageNames.front(), "Extremely Young");
    EXPECT_EQ(app.ageNames.back(), "Ancient");
    // The main outline is rebuilt for the whole window size, 502 x 452 here.
    EXPECT_EQ(Frame(app.frameSegments, FrameList::MainOutline), Outline(502, 452));
}

TEST_F(QuenlowHub, SizeGroupRecreatesTheWindowAndPlacesItsControls)
{
    StartupOverrides overrides{};
    // Only the window size is asserted: the window ends 800 x 600, matching the override whose
    // first field is true.
    overrides[0] = {false, 40, 30};
    overrides[1] = {true, 800, 600};
    Build(overrides);
    Quenlow& app = App();
    EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(800, 600));
    EXPECT_EQ(app.mainWidth, 800);
    EXPECT_EQ(app.mainHeight, 600);
    // Laid out by the re-creation, then the buttons once more by the constructor, and the bars
    // for the window's width.
    EXPECT_EQ(sf::Vector2i(app.resetButton.x, app.resetButton.y), sf::Vector2i(406, 580));
    // The save button stands 52 px left of the reset button in every layout this file checks: 257
    // and 205, 406 and 354, 390 and 338, 453 and 401.
    EXPECT_EQ(sf::Vector2i(app.saveButton.x, app.saveButton.y), sf::Vector2i(354, 580));
    // The Exit button sits 42 px in from the right edge: 502 − 42 = 460 and 800 − 42 = 758.
    EXPECT_EQ(sf::Vector2i(app.exitButton.x, app.exitButton.y), sf::Vector2i(758, 3));
    EXPECT_EQ(sf::Vector2i(app.characterTabs.x, app.characterTabs.y), sf::Vector2i(5, 536));
    EXPECT_EQ(app.onTopToggle.y, 580);
    // The toggles keep their distance from the right edge. The sack is 98 px in (404 of 502, 702
    // of 800), with the pouch and belt 32 px apart after it, and crits 26 px before it.
    EXPECT_EQ(At(app.sackToggle).x, 702);
    EXPECT_EQ(At(app.pouchToggle).x, 734);
    EXPECT_EQ(At(app.beltToggle).x, 766);
    EXPECT_EQ(At(app.critsToggle).x, 676);
    // The bars sit 122 px in from the right: 380 = 502 − 122 and 678 = 800 − 122.
    EXPECT_EQ(sf::Vector2i(app.hitPointBar.x, app.hitPointBar.y), sf::Vector2i(678, 2));
    EXPECT_EQ(sf::Vector2i(app.experienceBar.x, app.experienceBar.y), sf::Vector2i(678, 52));
    EXPECT_EQ(app.iconScale, 1.0f);
    EXPECT_EQ(Frame(app.frameSegments, FrameList::MainOutline), Outline(800, 600));
}

TEST_F(QuenlowHub, RecreatedMainWindowIsLaidOutForItsSize)
{
    Build();
    Quenlow& app = App();
    app.RecreateMainWindow(800, 600, 10, 20);
    // Waits for the window manager to apply the new size before getSize is read.
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(800, 600));
    EXPECT_EQ(sf::Vector2i(app.resetButton.x, app.resetButton.y), sf::Vector2i(390, 580));
    EXPECT_EQ(sf::Vector2i(app.saveButton.x, app.saveButton.y), sf::Vector2i(338, 580));
    EXPECT_EQ(sf::Vector2i(app.exitButton.x, app.exitButton.y), sf::Vector2i(758, 3));
    EXPECT_EQ(sf::Vector2i(app.characterTabs.x, app.characterTabs.y), sf::Vector2i(5, 536));
    // The tabs' bounds start where the tabs do, while their frame starts 4 px further left, at x
    // 1.
    EXPECT_EQ(sf::Vector2i(app.characterTabs.bounds.left, app.characterTabs.bounds.top), sf::Vector2i(5, 536));
    EXPECT_EQ(app.characterTabs.frame.getPosition(), sf::Vector2f(1, 536));
    EXPECT_EQ(At(app.handSlotSprite), sf::Vector2i(702, 103));
    EXPECT_EQ(sf::Vector2i(app.energyBar.x, app.energyBar.y), sf::Vector2i(678, 27));
    EXPECT_EQ(app.iconScale, 1.0f);

    // See-through: the bars move down and the sprites go with them, to the see-through places;
    // at the opaque ones the sack, pouch and belt toggles would lie over the experience bar.
    app.windowAlpha = 0.5f;
    // At 400 x 300 the icon scale is 400 / 502, about 0.797. The bars sit at 278 = 400 − 122 and
    // start 26 px lower than when opaque (28 instead of 2), and the sack moves 25 px down, from 77
    // to 102.
    app.RecreateMainWindow(400, 300, 10, 20);
    EXPECT_FLOAT_EQ(app.iconScale, 400.0f / 502.0f);
    for (const IconTile& tile : app.skillTiles)
        EXPECT_FLOAT_EQ(tile.scale, app.iconScale);
    for (const auto& [bar, y] : {std::pair{&app.hitPointBar, 28}, {&app.energyBar, 53}, {&app.experienceBar, 78}})
        EXPECT_EQ(sf::Vector2i(bar->x, bar->y), sf::Vector2i(278, y));
    EXPECT_EQ(At(app.sackToggle), sf::Vector2i(304, 102));
    EXPECT_EQ(At(app.lockerToggle), sf::Vector2i(272, 102));
    // This see-through recreation leaves the Exit button inactive.
    EXPECT_FALSE(app.exitButtonActive);
}

TEST_F(QuenlowHub, WithoutTheGuiSheetSpritesStartUnplacedButARecreationPlacesThem)
{
    // With Build's second argument false, the sprites sit at the origin until RecreateMainWindow
    // places them.
    Build({}, false);
    Quenlow& app = App();
    EXPECT_EQ(At(app.sackToggle), sf::Vector2i(0, 0));
    EXPECT_EQ(At(app.lockerToggle), sf::Vector2i(0, 0));
    app.RecreateMainWindow(800, 600, 10, 20);
    EXPECT_EQ(At(app.sackToggle), sf::Vector2i(702, 77));
    EXPECT_EQ(At(app.lockerToggle), sf::Vector2i(766, 103));
}

TEST_F(QuenlowHub, WithoutClientsEveryStepScansAndNothingIsShown)
{
    Build();
    Quenlow& app = App();
    for (int i = 0; i < 3; ++i)
        Step();
    // With no client, every step lists the processes: three steps give three list calls, and
    // notices stay suppressed.
    EXPECT_EQ(processes.listCalls, 3);
    EXPECT_FALSE(app.hasClients);
    EXPECT_TRUE(app.suppressChangeNotices);
    EXPECT_TRUE(app.infoLines.empty());
    EXPECT_EQ(app.SelectedCharacter(), -1);
    // With no client, the options icon sits in the top-right corner; with one, it moves to (347,
    // 40).
    EXPECT_EQ(At(app.optionsIcon), sf::Vector2i(462, 8));
    EXPECT_EQ(sf::Vector2i(app.resetButton.x, app.resetButton.y), sf::Vector2i(257, 432));
}

TEST_F(QuenlowHub, FoundClientIsOpenedSelectedAndThenScannedEverySixteenSteps)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    Build();
    Quenlow& app = App();

    // The first step finds, opens, selects and reads the client at once with its changes muted,
    // and leaves clientTimer at zero, so the next step reads every client again.
    Step();
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    EXPECT_TRUE(app.memoryReader.clients[0].handleOpen);
    EXPECT_FALSE(app.memoryReader.clients[0].updateNow);
    EXPECT_EQ(app.SelectedCharacter(), 0);
    EXPECT_TRUE(app.hasClients);
    EXPECT_TRUE(app.memoryReader.clients[0].changesMuted) << "read at once, muted";
    EXPECT_FALSE(app.suppressChangeNotices) << "a client just found mutes no other";
    EXPECT_EQ(app.clientTimer, sf::Time::Zero);

    Step(); // scans and reads every client again
    // From the second step on, the timer restarts at 0.5 s. With steps of 33,333 µs, the value the
    // reset-timer test checks, 15 steps use 499,995 µs, which fits the 15 steps without a scan and
    // the 16th step that scans.
    EXPECT_EQ(app.clientTimer, sf::seconds(0.5f));
    EXPECT_EQ(processes.listCalls, 2);
    for (int i = 0; i < 15; ++i)
        Step();
    EXPECT_EQ(processes.listCalls, 2);
    Step();
    EXPECT_EQ(processes.listCalls, 3);

    // With a client the icons and buttons move to the character page's places.
    EXPECT_EQ(At(app.optionsIcon), sf::Vector2i(347, 40));
    EXPECT_EQ(At(app.noticesToggle), sf::Vector2i(341, 1));
    EXPECT_EQ(sf::Vector2i(app.resetButton.x, app.resetButton.y), sf::Vector2i(453, 429));
    EXPECT_EQ(sf::Vector2i(app.saveButton.x, app.saveButton.y), sf::Vector2i(401, 429));
}

// Eight clients found at once, two with their game window, one with only a hidden helper and
// the rest still without a window: the full read that follows searches the window tree once for
// them all, not once per client.
TEST_F(QuenlowHub, ClientsFoundTogetherShareOneWindowSearch)
{
    for (std::uint32_t pid = 501; pid <= 508; ++pid)
        processes.AddProcess(pid, "drakkar.exe", ModuleBase);
    // Two clients get a visible game window and client 503 only an unmapped helper. The expected
    // windows below show that the helper is still matched to 503 and that the other five get 0.
    const platform::WindowHandle first = windows.AddWindow(501, "Drakkar");
    const platform::WindowHandle second = windows.AddWindow(502, "Drakkar");
    const platform::WindowHandle helper = windows.AddWindow(503, "Default IME");
    windows.unmapped.insert(helper);
    Build();
    Quenlow& app = App();

    Step(); // finds, opens and reads every client
    ASSERT_EQ(app.memoryReader.clients.size(), 8u);
    // A single window search covers all eight process ids in one list, rather than one search per
    // client.
    EXPECT_EQ(windows.findCalls, 1);
    EXPECT_EQ(windows.searchedFor,
              (std::vector<std::vector<std::uint32_t>>{{501, 502, 503, 504, 505, 506, 507, 508}}));
    const platform::WindowHandle found[] = {first, second, helper, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(app.memoryReader.clients[i].window, found[i]) << i;

    Step(); // reads every client again, well within 2 s of the search
    EXPECT_EQ(windows.findCalls, 1);
}

TEST_F(QuenlowHub, OptionsPageKeepsTheButtonsAndReportsWindowPositions)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    Build();
    Quenlow& app = App();
    Step();
    // The reset button is moved by hand. The step with the options page open must leave it where
    // it is, while the options icon goes back to the corner place.
    app.resetButton.SetPosition(11, 12);
    app.optionsOpen = true;
    Step();
    EXPECT_EQ(sf::Vector2i(app.resetButton.x, app.resetButton.y), sf::Vector2i(11, 12));
    EXPECT_EQ(At(app.optionsIcon), sf::Vector2i(462, 8));
    const sf::Vector2i main = app.MainWindow.getPosition();
    const std::string report = app.optionsPanel.windowPositionText.getString().toAnsiString();
    // rfind with a start of 0 can only match at position 0, so this checks that the report begins
    // with the main window's position and then the locker's, 0, 0.
    EXPECT_EQ(report.rfind("Quenlow window position:\n" + std::to_string(main.x) + ", " + std::to_string(main.y) +
                               "\n\nLocker window position:\n0, 0\n\n",
                  0),
        0u)
        << report;
}

TEST_F(QuenlowHub, HandSlotTooltipNamesTheItemUnderThePointer)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    Build();
    Quenlow& app = App();
    Step();
    // The second step is the full read; with the next one fifteen steps away, the hand codes
    // written below survive every Step in this test.
    Step(); // the next full read is fifteen steps away: the hands stay as set below
    Character& character = app.memoryReader.clients[0].character;
    character.rightHand.code = EmptyItemCode;
    // The expected text "-32767" is 0x8001 read as a signed 16-bit number: 32769 − 65536.
    character.leftHand.code = static_cast<ItemCode>(0x8001);

    // The hand slots are two cells of 32 px at (404, 103): right hand, then left hand.
    const struct
    {
        sf::Vector2i mouse;
        bool shown;
        const char* text;
    } cases[] = {
        {{404, 103}, true, "Empty"},
        {{435, 128}, true, "Empty"},
        {{436, 110}, true, "-32767"},
        {{467, 128}, true, "-32767"},
        {{468, 110}, false, ""},
        {{420, 129}, false, ""},
        {{403, 110}, false, ""},
    };
    // The cases find the right-hand cell at x 404–435 and the left-hand one at 436–467, both over
    // y 103–128; x 403, x 468 and y 129 each fall outside and show nothing.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mouse.x << ", " << c.mouse.y);
        app.mouse = c.mouse;
        Step();
        EXPECT_EQ(app.tooltipShown, c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(app.tooltipText.getString().toAnsiString(), c.text);
        // Its right edge stands one pixel left of the pointer.
        const sf::FloatRect bounds = app.tooltipText.getGlobalBounds();
        // The tooltip's x is pointer x − text width − 1, and its y is the pointer's y.
        EXPECT_FLOAT_EQ(app.tooltipText.getPosition().x, static_cast<float>(c.mouse.x) - bounds.width - 1.0f);
        EXPECT_FLOAT_EQ(app.tooltipText.getPosition().y, static_cast<float>(c.mouse.y));
    }

    // A selection that names no client shows nothing.
    app.characterTabs.selectedIndex = 3;
    app.mouse = {410, 110};
    Step();
    EXPECT_FALSE(app.tooltipShown);
}

TEST_F(QuenlowHub, SeeThroughLayoutLetsClicksReachTheCritsAndLockerToggles)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    Build();
    Quenlow& app = App();
    fixture->Pass(2);
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    // Storing the current alpha as the previous one before the change lets RestyleMainWindow see a
    // real change from 1.0 to 0.75.
    app.previousWindowAlpha = app.windowAlpha;
    app.windowAlpha = 0.75f;
    app.RestyleMainWindow();
    fixture->Pass();
    ASSERT_TRUE(app.exitButtonActive);

    // The object lays the window out as the layout rules describe it.
    MainWindowView view;
    view.seeThrough = true;
    view.clientCount = 1;
    view.characterShown = true;
    const auto area = [](const sf::Sprite& sprite) { return sf::IntRect(sprite.getGlobalBounds()); };
    const std::map<std::string, sf::IntRect> placed = {{"sack toggle", area(app.sackToggle)},
        {"pouch toggle", area(app.pouchToggle)}, {"belt toggle", area(app.beltToggle)},
        {"hand slots", area(app.handSlotSprite)}, {"crits toggle", area(app.critsToggle)},
        {"notices toggle", area(app.noticesToggle)}, {"locker toggle", area(app.lockerToggle)},
        {"options icon", area(app.optionsIcon)},
        {"Exit button", {app.exitButton.x, app.exitButton.y, app.exitButton.width, app.exitButton.height}},
        {"on-top toggle", {app.onTopToggle.x, app.onTopToggle.y, app.onTopToggle.width, app.onTopToggle.height}},
        {"hit point bar", {app.hitPointBar.x, app.hitPointBar.y, app.hitPointBar.width, app.hitPointBar.height}}};
    std::size_t compared = 0;
    for (const ShownControl& control : MainWindowControls(view))
    {
        const auto it = placed.find(control.name);
        if (it == placed.end())
            continue;
        EXPECT_EQ(it->second, control.area) << control.name;
        ++compared;
    }
    // Counting the matches makes sure every placed control was found by name in the rules; a
    // renamed control would otherwise be skipped silently.
    EXPECT_EQ(compared, placed.size());
    ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle())) << "the main window never got the focus";

    // Clicked in the middle, as a player would; the options icon and the stat tiles, which take
    // clicks before them, must not be there.
    const auto clickMiddle = [&](const sf::Sprite& sprite, bool right) {
        const sf::FloatRect b = sprite.getGlobalBounds();
        const sf::Vector2i origin = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
        xtest::ClickAt(origin.x + static_cast<int>(b.left + b.width / 2),
            origin.y + static_cast<int>(b.top + b.height / 2), right);
    };
    clickMiddle(app.lockerToggle, true);
    EXPECT_TRUE(fixture->PassUntil([&] { return app.lockerOpen; })) << "the click did not reach the locker toggle";
    // The stat tiles are still shown, so the locker click reached its toggle past them rather than
    // because they were hidden.
    for (const IconTile& tile : app.statTiles)
        EXPECT_TRUE(tile.IsShown());
    ASSERT_TRUE(xtest::FocusWindow(app.MainWindow.getSystemHandle()));
    clickMiddle(app.critsToggle, false);
    EXPECT_TRUE(fixture->PassUntil([&] { return app.critsOpen; })) << "the click did not reach the crits toggle";
    // The crits click did not open the options page, so the options icon did not take it.
    EXPECT_FALSE(app.optionsOpen);
}

TEST_F(QuenlowHub, ExperienceBarPastTheLastLevelIsFullAndItsLabelStaysInTheBar)
{
    Build();
    Quenlow& app = App();
    // The first character is 22 % into its level; the second is 47,999,200,000 past the last one.
    for (const auto& [processId, level, experience] :
        {std::tuple{601u, 10, 1000000.0}, std::tuple{602u, 98, 2700000000000.0}})
    {
        // The client is built by hand, with the flags a scan would set, so DisplayInfo treats it
        // as found and readable without any process.
        Client client = MakeClient(processId);
        client.seen = true;
        client.handleOpen = true;
        client.moduleFound = true;
        client.character.name = "Ann";
        client.character.level = level;
        client.character.maxHitPoints = 100;
        client.character.experience = experience;
        app.memoryReader.clients.push_back(client);
    }
    app.characterTabs.selectedIndex = 0;
    app.DisplayInfo();
    // The first character is 180,400 into a level span of 818,800, about 0.22 of the bar.
    ASSERT_NEAR(app.experienceBar.fraction, 180400.0 / 818800.0, 1e-6);

    app.characterTabs.selectedIndex = 1;
    // The label has to stay inside the bar at every icon scale; the bar's drawn width is its width
    // times the scale.
    for (const float scale : {1.0f, 0.75f, 0.5f})
    {
        SCOPED_TRACE(scale);
        app.SetIconScale(scale);
        app.DisplayInfo();
        // The overflow is shown in thousands with comma grouping: 47,999,200,000 becomes
        // "47,999,200k".
        EXPECT_EQ(app.experienceBar.label, "Over by 47,999,200k");
        EXPECT_EQ(app.experienceBar.fraction, 1.0f) << "the bar shows the character before";
        const ProgressBar& bar = app.experienceBar;
        const sf::FloatRect label = bar.labelText.getGlobalBounds();
        EXPECT_GE(label.left, static_cast<float>(bar.x));
        EXPECT_LE(label.left + label.width, static_cast<float>(bar.x) + static_cast<float>(bar.width) * scale)
            << "the label runs past the bar's right end";
    }
}

TEST_F(QuenlowHub, TouchesReachTheTabsTheToggleAndTheExitButtonOnePerPass)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    processes.AddProcess(502, "drakkar.exe", ModuleBase);
    Build();
    Quenlow& app = App();
    fixture->Pass(2);
    ASSERT_EQ(app.memoryReader.clients.size(), 2u);
    ASSERT_EQ(app.characterTabs.tabs.size(), 2u);
    ASSERT_EQ(app.SelectedCharacter(), 0);
    ASSERT_FALSE(app.suppressChangeNotices) << "the incomplete fake characters mute only themselves";

    // Two touches queued in one pass: the tab takes the first and ends the pass's handling.
    Touch({160, 395}); // tab 1
    Touch({60, 395});  // tab 0
    // A pass handles the first touch, on tab 1, and stops there; the touch on tab 0 waits in the
    // queue for the next pass.
    fixture->Pass(0);
    EXPECT_EQ(app.SelectedCharacter(), 1);
    EXPECT_FALSE(app.suppressChangeNotices) << "a tab picked mutes no other character";
    EXPECT_FALSE(app.mainDragging);
    fixture->Pass(0);
    EXPECT_EQ(app.SelectedCharacter(), 0);

    // (5, 435) falls inside the on-top toggle at (3, 432); each touch flips it, and the window's
    // kept-above state follows within a few passes.
    Touch({5, 435});
    fixture->Pass(0);
    EXPECT_TRUE(app.onTopToggle.on);
    EXPECT_FALSE(app.mainDragging);
    EXPECT_TRUE(fixture->PassUntil([&] { return platform::IsKeptAbove(app.MainWindow); }));
    Touch({5, 435});
    fixture->Pass(0);
    EXPECT_FALSE(app.onTopToggle.on);
    EXPECT_TRUE(fixture->PassUntil([&] { return !platform::IsKeptAbove(app.MainWindow); }));

    // The Exit button takes nothing while it is inactive; the touch drags the window instead.
    Touch({470, 10});
    fixture->Pass(0);
    EXPECT_TRUE(app.running);
    EXPECT_TRUE(app.mainDragging);
    // The drag offset is the window position minus the touch point, so later moves can place the
    // window relative to the finger.
    EXPECT_EQ(app.mainDragOffset, app.MainWindow.getPosition() - sf::Vector2i(470, 10));
    // Touch queues only Began, so the drag is ended here by hand.
    touch->queue.push_back({platform::TouchEvent::Kind::Ended, 0, 470, 10});
    fixture->Pass(0);
    EXPECT_FALSE(app.mainDragging);

    app.exitButtonActive = true;
    Touch({470, 10});
    fixture->Pass(0);
    EXPECT_FALSE(app.running);
    EXPECT_FALSE(app.mainDragging);
}

TEST_F(QuenlowHub, NewWindowTransparencyRebuildsTheFramesOnlyWhenItChanges)
{
    Build();
    Quenlow& app = App();
    app.optionsOpen = true;
    fixture->Pass();
    const sf::IntRect strip = app.optionsPanel.windowAlphaSlider.hitRect;
    // The point lies 1 px inside the third cell of the transparency strip, which sets an alpha of
    // 0.5.
    const sf::Vector2i cell2(strip.left + 2 * TransparencySlider::CellWidth + 1, strip.top + 1);
    const auto mainOutline = [&app]() -> SegmentList& {
        return app.frameSegments[static_cast<std::size_t>(FrameList::MainOutline)];
    };

    // The outline is cleared first, so a rebuild shows up as its return.
    mainOutline().clear();
    Touch(cell2);
    fixture->Pass(0);
    EXPECT_EQ(app.windowAlpha, 0.5f);
    EXPECT_EQ(app.previousWindowAlpha, 1.0f);
    EXPECT_EQ(mainOutline(), Outline(502, 452));

    // The same cell again changes nothing, so nothing is rebuilt.
    mainOutline().clear();
    Touch(cell2);
    fixture->Pass(0);
    EXPECT_EQ(app.windowAlpha, 0.5f);
    EXPECT_EQ(app.previousWindowAlpha, 0.5f);
    EXPECT_TRUE(mainOutline().empty());
}

TEST_F(QuenlowHub, ClosingTheMainWindowClosesEveryOpenClientHandle)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    processes.AddProcess(502, "drakkar.exe", ModuleBase);
    Build();
    Quenlow& app = App();
    fixture->Pass(2);
    ASSERT_EQ(processes.openHandles.size(), 2u);

    testing::internal::CaptureStdout();
    xtest::RequestClose(app.MainWindow.getSystemHandle());
    // The handler alone, in passes without steps: a later scan would see the processes again.
    fixture->PassUntil([&] { return !app.running; }, PatienceMs, 0);
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_FALSE(app.running);
    EXPECT_FALSE(app.MainWindow.isOpen());
    EXPECT_EQ(processes.closeCalls, 2);
    EXPECT_EQ(processes.badCloses, 0);
    std::size_t lines = 0;
    // Counts lines ending in a newline, so each open handle's close message is counted once.
    for (std::size_t at = output.find("Closing handle\n"); at != std::string::npos;
         at = output.find("Closing handle\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << output;
    ASSERT_EQ(app.memoryReader.clients.size(), 2u);
    // The clients stay listed after closing, but each one's handle, module, validity and seen
    // flags are cleared.
    for (const Client& client : app.memoryReader.clients)
    {
        EXPECT_FALSE(client.handleOpen);
        EXPECT_FALSE(client.moduleFound);
        EXPECT_FALSE(client.valid);
        EXPECT_FALSE(client.seen);
    }
}

} // namespace
