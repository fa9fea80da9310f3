// What a player does with clients and the main window's controls, on the built application:
// clients that cannot be opened, the closing pass, the tab click that brings a client forward,
// the buttons, and what one client's state leaves the others. The game clients are fake
// processes.
#include "app/MainLayout.hpp"
#include "characters/FakeGameMemory.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/QuenlowTest.hpp"
#include "widgets/Canvas.hpp"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Text.hpp>

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr std::uint32_t ModuleBase = 0x400000;
const fakegame::GameAddresses Addresses(ModuleBase, LayoutClassic, 0x10000000);

// Notes what a frame draws, and the strings of the texts as they are drawn.
class DrawnThings final : public Canvas
{
public:
    explicit DrawnThings(sf::Vector2u size)
        : size(size), view(sf::FloatRect(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)))
    {
    }

    void clear(const sf::Color&) override {}
    void draw(const sf::Drawable& drawable, const sf::RenderStates&) override
    {
        drawn.push_back(&drawable);
        if (const auto* text = dynamic_cast<const sf::Text*>(&drawable))
            texts.push_back(text->getString().toAnsiString());
    }
    void draw(const sf::Vertex*, std::size_t, sf::PrimitiveType, const sf::RenderStates&) override {}
    const sf::View& getView() const override { return view; }
    sf::Vector2u getSize() const override { return size; }

    bool Drew(const sf::Drawable& drawable) const
    {
        return std::find(drawn.begin(), drawn.end(), &drawable) != drawn.end();
    }
    bool DrewText(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }

private:
    sf::Vector2u size;
    sf::View view;
    std::vector<const sf::Drawable*> drawn;
    std::vector<std::string> texts;
};

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class QuenlowClientLife : public QuenlowWithFakesTest
{
protected:
    void SetUp() override
    {
        QuenlowWithFakesTest::SetUp();
        if (!IsSkipped())
            Build();
    }

    // A client whose character has been read, unmuted, with every signal allowed (attached long
    // enough, notices on). Returns its process.
    FakeProcessSystem::Process& ReadClient(std::uint32_t processId)
    {
        FakeProcessSystem::Process& process = processes.AddProcess(processId, "drakkar.exe", ModuleBase);
        fakegame::ProcessMemory memory(processes, processId);
        fakegame::Place(memory, fakegame::GameAddresses(ModuleBase, LayoutClassic, 0x10000000), fakegame::GameCharacter{});
        fixture->Pass(2);
        Quenlow& app = App();
        EXPECT_EQ(app.memoryReader.clients.size(), 1u);
        if (!app.memoryReader.clients.empty())
            app.memoryReader.clients[0].character.attachedTime = sf::seconds(60);
        app.noticesEnabled = true;
        PassToNextScan();
        EXPECT_FALSE(app.suppressChangeNotices);
        return process;
    }

    // A client whose process holds this character, found at the next scan.
    fakegame::ProcessMemory AddClient(std::uint32_t processId, const fakegame::GameCharacter& game)
    {
        processes.AddProcess(processId, "drakkar.exe", ModuleBase);
        fakegame::ProcessMemory memory(processes, processId);
        fakegame::Place(memory, Addresses, game);
        return memory;
    }

    bool HasFloatingText(int queue, const std::string& text)
    {
        for (const FloatingNotice& notice : App().floatingNotices[static_cast<std::size_t>(queue)])
            if (notice.text == text)
                return true;
        return false;
    }

    // Nothing of a change was signalled: no floating text, tile flash or notice line.
    void ExpectNothingSignalled()
    {
        Quenlow& app = App();
        for (const auto& queue : app.floatingNotices)
            for (const auto& notice : queue)
                ADD_FAILURE() << "floating notice " << notice.text;
        for (const IconTile& tile : app.statTiles)
            EXPECT_FALSE(tile.flashing);
        for (const IconTile& tile : app.skillTiles)
            EXPECT_FALSE(tile.flashing);
        EXPECT_TRUE(app.noticeFeed.empty());
    }

    // A first-finger touch at a point of the main window, as the buttons take it.
    void Touch(sf::Vector2i point)
    {
        touch->queue.push_back({platform::TouchEvent::Kind::Began, 0, point.x, point.y});
        touch->queue.push_back({platform::TouchEvent::Kind::Ended, 0, point.x, point.y});
    }
};

