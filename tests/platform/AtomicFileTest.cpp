#include "platform/AtomicFile.hpp"
#include "platform/FileBytes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::FileState;
using platform::ReadWholeFile;
using platform::WriteFileAtomically;
using platform::WriteNewFile;

class AtomicFile : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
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
    ASSERT_EQ(WriteFileAtomically(path, std::string("\r\n\x1a", 3)), "");
    const platform::FileBytes file = ReadWholeFile(path);
    EXPECT_EQ(file.state, FileState::Read);
    EXPECT_EQ(file.bytes, std::string("\r\n\x1a", 3));
    EXPECT_FALSE(fs::exists(path + ".saving"));
}

TEST_F(AtomicFile, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    const std::string path = Path("Config.cfg");
    ASSERT_EQ(WriteFileAtomically(path, "123"), "");
    // The temporary file cannot be made: a folder of that name stands in its way.
    fs::create_directories(path + ".saving/busy");
    EXPECT_NE(WriteFileAtomically(path, std::string(55, '9')), "");
    EXPECT_EQ(ReadWholeFile(path).bytes, "123");
    EXPECT_TRUE(fs::is_directory(path + ".saving/busy"));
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
    EXPECT_EQ(ReadWholeFile(Path("folder")).state, FileState::Unreadable);
    const std::string big(10000, '\n');
    ASSERT_EQ(WriteFileAtomically(Path("big"), big), "");
    EXPECT_EQ(ReadWholeFile(Path("big")).bytes, big);
}

} // namespace
