#include "LockerTestSupport.hpp"
#include "fakes/PipeTrap.hpp"
#include "lockers/LockerNames.hpp"
#include "lockers/TextLines.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lockertest;
namespace fs = std::filesystem;

namespace {

// The two default names files as they must stand on disk, line ends included.
const std::string ExpectedStartupFile =
    "// File layout\r\n"
    "// Name, Access location 1, Access location 2, Access location 3, etc\r\n"
    "//\r\n"
    "// Maximum of 27 lockers, minimum of 27 required, if not used, leave the line as 'Not used, Not used'\r\n"
    "\r\n"
    "Nork Town SF, Nork Town, Ratburrow Town, IR downstairs\r\n"
    "Volcano town basement, Volcano town, Frore, Upper guild hall, IR upstairs\r\n"
    "Thief Hideout North, Nork thief Hideout, Lower guild hall\r\n"
    "Thief Hideout South, Nork thief Hideout\r\n"
    "Aleria, Carrena Town, Upper guild hall\r\n"
    "Aleria thief locker, Aleria thief hideout\r\n"
    "Cob Treetown North, Treetown, Desert town, CC\r\n"
    "Cob Treetown West, Treetown, CC, IR upstairs\r\n"
    "Cob Treetown South, Treetown, Timmytown\r\n"
    "Cob Timmytown North, Timmytown, desert town, CC, IR upstairs\r\n"
    "Cob Timmytown South, Timmytown, Treetown, CC, IR upstairs\r\n"
    "Cob Doomtown East, Doomtown, IR upstairs\r\n"
    "Cob Doomtown South, Doomtown, CC, IR upstairs\r\n"
    "Cob Desert town secret North, Desert town secret locker area\r\n"
    "Cob Desert town secret South, Desert town secret locker area\r\n"
    "Nameless Town, Nameless town\r\n"
    "Gdh, Green Dragon Hatcheries, IR upstairs\r\n"
    "Sdc3, Silver dragon Consort, IR downstairs\r\n"
    "Invaders refuge, Invaders refuge\r\n"
    "NL Homlet, Homlet(NL), IR downstairs, IR upstairs\r\n"
    "Lower guild hall, Lower Guild Hall\r\n"
    "Upper guild hall North, Upper Guild Hall\r\n"
    "Upper guild hall South, Upper Guild Hall\r\n"
    "Club house west, Club house\r\n"
    "Club house east, Club house\r\n"
    "Not used, Not used\r\n"
    "Not used, Not used\r\n";

const std::string ExpectedNewCharacterFile =
    "// File layout\r\n"
    "// Name, Access location 1, Access location 2, Access location 3, etc\r\n"
    "//\r\n"
    "// Maximum of 27 lockers\r\n"
    "\r\n"
    "Nork Town SF, Nork Town, Ratburrow Town, IR downstairs\r\n"
    "Volcano town basement, Volcano town, Frore, Upper guild hall, IR upstairs\r\n"
    "Thief Hideout North, Nork thief Hideout, Lower guild hall\r\n"
    "Thief Hideout South, Nork thief Hideout\r\n"
    "Aleria, Carrena Town, Upper guild hall\r\n"
    "Cob Treetown North, Treetown, Desert town, CC\r\n"
    "Cob Treetown West, Treetown, CC, IR upstairs\r\n"
    "Cob Treetown South, Treetown\r\n"
    "Cob Timmytown North, Timmytown, desert town, CC, IR upstairs\r\n"
    "Cob Timmytown South, Timmytown, CC, IR upstairs\r\n"
    "Cob Doomtown East, Doomtown, IR upstairs\r\n"
    "Cob Doomtown South, Doomtown, CC, IR upstairs\r\n"
    "Cob Desert town secret North, Desert town secret locker area\r\n"
    "Cob Desert town secret South, Desert town secret locker area\r\n"
    "Nameless Town, Nameless town\r\n"
    "Gdh, Green Dragon Hatcheries, IR upstairs\r\n"
    "Sdc3, Silver dragon Consort, IR downstairs\r\n"
    "Invaders refuge, Invaders refuge\r\n"
    "Homlet, Homlet, IR downstairs, IR upstairs\r\n"
    "Lower guild hall, Lower Guild Hall\r\n"
    "Upper guild hall North, Upper Guild Hall\r\n"
    "Upper guild hall South, Upper Guild Hall\r\n"
    "Club house west, Club house\r\n"
    "Club house east, Club house\r\n"
    "Not used, Not used\r\n"
    "Not used, Not used\r\n"
    "Not used, Not used\r\n";

class LockerNamesFile : public ::testing::Test
{
protected:
    InScratchFolder scratch;
    const fs::path names = scratch.Data() / "LockerNames.txt";
    std::ostringstream console;
};

TEST_F(LockerNamesFile, StartupDefaultIsWrittenByteForByteWhenMissing)
{
    const std::vector<LockerNameLine> lines = ReadLockerNames(LockerNamesPath, StartupLockerNames, console);
    EXPECT_EQ(ReadFile(names), ExpectedStartupFile);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0].name, "Nork Town SF");
    EXPECT_EQ(lines[0].accessText, " Nork Town, Ratburrow Town, IR downstairs,");
    EXPECT_EQ(lines[5].name, "Aleria thief locker");
    EXPECT_EQ(lines[19].name, "NL Homlet");
    EXPECT_EQ(lines[26].name, "Not used");
    EXPECT_EQ(lines[26].accessText, " Not used,");
}

