/*
 * Drives LockerStore through whole start-and-save cycles in a scratch working folder, checking the
 * bytes left in Data/Lockers.db and the exact console lines. A store is used in order:
 * ChooseLayout reads the file and picks Marked or Unmarked, or nullopt when there is nothing to
 * load. Load fills a LockerDatabase and may copy a damaged file aside, and Save writes the marked
 * layout through this process's temporary file. The tests show that a file the store could not
 * read or copy is not saved over, that a failed save leaves the old file, and when expanded
 * lockers are reported.
 */
#include "LockerTestSupport.hpp"
#include "lockers/LockerNames.hpp"
#include "lockers/LockerStore.hpp"
#include "platform/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace lockertest;
namespace fs = std::filesystem;

namespace {

class LockerStoreTest : public ::testing::Test
{
protected:
    // Declared before db and saving because members initialise in declaration order, and both
    // paths are built from scratch.Data().
    InScratchFolder scratch;
    std::ostringstream console;
    const fs::path db = scratch.Data() / "Lockers.db";
    // Where this process's saves of the database write first.
    const fs::path saving = platform::TemporaryPathFor(db.string());

    std::string Console() const { return console.str(); }
};

// The bytes WriteLockerFile gives for a database, used both to build marked files to load and as
// the expected content of a saved file.
std::string MarkedFile(const LockerDatabase& database)
{
    return WriteLockerFile(database);
}

TEST_F(LockerStoreTest, MissingFileLoadsNothingAndFirstSaveCreatesIt)
{
    LockerStore store;
    // A missing file gives no layout and prints nothing; the first save then creates the file.
    EXPECT_EQ(store.ChooseLayout(console), std::nullopt);
    EXPECT_EQ(Console(), "");

    LockerDatabase database;
    EXPECT_TRUE(store.Save(database, console));
    EXPECT_EQ(ReadFile(db), Hex("fe ff ff ff 00 00 00 00"));
    EXPECT_EQ(Console(), "Saving 0 enteries to the locker database\n");
    // A completed save leaves nothing under the temporary name.
    EXPECT_FALSE(fs::exists(saving));
}

TEST_F(LockerStoreTest, MarkedLoadWritesItsConsoleLines)
{
    WriteFile(db, MarkedFile({MakeCharacter("Ann", 27), MakeCharacter("Bo", 3)}));
    LockerStore store;
    ASSERT_EQ(store.ChooseLayout(console), LockerLayout::Marked);
    LockerDatabase database;
    EXPECT_EQ(store.Load(LockerLayout::Marked, database, console), 2);
    // The marked load's summary line ends in " v1" and lists each character with its locker count;
    // the unmarked load below lists names only.
    EXPECT_EQ(Console(),
        "Loading 2 enteries from the locker database. v1\n"
        "\tAnn with 27 of lockers\n"
        "\tBo with 3 of lockers\n");
    ASSERT_EQ(database.size(), 2u);
    // An intact file is not copied aside, so CopyPath stays empty.
    EXPECT_EQ(store.CopyPath(), "");
}

TEST_F(LockerStoreTest, UnmarkedLoadLogsNamesOnlyAndSavesMarked)
{
    // Count 1, then "Ann" with one locker of two texts and 20 empty slots; the saved form below
    // puts Int32(-2) in front and an empty text after the locker's two texts.
    const std::string unmarked = Int32(1) + Text("Ann") + Int32(1) + Text("V") + Text(" T,") + EmptySlots(20);
    WriteFile(db, unmarked);
    LockerStore store;
    ASSERT_EQ(store.ChooseLayout(console), LockerLayout::Unmarked);
    LockerDatabase database;
    store.Load(LockerLayout::Unmarked, database, console);
    EXPECT_EQ(Console(), "Loading 1 enteries from the locker database\n\tAnn\n");

    ASSERT_TRUE(store.Save(database, console));
    const std::string saved = ReadFile(db);
    EXPECT_EQ(saved, Int32(-2) + Int32(1) + Text("Ann") + Int32(1) + Text("V") + Text(" T,") + Text("") + EmptySlots(20));
    // 8 bytes more: 4 for Int32(-2) and 4 for the length of Text("").
    EXPECT_EQ(saved.size(), unmarked.size() + 8);
}

TEST_F(LockerStoreTest, EmptyFileLoadsNoCharacterAndIsNotCopied)
{
    WriteFile(db, "");
    LockerStore store;
    // An empty file is taken as Unmarked and loads no character; it is not treated as damaged, so
    // nothing is copied.
    ASSERT_EQ(store.ChooseLayout(console), LockerLayout::Unmarked);
    LockerDatabase database;
    EXPECT_EQ(store.Load(LockerLayout::Unmarked, database, console), 0);
    EXPECT_EQ(Console(), "Loading 0 enteries from the locker database\n");
    EXPECT_TRUE(database.empty());
    EXPECT_EQ(store.CopyPath(), "");
}

TEST_F(LockerStoreTest, SaveExpandsTwentyFiveLockersAndLogsIt)
{
    LockerStore store;
    // Only the character with exactly 25 lockers is expanded, to 27; 24 and 26 stay, and the
    // expansion changes the database in memory too.
    LockerDatabase database{MakeCharacter("Ann", 25), MakeCharacter("Bo", 24), MakeCharacter("Cy", 26)};
    ASSERT_TRUE(store.Save(database, console));
    EXPECT_EQ(Console(),
        "Saving 3 enteries to the locker database\n"
        "\tSaved: Ann *Expanded lockers to 27*  with 27 of lockers\n"
        "\tSaved: Bo with 24 of lockers\n"
        "\tSaved: Cy with 26 of lockers\n");
    EXPECT_EQ(database[0].lockers.size(), 27u);
    EXPECT_EQ(database[1].lockers.size(), 24u);
    EXPECT_EQ(database[2].lockers.size(), 26u);
    const LockerFileRead read = ReadLockerFile(ReadFile(db), LockerLayout::Marked);
    ASSERT_EQ(read.characters.size(), 3u);
    EXPECT_EQ(read.characters[0].lockers.size(), 27u);
    // The added lockers are named "Not Used"; index 26 is the last of the 27.
    EXPECT_EQ(read.characters[0].lockers[26].name, "Not Used");
}

TEST_F(LockerStoreTest, DamagedFileIsCopiedAsideBeforeTheFirstSave)
{
    const std::string whole = MarkedFile({MakeCharacter("Ann", 2), MakeCharacter("Bo", 2)});
    // Dropping the last 7 bytes cuts into Bo's record, so the load keeps only Ann.
    const std::string cut = whole.substr(0, whole.size() - 7);
    WriteFile(db, cut);

    LockerStore store;
    LockerDatabase database;
    store.Load(LockerLayout::Marked, database, console);
    ASSERT_EQ(database.size(), 1u);
    EXPECT_EQ(database[0].characterName, "Ann");
    const std::string copy = (scratch.Data() / "Lockers.db.incomplete-1").string();
    // The copy takes the first free ".incomplete-N" name; CopyPath is relative to the working
    // folder, the scratch folder.
    EXPECT_EQ(store.CopyPath(), "Data/Lockers.db.incomplete-1");
    EXPECT_EQ(ReadFile(copy), cut);
    EXPECT_NE(Console().find("Stopped reading Data/Lockers.db at byte "), std::string::npos) << Console();
    EXPECT_NE(Console().find("kept 1 complete characters"), std::string::npos) << Console();
    EXPECT_NE(Console().find("Data/Lockers.db.incomplete-1"), std::string::npos) << Console();

    ASSERT_TRUE(store.Save(database, console));
    // With the copy made, the save replaces the damaged file with what was kept and leaves the
    // copy as it is.
    EXPECT_EQ(ReadFile(db), MarkedFile({MakeCharacter("Ann", 2)}));
    EXPECT_EQ(ReadFile(copy), cut);

    // A second damaged start never overwrites the first copy.
    WriteFile(db, cut + "more");
    LockerStore again;
    LockerDatabase second;
    again.Load(LockerLayout::Marked, second, console);
    // incomplete-1 is taken, so the new store uses incomplete-2.
    EXPECT_EQ(again.CopyPath(), "Data/Lockers.db.incomplete-2");
    EXPECT_EQ(ReadFile(copy), cut);
    EXPECT_EQ(ReadFile(scratch.Data() / "Lockers.db.incomplete-2"), cut + "more");
}

TEST_F(LockerStoreTest, DamagedFileIsNotSavedOverWhileNoCopyCanBeMade)
{
    // The count says 3 characters but the bytes end after the first name, so the load keeps none.
    const std::string cut = Int32(-2) + Int32(3) + Text("Ann");
    WriteFile(db, cut);
    // Every name the copy could take is held by a folder.
    for (int n = 1; n <= 100; ++n)
        fs::create_directory(scratch.Data() / ("Lockers.db.incomplete-" + std::to_string(n)));
    LockerStore store;
    LockerDatabase database;
    store.Load(LockerLayout::Marked, database, console);
    // With no free copy name nothing is copied, and the store refuses to save.
    EXPECT_EQ(store.CopyPath(), "");
    EXPECT_NE(Console().find("it will not be saved over"), std::string::npos) << Console();

    console.str("");
    EXPECT_FALSE(store.Save(database, console));
    EXPECT_EQ(ReadFile(db), cut);
    EXPECT_EQ(Console().find("Saved"), std::string::npos) << Console();

    // Once a name is free the next save copies first, then saves.
    fs::remove(scratch.Data() / "Lockers.db.incomplete-7");
    console.str("");
    EXPECT_TRUE(store.Save(database, console));
    EXPECT_EQ(ReadFile(scratch.Data() / "Lockers.db.incomplete-7"), cut);
    // The save first copies into the only free name, incomplete-7; the database held no character,
    // so the file becomes an empty marked file.
    EXPECT_EQ(ReadFile(db), MarkedFile({}));
}

TEST_F(LockerStoreTest, SaveThatCannotCompleteLeavesTheOldFile)
{
    const std::string old = MarkedFile({MakeCharacter("Ann", 27)});
    WriteFile(db, old);
    // A non-empty folder at the temporary path keeps the temporary file from being written.
    fs::create_directories(saving / "inside");

    LockerStore store;
    LockerDatabase database;
    store.Load(LockerLayout::Marked, database, console);
    database[0].lockers[0].notes = "changed";
    console.str("");
    EXPECT_FALSE(store.Save(database, console));
    EXPECT_EQ(ReadFile(db), old);
    EXPECT_TRUE(fs::is_directory(saving / "inside"));
    // rfind(..., 0) == 0 is a prefix test: the save line comes first, then the failure with its
    // reason.
    EXPECT_EQ(Console().rfind("Saving 1 enteries to the locker database\nCould not save the locker database (", 0), 0u)
        << Console();
    EXPECT_EQ(Console().find("Saved:"), std::string::npos);

    // The data stay in memory and the next save that can complete writes them.
    fs::remove_all(saving);
    EXPECT_TRUE(store.Save(database, console));
    EXPECT_EQ(ReadFile(db), MarkedFile(database));
}

TEST_F(LockerStoreTest, FailedSaveLeavesTwentyFiveLockersForTheNextSaveToExpand)
{
    fs::create_directories(saving / "inside");
    LockerStore store;
    LockerDatabase database{MakeCharacter("Ann", 25)};
    EXPECT_FALSE(store.Save(database, console));
    // The 25-to-27 expansion does not outlive a failed save: lockers stay at 25 and no file is
    // made, so the next completed save expands and reports it.
    EXPECT_EQ(database[0].lockers.size(), 25u);
    EXPECT_FALSE(fs::exists(db));

    fs::remove_all(saving);
    console.str("");
    EXPECT_TRUE(store.Save(database, console));
    EXPECT_EQ(database[0].lockers.size(), 27u);
    EXPECT_NE(Console().find("\tSaved: Ann *Expanded lockers to 27*  with 27 of lockers\n"), std::string::npos)
        << Console();
}

TEST_F(LockerStoreTest, CharactersWithFewerLockersThanNamesAreExpandedAndTheNextSaveSaysSo)
{
    std::vector<LockerNameLine> names;
    for (int i = 0; i < 30; ++i) {
        std::string name = "N";
        name += std::to_string(i);
        names.push_back({std::move(name), " p,"});
    }
    // Ann was stored without a locker (a names file that could not be read once gave none).
    WriteFile(db, MarkedFile({MakeCharacter("Ann", 0), MakeCharacter("Bo", 25), MakeCharacter("Cy", 30)}));
    LockerStore store;
    ASSERT_EQ(store.ChooseLayout(console), LockerLayout::Marked);
    LockerDatabase database;
    store.Load(LockerLayout::Marked, database, console);
    // What ApplyStartupLockerNames expanded is handed to NoteExpanded, so a later completed save
    // reports it although the lockers already hold 30.
    store.NoteExpanded(ApplyStartupLockerNames(database, {names, false}));
    ASSERT_EQ(database[0].lockers.size(), 30u);
    EXPECT_EQ(database[0].lockers[29].name, "N29");
    ASSERT_EQ(database[1].lockers.size(), 30u);
    // Bo's added lockers take names from index 25 on; at 30 lockers Bo is past the save's 25-to-27
    // rule.
    EXPECT_EQ(database[1].lockers[25].name, "N25");

    // A save that fails keeps the expansion in memory, and the next one still says it.
    fs::create_directories(saving / "inside");
    EXPECT_FALSE(store.Save(database, console));
    EXPECT_EQ(database[0].lockers.size(), 30u);
    fs::remove_all(saving);
    console.str("");
    ASSERT_TRUE(store.Save(database, console));
    EXPECT_EQ(Console(),
        "Saving 3 enteries to the locker database\n"
        "\tSaved: Ann *Expanded lockers to 30*  with 30 of lockers\n"
        "\tSaved: Bo *Expanded lockers to 30*  with 30 of lockers\n"
        "\tSaved: Cy with 30 of lockers\n");
    const LockerFileRead read = ReadLockerFile(ReadFile(db), LockerLayout::Marked);
    ASSERT_EQ(read.characters.size(), 3u);
    EXPECT_EQ(read.characters[0].lockers.size(), 30u);
    EXPECT_EQ(read.characters[0].lockers[3].name, "N3");

    // Said once: the file holds them now.
    console.str("");
    ASSERT_TRUE(store.Save(database, console));
    // Once a completed save has reported an expansion, later saves do not.
    EXPECT_EQ(Console().find("Expanded"), std::string::npos) << Console();
}

TEST_F(LockerStoreTest, LeftoverTemporaryFileIsReplaced)
{
    WriteFile(saving, "half a save");
    LockerStore store;
    LockerDatabase database{MakeCharacter("Ann", 1)};
    EXPECT_TRUE(store.Save(database, console));
    EXPECT_EQ(ReadFile(db), MarkedFile(database));
    EXPECT_FALSE(fs::exists(saving));
}

TEST_F(LockerStoreTest, UnreadableFileIsNeverSavedOver)
{
    fs::create_directories(db / "kept");
    LockerStore store;
    EXPECT_EQ(store.ChooseLayout(console), std::nullopt);
    // A folder at the database path cannot be read, so there is no layout and the store says it
    // will not save over it.
    EXPECT_EQ(Console(), "Data/Lockers.db exists but cannot be read (Is a directory); it will not be saved over\n");
    LockerDatabase database{MakeCharacter("Ann", 1)};
    console.str("");
    EXPECT_FALSE(store.Save(database, console));
    EXPECT_TRUE(fs::is_directory(db / "kept"));
    EXPECT_NE(Console().find("left as it is"), std::string::npos) << Console();
    EXPECT_FALSE(fs::exists(saving));
}

TEST_F(LockerStoreTest, FolderAppearingInTheFilesPlaceFailsTheSave)
{
    LockerStore store; // nothing there at start
    EXPECT_EQ(store.ChooseLayout(console), std::nullopt);
    // The folder appears after ChooseLayout found nothing; the save still fails without touching
    // it.
    fs::create_directories(db / "kept");
    LockerDatabase database{MakeCharacter("Ann", 1)};
    EXPECT_FALSE(store.Save(database, console));
    EXPECT_TRUE(fs::is_directory(db / "kept"));
    EXPECT_FALSE(fs::exists(saving));
}

} // namespace
