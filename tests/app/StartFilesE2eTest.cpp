#include "app/ConfigRecord.hpp"
#include "fakes/EndedProcess.hpp"
#include "fakes/PipeTrap.hpp"
#include "fakes/ProgramRun.hpp"
#include "lockers/LockerFile.hpp"
#include "lockers/LockerTestSupport.hpp"
#include "platform/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

using lockertest::ReadFile;
using lockertest::WriteFile;

// Every file under `folder`: its bytes and when it was last written.
struct FileSnapshot
{
    std::string bytes;
    fs::file_time_type written;
    bool operator==(const FileSnapshot&) const = default;
};

void PrintTo(const FileSnapshot& file, std::ostream* out)
{
    *out << ::testing::PrintToString(file.bytes.substr(0, 40)) << " (" << file.bytes.size() << " bytes, written at "
         << file.written.time_since_epoch().count() << ")";
}

std::map<std::string, FileSnapshot> Snapshot(const fs::path& folder)
{
    std::map<std::string, FileSnapshot> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        files[fs::relative(entry.path(), folder).string()] = {
            ReadFile(entry.path()), fs::last_write_time(entry.path())};
    }
    return files;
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
    const long child = EndedProcessId(); // a program that has ended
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

// A second copy on one data folder would hold a database of its own and save it over the
// first one's, and take the first one's live temporary files for leftovers. It must end at once,
// before touching any file. `launcher` starts it (empty: directly).
void ExpectASecondCopyToEndAtOnce(const std::vector<std::string>& launcher)
{
    ScratchFolder folder(true);
    const fs::path data = fs::path(folder.Path()) / "Data";
    CharacterLockers ann("Ann");
    ann.lockers.emplace_back("Vault", " Town,");
    ann.lockers[0].notes = "Ann's note";
    WriteFile(data / "Lockers.db", WriteLockerFile({ann}));
    const std::vector<std::uint8_t> settings = ToTextLineEnds(EncodeSettings(DefaultSettings(1920, 1080)));
    WriteFile(data / "Config.cfg", std::string(settings.begin(), settings.end()));

    ProgramRun first(folder.Path(), {});
    const std::uint64_t window = xtest::WaitForWindow(first.Pid(), Title);
    ASSERT_NE(window, 0u);
    // Saves of the first copy going on, as the second copy would see them: one under the first
    // copy's id, one under id 1 (the second copy's own in a new namespace), and the leftover of
    // a copy that ended, which only the holder of the folder may sweep.
    const long ended = EndedProcessId();
    const std::vector<std::string> temporary = {
        platform::TemporaryPathFor((data / "Lockers.db").string(), first.Pid()),
        platform::TemporaryPathFor((data / "Config.cfg").string(), 1),
        platform::TemporaryPathFor((data / "Lockers.db").string(), ended),
    };
    for (const std::string& path : temporary)
        WriteFile(path, "a save going on");
    // Held still meanwhile (its lock stays held): a game client another program runs would
    // make it save, and only the second copy may be the one to change nothing.
    first.Signal(SIGSTOP);
    const auto before = Snapshot(data);

    ProgramRun second(folder.Path(), {}, launcher);
    EXPECT_EQ(second.WaitForExit(), 1);
    const std::vector<std::string> expected = {
        "amount of arguements: 1",
        "0: " + std::string(QUENLOW_PROGRAM),
        "Another copy of Quenlow is running on " + data.string() + "; this one ends",
    };
    EXPECT_EQ(second.Lines(), expected);
    EXPECT_EQ(Snapshot(data), before);
    first.Signal(SIGCONT);

    // The first copy runs on and saves as ever.
    xtest::RequestClose(window);
    EXPECT_EQ(first.WaitForExit(), 0);
    EXPECT_TRUE(std::any_of(first.Lines().begin(), first.Lines().end(),
        [](const std::string& line) { return line.rfind("\tSaved: Ann ", 0) == 0; }))
        << ::testing::PrintToString(first.Lines());
    const std::string bytes = ReadFile(data / "Lockers.db");
    const LockerFileRead saved = ReadLockerFile(bytes, ChooseLockerLayout(bytes));
    ASSERT_FALSE(saved.characters.empty());
    EXPECT_EQ(saved.characters[0].characterName, "Ann");
    EXPECT_EQ(saved.characters[0].lockers.at(0).notes, "Ann's note");

    // Once it has ended, the next copy holds the folder and sweeps the leftover.
    ProgramRun next(folder.Path(), {});
    EXPECT_TRUE(next.WaitForLine("Removed Data/Lockers.db.saving." + std::to_string(ended) +
                                 ", left by a save that did not finish"))
        << ::testing::PrintToString(next.Lines());
    const std::uint64_t nextWindow = xtest::WaitForWindow(next.Pid(), Title);
    ASSERT_NE(nextWindow, 0u);
    xtest::RequestClose(nextWindow);
    EXPECT_EQ(next.WaitForExit(), 0);
    EXPECT_FALSE(fs::exists(temporary[2]));
}

TEST(StartFiles, ASecondCopyOnOneDataFolderEndsAtOnceAndTouchesNothing)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    ExpectASecondCopyToEndAtOnce({});
}

// From another PID namespace the first copy's process cannot be seen, and the second copy may
// run under the very id in the first one's temporary file names.
TEST(StartFiles, ASecondCopyInAnotherPidNamespaceEndsAtOnceAndTouchesNothing)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    if (std::system("unshare -p --fork --mount-proc true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unshare cannot make a PID namespace here (it needs root, or user namespaces)";
    ExpectASecondCopyToEndAtOnce({"unshare", "-p", "--fork", "--mount-proc"});
}

// A data folder that is a link to a place that is gone (a drive not mounted): no copy can be
// running on it, and this one has nothing to show or save. It says so, ends at once, and makes
// nothing where the link points.
TEST(StartFiles, ADataFolderThatCannotBeReachedIsNamedAndTheProgramEnds)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(false);
    const fs::path data = fs::path(folder.Path()) / "Data";
    const fs::path gone = fs::path(folder.Path()) / "Unmounted" / "Data";
    fs::remove(data);
    fs::create_symlink(gone, data);

    ProgramRun program(folder.Path(), {});
    EXPECT_EQ(program.WaitForExit(), 1);
    const std::vector<std::string> expected = {
        "amount of arguements: 1",
        "0: " + std::string(QUENLOW_PROGRAM),
        "Cannot make or reach the folder " + data.string() + " (it is a link to " + gone.string() +
            ": No such file or directory); this one ends",
    };
    EXPECT_EQ(program.Lines(), expected);
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "Unmounted"));
}

} // namespace
