#include "fakes/AsOtherUser.hpp"
#include "platform/FolderLock.hpp"
#include "platform/FileBytes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::FolderLock;
using platform::LockFolder;
using State = FolderLock::State;

// Runs `body` in a child process and returns the state it gives, sent back as its exit status.
State InChild(const std::function<State()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(static_cast<int>(body()));
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<State>(WEXITSTATUS(status)) : State::Failed;
}

// As InChild, as the unprivileged user "nobody", which a test run as root takes on to meet
// folders it may not write.
State InChildWithoutRights(const std::function<State()>& body)
{
    const std::optional<int> state = RunAsNobody([&] { return static_cast<int>(body()); });
    return state ? static_cast<State>(*state) : State::HeldByAnother; // an answer none of the callers expects
}

class FolderLockTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("folder-lock-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        OpenFolderToEveryone(root.string()); // reachable by the user of InChildWithoutRights
        data = (root / "Data").string();
        lockFile = data + "/" + platform::FolderLockFileName;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    fs::path root;
    std::string data;
    std::string lockFile;
};

TEST_F(FolderLockTest, AFirstRunMakesTheFolderAndAnEmptyLockFile)
{
    const FolderLock lock = LockFolder(data);
    EXPECT_EQ(lock.GetState(), State::Held);
    EXPECT_EQ(lock.Reason(), "");
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockFile)));
    EXPECT_EQ(fs::file_size(lockFile), 0u);
}

TEST_F(FolderLockTest, OnlyOneHoldsTheLockUntilItLetsGo)
{
    std::optional<FolderLock> first(LockFolder(data));
    ASSERT_EQ(first->GetState(), State::Held);
    // Another open of the same file, in this process and in another one.
    EXPECT_EQ(LockFolder(data).GetState(), State::HeldByAnother);
    EXPECT_EQ(InChild([&] { return LockFolder(data).GetState(); }), State::HeldByAnother);

    // A moved lock is still held.
    FolderLock moved = std::move(*first);
    first.reset();
    EXPECT_EQ(LockFolder(data).GetState(), State::HeldByAnother);

    moved = LockFolder(data); // the held lock is let go as the object takes the refused one
    EXPECT_EQ(moved.GetState(), State::HeldByAnother);
    const FolderLock again = LockFolder(data);
    EXPECT_EQ(again.GetState(), State::Held);
    EXPECT_EQ(InChild([&] { return LockFolder(data).GetState(); }), State::HeldByAnother);
}

TEST_F(FolderLockTest, ALockHeldByAProgramIsLetGoWhenItIsKilled)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const FolderLock lock = LockFolder(data);
        const char held = lock.GetState() == State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');
    EXPECT_EQ(LockFolder(data).GetState(), State::HeldByAnother);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(LockFolder(data).GetState(), State::Held);
}

TEST_F(FolderLockTest, TheLockFileIsNeverWrittenFollowedOrWaitedOn)
{
    fs::create_directories(data);
    const std::string outside = (root / "outside.txt").string();
    struct Case
    {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to a file outside", [&] { fs::create_symlink(outside, lockFile); }},
        {"a link to a file not there yet", [&] { fs::create_symlink((root / "made-through-link").string(), lockFile); }},
        {"a folder", [&] { fs::create_directories(lockFile); }},
        {"a pipe, which would block an open for reading", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(outside, std::ios::binary | std::ios::trunc) << "not ours";
        c.plant();
        const FolderLock lock = LockFolder(data);
        EXPECT_EQ(lock.GetState(), State::Failed);
        EXPECT_NE(lock.Reason(), "");
        EXPECT_EQ(platform::ReadWholeFile(outside).bytes, "not ours");
        EXPECT_FALSE(fs::exists(fs::symlink_status(root / "made-through-link")));
        fs::remove_all(lockFile);
    }

    // A lock file that holds something (an older program's, say) is taken as it is, not cut.
    std::ofstream(lockFile, std::ios::binary) << "1234";
    EXPECT_EQ(LockFolder(data).GetState(), State::Held);
    EXPECT_EQ(platform::ReadWholeFile(lockFile).bytes, "1234");
}

TEST_F(FolderLockTest, AFolderThatCannotBeWrittenIsToldApart)
{
    fs::create_directories(data);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const auto lockState = [&] { return LockFolder(data).GetState(); };

    // No lock file, and none can be made: nothing can be saved there either.
    fs::permissions(data, readOnly);
    EXPECT_EQ(InChildWithoutRights(lockState), State::FolderNotWritable);
    EXPECT_FALSE(fs::exists(lockFile));

    // A lock file left by an earlier run can still be locked there.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    std::ofstream(lockFile).close();
    fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, readOnly);
    EXPECT_EQ(InChildWithoutRights(lockState), State::Held);

    // A folder anybody may write in, whose lock file cannot be opened: saves could go on there,
    // so that is no read-only folder.
    fs::permissions(data, fs::perms::all);
    fs::permissions(lockFile, fs::perms::none);
    EXPECT_EQ(InChildWithoutRights(lockState), State::Failed);

    // No data folder, and none can be made where it belongs.
    const std::string missing = (root / "Shut" / "Data").string();
    fs::create_directories(root / "Shut");
    fs::permissions(root / "Shut", readOnly);
    EXPECT_EQ(InChildWithoutRights([&] { return LockFolder(missing).GetState(); }), State::FolderNotWritable);
    EXPECT_FALSE(fs::exists(missing));
}

// Where the folder should be, something else stands: no folder is made or reached there, and
// nothing is made where a link points.
TEST_F(FolderLockTest, AFolderThatCannotBeMadeOrReachedIsToldApart)
{
    struct Case
    {
        const char* name;
        std::function<void()> make;
        std::string reason;
    };
    const std::string gone = (root / "Unmounted" / "Data").string();
    const std::string loop = (root / "Loop").string();
    const Case cases[] = {
        {"a link to a place that is gone", [&] { fs::create_symlink(gone, data); },
            "it is a link to " + gone + ": No such file or directory"},
        {"a link that leads round in a loop",
            [&] {
                fs::create_symlink(loop, data);
                fs::create_symlink(data, loop);
            },
            "it is a link to " + loop + ": Too many levels of symbolic links"},
        {"a file", [&] { std::ofstream(data) << "not a folder"; }, "it is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(loop);
        fs::remove(data);
        c.make();
        const FolderLock lock = LockFolder(data);
        EXPECT_EQ(lock.GetState(), State::FolderUnreachable);
        EXPECT_EQ(lock.Reason(), c.reason);
        EXPECT_FALSE(fs::exists(root / "Unmounted"));
    }
}

TEST_F(FolderLockTest, AFolderOnAReadOnlyMountIsToldApart)
{
    fs::create_directories(data);
    // The folder is mounted read-only in a mount namespace of the child's own.
    constexpr int CannotMount = 100;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(CannotMount);
        const FolderLock lock = LockFolder(data);
        ::_exit(static_cast<int>(lock.GetState()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == CannotMount)
        GTEST_SKIP() << "no read-only mount can be made here (it needs root)";
    EXPECT_EQ(static_cast<State>(WEXITSTATUS(status)), State::FolderNotWritable);
    EXPECT_FALSE(fs::exists(lockFile));
}

} // namespace
