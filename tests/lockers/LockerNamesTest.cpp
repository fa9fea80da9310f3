/*
 * Tests how the locker names file is read, written and applied to characters. A missing file gets
 * its default written byte for byte before the names are parsed from it. A file holding only
 * comments or empty lines is reported and replaced, while a file with names is read and never
 * rewritten. A folder, pipe, failing file or file the player may not read is left as it is and
 * reported, and the default names are used with isStandIn set. The last tests cover parsing
 * through UsedLines and CutLockerNameLine, and applying through ApplyLockerNames,
 * ApplyStartupLockerNames and ExpandLockers, which rename lockers by index, keep notes and slots,
 * and append lockers up to a count.
 */
#include "LockerTestSupport.hpp"
#include "fakes/AsOtherUser.hpp"
#include "fakes/FailingFile.hpp"
#include "fakes/PipeTrap.hpp"
#include "lockers/LockerNames.hpp"
#include "lockers/TextLines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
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

// Differs from the start-up default in its header, in having no "Aleria thief locker", in "Homlet"
// without "NL" and in three closing "Not used" lines, so it still holds 27 lockers. Index 18 is
// "Homlet" and index 19 "Lower guild hall", which the tests below use to tell the two defaults
// apart.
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

// names is the path of the file the code under test reaches through LockerNamesPath, inside this
// test's own scratch folder; console collects what the reader reports, so messages are compared
// exactly.
class LockerNamesFile : public ::testing::Test
{
protected:
    InScratchFolder scratch;
    const fs::path names = scratch.Data() / "LockerNames.txt";
    std::ostringstream console;
};

TEST_F(LockerNamesFile, StartupDefaultIsWrittenByteForByteWhenMissing)
{
    // With no file present the reader writes the default and parses the names from it, so
    // isStandIn is false. The access text is everything after the first comma with one comma
    // appended: "Nork Town SF, Nork Town, Ratburrow Town, IR downstairs" gives " Nork Town,
    // Ratburrow Town, IR downstairs,".
    const LockerNameList list = ReadLockerNameList(LockerNamesPath, StartupLockerNames, console);
    const std::vector<LockerNameLine>& lines = list.lines;
    EXPECT_FALSE(list.isStandIn) << "the names are the file's, which now exists";
    EXPECT_EQ(ReadFile(names), ExpectedStartupFile);
    // The four comment lines and the empty line of the header are skipped, leaving the 27 locker
    // lines.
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
    // Default-constructing a character reads the same names file, so a missing file gets the
    // new-character default; each locker starts with no notes and 20 slots.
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
    // One line with no line end: both defaults must yield this single locker, so the file's text
    // wins over the default's 27.
    WriteFile(names, "Vault, Town A, Town B");
    for (const char* defaultText : {StartupLockerNames, NewCharacterLockerNames}) {
        const LockerNameList list = ReadLockerNameList(LockerNamesPath, defaultText, console);
        const std::vector<LockerNameLine>& lines = list.lines;
        EXPECT_FALSE(list.isStandIn);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].name, "Vault");
        EXPECT_EQ(lines[0].accessText, " Town A, Town B,");
    }
    const CharacterLockers character;
    ASSERT_EQ(character.lockers.size(), 1u);
    EXPECT_EQ(character.lockers[0].name, "Vault");
    // Compared byte for byte: none of the three reads added a line end or a header.
    EXPECT_EQ(ReadFile(names), "Vault, Town A, Town B");
}

