// The named process scan over the in-memory process directory: its result must be what a plain
// pass over every process gives, while it reads only the names it has to.
#include "platform/NamedProcessScan.hpp"

#include "fakes/FakeProcessSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::NamedProcessScan;
using namespace std::chrono_literals;

constexpr auto IdleStep = std::chrono::microseconds(33'333);     // a scan at every update step
constexpr auto ClientStep = std::chrono::microseconds(533'328);  // a scan at every 16th step

// The processes as "pid name" lines, for readable comparisons.
std::vector<std::string> Lines(const std::vector<platform::ProcessEntry>& entries)
{
    std::vector<std::string> lines;
    for (const platform::ProcessEntry& entry : entries)
        lines.push_back(std::to_string(entry.processId) + " " + entry.name);
    return lines;
}

// The plain pass: every process's name read at every scan.
std::vector<std::string> PlainPass(FakeProcessSystem& system, const std::string& name)
{
    std::vector<platform::ProcessEntry> all;
    std::uint32_t error = 0;
    EXPECT_TRUE(system.ListProcesses(all, error));
    std::erase_if(all, [&](const platform::ProcessEntry& entry) { return entry.name != name; });
    return Lines(all);
}

struct ScanFixture
{
    FakeProcessSystem system;
    NamedProcessScan scan{"drakkar.exe"};

    std::vector<std::string> Scan()
    {
        std::vector<platform::ProcessEntry> found;
        std::uint32_t error = 0;
        EXPECT_TRUE(scan.Scan(system, system.now, found, error));
        return Lines(found);
    }
    // A scan the given time after the last one.
    std::vector<std::string> ScanAfter(std::chrono::microseconds step = IdleStep)
    {
        system.now += step;
        return Scan();
    }
    // Scans at every update step until every process there is now is past its youth.
    void ScanPastYouth()
    {
        for (int i = 0; i < 70; ++i)
            ScanAfter();
    }
    // Scans at the given pace until the process shows up; the number of scans it took, or 0
    // when it did not within limit scans.
    int ScansUntilFound(std::uint32_t pid, std::chrono::microseconds step, int limit)
    {
        const std::string wanted = std::to_string(pid) + " drakkar.exe";
        for (int n = 1; n <= limit; ++n)
        {
            const std::vector<std::string> found = ScanAfter(step);
            if (std::find(found.begin(), found.end(), wanted) != found.end())
                return n;
        }
        return 0;
    }
};

// Processes start, end, turn into zombies, take ids that others had, and rename themselves
// while young; after every change the scan gives what the plain pass gives, in the same order.
TEST(NamedProcessScan, SameResultAsAPlainPassOverEveryProcess)
{
    ScanFixture f;
    std::mt19937 random(20240611);
    const char* names[] = {"bash", "sleep", "drakkar.exe", "Drakkar.exe", "drakkar.ex", "wine-preloader"};
    struct Live
    {
        std::uint32_t pid;
        NamedProcessScan::Clock::time_point started;
    };
    std::vector<Live> live;
    auto pick = [&] { return random() % live.size(); };
    int found = 0;
    for (int step = 0; step < 3000; ++step)
    {
        f.system.now += IdleStep;
        for (int change = static_cast<int>(random() % 4); change > 0; --change)
        {
            switch (random() % 5)
            {
            case 0:
            case 1:
            {
                // A small id pool, so ids are taken again soon after they were freed.
                const std::uint32_t pid = 100 + random() % 300;
                if (f.system.Find(pid) == nullptr)
                {
                    f.system.AddProcess(pid, names[random() % std::size(names)]);
                    live.push_back({pid, f.system.now});
                }
                break;
            }
            case 2:
                if (!live.empty())
                {
                    const std::size_t i = pick();
                    f.system.EndProcess(live[i].pid);
                    live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            case 3:
                if (!live.empty())
                    f.system.Find(live[pick()].pid)->zombie = true;
                break;
            case 4:
                if (!live.empty())
                {
                    const Live& process = live[pick()];
                    if (f.system.now - process.started < 1900ms)
                        f.system.Rename(process.pid, names[random() % std::size(names)]);
                }
                break;
            }
        }
        const std::vector<std::string> expected = PlainPass(f.system, "drakkar.exe");
        ASSERT_EQ(f.Scan(), expected) << "scan " << step;
        found += static_cast<int>(expected.size());
    }
    EXPECT_GT(found, 1000) << "the script must produce clients to compare";
}

// Once the processes are known, a scan reads the names of the matching processes (and checks
// them for zombies) and a sixteenth of the others, so that each is read again once in 16 scans.
TEST(NamedProcessScan, ReadsEachKnownNameOnceInSixteenScans)
{
    ScanFixture f;
    for (std::uint32_t pid = 1000; pid < 2500; ++pid)
        f.system.AddProcess(pid, "sleep");
    f.system.AddProcess(20, "drakkar.exe");
    f.system.AddProcess(3000, "drakkar.exe");
    f.ScanPastYouth();
    f.system.nameReadsOf.clear();
    for (int i = 0; i < 32; ++i)
    {
        const int names = f.system.nameReads;
        const int zombies = f.system.zombieChecks;
        EXPECT_EQ(f.ScanAfter(), (std::vector<std::string>{"20 drakkar.exe", "3000 drakkar.exe"}));
        EXPECT_EQ(f.system.zombieChecks - zombies, 2);
        EXPECT_LE(f.system.nameReads - names, 2 + 94) << "no scan reads them all";
    }
    for (std::uint32_t pid = 1000; pid < 2500; ++pid)
        ASSERT_EQ(f.system.nameReadsOf[pid], 2) << "process " << pid << " in 32 scans";
    EXPECT_EQ(f.system.nameReadsOf[20], 32);
}

// The list is read again only when a process has started since, or one was found ended.
TEST(NamedProcessScan, ReadsTheListOnlyWhenItMayHaveChanged)
{
    ScanFixture f;
    for (std::uint32_t pid = 1000; pid < 1100; ++pid)
        f.system.AddProcess(pid, "sleep");
    f.ScanPastYouth();
    const int lists = f.system.listReads;
    for (int i = 0; i < 20; ++i)
        f.ScanAfter();
    EXPECT_EQ(f.system.listReads, lists) << "nothing started";

    f.system.AddProcess(1200, "wine-preloader");
    f.ScanAfter();
    EXPECT_EQ(f.system.listReads, lists + 1);

    // An ended process is noticed at its turn, and the list is read again after it.
    f.system.EndProcess(1050);
    EXPECT_EQ(f.ScansUntilFound(1200, IdleStep, 17), 0); // its turn, then the list
    EXPECT_EQ(f.system.listReads, lists + 2);
    f.system.Rename(1200, "drakkar.exe");
    EXPECT_EQ(f.ScansUntilFound(1200, IdleStep, 1), 1) << "still young";
}

struct Rename
{
    const char* name;
    std::chrono::microseconds step; // time between scans
    std::chrono::milliseconds age;  // the process's age when it takes the name
    int withinScans;
};

// Wine starts a program under its own name and renames the process to the program's soon
// after: a young process is read at every scan, an older one at the next full pass.
TEST(NamedProcessScan, ProcessRenamedAfterStartIsFound)
{
    const Rename cases[] = {
        {"young, no client yet (30 scans a second)", IdleStep, 1000ms, 1},
        {"old, no client yet", IdleStep, 5000ms, 16},
        {"young, clients present (a scan every 0.53 s)", ClientStep, 1000ms, 1},
        {"old, clients present: a full pass at least every 2 s", ClientStep, 10000ms, 4},
    };
    for (const Rename& rename : cases)
    {
        SCOPED_TRACE(rename.name);
        ScanFixture f;
        f.system.AddProcess(900, "bash");
        f.system.AddProcess(901, "wine-preloader");
        const auto started = f.system.now;
        while (f.system.now - started + rename.step <= rename.age)
            EXPECT_TRUE(f.ScanAfter(rename.step).empty());
        f.system.Rename(901, "drakkar.exe");
        const int scans = f.ScansUntilFound(901, rename.step, 40);
        EXPECT_GE(scans, 1);
        EXPECT_LE(scans, rename.withinScans);
    }
}

// A process that ends and whose id a client takes at once: the system numbers the new process
// anew, so it is read at the next scan; where the system gives no number, the next full pass
// finds it.
TEST(NamedProcessScan, ClientTakingTheIdOfAnEndedProcessIsFound)
{
    for (const bool numbered : {true, false})
    {
        SCOPED_TRACE(numbered ? "numbered anew" : "no numbers");
        ScanFixture f;
        f.system.AddProcess(50, "bash").instance = numbered ? 7 : 0;
        f.ScanPastYouth();
        f.system.EndProcess(50);
        f.system.AddProcess(50, "drakkar.exe").instance = numbered ? 8 : 0;
        const int scans = f.ScansUntilFound(50, IdleStep, 40);
        EXPECT_GE(scans, 1);
        EXPECT_LE(scans, numbered ? 1 : 16);
    }
}

TEST(NamedProcessScan, ZombieIsNeitherFoundNorRemembered)
{
    ScanFixture f;
    f.system.AddProcess(60, "drakkar.exe").zombie = true;
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE(f.ScanAfter().empty());
    const int checks = f.system.zombieChecks;
    f.ScanAfter();
    EXPECT_EQ(f.system.zombieChecks - checks, 1) << "checked again at every scan";
}

TEST(NamedProcessScan, UnreadableListFailsWithTheErrorAndForgetsNothing)
{
    ScanFixture f;
    for (std::uint32_t pid = 1000; pid < 1100; ++pid)
        f.system.AddProcess(pid, "sleep");
    f.ScanPastYouth();
    f.system.listError = EACCES;
    std::vector<platform::ProcessEntry> found{{1, "stale"}};
    std::uint32_t error = 0;
    EXPECT_FALSE(f.scan.Scan(f.system, f.system.now, found, error));
    EXPECT_EQ(error, static_cast<std::uint32_t>(EACCES));
    EXPECT_TRUE(found.empty());

    f.system.listError = 0;
    const int names = f.system.nameReads;
    f.ScanAfter();
    EXPECT_LT(f.system.nameReads - names, 100) << "the known processes are still known";
}

} // namespace
