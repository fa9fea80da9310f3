/*
 * Checks that ReadWholeFile tells a read file from a missing one and from one it cannot read,
 * giving an unreadable file a reason and no bytes. The cases are a plain file, a missing path, a
 * folder, a named pipe, /dev/null, a file made to fail on read, and a file without permissions
 * read as another user.
 */
#include "fakes/AsOtherUser.hpp"
#include "fakes/FailingFile.hpp"
#include "fakes/PipeTrap.hpp"
#include "fakes/ProgramRun.hpp"
#include "platform/FileBytes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::FileState;
using platform::ReadWholeFile;

class FileBytesTest : public testing::Test
{
protected:
    std::string Path(const std::string& name) const { return scratch.Path() + "/" + name; }

    ScratchFolder scratch{false};
};

TEST_F(FileBytesTest, AFileThatCannotBeReadSaysWhy)
{
    std::ofstream(Path("file"), std::ios::binary) << "bytes";
    fs::create_directories(Path("folder"));
    // Opening a named pipe for reading waits for a writer, so the check at the end makes sure the
    // reader turned it down without opening it.
    PipeTrap pipe(Path("pipe"));
    ASSERT_TRUE(pipe.IsMade());
    xtest::MakeFailingFile(Path("failing"));

    struct Case
    {
        std::string path;
        FileState state;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {Path("file"), FileState::Read, "bytes", ""},
        {Path("missing"), FileState::Missing, "", ""},
        {Path("folder"), FileState::Unreadable, "", "Is a directory"},
        {Path("pipe"), FileState::Unreadable, "", "not a regular file"},
        {"/dev/null", FileState::Unreadable, "", "not a regular file"},
        {Path("failing"), FileState::Unreadable, "", "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::FileBytes file = ReadWholeFile(c.path);
        EXPECT_EQ(file.state, c.state);
        EXPECT_EQ(file.bytes, c.bytes);
        EXPECT_EQ(file.reason, c.reason);
    }
    EXPECT_FALSE(pipe.WasOpened());
}

TEST_F(FileBytesTest, AFileThePlayerMayNotReadSaysSo)
{
    std::ofstream(Path("secret"), std::ios::binary) << "bytes";
    fs::permissions(Path("secret"), fs::perms::none);
    // The folder is opened so the other user reaches the file and only the file's own permissions
    // deny it.
    OpenFolderToEveryone(scratch.Path());
    const std::string path = Path("secret");
    // Each failed check sets its own bit, as the message below spells out; no value means the user
    // could not be switched.
    const std::optional<int> result = RunAsNobody([&path] {
        const platform::FileBytes file = ReadWholeFile(path);
        return (file.state == FileState::Unreadable ? 0 : 1) | (file.reason == "Permission denied" ? 0 : 2) |
            (file.bytes.empty() ? 0 : 4);
    });
    ASSERT_TRUE(result.has_value()) << "could not become another user";
    EXPECT_EQ(*result, 0) << "1: not unreadable, 2: another reason, 4: bytes given";
}

} // namespace
