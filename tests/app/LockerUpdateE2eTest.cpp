/*
 * Drives the application end to end against simulated game clients and checks its locker database.
 * It covers when a name read from a client adds a database entry, how the Update button copies one
 * locker's item codes through either of two memory layouts, which character receives them, and
 * when Update does nothing. Stdout is captured around each action, and Count checks how many times
 * each report line appears. The database file's bytes show whether a change was saved.
 */
#include "LockerWindowDriver.hpp"

#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The search resumes one character past each hit, so overlapping matches count: "aa" is found 3
// times in "aaaa".
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Each test builds its own fixture in StartApp; without a display the test is skipped before that
// happens.
class LockerUpdate : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    // The application sees this client only; it is found, opened and read twice.
    void StartApp(const SimClient& sim)
    {
        fixture = std::make_unique<QuenlowFixture>(StartupOverrides{}, true, std::vector<std::uint32_t>{sim.Pid()});
        fixture->Pass();
        fixture->Pass();
    }

    // Steps on to the next scan and full read.
    void NextRead() { fixture->Pass(16); }

    Quenlow& App() { return fixture->App(); }

    std::unique_ptr<QuenlowFixture> fixture;
};

// Across two reads of the same name, the add message must appear exactly once.
TEST_F(LockerUpdate, EachNameReadWholeGetsOneEntry)
{
    SimClient sim;
    ASSERT_TRUE(sim.IsReady());
    sim.Ok("set name Alice_x");
    CaptureStdout();
    StartApp(sim);
    NextRead();
    std::string output = GetCapturedStdout();
    EXPECT_EQ(Count(output, "Added new character to locker database: Alice_x"), 1) << output;
    Quenlow& app = App();
    ASSERT_EQ(app.lockerDatabase.size(), 1u);
    EXPECT_EQ(app.lockerDatabase[0].characterName, "Alice_x");
    // A new entry starts with 27 lockers.
    EXPECT_EQ(app.lockerDatabase[0].lockers.size(), 27u);
    ASSERT_EQ(app.characterList.items.size(), 1u);
    EXPECT_NE(LockerWindowDriver::DatabaseFileBytes().find("Alice_x"), std::string::npos) << "saved at once";

    struct Case
    {
        const char* what;
        std::string command;
    };
    // None of these names may add an entry. The last one, a name already in the database, shows
    // that duplicates are not added.
    const std::vector<Case> implausible = {
        {"empty", "set name \\x00"},
        {"a control byte", "set name Bo\\x01b"},
        {"no end within the bytes read", "set name " + std::string(150, 'a')},
        {"read again", "set name Alice_x"},
    };
    for (const Case& c : implausible)
    {
        SCOPED_TRACE(c.what);
        sim.Ok(c.command);
        CaptureStdout();
        NextRead();
        output = GetCapturedStdout();
        EXPECT_EQ(Count(output, "Added new character"), 0) << output;
        EXPECT_EQ(app.lockerDatabase.size(), 1u);
    }

    // A client the last scan did not see is not read, so its name adds nothing.
    sim.Ok("set name Carl_x");
    // Clears seen only around the direct UpdateCharacter call and restores it afterwards, so later
    // reads still reach this client.
    app.memoryReader.clients[0].seen = false;
    CaptureStdout();
    app.UpdateCharacter(0);
    output = GetCapturedStdout();
    app.memoryReader.clients[0].seen = true;
    EXPECT_EQ(Count(output, "Added new character"), 0) << output;
    EXPECT_EQ(app.lockerDatabase.size(), 1u);

    // Letter case makes another character.
    sim.Ok("set name alice_x");
    CaptureStdout();
    NextRead();
    output = GetCapturedStdout();
    EXPECT_EQ(Count(output, "Added new character to locker database: alice_x"), 1) << output;
    ASSERT_EQ(app.lockerDatabase.size(), 2u);
    EXPECT_EQ(app.characterList.items.size(), 2u);
    // Adding the entry leaves the character list with nothing selected.
    EXPECT_TRUE(app.characterList.GetSelected().empty());
}

