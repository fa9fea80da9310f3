#include "LockerTestSupport.hpp"
#include "fakes/QuenlowTest.hpp"
#include "lockers/LockerFile.hpp"
#include "lockers/LockerNames.hpp"
#include "lockers/TextLines.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

using namespace lockertest;
namespace fs = std::filesystem;

namespace {

const fs::path Data = "Data";
const fs::path Items = Data / "QuenlowData" / "Items";

void WritePicture(const fs::path& path)
{
    sf::Image image;
    image.create(4, 3, sf::Color::Red);
    ASSERT_TRUE(image.saveToFile(path.string()));
}

class LockerHub : public QuenlowTest
{
protected:
    // The data steps of the start, in their order (the settings file has no part here); returns
    // what they printed.
    std::string StartUp()
    {
        Quenlow& app = fixture->App();
        testing::internal::CaptureStdout();
        app.ReadItemKeywordsFile();
        app.ScanItemImages();
        app.LoadLockerDatabase();
        app.ApplyLockerNamesFile();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(LockerHub, StoredCharactersAreListedRenamedAndTheirPicturesLoaded)
{
    LockerDatabase stored{MakeCharacter("Ann", 27), MakeCharacter("Bo", 27)};
    stored[0].lockers[2].slots[0].code = 12;
    stored[1].lockers[0].slots[5].code = -300;
    stored[1].lockers[0].notes = "by the door";
    WriteFile(Data / "Lockers.db", WriteLockerFile(stored));
    fs::create_directories(Items);
    WritePicture(Items / "12.png");
    WritePicture(Items / "-300.png");
    WritePicture(Items / "13.png");
    // Listed too, and loaded from 12.png like every picture of code 12.
    WriteFile(Items / "12.gif", "not a picture");
    WriteFile(Data / "ItemKeywords.txt", "12 : Bow\r\n13 : Arrow\r\n");

    Quenlow& app = fixture->App();
    // A row left in the list goes: the list shows the file's characters only, none chosen.
    app.characterList.AddItem("Stale");
    app.characterList.SetSelected(0, true);

    const std::string console = StartUp();
    EXPECT_EQ(console,
        "Loading 2 enteries from the locker database. v1\n\tAnn with 27 of lockers\n\tBo with 27 of lockers\n");

    // Reading a stored character wrote the new-character default, which the start then applied.
    EXPECT_EQ(ReadFile(Data / "LockerNames.txt"), WithCrLf(NewCharacterLockerNames));
    ASSERT_EQ(app.lockerDatabase.size(), 2u);
    EXPECT_EQ(app.lockerDatabase[0].lockers[18].name, "Homlet");
    EXPECT_EQ(app.lockerDatabase[1].lockers[0].name, "Nork Town SF");
    EXPECT_EQ(app.lockerDatabase[1].lockers[0].notes, "by the door");

    ASSERT_EQ(app.characterList.items.size(), 2u);
    EXPECT_EQ(app.characterList.items[0].text, "Ann");
    EXPECT_EQ(app.characterList.items[1].text, "Bo");
    EXPECT_TRUE(app.characterList.GetSelected().empty());

    ASSERT_EQ(app.itemKeywords.size(), 2u);
    EXPECT_EQ(app.itemKeywords[1].keyword, "Arrow");

    ASSERT_EQ(app.itemImages.size(), 4u);
    for (const ItemImage& image : app.itemImages) {
        SCOPED_TRACE(image.path);
        const bool held = image.code == 12 || image.code == -300;
        EXPECT_EQ(image.loaded, held);
        EXPECT_EQ(image.texture.getSize(), held ? sf::Vector2u(4, 3) : sf::Vector2u(0, 0));
    }
}

TEST_F(LockerHub, WithoutDatabaseTheStartupNamesAreWrittenAndNothingIsLoaded)
{
    fs::remove_all(Items);
    const std::string console = StartUp();
    EXPECT_EQ(console, "No item pictures: Data/QuenlowData/Items cannot be listed\n");
    Quenlow& app = fixture->App();
    EXPECT_TRUE(app.lockerDatabase.empty());
    EXPECT_TRUE(app.itemImages.empty());
    EXPECT_EQ(ReadFile(Data / "LockerNames.txt"), WithCrLf(StartupLockerNames));
    EXPECT_FALSE(fs::exists(Data / "Lockers.db"));

    // A character met later gets its lockers from the file now there.
    const CharacterLockers later;
    ASSERT_EQ(later.lockers.size(), 27u);
    EXPECT_EQ(later.lockers[19].name, "NL Homlet");
}

TEST_F(LockerHub, EmptyDatabaseFileStillEmptiesTheCharacterListAndLeavesTheNamesToTheStart)
{
    WriteFile(Data / "Lockers.db", "");
    Quenlow& app = fixture->App();
    app.characterList.AddItem("Stale");
    app.characterList.SetSelected(0, true);

    const std::string console = StartUp();
    EXPECT_NE(console.find("Loading 0 enteries from the locker database\n"), std::string::npos) << console;
    EXPECT_TRUE(app.lockerDatabase.empty());
    EXPECT_TRUE(app.characterList.items.empty());
    EXPECT_TRUE(app.characterList.GetSelected().empty());
    // No character was read, so the start's own default is the one written.
    EXPECT_EQ(ReadFile(Data / "LockerNames.txt"), WithCrLf(StartupLockerNames));
    EXPECT_FALSE(fs::exists(Data / "Lockers.db.incomplete-1"));
}

// The default names stand in for a names file that cannot be read only so that a character
// new in this run gets lockers: the stored characters keep theirs as stored, names and number.
TEST_F(LockerHub, NamesFileThatCannotBeReadLeavesTheStoredLockersAndStillGivesNewCharactersTheirs)
{
    // Newbie was stored without a locker by a run whose names file could not be read; Ann is
    // one of the old 25-locker characters.
    WriteFile(Data / "Lockers.db", WriteLockerFile({MakeCharacter("Newbie_Char", 0), MakeCharacter("Ann", 25)}));
    fs::create_directories(Data / "LockerNames.txt" / "kept");
    Quenlow& app = fixture->App();

    const std::string unreadable = "Data/LockerNames.txt exists but cannot be read (Is a directory); using the "
                                   "default locker names and leaving the file as it is\n";
    const std::string console = StartUp();
    EXPECT_EQ(console,
        "Loading 2 enteries from the locker database. v1\n\tNewbie_Char with 0 of lockers\n"
        "\tAnn with 25 of lockers\n" + unreadable);
    ASSERT_EQ(app.lockerDatabase.size(), 2u);
    EXPECT_TRUE(app.lockerDatabase[0].lockers.empty());
    ASSERT_EQ(app.lockerDatabase[1].lockers.size(), 25u);
    EXPECT_EQ(app.lockerDatabase[1].lockers[5].name, "L5");
    EXPECT_EQ(app.lockerDatabase[1].lockers[5].accessText, " Town,");

    // A character met now gets the default lockers. The save expands only the 25-locker
    // character, with two "Not Used" lockers, as every save does.
    testing::internal::CaptureStdout();
    app.AddCharacterToLockerDatabase("Later");
    const std::string added = testing::internal::GetCapturedStdout();
    EXPECT_EQ(added, unreadable +
                         "Added new character to locker database: Later\n"
                         "Saving 3 enteries to the locker database\n"
                         "\tSaved: Newbie_Char with 0 of lockers\n"
                         "\tSaved: Ann *Expanded lockers to 27*  with 27 of lockers\n"
                         "\tSaved: Later with 27 of lockers\n");
    ASSERT_EQ(app.lockerDatabase.size(), 3u);
    EXPECT_EQ(app.lockerDatabase[2].lockers.size(), 27u);
    EXPECT_EQ(app.lockerDatabase[2].lockers[18].name, "Homlet");

    const LockerFileRead read = ReadLockerFile(ReadFile(Data / "Lockers.db"), LockerLayout::Marked);
    ASSERT_EQ(read.characters.size(), 3u);
    EXPECT_TRUE(read.characters[0].lockers.empty());
    ASSERT_EQ(read.characters[1].lockers.size(), 27u);
    EXPECT_EQ(read.characters[1].lockers[24].name, "L24");
    EXPECT_EQ(read.characters[1].lockers[26].name, "Not Used");
    EXPECT_EQ(read.characters[2].lockers.size(), 27u);
    EXPECT_TRUE(fs::is_directory(Data / "LockerNames.txt" / "kept"));
}

TEST_F(LockerHub, ClosingTheMainWindowSavesTheDatabase)
{
    Quenlow& app = fixture->App();
    app.lockerDatabase.push_back(MakeCharacter("Ann", 25));
    testing::internal::CaptureStdout();
    xtest::RequestClose(app.MainWindow.getSystemHandle());
    const bool saved = fixture->PassUntil([] { return fs::exists(Data / "Lockers.db"); });
    const std::string console = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(app.running);
    EXPECT_NE(console.find("Saving 1 enteries to the locker database\n"
                           "\tSaved: Ann *Expanded lockers to 27*  with 27 of lockers\n"),
        std::string::npos)
        << console;
    const LockerFileRead read = ReadLockerFile(ReadFile(Data / "Lockers.db"), LockerLayout::Marked);
    ASSERT_EQ(read.characters.size(), 1u);
    EXPECT_EQ(read.characters[0].lockers.size(), 27u);
}

TEST_F(LockerHub, DamagedDatabaseIsCopiedAsideAtStartAndStillSaved)
{
    LockerDatabase stored{MakeCharacter("Ann", 2), MakeCharacter("Bo", 2)};
    const std::string whole = WriteLockerFile(stored);
    WriteFile(Data / "Lockers.db", whole.substr(0, whole.size() - 100));
    std::string console = StartUp();
    testing::internal::CaptureStdout();
    fixture->App().SaveLockers();
    console += testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("Copied the original Data/Lockers.db to Data/Lockers.db.incomplete-1\n"), std::string::npos)
        << console;
    EXPECT_EQ(ReadFile(Data / "Lockers.db.incomplete-1"), whole.substr(0, whole.size() - 100));
    const LockerFileRead read = ReadLockerFile(ReadFile(Data / "Lockers.db"), LockerLayout::Marked);
    ASSERT_EQ(read.characters.size(), 1u);
    EXPECT_EQ(read.characters[0].characterName, "Ann");
}

} // namespace