TEST_F(LockerNamesFile, CrLfFileWithEmptyLineGivesTwentySevenCleanLockers)
{
    // A header comment, an empty CRLF line, then 27 CRLF-ended locker lines; without the '\r'
    // being cut before splitting, locker 26's access text would read " Place 26, Other\r,".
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

TEST_F(LockerNamesFile, UnreadableFileIsLeftAloneAndTheDefaultNamesAreUsed)
{
    // Each case puts something that exists but cannot be read as a file in the file's place, with
    // the reason expected in the message.
    struct Case
    {
        const char* what;
        std::function<void()> make; // puts the unreadable thing in the file's place
        const char* reason;
        fs::file_type kept;         // what stands there afterwards
    };
    // The folder gets a child so it is not empty. The failing file is checked later through
    // symlink_status, which reports the link itself.
    const Case cases[] = {
        {"a folder", [this] { fs::create_directories(names / "kept"); }, "Is a directory", fs::file_type::directory},
        {"a file that fails to read", [this] { xtest::MakeFailingFile(names); }, "Input/output error",
            fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, such as the folder, before the next thing is made.
        fs::remove_all(names);
        c.make();
        struct Default
        {
            const char* text;
            const char* lockerNineteen;
        };
        // Locker 19 tells the defaults apart ("NL Homlet" against "Lower guild hall"), showing
        // that each call returns the default text it was given.
        for (const Default& d : {Default{StartupLockerNames, "NL Homlet"}, Default{NewCharacterLockerNames, "Lower guild hall"}}) {
            console.str("");
            const LockerNameList list = ReadLockerNameList(LockerNamesPath, d.text, console);
            const std::vector<LockerNameLine>& lines = list.lines;
            EXPECT_TRUE(list.isStandIn);
            ASSERT_EQ(lines.size(), 27u);
            EXPECT_EQ(lines[19].name, d.lockerNineteen);
            EXPECT_EQ(console.str(), std::string("Data/LockerNames.txt exists but cannot be read (") + c.reason +
                                         "); using the default locker names and leaving the file as it is\n");
        }
        // A character met meanwhile gets every locker, named from the new-character default.
        const CharacterLockers character;
        ASSERT_EQ(character.lockers.size(), 27u);
        EXPECT_EQ(character.lockers[18].name, "Homlet");
        // symlink_status does not follow a link, so a replaced or followed failing file would show
        // a different type.
        EXPECT_EQ(fs::symlink_status(names).type(), c.kept);
    }
}

TEST_F(LockerNamesFile, AFileThePlayerMayNotReadIsKeptAndTheDefaultNamesAreUsed)
{
    // The owner may write but not read the file. Reading happens in a child run as another user,
    // who meets "Permission denied".
    const std::string own = "Vault, Town A\r\n";
    WriteFile(names, own);
    fs::permissions(names, fs::perms::owner_write);
    OpenFolderToEveryone(scratch.Data().string());
    fs::permissions(scratch.Data(), fs::perms::all); // a folder the default could be written to
    // The lambda's return becomes the child's result: bit 1 means the default names were not
    // returned, bit 2 that the message differed. An empty optional means the change of user
    // failed.
    const std::optional<int> result = RunAsNobody([] {
        std::ostringstream childConsole;
        const std::vector<LockerNameLine> lines = ReadLockerNames(LockerNamesPath, StartupLockerNames, childConsole);
        const bool defaults = lines.size() == 27 && lines[0].name == "Nork Town SF";
        const bool said = childConsole.str() ==
            "Data/LockerNames.txt exists but cannot be read (Permission denied); using the default locker names "
            "and leaving the file as it is\n";
        return (defaults ? 0 : 1) | (said ? 0 : 2);
    });
    ASSERT_TRUE(result.has_value()) << "could not become another user";
    EXPECT_EQ(*result, 0) << "1: not the default names, 2: not said as expected";
    // Read permission is given back so the test process can check the file is unchanged.
    fs::permissions(names, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(names), own);
    // A single entry in the writable folder shows that no temporary file or replacement was left
    // beside the kept file.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Data()), fs::directory_iterator()), 1);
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
    // A lone '/' line counts as a comment, so the third case holds no locker line. expectedFile
    // refers to the namespace-level strings, which outlive the array.
    const Case cases[] = {
        {"empty, start-up default", "", StartupLockerNames, ExpectedStartupFile},
        {"empty, new-character default", "", NewCharacterLockerNames, ExpectedNewCharacterFile},
        {"only comments and empty lines", "// my lockers\r\n\r\n/\r\n", StartupLockerNames, ExpectedStartupFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(names, c.stored);
        console.str("");
        // Unlike a missing file, a present file without names is reported before the default is
        // written over it.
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

TEST_F(LockerNamesFile, ADefaultThatCannotBeWrittenLeavesNoEmptyFileAndIsUsedInMemory)
{
    // A child process that may write no byte to any file, as on a full disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of killing
        // the child, so the reader's failure path runs.
        std::signal(SIGXFSZ, SIG_IGN);
        // A limit of zero bytes makes the first byte written to any file fail, as on a full disk.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        std::ostringstream childConsole;
        // The default cannot be written, so the names come from memory with isStandIn set, and no
        // file, temporary or final, may remain.
        const LockerNameList list = ReadLockerNameList(LockerNamesPath, StartupLockerNames, childConsole);
        const bool defaults = list.isStandIn && list.lines.size() == 27 && list.lines[19].name == "NL Homlet";
        const bool noFile = !fs::exists(fs::symlink_status(names));
        const bool nothingLeft = fs::is_empty(scratch.Data());
        const std::string said = childConsole.str();
        // Only the fixed start and end of the message are compared; the system's reason between
        // them is not.
        const std::string end = "); using the default locker names\n";
        const bool saidWhy = said.rfind("Could not write the default Data/LockerNames.txt (", 0) == 0 &&
            said.size() > end.size() && said.compare(said.size() - end.size(), end.size(), end) == 0;
        // A character met while the disk is full still gets its lockers.
        const bool lockers = CharacterLockers().lockers.size() == 27;
        ::_exit((defaults ? 0 : 1) | (noFile ? 0 : 2) | (nothingLeft ? 0 : 4) | (saidWhy ? 0 : 8) | (lockers ? 0 : 16));
    }
    // The child reports through its exit status, each of bits 1 to 16 marking one failed check. It
    // ends with _exit, so the test framework's shutdown does not run in it.
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not the default names standing in, 2: a file was left, 4: a temporary file was left, "
                                         "8: the failure was not said, 16: a new character got no lockers";

    // Once the disk has room again the default is written.
    EXPECT_EQ(ReadLockerNames(LockerNamesPath, StartupLockerNames, console).size(), 27u);
    // The parent has no size limit, so this read writes the default normally.
    EXPECT_EQ(ReadFile(names), ExpectedStartupFile);
}

TEST_F(LockerNamesFile, APipeInItsPlaceIsNeitherOpenedNorReplaced)
{
    // A FIFO stands in the file's place. Opening a FIFO for reading blocks until a writer appears,
    // so the reader must reject it by its type without opening it, which WasOpened checks.
    PipeTrap pipe(names.string());
    ASSERT_TRUE(pipe.IsMade());
    EXPECT_EQ(ReadLockerNames(LockerNamesPath, StartupLockerNames, console).size(), 27u);
    EXPECT_EQ(console.str(), "Data/LockerNames.txt exists but cannot be read (not a regular file); using the default "
                             "locker names and leaving the file as it is\n");
    EXPECT_FALSE(pipe.WasOpened());
    EXPECT_EQ(fs::status(names).type(), fs::file_type::fifo);
}

TEST_F(LockerNamesFile, WritingAMissingDefaultLeavesAnUnreadableFileToTheReadThatFollows)
{
    WriteMissingLockerNames(LockerNamesPath, NewCharacterLockerNames, console);
    EXPECT_EQ(ReadFile(names), ExpectedNewCharacterFile);
    EXPECT_EQ(console.str(), "");

    fs::remove(names);
    fs::create_directories(names);
    // With a folder in the place, the call says nothing and leaves it; the read that follows
    // reports it.
    WriteMissingLockerNames(LockerNamesPath, NewCharacterLockerNames, console);
    EXPECT_EQ(console.str(), "");
    EXPECT_TRUE(fs::is_directory(names));
}

TEST(LockerNames, UsedLinesSkipOnlyEmptyAndSlashLines)
{
    // Lines split at '\n' and lose one trailing '\r'; a line that is empty after that or starts
    // with '/' is dropped. " " and " // note" stay because they start with a blank, "B\r\r" keeps
    // one '\r', and the final "C" without a line end is kept.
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
    // The name is the text before the first comma, blanks kept. The rest gets one comma appended
    // unless it is empty or already ends in one: "Vault," gives "", "Vault, Town A," keeps " Town
    // A,", and "A,,B" gives ",B,".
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
    // The checks below show that MakeCharacter names locker i "L" followed by i. A three-name list
    // must rename lockers 0 to 2 of each character and change nothing else.
    LockerDatabase database{MakeCharacter("Ann", 27), MakeCharacter("Bo", 2)};
    database[0].lockers[1].notes = "kept note";
    database[0].lockers[1].slots[4].code = 77;
    const std::vector<LockerNameLine> names = {{"N0", " a,"}, {"N1", " b,"}, {"N2", ""}};
    ApplyLockerNames(database, names);

    EXPECT_EQ(database[0].lockers[0].name, "N0");
    EXPECT_EQ(database[0].lockers[1].name, "N1");
    EXPECT_EQ(database[0].lockers[1].accessText, " b,");
    // Notes and slot contents survive the renaming; only the name and access text change.
    EXPECT_EQ(database[0].lockers[1].notes, "kept note");
    EXPECT_EQ(database[0].lockers[1].slots[4].code, 77);
    EXPECT_EQ(database[0].lockers[2].name, "N2");
    EXPECT_EQ(database[0].lockers[2].accessText, "");
    EXPECT_EQ(database[0].lockers[3].name, "L3");
    EXPECT_EQ(database[0].lockers[26].name, "L26");
    // Bo's two lockers are renamed, but no lockers are added from the longer list.
    ASSERT_EQ(database[1].lockers.size(), 2u);
    EXPECT_EQ(database[1].lockers[1].name, "N1");
}

// The default names exist only so that a character new in this run gets lockers: while they
// stand in for a names file that cannot be read, every stored character keeps its lockers as
// the player had them. Names from the file rename and complete them, as ever.
TEST(LockerNames, OnlyNamesFromTheFileChangeTheStoredCharacters)
{
    // Ann has one locker the player renamed, Bo the 25 of older files and Cy none, so the file
    // case shows expansion to 27 from 1, 25 and 0.
    LockerDatabase stored{MakeCharacter("Ann", 1), MakeCharacter("Bo", 25), MakeCharacter("Cy", 0)};
    stored[0].lockers[0].name = "My Vault";
    stored[0].lockers[0].accessText = " Home,";
    stored[0].lockers[0].notes = "mine";
    stored[0].lockers[0].slots[3].code = 77;
    // The new-character default is parsed the way a file's text would be, giving 27 lines.
    std::vector<LockerNameLine> defaults;
    for (const std::string& line : UsedLines(NewCharacterLockerNames))
        defaults.push_back(CutLockerNameLine(line));
    ASSERT_EQ(defaults.size(), 27u);

    struct Case
    {
        const char* what;
        bool isStandIn;
        std::vector<std::string> expanded;
        std::size_t annLockers;
        const char* annFirstName;
        const char* annFirstAccess;
        std::size_t boLockers;
        std::size_t cyLockers;
    };
    const Case cases[] = {
        {"stand-in names leave every stored character as it was", true, {}, 1, "My Vault", " Home,", 25, 0},
        {"names from the file rename and complete them", false, {"Ann", "Bo", "Cy"}, 27, "Nork Town SF",
            " Nork Town, Ratburrow Town, IR downstairs,", 27, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LockerDatabase database = stored;
        // The return lists the characters whose lockers were expanded, in database order. With
        // isStandIn set it is empty and no locker is renamed or added.
        EXPECT_EQ(ApplyStartupLockerNames(database, {defaults, c.isStandIn}), c.expanded);
        ASSERT_EQ(database.size(), 3u);
        ASSERT_EQ(database[0].lockers.size(), c.annLockers);
        EXPECT_EQ(database[0].lockers[0].name, c.annFirstName);
        EXPECT_EQ(database[0].lockers[0].accessText, c.annFirstAccess);
        EXPECT_EQ(database[0].lockers[0].notes, "mine");
        EXPECT_EQ(database[0].lockers[0].slots[3].code, 77);
        ASSERT_EQ(database[1].lockers.size(), c.boLockers);
        EXPECT_EQ(database[1].lockers[23].name, c.isStandIn ? "L23" : "Club house east");
        EXPECT_EQ(database[2].lockers.size(), c.cyLockers);
    }
}

TEST(LockerNames, ExpansionAppendsFreshLockersNamedFromTheList)
{
    std::vector<LockerNameLine> names;
    // Entry i is "N" followed by i, with access text " p", i and a comma, so an added locker can
    // be traced to its list entry.
    for (int i = 0; i < 27; ++i) {
        std::string name = "N", accessText = " p";
        name += std::to_string(i);
        accessText += std::to_string(i);
        accessText += ',';
        names.push_back({std::move(name), std::move(accessText)});
    }
    struct Case
    {
        int had;
        std::size_t count;
        bool expanded;
    };
    // Each case gives the lockers held, the count to reach and whether any were added. 3 to 27
    // appends 24 lockers, 30 is not cut back to 27, and a count of 0 adds nothing.
    const Case cases[] = {{0, 27, true}, {3, 27, true}, {25, 27, true}, {27, 27, false}, {30, 27, false}, {3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.had);
        CharacterLockers character = MakeCharacter("Ann", c.had);
        if (c.had > 0) {
            character.lockers[0].notes = "kept";
            character.lockers[0].slots[2].code = 9;
        }
        EXPECT_EQ(ExpandLockers(character, c.count, names), c.expanded);
        ASSERT_EQ(character.lockers.size(), std::max<std::size_t>(c.had, c.count));
        for (std::size_t i = 0; i < character.lockers.size(); ++i) {
            const Locker& locker = character.lockers[i];
            // Lockers below the old size keep their stored "L" names and " Town," text; each one
            // added takes the list entry at its own index.
            const bool added = static_cast<int>(i) >= c.had;
            std::string stored = "L";
            stored += std::to_string(i);
            EXPECT_EQ(locker.name, added ? names[i].name : stored);
            EXPECT_EQ(locker.accessText, added ? names[i].accessText : " Town,");
            EXPECT_EQ(locker.slots.size(), 20u);
            if (added) {
                EXPECT_EQ(locker.notes, "");
                // A fresh locker's slots hold code 0x2020, not 0.
                EXPECT_EQ(locker.slots[2].code, 0x2020);
            }
        }
        if (c.had > 0) {
            EXPECT_EQ(character.lockers[0].notes, "kept");
            EXPECT_EQ(character.lockers[0].slots[2].code, 9);
        }
    }
    // Past the end of the list, and for the old 25-locker characters, the lockers are "Not Used".
    CharacterLockers old = MakeCharacter("Bo", 25);
    EXPECT_TRUE(ExpandLockers(old, 27, {}));
    EXPECT_EQ(old.lockers[26].name, "Not Used");
    EXPECT_EQ(old.lockers[26].accessText, "Not Used");
}

} // namespace