TEST_F(LockerNamesFile, NewCharacterDefaultIsWrittenByteForByteWhenMissing)
{
    const CharacterLockers character;
    EXPECT_EQ(ReadFile(names), ExpectedNewCharacterFile);
    EXPECT_EQ(character.characterName, "");
    ASSERT_EQ(character.lockers.size(), 27u);
    EXPECT_EQ(character.lockers[5].name, "Cob Treetown North");
    EXPECT_EQ(character.lockers[18].name, "Homlet");
    EXPECT_EQ(character.lockers[18].accessText, " Homlet, IR downstairs, IR upstairs,");
    for (const Locker& locker : character.lockers) {
        EXPECT_EQ(locker.notes, "");
        EXPECT_EQ(locker.slots.size(), 20u);
    }
}

TEST_F(LockerNamesFile, ExistingFileIsReadAndNeverRewritten)
{
    WriteFile(names, "Vault, Town A, Town B");
    for (const char* defaultText : {StartupLockerNames, NewCharacterLockerNames}) {
        const std::vector<LockerNameLine> lines = ReadLockerNames(LockerNamesPath, defaultText, console);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].name, "Vault");
        EXPECT_EQ(lines[0].accessText, " Town A, Town B,");
    }
    const CharacterLockers character;
    ASSERT_EQ(character.lockers.size(), 1u);
    EXPECT_EQ(character.lockers[0].name, "Vault");
    EXPECT_EQ(ReadFile(names), "Vault, Town A, Town B");
}

TEST_F(LockerNamesFile, CrLfFileWithEmptyLineGivesTwentySevenCleanLockers)
{
    std::string text = "// header\r\n\r\n";
    for (int i = 0; i < 27; ++i)
        text += "Locker " + std::to_string(i) + ", Place " + std::to_string(i) + ", Other\r\n";
    WriteFile(names, text);
    const CharacterLockers character;
    ASSERT_EQ(character.lockers.size(), 27u);
    for (const Locker& locker : character.lockers) {
        EXPECT_EQ(locker.name.find('\r'), std::string::npos);
        EXPECT_EQ(locker.accessText.find('\r'), std::string::npos);
    }
    EXPECT_EQ(character.lockers[26].name, "Locker 26");
    EXPECT_EQ(character.lockers[26].accessText, " Place 26, Other,");
}

TEST_F(LockerNamesFile, UnreadableFileIsLeftAloneAndGivesNoLockers)
{
    fs::create_directories(names / "kept");
    EXPECT_TRUE(ReadLockerNames(LockerNamesPath, StartupLockerNames, console).empty());
    EXPECT_TRUE(CharacterLockers().lockers.empty());
    EXPECT_TRUE(fs::is_directory(names / "kept"));
}

