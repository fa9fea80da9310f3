/*
 * Tests the platform helpers that save and read whole files. WriteFileAtomically writes through a
 * temporary name that TemporaryPathFor builds from the path and a process id, returning an empty
 * string on success or a reason; WriteNewFile writes only under a name not yet taken;
 * ReadWholeFile reports Read, Missing or Unreadable with the bytes. TemporaryFileOwner reads the
 * id back out of a temporary name, and RemoveStaleTemporaryFiles clears leftovers while keeping a
 * running process's. Each fixture test works in its own folder under the system temporary
 * directory, and RunningProcess supplies a live child id.
 */
#include "fakes/EndedProcess.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/FileBytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::FileState;
using platform::ReadWholeFile;
using platform::TemporaryPathFor;
using platform::WriteFileAtomically;
using platform::WriteNewFile;

// A child process that runs until the object goes away.
class RunningProcess
{
public:
    // The child blocks reading a pipe and sees end-of-file only once every write end is closed, so
    // it lives as long as this object. If pipe fails, pid stays -1 and Id() is not positive.
    RunningProcess()
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ends[1]);
            char byte;
            // _exit after the loop ends the child without running the forked test program's exit
            // handlers or flushing its copied buffers.
            while (::read(ends[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ends[0]);
        release = ends[1];
    }
    ~RunningProcess()
    {
        ::close(release); // the child reads the end of the pipe and leaves
        // Only the child sees pid 0, and it never gets here; -1 means nothing was forked to reap.
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
    }
    long Id() const { return pid; }

private:
    pid_t pid = -1;
    int release = -1;
};