// The two layouts hold different lockers, so the codes tell which chain was followed.
TEST_F(LockerUpdate, UpdateCopiesTheOpenLockerThroughTheChainOfEitherLayout)
{
    struct Case
    {
        std::string title;
        int firstCode;
        bool version435r2;
    };
    // The window title decides whether the 4.35r2 layout is followed.
    const std::vector<Case> cases = {{"Drakkar", 100, false}, {"Drakkar 4.35r2", 200, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        SimClient sim({"--title", c.title});
        ASSERT_TRUE(sim.IsReady());
        sim.Ok("set name Alice_x");
        sim.Ok("layout old");
        for (int i = 0; i < 20; ++i)
            sim.Ok("set locker " + std::to_string(i) + " " + std::to_string(100 + i));
        sim.Ok("layout new");
        for (int i = 0; i < 20; ++i)
            sim.Ok("set locker " + std::to_string(i) + " " + std::to_string(i == 7 ? -2 : 200 + i));
        // After this command the simulated client holds both layouts. Old-layout codes are
        // 100..119; new-layout codes are 200..219 with slot 7 set to -2.
        sim.Ok("layout both");
        StartApp(sim);
        Quenlow& app = App();
        ASSERT_EQ(app.lockerDatabase.size(), 1u);
        ASSERT_EQ(app.SelectedCharacter(), 0);

        LockerWindowDriver driver(*fixture);
        ASSERT_TRUE(driver.Open());
        ASSERT_TRUE(driver.Choose(0, 3));
        const Locker& locker = app.lockerDatabase[0].lockers[3];
        CaptureStdout();
        const bool updated = driver.ClickUntil(LockerWindowDriver::UpdateButton(),
            [&] { return locker.slots[0].code != EmptyItemCode; });
        const std::string output = GetCapturedStdout();
        ASSERT_TRUE(updated);
        EXPECT_EQ(Count(output, "Updating locker: Alice_x"), 1) << output;
        EXPECT_EQ(app.gameOffsets.version435r2, c.version435r2);
        for (int i = 0; i < 20; ++i)
        {
            // Only the new layout holds -2, at 200 + 7 = 207; the old layout's slot 7 stays 107.
            const int expected = c.firstCode + i == 207 ? -2 : c.firstCode + i;
            EXPECT_EQ(locker.slots[static_cast<std::size_t>(i)].code, expected) << "slot " << i;
        }
        // Only the chosen locker 3 is filled; every other locker keeps an empty first slot.
        for (std::size_t l = 0; l < app.lockerDatabase[0].lockers.size(); ++l)
        {
            if (l != 3)
            {
                EXPECT_EQ(app.lockerDatabase[0].lockers[l].slots[0].code, EmptyItemCode) << "locker " << l;
            }
        }
        // Saved at once: slot 0's record follows the locker's three strings.
        const std::string bytes = LockerWindowDriver::DatabaseFileBytes();
        // The expected pattern is the low byte of slot 0's code (100 or 200), eleven zero bytes,
        // then slot 1's code, so slot records sit 12 bytes apart in the file.
        const std::string slot0{static_cast<char>(c.firstCode), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            static_cast<char>(c.firstCode + 1)};
        EXPECT_NE(bytes.find(slot0), std::string::npos);

        // A broken link leaves the stored locker as it was, and one line says so.
        sim.Ok("set locker 0 999");
        sim.Ok("break locker2");
        CaptureStdout();
        driver.Click(LockerWindowDriver::UpdateButton());
        const bool handled = fixture->PassUntilHandled(app.LockerWindow);
        const std::string broken = GetCapturedStdout();
        ASSERT_TRUE(handled);
        EXPECT_EQ(Count(broken, "Locker not updated"), 1) << broken;
        EXPECT_EQ(Count(broken, "Updating locker"), 0) << broken;
        // Slot 0 keeps the earlier code rather than the 999 set in the client.
        EXPECT_EQ(locker.slots[0].code, c.firstCode);

        sim.Ok("fix locker2");
        ASSERT_TRUE(driver.ClickUntil(LockerWindowDriver::UpdateButton(), [&] { return locker.slots[0].code == 999; }));
        // Ends this case's application, so the next case starts a fresh one with its own client.
        fixture.reset();
    }
}

// The locker window shows Bob while the selected tab shows Alice: Update fills Alice's locker
// with the index chosen in the window, and loads the picture of a code it brings in.
TEST_F(LockerUpdate, UpdateFillsTheSelectedTabsCharacterAndLoadsNewPictures)
{
    SimClient sim;
    ASSERT_TRUE(sim.IsReady());
    sim.Ok("set name Alice_x");
    sim.Ok("set locker 7 321");
    StartApp(sim);
    Quenlow& app = App();
    // Creates the picture under the working directory, where ScanItemImages looks. The scan finds
    // it but leaves it unloaded.
    std::filesystem::create_directories("Data/QuenlowData/Items");
    sf::Image flat;
    flat.create(64, 64, sf::Color(0, 128, 0));
    ASSERT_TRUE(flat.saveToFile("Data/QuenlowData/Items/321.png"));
    app.ScanItemImages();
    ASSERT_EQ(app.itemImages.size(), 1u);
    ASSERT_FALSE(app.itemImages[0].loaded);
    CaptureStdout();
    // Bob becomes database entry 1; his name is never read from the client.
    app.AddCharacterToLockerDatabase("Bob");
    GetCapturedStdout();

    LockerWindowDriver driver(*fixture);
    ASSERT_TRUE(driver.Open());
    // Chooses Bob, entry 1, and locker 3 in the window, while Alice's tab stays selected.
    ASSERT_TRUE(driver.Choose(1, 3));
    CaptureStdout();
    const bool updated = driver.ClickUntil(LockerWindowDriver::UpdateButton(),
        [&] { return app.lockerDatabase[0].lockers[3].slots[7].code == 321; });
    const std::string output = GetCapturedStdout();
    ASSERT_TRUE(updated) << output;
    EXPECT_EQ(Count(output, "Updating locker: Alice_x"), 1) << output;
    for (const Locker& locker : app.lockerDatabase[1].lockers)
        for (const ItemSlot& slot : locker.slots)
            EXPECT_EQ(slot.code, EmptyItemCode) << "Bob is unchanged";
    // Update loaded the picture of code 321, which it brought in, at its real 64 x 64 size.
    EXPECT_TRUE(app.itemImages[0].loaded);
    EXPECT_EQ(app.itemImages[0].texture.getSize(), sf::Vector2u(64, 64));
}

// Update has nothing to fill without a chosen locker or with a character the database lacks, and
// cannot read a client without a process handle: the database stays, unsaved, and only the
// missing handle is named, once.
TEST_F(LockerUpdate, UpdateWithoutALockerACharacterOrAHandleChangesNothing)
{
    SimClient sim;
    ASSERT_TRUE(sim.IsReady());
    sim.Ok("set name Alice_x");
    sim.Ok("set locker 0 55");
    StartApp(sim);
    Quenlow& app = App();
    ASSERT_EQ(app.lockerDatabase.size(), 1u);
    // Sets the selections directly instead of through the window, so UpdateLockerButtonPressed can
    // be called on its own.
    app.characterList.SetSelected(0, true);
    for (const Locker& locker : app.lockerDatabase[0].lockers)
        app.lockerList.AddItem(locker.name);
    const Locker& locker = app.lockerDatabase[0].lockers[2];
    const std::string fileBefore = LockerWindowDriver::DatabaseFileBytes();
    Client& client = app.memoryReader.clients[0];

    const auto update = [&] {
        CaptureStdout();
        app.UpdateLockerButtonPressed();
        return GetCapturedStdout();
    };
    // With no locker selected, Update prints nothing.
    EXPECT_EQ(update(), "") << "no locker chosen";

    app.lockerList.SetSelected(2, true);
    client.character.name = "Nobody";
    EXPECT_EQ(update(), "") << "a character not in the database";
    client.character.name = "Alice_x";

    const platform::ProcessHandle handle = client.processHandle;
    // An empty handle gives exactly one line.
    client.processHandle = {};
    EXPECT_EQ(update(), "Null handle in MemoryReader 5\n");
    client.processHandle = handle;

    EXPECT_EQ(locker.slots[0].code, EmptyItemCode);
    // Identical file bytes show that none of the three attempts saved the database.
    EXPECT_EQ(LockerWindowDriver::DatabaseFileBytes(), fileBefore);

    // The same locker with the handle back is filled.
    const std::string output = update();
    EXPECT_EQ(Count(output, "Updating locker: Alice_x"), 1) << output;
    // With the handle restored, slot 0 receives code 55, set in the client before the application
    // started.
    EXPECT_EQ(locker.slots[0].code, 55);
}

} // namespace