TEST_F(LockerNamesFile, FileWithoutANameIsReplacedByTheDefault)
{
    struct Case
    {
        const char* what;
        std::string stored;
        const char* defaultText;
        const std::string& expectedFile;
    };
    const Case cases[] = {
        {"empty, start-up default", "", StartupLockerNames, ExpectedStartupFile},
        {"empty, new-character default", "", NewCharacterLockerNames, ExpectedNewCharacterFile},
        {"only comments and empty lines", "// my lockers\r\n\r\n/\r\n", StartupLockerNames, ExpectedStartupFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(names, c.stored);
        console.str("");
        const std::vector<LockerNameLine> lines = ReadLockerNames(LockerNamesPath, c.defaultText, console);
        EXPECT_EQ(lines.size(), 27u);
        EXPECT_EQ(ReadFile(names), c.expectedFile);
        EXPECT_EQ(console.str(), "Data/LockerNames.txt holds no locker name; writing the default names\n");
    }
    // A missing file gets its default without a word, as ever.
    fs::remove(names);
    console.str("");
    EXPECT_EQ(ReadLockerNames(LockerNamesPath, StartupLockerNames, console).size(), 27u);
    EXPECT_EQ(console.str(), "");
}

TEST_F(LockerNamesFile, ADefaultThatCannotBeWrittenLeavesNoEmptyFile)
{
    // A child process that may write no byte to any file, as on a full disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        std::ostringstream childConsole;
        const bool noNames = ReadLockerNames(LockerNamesPath, StartupLockerNames, childConsole).empty();
        const bool noFile = !fs::exists(fs::symlink_status(names));
        const bool nothingLeft = fs::is_empty(scratch.Data());
        const bool said = childConsole.str().rfind("Could not write the default Data/LockerNames.txt (", 0) == 0;
        ::_exit((noNames ? 0 : 1) | (noFile ? 0 : 2) | (nothingLeft ? 0 : 4) | (said ? 0 : 8));
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: names given, 2: a file was left, 4: a temporary file was left, "
                                         "8: the failure was not said";

    // Once the disk has room again the default is written.
    EXPECT_EQ(ReadLockerNames(LockerNamesPath, StartupLockerNames, console).size(), 27u);
    EXPECT_EQ(ReadFile(names), ExpectedStartupFile);
}

TEST_F(LockerNamesFile, APipeInItsPlaceIsNeitherOpenedNorReplaced)
{
    PipeTrap pipe(names.string());
    ASSERT_TRUE(pipe.IsMade());
    EXPECT_TRUE(ReadLockerNames(LockerNamesPath, StartupLockerNames, console).empty());
    EXPECT_EQ(console.str(), "Skipped Data/LockerNames.txt: not a regular file\n");
    EXPECT_FALSE(pipe.WasOpened());
    EXPECT_EQ(fs::status(names).type(), fs::file_type::fifo);
}

TEST(LockerNames, UsedLinesSkipOnlyEmptyAndSlashLines)
{
    const std::string text = "// note\n\n \n  \n // note\nA\r\nB\r\r\n/x\r\n\r\nC";
    const std::vector<std::string> expected = {" ", "  ", " // note", "A", "B\r", "C"};
    EXPECT_EQ(UsedLines(text), expected);
}

TEST(LockerNames, LinesCutIntoNameAndAccessText)
{
    struct Case
    {
        std::string line, name, accessText;
    };
    const Case cases[] = {
        {"Vault, Town A, Town B", "Vault", " Town A, Town B,"},
        {"Vault", "Vault", ""},
        {"Vault,", "Vault", ""},
        {"Vault, Town A,", "Vault", " Town A,"},
        {" Spaced name , x", " Spaced name ", " x,"},
        {",Town", "", "Town,"},
        {"A,,B", "A", ",B,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LockerNameLine cut = CutLockerNameLine(c.line);
        EXPECT_EQ(cut.name, c.name);
        EXPECT_EQ(cut.accessText, c.accessText);
    }
}

TEST(LockerNames, NamesReplaceOnlyTheLockersTheListCovers)
{
    LockerDatabase database{MakeCharacter("Ann", 27), MakeCharacter("Bo", 2)};
    database[0].lockers[1].notes = "kept note";
    database[0].lockers[1].slots[4].code = 77;
    const std::vector<LockerNameLine> names = {{"N0", " a,"}, {"N1", " b,"}, {"N2", ""}};
    ApplyLockerNames(database, names);

    EXPECT_EQ(database[0].lockers[0].name, "N0");
    EXPECT_EQ(database[0].lockers[1].name, "N1");
    EXPECT_EQ(database[0].lockers[1].accessText, " b,");
    EXPECT_EQ(database[0].lockers[1].notes, "kept note");
    EXPECT_EQ(database[0].lockers[1].slots[4].code, 77);
    EXPECT_EQ(database[0].lockers[2].name, "N2");
    EXPECT_EQ(database[0].lockers[2].accessText, "");
    EXPECT_EQ(database[0].lockers[3].name, "L3");
    EXPECT_EQ(database[0].lockers[26].name, "L26");
    ASSERT_EQ(database[1].lockers.size(), 2u);
    EXPECT_EQ(database[1].lockers[1].name, "N1");
}

} // namespace