TEST_F(QuenlowClientLife, RefusedClientGetsOneLineAndNothingElse)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    fixture->Pass(2);
    Quenlow& app = App();
    ASSERT_EQ(app.characterTabs.tabs.size(), 1u);
    app.noticeFeed.push_back({"Ann has gained a level", true, 501});

    processes.AddProcess(502, "drakkar.exe", ModuleBase).openError = EACCES;
    std::string output = PassToNextScan();
    EXPECT_EQ(CountOf(output, "Cannot open client 502"), 1u) << output;
    for (int scan = 0; scan < 3; ++scan)
        output += PassToNextScan();
    EXPECT_EQ(CountOf(output, "502"), 2u) << output; // "New client found" and the refusal, once each
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    EXPECT_EQ(app.memoryReader.clients[0].processId, 501u);
    EXPECT_EQ(app.characterTabs.tabs.size(), 1u);
    EXPECT_EQ(app.SelectedCharacter(), 0);
    ASSERT_EQ(app.noticeFeed.size(), 1u);
    EXPECT_EQ(app.noticeFeed[0].text, "Ann has gained a level");
}

TEST_F(QuenlowClientLife, RefusedClientFoundAsAnotherVanishesNeitherGetsATabNorTheSelection)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    processes.AddProcess(503, "drakkar.exe", ModuleBase);
    fixture->Pass(2);
    Quenlow& app = App();
    ASSERT_EQ(app.characterTabs.tabs.size(), 2u);
    app.characterTabs.selectedIndex = 1;

    // One scan sees client 501 gone and a refused one appear: it removes the one and refuses
    // the other, which must not stand in the list where a tab and the selection would find it.
    processes.EndProcess(501);
    processes.AddProcess(502, "drakkar.exe", ModuleBase).openError = EPERM;
    const std::string output = PassToNextScan();
    EXPECT_EQ(CountOf(output, "Closing handle"), 1u) << output;
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    EXPECT_EQ(app.memoryReader.clients[0].processId, 503u);
    EXPECT_EQ(app.characterTabs.tabs.size(), 1u);
    EXPECT_EQ(app.SelectedCharacter(), 0);
    PassToNextScan();
    EXPECT_EQ(app.memoryReader.clients.size(), 1u);
    EXPECT_EQ(app.characterTabs.tabs.size(), 1u);
}

// A process being torn down is still listed, but every read of it fails: that pass is no
// reading, so the character keeps its values and no loss is shown; the next step scans, and
// the client goes once its process has.
TEST_F(QuenlowClientLife, AnEndingClientKeepsItsCharacterShowsNoLossAndGoesAtTheNextStep)
{
    FakeProcessSystem::Process& process = ReadClient(501);
    Quenlow& app = App();
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    const Character before = app.memoryReader.clients[0].character;
    ASSERT_EQ(before.level, 57);
    ASSERT_EQ(before.stats[static_cast<int>(StatIndex::Strength)], 20);
    ExpectNothingSignalled();

    process.ending = true;
    PassToNextScan(); // scans, still finds the process, and reads it
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    const Character& character = app.memoryReader.clients[0].character;
    EXPECT_TRUE(app.memoryReader.clients[0].unreadable);
    EXPECT_EQ(character.level, before.level);
    EXPECT_EQ(character.stats, before.stats);
    EXPECT_EQ(character.skills, before.skills);
    EXPECT_EQ(character.name, before.name);
    EXPECT_EQ(character.displayName, "John");
    ASSERT_EQ(app.characterTabs.tabs.size(), 1u);
    EXPECT_EQ(app.characterTabs.tabs[0].label, "John");
    EXPECT_FALSE(app.infoLines.empty()) << "the page still shows the character";
    ExpectNothingSignalled();

    // It has ended: the very next step scans and removes it.
    processes.EndProcess(501);
    const int lists = processes.listCalls;
    CaptureStdout();
    fixture->Pass(1);
    const std::string output = GetCapturedStdout();
    EXPECT_EQ(processes.listCalls, lists + 1);
    EXPECT_TRUE(app.memoryReader.clients.empty());
    EXPECT_EQ(CountOf(output, "Closing handle"), 1u) << output;
}

