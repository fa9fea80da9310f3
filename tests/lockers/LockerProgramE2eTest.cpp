#include "LockerTestSupport.hpp"
#include "fakes/FailingFile.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/SimClient.hpp"
#include "lockers/LockerFile.hpp"
#include "platform/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

using namespace lockertest;
namespace fs = std::filesystem;

namespace {

const std::string Title = "Quenlow -Version: 2.4 8/13/2023";

bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    auto at = lines.begin();
    for (const auto& w : wanted) {
        at = std::find(at, lines.end(), w);
        if (at == lines.end())
            return false;
        ++at;
    }
    return true;
}

TEST(LockerProgram, OldDatabaseIsLoadedAtStartAndSavedMarkedWhenTheWindowCloses)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    const fs::path data = fs::path(folder.Path()) / "Data";
    // An older file: no marker, no notes, a character of 25 lockers holding item 77.
    std::string old = Int32(1) + Text("Ann") + Int32(25);
    for (int i = 0; i < 25; ++i)
        old += Text("Old name") + Text(" Old place,") + (i == 3 ? Hex("4d 00 00000000 00000000 0000") + EmptySlots(19) : EmptySlots(20));
    WriteFile(data / "Lockers.db", old);

    ProgramRun program(folder.Path(), {});
    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);

    // Saved by the close sequence, then once more after the loop. The program also saves when
    // it adds the character of a game client it reads: clients of other programs on the machine
    // add theirs.
    const std::vector<std::string>& lines = program.Lines();
    EXPECT_TRUE(InOrder(lines, {"Loading 1 enteries from the locker database", "\tAnn"}))
        << ::testing::PrintToString(lines);
    const ProgramSaves saves = ReadProgramSaves(lines, 1);
    EXPECT_EQ(saves.NotForAdditions(), 2) << ::testing::PrintToString(lines);
    EXPECT_TRUE(saves.sizesFollow) << ::testing::PrintToString(lines);
    // Every save holds Ann: the first expands her lockers and says so, the later ones find them
    // expanded.
    const std::string expanded = "\tSaved: Ann *Expanded lockers to 27*  with 27 of lockers";
    const std::string unchanged = "\tSaved: Ann with 27 of lockers";
    std::vector<std::string> ann;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(ann),
        [&](const std::string& line) { return line.rfind("\tSaved: Ann ", 0) == 0; });
    std::vector<std::string> wanted(static_cast<std::size_t>(saves.count), unchanged);
    if (!wanted.empty())
        wanted.front() = expanded;
    EXPECT_EQ(ann, wanted) << ::testing::PrintToString(lines);

    const std::string saved = ReadFile(data / "Lockers.db");
    ASSERT_EQ(ChooseLockerLayout(saved), LockerLayout::Marked);
    const LockerFileRead read = ReadLockerFile(saved, LockerLayout::Marked);
    ASSERT_TRUE(read.complete);
    // Ann, then only characters the program reported adding from clients.
    std::vector<std::string> names{"Ann"};
    names.insert(names.end(), saves.added.begin(), saves.added.end());
    ASSERT_EQ(NamesOf(read.characters), names);
    ASSERT_EQ(read.characters[0].lockers.size(), 27u);
    EXPECT_EQ(read.characters[0].lockers[3].slots[0].code, 77);
    // The names file written while the character was read renamed its lockers and named the
    // two it was short of.
    EXPECT_EQ(read.characters[0].lockers[0].name, "Nork Town SF");
    EXPECT_EQ(read.characters[0].lockers[26].name, "Not used");
    EXPECT_TRUE(fs::exists(data / "LockerNames.txt"));
    EXPECT_FALSE(fs::exists(platform::TemporaryPathFor((data / "Lockers.db").string(), program.Pid())));
}

