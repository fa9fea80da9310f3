#include "fakes/PipeTrap.hpp"
#include "fakes/ProgramRun.hpp"
#include "lockers/LockerFile.hpp"
#include "platform/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string Title = "Quenlow -Version: 2.4 8/13/2023";

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// `first` comes before `second` among the program's lines.
bool Before(const std::vector<std::string>& lines, const std::string& first, const std::string& second)
{
    const auto at = std::find(lines.begin(), lines.end(), first);
    return at != lines.end() && std::find(at, lines.end(), second) != lines.end();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(StartFiles, PipesInPlaceOfDataFilesAreSkippedAndTheStartGoesOn)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    const fs::path data = fs::path(folder.Path()) / "Data";
    fs::create_directories(data / "QuenlowData" / "Items");

    // A locker holds item 77, whose picture is loaded at start.
    CharacterLockers ann("Ann");
    ann.lockers.emplace_back("Vault", " Town,");
    ann.lockers[0].slots[0].code = 77;
    WriteFile(data / "Lockers.db", WriteLockerFile({ann}));

    struct Resource
    {
        std::string path;  // under the working folder
        std::string after; // the line the load's failure gives, if any
        std::string said = {}; // the data file's own line; by default "Skipped <path>: not a regular file"
    };
    const Resource resources[] = {
        {"Data/QuenlowData/arial.ttf", "failed to load arial.ttf"},
        {"Data/QuenlowData/back02.png", "failed to load back02.png"},
        {"Data/QuenlowData/Skills.png", "failed to load Skills.png"},
        {"Data/QuenlowData/icon.png", "unable to open icon.png"},
        {"Data/QuenlowData/Gui.png", "failed to load Gui.png"},
        {"Data/QuenlowData/untitled.wav", ""},
        {"Data/QuenlowData/untitled2.wav", ""},
        {"Data/QuenlowData/ColorWheel.png", ""},
        {"Data/QuenlowData/Items/77.png", ""},
        {"Data/ItemKeywords.txt", "",
            "Data/ItemKeywords.txt exists but cannot be read (not a regular file); the search finds no item this run"},
        {"Data/Config.cfg", "",
            "Data/Config.cfg exists but cannot be read (not a regular file); using the default settings, and it is "
            "not replaced at exit"},
        {"Data/LockerNames.txt", "",
            "Data/LockerNames.txt exists but cannot be read (not a regular file); using the default locker names and "
            "leaving the file as it is"},
    };
    std::vector<std::unique_ptr<PipeTrap>> pipes;
    for (const Resource& r : resources) {
        const fs::path path = fs::path(folder.Path()) / r.path;
        fs::remove(path);
        pipes.push_back(std::make_unique<PipeTrap>(path.string()));
        ASSERT_TRUE(pipes.back()->IsMade()) << r.path;
    }

    ProgramRun program(folder.Path(), {});
    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    // The close is handled by the run loop, so an exit shows that every start-up step is done.
    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);

    const std::vector<std::string>& lines = program.Lines();
    for (std::size_t i = 0; i < std::size(resources); ++i) {
        const Resource& r = resources[i];
        SCOPED_TRACE(r.path);
        EXPECT_FALSE(pipes[i]->WasOpened());
        const std::string skipped = r.said.empty() ? "Skipped " + r.path + ": not a regular file" : r.said;
        EXPECT_TRUE(HasLine(lines, skipped)) << ::testing::PrintToString(lines);
        if (!r.after.empty()) {
            EXPECT_TRUE(Before(lines, skipped, r.after));
        }
    }
    EXPECT_TRUE(HasLine(lines, "Loading 1 enteries from the locker database. v1"));
    // The settings and names pipes stand as they were: closing replaced neither.
    EXPECT_EQ(fs::status(data / "Config.cfg").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(data / "LockerNames.txt").type(), fs::file_type::fifo);
}

TEST(StartFiles, TemporaryFilesOfSavesThatDidNotFinishAreRemovedAtStart)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    const fs::path data = fs::path(folder.Path()) / "Data";
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0); // a program that has ended
    const std::string ended = platform::TemporaryPathFor((data / "Lockers.db").string(), child);
    // This test process stands for a copy of the program still running and saving.
    const std::string running = platform::TemporaryPathFor((data / "Config.cfg").string(), ::getpid());
    WriteFile(ended, "half a save");
    WriteFile(running, "a save going on");

    ProgramRun program(folder.Path(), {});
    const std::string removed = "Removed Data/Lockers.db.saving." + std::to_string(child) + ", left by a save that did not finish";
    ASSERT_TRUE(program.WaitForLine(removed)) << ::testing::PrintToString(program.Lines());
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(running));
    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(std::count_if(program.Lines().begin(), program.Lines().end(),
                  [](const std::string& line) { return line.rfind("Removed ", 0) == 0; }),
        1);
}

} // namespace
