#include "app/DataFolderLock.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using State = platform::FolderLock::State;

TEST(DataFolderLock, OnlyTheHolderRunsAndSweepsAndEveryRefusalIsOneLine)
{
    struct Case
    {
        State state;
        const char* reason;
        bool runsOn;
        bool sweeps;
        std::string line;
    };
    const Case cases[] = {
        {State::Held, "", true, true, ""},
        {State::HeldByAnother, "", false, false, "Another copy of Quenlow is running on /home/p/Data; this one ends"},
        // Nothing this copy does can cost another copy anything: it cannot write there.
        {State::FolderNotWritable, "Read-only file system", true, false,
            "Cannot lock /home/p/Data/Quenlow.lock (Read-only file system): the folder cannot be written, so nothing "
            "will be saved"},
        // Whether another copy runs cannot be told, and this one could save over its files.
        {State::Failed, "a symbolic link stands in its place", false, false,
            "Cannot lock /home/p/Data/Quenlow.lock (a symbolic link stands in its place); this one ends, as another "
            "copy may be running on /home/p/Data"},
        // No copy runs on a folder that is not there, and this one has nothing to show or save.
        {State::FolderUnreachable, "it is a link to /media/usb/Data: No such file or directory", false, false,
            "Cannot make or reach the folder /home/p/Data (it is a link to /media/usb/Data: No such file or "
            "directory); this one ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DataFolderStart start = PlanDataFolderStart(c.state, c.reason, "/home/p/Data");
        EXPECT_EQ(start.runsOn, c.runsOn);
        EXPECT_EQ(start.sweepsLeftovers, c.sweeps);
        EXPECT_EQ(start.line, c.line);
        EXPECT_EQ(start.line.find('\n'), std::string::npos);
    }
}

TEST(DataFolderLock, TheFolderIsNamedByItsAbsolutePath)
{
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(ShownFolderPath("Data"), cwd + "/Data");
    EXPECT_EQ(ShownFolderPath("./Data/"), cwd + "/Data/");
    EXPECT_EQ(ShownFolderPath("/srv/quenlow/Data"), "/srv/quenlow/Data");
}

} // namespace