TEST(LockerProgram, SavesThatCannotCompleteLeaveTheFileAndTheProgramGoesOn)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    const fs::path data = fs::path(folder.Path()) / "Data";
    // A character of 25 lockers, which every save would expand.
    std::string old = Int32(-2) + Int32(1) + Text("Ann") + Int32(25);
    for (int i = 0; i < 25; ++i)
        old += Text("V") + Text(" T,") + Text("") + EmptySlots(20);
    WriteFile(data / "Lockers.db", old);

    ProgramRun program(folder.Path(), {});
    // The place of the program's temporary file is taken, so no save can complete: taken as soon
    // as the program's id is known, long before it has a window, whose first scan may already
    // find another program's game clients and save their characters.
    const fs::path saving = platform::TemporaryPathFor((data / "Lockers.db").string(), program.Pid());
    fs::create_directories(saving / "inside");
    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);

    // The close sequence's save failed and the run still reached its own save after the loop;
    // the saves on adding the characters of game clients (other programs' among them) failed too.
    int failures = 0;
    for (const std::string& line : program.Lines()) {
        EXPECT_EQ(line.find("Saved:"), std::string::npos) << line;
        failures += line.rfind("Could not save the locker database (", 0) == 0;
    }
    const ProgramSaves saves = ReadProgramSaves(program.Lines(), 1);
    EXPECT_EQ(saves.NotForAdditions(), 2) << ::testing::PrintToString(program.Lines());
    EXPECT_EQ(failures, saves.count) << ::testing::PrintToString(program.Lines());
    EXPECT_EQ(ReadFile(data / "Lockers.db"), old);
    EXPECT_TRUE(fs::is_directory(saving / "inside"));
}

// The default names stand in only for a names file that cannot be read, so that a character
// new in this run gets lockers. They used to rename the stored characters' lockers and add
// lockers up to the default's 27, which every save then wrote over the player's own.
TEST(LockerProgram, AnUnreadableNamesFileLeavesTheStoredLockersAsTheyAre)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    const fs::path data = fs::path(folder.Path()) / "Data";
    CharacterLockers ann("Ann");
    ann.lockers.emplace_back("My Vault", " Home, Harbour,");
    ann.lockers[0].notes = "mine";
    ann.lockers[0].slots[3].code = 77;
    WriteFile(data / "Lockers.db", WriteLockerFile({ann}));
    xtest::MakeFailingFile(data / "LockerNames.txt");

    ProgramRun program(folder.Path(), {});
    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    {
        // A character new in this run, which the program adds and saves at once.
        SimClient sim;
        ASSERT_TRUE(sim.IsReady());
        sim.Ok("set name Bo_New");
        ASSERT_TRUE(program.WaitForLine("Added new character to locker database: Bo_New"))
            << ::testing::PrintToString(program.Lines());
        ASSERT_TRUE(program.WaitForLineStartingWith("\tSaved: Bo_New ")) << ::testing::PrintToString(program.Lines());
    }
    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);

    const std::vector<std::string>& lines = program.Lines();
    EXPECT_TRUE(InOrder(lines, {"\tAnn with 1 of lockers",
                                   "Data/LockerNames.txt exists but cannot be read (Input/output error); using the "
                                   "default locker names and leaving the file as it is"}))
        << ::testing::PrintToString(lines);
    // Every save, the one for Bo and those of the end, wrote Ann's one locker.
    const ProgramSaves saves = ReadProgramSaves(lines, 1);
    EXPECT_GE(saves.NotForAdditions(), 2) << ::testing::PrintToString(lines);
    std::vector<std::string> annSaved;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(annSaved),
        [](const std::string& line) { return line.rfind("\tSaved: Ann ", 0) == 0; });
    EXPECT_EQ(annSaved, std::vector<std::string>(static_cast<std::size_t>(saves.count), "\tSaved: Ann with 1 of lockers"))
        << ::testing::PrintToString(lines);

    const LockerFileRead read = ReadLockerFile(ReadFile(data / "Lockers.db"), LockerLayout::Marked);
    ASSERT_TRUE(read.complete);
    ASSERT_GE(read.characters.size(), 2u);
    const CharacterLockers& savedAnn = read.characters[0];
    EXPECT_EQ(savedAnn.characterName, "Ann");
    ASSERT_EQ(savedAnn.lockers.size(), 1u);
    EXPECT_EQ(savedAnn.lockers[0].name, "My Vault");
    EXPECT_EQ(savedAnn.lockers[0].accessText, " Home, Harbour,");
    EXPECT_EQ(savedAnn.lockers[0].notes, "mine");
    EXPECT_EQ(savedAnn.lockers[0].slots[3].code, 77);
    // The new character got the default lockers.
    const auto bo = std::find_if(read.characters.begin(), read.characters.end(),
        [](const CharacterLockers& character) { return character.characterName == "Bo_New"; });
    ASSERT_NE(bo, read.characters.end());
    ASSERT_EQ(bo->lockers.size(), 27u);
    EXPECT_EQ(bo->lockers[0].name, "Nork Town SF");
    EXPECT_EQ(bo->lockers[18].name, "Homlet");
    // The names file was left as it was.
    EXPECT_EQ(fs::symlink_status(data / "LockerNames.txt").type(), fs::file_type::symlink);
}

} // namespace
