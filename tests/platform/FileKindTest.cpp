#include "fakes/PipeTrap.hpp"
#include "platform/FileBytes.hpp"
#include "platform/FileKind.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::FileKind;

class FileKindTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("file-kind-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST_F(FileKindTest, OnlyRegularFilesAreLoadedAndAnythingElseIsSaidOnce)
{
    std::ofstream(Path("file.png")) << "png";
    fs::create_symlink(Path("file.png"), Path("link.png"));
    fs::create_symlink(Path("gone.png"), Path("dangling.png"));
    fs::create_directories(Path("folder.png"));
    PipeTrap pipe(Path("pipe.png"));
    ASSERT_TRUE(pipe.IsMade());

    struct Case
    {
        std::string path;
        FileKind kind;
        bool saysSkipped;
    };
    const Case cases[] = {
        {Path("file.png"), FileKind::Regular, false},
        {Path("link.png"), FileKind::Regular, false},
        {Path("missing.png"), FileKind::Missing, false},
        {Path("dangling.png"), FileKind::Missing, false},
        {Path("folder.png"), FileKind::Other, true},
        {Path("pipe.png"), FileKind::Other, true},
        {"/dev/null", FileKind::Other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::KindOfFile(c.path), c.kind);
        std::ostringstream console;
        EXPECT_EQ(platform::IsRegularFileToLoad(c.path, console), c.kind == FileKind::Regular);
        EXPECT_EQ(console.str(), c.saysSkipped ? "Skipped " + c.path + ": not a regular file\n" : "");
        // The whole-file reader keeps to the same rule.
        EXPECT_EQ(platform::ReadWholeFile(c.path).state,
            c.kind == FileKind::Regular ? platform::FileState::Read
                : c.kind == FileKind::Missing ? platform::FileState::Missing
                                              : platform::FileState::Unreadable);
    }
    EXPECT_FALSE(pipe.WasOpened());
}

} // namespace