// A process that stays unreadable while it runs costs one early scan, not one at every step.
TEST_F(QuenlowClientLife, AClientThatStaysUnreadableIsScannedAtTheUsualPace)
{
    FakeProcessSystem::Process& process = ReadClient(501);
    Quenlow& app = App();
    process.ending = true;
    PassToNextScan();
    int lists = processes.listCalls;
    fixture->Pass(1);
    EXPECT_EQ(processes.listCalls, lists + 1) << "the early scan";
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    lists = processes.listCalls;
    fixture->Pass(15);
    EXPECT_EQ(processes.listCalls, lists);
    EXPECT_EQ(app.memoryReader.clients[0].character.level, 57);
    ExpectNothingSignalled();

    // Readable again: read as before, without a change to report.
    process.ending = false;
    PassToNextScan();
    EXPECT_FALSE(app.memoryReader.clients[0].unreadable);
    ExpectNothingSignalled();
}

TEST_F(QuenlowClientLife, ClientThatCouldNotBeOpenedForNowIsOpenedAtALaterScan)
{
    FakeProcessSystem::Process& process = processes.AddProcess(501, "drakkar.exe", ModuleBase);
    process.openError = EMFILE;
    std::string output = PassToNextScan();
    output += PassToNextScan();
    Quenlow& app = App();
    EXPECT_EQ(CountOf(output, "Cannot open client 501 for now: " + std::string(std::strerror(EMFILE))), 1u) << output;
    EXPECT_EQ(CountOf(output, "New client found: 501"), 1u) << output;
    EXPECT_TRUE(app.memoryReader.clients.empty());
    EXPECT_EQ(app.SelectedCharacter(), -1);

    process.openError = 0;
    output = PassToNextScan();
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    EXPECT_TRUE(app.memoryReader.clients[0].handleOpen);
    EXPECT_EQ(app.SelectedCharacter(), 0);
    EXPECT_EQ(output.find("New client found"), std::string::npos) << output;
}

TEST_F(QuenlowClientLife, ClosingPassReadsNoClientThroughAClosedHandle)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    processes.AddProcess(502, "drakkar.exe", ModuleBase);
    fixture->Pass(2);
    Quenlow& app = App();
    ASSERT_EQ(processes.openHandles.size(), 2u);

    // The close request arrives in a pass whose steps scan and read every client.
    app.clientTimer = sf::Time::Zero;
    const int reads = processes.readCalls;
    const int lists = processes.listCalls;
    CaptureStdout();
    xtest::RequestClose(app.MainWindow.getSystemHandle());
    xtest::ServerCaughtUp(); // the request waits in the queue for this one pass
    fixture->Pass(3);
    const std::string output = GetCapturedStdout();

    EXPECT_FALSE(app.running);
    EXPECT_EQ(CountOf(output, "Closing handle\n"), 2u) << output;
    EXPECT_EQ(output.find("Null handle"), std::string::npos) << output;
    EXPECT_EQ(processes.readCalls, reads);
    EXPECT_EQ(processes.listCalls, lists);
}

TEST_F(QuenlowClientLife, TabClickBringsTheClientForwardOnlyWithOptionEight)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    processes.AddProcess(502, "drakkar.exe", ModuleBase);
    const platform::WindowHandle second = windows.AddWindow(502, "Drakkar");
    fixture->Pass(2);
    Quenlow& app = App();
    ASSERT_EQ(app.characterTabs.tabs.size(), 2u);
    app.MainWindow.setPosition({0, 0}); // wholly on the screen, where the pointer can reach
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(0, 0); }, PatienceMs, 0));
    ASSERT_TRUE(fixture->PassUntilHandled(app.MainWindow, 0));
    const sf::Vector2i origin = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
    const auto clickTab = [&](int tab) {
        xtest::ClickAt(origin.x + app.characterTabs.x + tab * app.characterTabs.tabWidth + 30,
            origin.y + app.characterTabs.y + 10);
        return fixture->PassUntil([&] { return app.SelectedCharacter() == tab; });
    };

    ASSERT_TRUE(clickTab(1));
    EXPECT_TRUE(windows.log.empty()) << "option 8 is off";

    app.optionsPanel.SetOption(OptionIndex::GoToCharacterWhenSelected, true);
    ASSERT_TRUE(clickTab(0)); // client 501 has no window: nothing to bring forward
    EXPECT_TRUE(windows.log.empty());
    ASSERT_TRUE(clickTab(1));
    ASSERT_EQ(windows.log.size(), 1u);
    EXPECT_EQ(windows.log[0], "front " + std::to_string(second));
}