class AtomicFile : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep concurrent runs and tests apart; remove_all clears
        // what an interrupted earlier run left.
        folder = fs::temp_directory_path() / ("atomic-file-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST_F(AtomicFile, ReplacesTheOldFileWholeAndLeavesNoTemporaryFile)
{
    const std::string path = Path("Config.cfg");
    ASSERT_EQ(WriteFileAtomically(path, std::string(100, 'A')), "");
    // Shorter, and holding line-end and control bytes, so a leftover tail of the first 100 bytes
    // or any text translation would show.
    ASSERT_EQ(WriteFileAtomically(path, std::string("\r\n\x1a", 3)), "");
    const platform::FileBytes file = ReadWholeFile(path);
    EXPECT_EQ(file.state, FileState::Read);
    EXPECT_EQ(file.bytes, std::string("\r\n\x1a", 3));
    // symlink_status, so a link left at the temporary name counts even if it points nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status(TemporaryPathFor(path))));
}

TEST_F(AtomicFile, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    const std::string path = Path("Config.cfg");
    ASSERT_EQ(WriteFileAtomically(path, "123"), "");
    // The temporary file cannot be made: a folder of that name stands in its way.
    fs::create_directories(TemporaryPathFor(path) + "/busy");
    EXPECT_NE(WriteFileAtomically(path, std::string(55, '9')), "");
    EXPECT_EQ(ReadWholeFile(path).bytes, "123");
    // The failed save does not remove what stands at its temporary name.
    EXPECT_TRUE(fs::is_directory(TemporaryPathFor(path) + "/busy"));
    // A folder that does not exist.
    EXPECT_NE(WriteFileAtomically(Path("missing/Config.cfg"), "1"), "");
}

TEST_F(AtomicFile, ANewFileNeverReplacesAnExistingOne)
{
    const std::string path = Path("copy");
    ASSERT_EQ(WriteNewFile(path, "first"), "");
    EXPECT_NE(WriteNewFile(path, "second"), "");
    EXPECT_EQ(ReadWholeFile(path).bytes, "first");
}

TEST_F(AtomicFile, ReadingTellsMissingFromUnreadable)
{
    EXPECT_EQ(ReadWholeFile(Path("absent")).state, FileState::Missing);
    std::ofstream(Path("empty"), std::ios::binary).close();
    const platform::FileBytes empty = ReadWholeFile(Path("empty"));
    EXPECT_EQ(empty.state, FileState::Read);
    EXPECT_EQ(empty.bytes, "");
    fs::create_directories(Path("folder"));
    // A folder is Unreadable, not Missing; an empty file is Read with no bytes.
    EXPECT_EQ(ReadWholeFile(Path("folder")).state, FileState::Unreadable);
    const std::string big(10000, '\n');
    ASSERT_EQ(WriteFileAtomically(Path("big"), big), "");
    EXPECT_EQ(ReadWholeFile(Path("big")).bytes, big);
}

TEST_F(AtomicFile, APlantedLinkIsNeverFollowed)
{
    const std::string outside = Path("outside.txt");
    std::ofstream(outside, std::ios::binary) << "not ours";
    const std::string path = Path("Lockers.db");
    struct Case
    {
        const char* what;
        std::string target;
    };
    const Case cases[] = {
        {"to a file outside", outside},
        {"to a file not there yet", Path("created-through-link")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each save leaves the temporary name free again, which lets the next case plant its link
        // there; create_symlink throws on a taken name.
        fs::create_symlink(c.target, TemporaryPathFor(path));
        ASSERT_EQ(WriteFileAtomically(path, "saved bytes"), "");
        EXPECT_EQ(ReadWholeFile(path).bytes, "saved bytes");
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_FALSE(fs::exists(fs::symlink_status(TemporaryPathFor(path))));
    }
    EXPECT_EQ(ReadWholeFile(outside).bytes, "not ours");
    // The second link pointed at a file not yet there; the save must not have created it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("created-through-link"))));

    // A new file's name taken by a link: nothing is written, through it or over it.
    fs::create_symlink(outside, Path("copy"));
    // WriteNewFile refuses a name held by a link, and the link stays a link.
    EXPECT_NE(WriteNewFile(Path("copy"), "copied"), "");
    EXPECT_TRUE(fs::is_symlink(Path("copy")));
    EXPECT_EQ(ReadWholeFile(outside).bytes, "not ours");
}

TEST_F(AtomicFile, EachProcessSavesThroughATemporaryFileOfItsOwn)
{
    const std::string path = Path("Config.cfg");
    // The temporary name is the path, ".saving." and the id; with no id given, this process's id
    // is used.
    EXPECT_EQ(TemporaryPathFor(path, 4242), path + ".saving.4242");
    EXPECT_NE(TemporaryPathFor(path, 4242), TemporaryPathFor(path, 4243));
    EXPECT_EQ(TemporaryPathFor(path), TemporaryPathFor(path, ::getpid()));

    // Two copies of the program saving one file over and over: whatever is read meanwhile is
    // one of the two contents whole, and no save fails.
    const std::string contents[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
    ASSERT_EQ(WriteFileAtomically(path, contents[0]), "");
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            int failures = 0;
            // Each child saves its content 40 times and exits with its failure count, capped at
            // 100 to fit an exit status.
            for (int i = 0; i < 40; ++i)
                failures += !WriteFileAtomically(path, contents[w]).empty();
            ::_exit(std::min(failures, 100));
        }
    }
    int reads = 0;
    int torn = 0;
    int running = 2;
    int status[2] = {-1, -1};
    // The parent reads until both children end; a read is torn unless it is one content whole.
    // WNOHANG polls without blocking, and a reaped writer is set to 0 so it is not waited on
    // again.
    while (running > 0) {
        const platform::FileBytes file = ReadWholeFile(path);
        ++reads;
        if (file.state != FileState::Read || (file.bytes != contents[0] && file.bytes != contents[1]))
            ++torn;
        for (int w = 0; w < 2; ++w)
            if (writers[w] > 0 && ::waitpid(writers[w], &status[w], WNOHANG) == writers[w]) {
                writers[w] = 0;
                --running;
            }
    }
    for (int w = 0; w < 2; ++w) {
        ASSERT_TRUE(WIFEXITED(status[w])) << w;
        EXPECT_EQ(WEXITSTATUS(status[w]), 0) << "failed saves of writer " << w;
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    // Only the saved file remains: neither writer left a temporary file.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "Config.cfg");
}

// An owner is read only when something precedes ".saving." and it is followed by digits with no
// sign or leading zero, at most 2147483647; the last ".saving." counts. value_or(0) maps no owner
// to the table's 0.
TEST(AtomicFileNames, OnlyTemporaryFileNamesHaveAnOwner)
{
    struct Case
    {
        const char* name;
        long owner; // 0: none
    };
    const Case cases[] = {
        {"Lockers.db.saving.1234", 1234},
        {"Ann stats.txt.saving.7", 7},
        {"a.saving.b.saving.2147483647", 2147483647},
        {"Lockers.db.saving", 0},
        {"Lockers.db.saving.", 0},
        {".saving.12", 0},
        {"Lockers.db.saving.12x", 0},
        {"Lockers.db.saving.-12", 0},
        {"Lockers.db.saving.012", 0},
        {"Lockers.db.saving.2147483648", 0},
        {"Lockers.db.saving.99999999999999", 0},
        {"notes.saving.txt", 0},
        {"Lockers.db", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<long> owner = platform::TemporaryFileOwner(c.name);
        EXPECT_EQ(owner.value_or(0), c.owner);
    }
}

// Removed: leftovers named with the ended id or this process's own id, and a link, which goes
// without touching outside.txt. Kept: the running child's file, a folder even under an ended id,
// and names with no owner.
TEST_F(AtomicFile, LeftoversOfEndedSavesAreRemovedAndARunningCopysAreKept)
{
    const long ended = EndedProcessId();
    const RunningProcess running;
    ASSERT_GT(running.Id(), 0);
    std::ofstream(Path("outside.txt")) << "not ours";
    const auto file = [&](const std::string& name) { std::ofstream(Path(name)) << "half a save"; };
    const std::string e = std::to_string(ended);

    file("Lockers.db.saving." + e);
    file("Config.cfg.saving." + std::to_string(::getpid())); // an earlier program of our id
    fs::create_symlink(Path("outside.txt"), Path("Ann stats.txt.saving." + e));
    file("Lockers.db.saving." + std::to_string(running.Id()));
    fs::create_directories(Path("Config.cfg.saving." + e + "/inside"));
    for (const char* kept : {"Lockers.db", "Lockers.db.saving", "Lockers.db.saving.12x", "notes.saving.txt"})
        file(kept);

    const std::vector<std::string> removed = platform::RemoveStaleTemporaryFiles(folder.string());
    const std::set<std::string> expected = {Path("Lockers.db.saving." + e),
        Path("Config.cfg.saving." + std::to_string(::getpid())), Path("Ann stats.txt.saving." + e)};
    EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()), expected);
    // The size check catches a path listed twice, which the set would hide.
    EXPECT_EQ(removed.size(), expected.size());
    for (const std::string& path : expected)
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;

    EXPECT_EQ(ReadWholeFile(Path("outside.txt")).bytes, "not ours");
    EXPECT_TRUE(fs::exists(Path("Lockers.db.saving." + std::to_string(running.Id()))));
    EXPECT_TRUE(fs::is_directory(Path("Config.cfg.saving." + e + "/inside")));
    for (const char* kept : {"Lockers.db", "Lockers.db.saving", "Lockers.db.saving.12x", "notes.saving.txt"})
        EXPECT_TRUE(fs::exists(Path(kept))) << kept;

    // A folder that is not there removes nothing.
    EXPECT_TRUE(platform::RemoveStaleTemporaryFiles(Path("missing")).empty());
}

TEST_F(AtomicFile, AFileLeftUnderOurOwnTemporaryNameIsReplaced)
{
    const std::string path = Path("Config.cfg");
    // The leftover is longer than "new", so a save that wrote over it in place would keep its
    // tail.
    std::ofstream(TemporaryPathFor(path)) << "an earlier program's half save, longer than the new bytes";
    ASSERT_EQ(WriteFileAtomically(path, "new"), "");
    EXPECT_EQ(ReadWholeFile(path).bytes, "new");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(path)));
}

} // namespace
