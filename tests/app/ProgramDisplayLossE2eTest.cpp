#include "fakes/OwnDisplay.hpp"
#include "fakes/ProgramRun.hpp"
#include "lockers/LockerFile.hpp"
#include "lockers/LockerTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// The end of a desktop session takes the X server away under the program, which X then ends:
// the locker database is saved on the way out (with a note still being typed, which the window
// tests show), not lost.
TEST(ProgramDisplayLoss, TheLockersAreSavedWhenTheDisplayGoesAway)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    xtest::OwnDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";

    ScratchFolder folder(true);
    const fs::path database = fs::path(folder.Path()) / "Data" / "Lockers.db";
    CharacterLockers ann("Ann");
    ann.lockers.emplace_back("Vault", " Town,");
    ann.lockers[0].notes = "by the gate";
    lockertest::WriteFile(database, WriteLockerFile({ann}));

    // Only the program runs on the test's own display; the locker window, which the program
    // opens once its data is loaded, tells that it has started its run.
    const std::string shared = std::getenv("DISPLAY");
    setenv("DISPLAY", display.Name().c_str(), 1);
    ProgramRun program(folder.Path(), {"false", "0", "0", "false", "0", "0", "true", "10", "10"});
    setenv("DISPLAY", shared.c_str(), 1);
    ASSERT_TRUE(WaitUntil([&] { return display.HasWindow("quenlow-locker"); }))
        << "the program never opened its locker window";
    fs::remove(database);

    display.End();
    EXPECT_GE(program.WaitForExit(), 0) << "the program did not end, or ended by a signal";
    // Besides the save on the way out, the program saves when it adds the character of a game
    // client it reads: clients of other programs on the machine add theirs.
    const std::vector<std::string>& lines = program.Lines();
    const lockertest::ProgramSaves saves = lockertest::ReadProgramSaves(lines, 1);
    EXPECT_GE(saves.NotForAdditions(), 1) << ::testing::PrintToString(lines);
    EXPECT_TRUE(saves.sizesFollow) << ::testing::PrintToString(lines);
    const std::string bytes = lockertest::ReadFile(database);
    ASSERT_FALSE(bytes.empty()) << "Data/Lockers.db was not saved";
    const LockerFileRead read = ReadLockerFile(bytes, ChooseLockerLayout(bytes));
    std::vector<std::string> names{"Ann"};
    names.insert(names.end(), saves.added.begin(), saves.added.end());
    ASSERT_EQ(lockertest::NamesOf(read.characters), names);
    ASSERT_FALSE(read.characters[0].lockers.empty());
    EXPECT_EQ(read.characters[0].lockers[0].notes, "by the gate");
}

} // namespace