TEST_F(QuenlowClientLife, SaveAndResetButtonsRunTheirOperations)
{
    processes.AddProcess(501, "drakkar.exe", ModuleBase);
    fixture->Pass(2);
    Quenlow& app = App();
    ASSERT_EQ(app.memoryReader.clients.size(), 1u);
    Character& character = app.memoryReader.clients[0].character;

    character.timerRunning = true;
    character.timerElapsed = sf::seconds(5);
    Touch({app.resetButton.x + 10, app.resetButton.y + 8});
    fixture->Pass(0);
    EXPECT_FALSE(character.timerRunning);
    EXPECT_EQ(character.timerElapsed, sf::Time::Zero);

    character.name = "Mira";
    const std::filesystem::path stats = std::filesystem::path("Data") / "Mira stats.txt";
    std::filesystem::remove(stats);
    Touch({app.saveButton.x + 10, app.saveButton.y + 8});
    fixture->Pass(0);
    EXPECT_TRUE(std::filesystem::exists(stats));
}

TEST_F(QuenlowClientLife, ExitButtonsPlaceDoesNotEndTheProgramWhileTheOptionsPageIsOpen)
{
    Quenlow& app = App();
    app.exitButtonActive = true;
    app.optionsOpen = true;
    app.MainWindow.setPosition({0, 0});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(0, 0); }));
    ASSERT_TRUE(fixture->PassUntilHandled(app.MainWindow));
    const sf::Vector2i origin = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
    const sf::Vector2i exitPlace(origin.x + app.exitButton.x + 10, origin.y + app.exitButton.y + 8);

    xtest::ClickAt(exitPlace.x, exitPlace.y);
    ASSERT_TRUE(fixture->PassUntilHandled(app.MainWindow));
    EXPECT_TRUE(app.running);

    // The same click with the character page shown ends it.
    app.optionsOpen = false;
    xtest::ClickAt(exitPlace.x, exitPlace.y);
    EXPECT_TRUE(fixture->PassUntil([&] { return !app.running; }));
}

// The Exit button is built before the font is loaded; its label must still sit centred on it.
TEST_F(QuenlowClientLife, ExitLabelIsCentredOnItsButton)
{
    const Button& exit = App().exitButton;
    const sf::FloatRect label = exit.label.getGlobalBounds();
    ASSERT_GT(label.width, 0.0f);
    const float centreX = label.left + label.width / 2.0f;
    const float centreY = label.top + label.height / 2.0f;
    // The face stands 3 px up and left of the hit rectangle, so its centre is there too.
    EXPECT_NEAR(centreX, static_cast<float>(exit.x) + static_cast<float>(exit.width - 6) / 2.0f, 1.0f);
    EXPECT_NEAR(centreY, static_cast<float>(exit.y) + static_cast<float>(exit.height - 6) / 2.0f, 1.0f);
}

// A client just found is read at once and again in the next step, both muted; that muting is
// its own: the other clients' reading in the next step signals what changed.
TEST_F(QuenlowClientLife, ANewClientsMutedReadsQuietNoOtherClient)
{
    ReadClient(501);
    Quenlow& app = App();
    app.optionsPanel.SetOption(OptionIndex::PlayAgeRelatedSounds, true);
    app.ageSound1.resetBuffer();
    fakegame::ProcessMemory first(processes, 501);
    fakegame::GameCharacter game;
    game.name = "Bob_B";
    game.age = 4;
    fakegame::ProcessMemory second = AddClient(502, game);
    PassToNextScan(); // finds it and reads it at once
    ASSERT_EQ(app.memoryReader.clients.size(), 2u);
    ASSERT_EQ(app.clientTimer, sf::Time::Zero) << "every client is read in the next step";
    app.memoryReader.clients[1].character.attachedTime = sf::seconds(60); // no gate holds a signal back

    first.Put8(Addresses.status + 0x6D, 21); // Strength 20 to 21
    second.Put8(Addresses.status + 0x34, 5); // Very Old
    fixture->Pass(1);
    EXPECT_EQ(app.memoryReader.clients[0].character.stats[0], 21);
    EXPECT_TRUE(HasFloatingText(0, "+1 Strength"));
    EXPECT_TRUE(app.statTiles[1].flashing);
    EXPECT_EQ(app.memoryReader.clients[1].character.age, 5);
    EXPECT_EQ(app.ageSound1.getBuffer(), nullptr) << "the new client's own reads are muted";

    // From then on the new client is read as the others.
    second.Put8(Addresses.status + 0x6D, 21);
    PassToNextScan();
    EXPECT_TRUE(HasFloatingText(1, "+1 Strength"));
}

// A tab picked quiets the character it picks until the next full read, and no other: a click
// at the moment another character turns Very Old would otherwise cost it its age signals and
// its Auto YP for good (the age is stored, and the rule never fires again).
TEST_F(QuenlowClientLife, PickingATabQuietsNoOtherCharacter)
{
    Quenlow& app = App();
    app.optionsPanel.SetOption(OptionIndex::PlayAgeRelatedSounds, true);
    fakegame::GameCharacter ann;
    ann.name = "Ann_A";
    ann.age = 4;
    fakegame::ProcessMemory annMemory = AddClient(501, ann);
    fakegame::GameCharacter bob;
    bob.name = "Bob_B";
    fakegame::ProcessMemory bobMemory = AddClient(502, bob);
    PassToNextScan();
    PassToNextScan();
    ASSERT_EQ(app.memoryReader.clients.size(), 2u);
    ASSERT_EQ(app.SelectedCharacter(), 0);
    for (Client& client : app.memoryReader.clients)
        client.character.attachedTime = sf::seconds(60); // no gate holds a signal back
    app.ageSound1.resetBuffer();

    Touch({app.characterTabs.x + app.characterTabs.tabWidth + 30, app.characterTabs.y + 10});
    fixture->Pass(0);
    ASSERT_EQ(app.SelectedCharacter(), 1);
    annMemory.Put8(Addresses.status + 0x34, 5);   // Ann turns Very Old
    bobMemory.Put8(Addresses.status + 0x6D, 21); // Bob's Strength 20 to 21, as he is picked
    PassToNextScan();
    EXPECT_EQ(app.memoryReader.clients[0].character.age, 5);
    EXPECT_EQ(app.ageSound1.getBuffer(), &app.ageSoundBuffer1) << "Ann's age sound";
    EXPECT_FALSE(HasFloatingText(1, "+1 Strength")) << "the character just picked is quiet";

    // After that read the picked character is read as the others.
    bobMemory.Put8(Addresses.status + 0x6D, 22);
    PassToNextScan();
    EXPECT_TRUE(HasFloatingText(1, "+1 Strength"));
}

// While the selected character cannot be shown (logging out or in), the page keeps every
// character's tab, so that another can be picked; the rest of the character page waits.
TEST_F(QuenlowClientLife, TheTabsStayWhileTheSelectedCharacterIsIncomplete)
{
    fakegame::GameCharacter ann;
    ann.name = "Ann_A";
    fakegame::ProcessMemory annMemory = AddClient(501, ann);
    fakegame::GameCharacter bob;
    bob.name = "Bob_B";
    AddClient(502, bob);
    PassToNextScan();
    PassToNextScan();
    Quenlow& app = App();
    ASSERT_EQ(app.memoryReader.clients.size(), 2u);
    ASSERT_EQ(app.SelectedCharacter(), 0);
    const sf::Vector2u size = app.MainWindow.getSize();
    const auto paint = [&] {
        DrawnThings frame(size);
        app.PaintMainWindow(frame);
        return frame;
    };
    const DrawnThings shown = paint();
    ASSERT_TRUE(shown.Drew(app.characterTabs.frame));
    ASSERT_TRUE(shown.Drew(app.resetButton.body));

    annMemory.Put32(Addresses.base + Addresses.layout.playerObjectOffset, 0); // Ann logs out
    PassToNextScan();
    ASSERT_EQ(app.memoryReader.clients[0].character.level, 0);
    const DrawnThings incomplete = paint();
    EXPECT_TRUE(incomplete.Drew(app.characterTabs.frame));
    EXPECT_TRUE(incomplete.DrewText("Ann"));
    EXPECT_TRUE(incomplete.DrewText("Bob"));
    EXPECT_TRUE(incomplete.Drew(app.lockerToggle));
    EXPECT_TRUE(incomplete.Drew(app.optionsIcon));
    EXPECT_TRUE(incomplete.Drew(app.onTopToggle.body));
    const std::vector<const sf::Drawable*> pageParts = {&app.hitPointBar.quads, &app.hitPointBar.labelText,
        &app.resetButton.body, &app.saveButton.body, &app.sackToggle, &app.handSlotSprite, &app.noticesToggle};
    for (const sf::Drawable* part : pageParts)
        EXPECT_FALSE(incomplete.Drew(*part));
    EXPECT_FALSE(incomplete.DrewText(HintText));

    // The options page still covers everything, tabs included.
    app.optionsOpen = true;
    EXPECT_FALSE(paint().Drew(app.characterTabs.frame));
}

} // namespace
