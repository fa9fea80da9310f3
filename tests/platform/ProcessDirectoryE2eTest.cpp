// The machine's own process list under the named scan, with real processes.
#include "fakes/Patience.hpp"
#include "platform/NamedProcessScan.hpp"
#include "platform/ProcessDirectory.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* ProbeName = "quenlow-probe";
constexpr int NoNamespace = 77; // the child's exit code when it cannot make a PID namespace

// What the scanning child tells the test through its pipe.
constexpr char Ready = 'r';
constexpr char Found = 'f';
constexpr char Missed = 'm';

bool ReadByte(int fd, char& byte)
{
    ssize_t n;
    do
        n = ::read(fd, &byte, 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

void WriteByte(int fd, char byte)
{
    while (::write(fd, &byte, 1) < 0 && errno == EINTR)
    {
    }
}

// Scans for the probe's name from a process whose PID namespace is not the one /proc shows,
// as a program started with its own PID namespace but the machine's /proc does: the ids it is
// given there say nothing of the processes /proc lists.
[[noreturn]] void ScanFromOwnNamespace(int toTest, int fromTest)
{
    if (::unshare(CLONE_NEWPID) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
        ::_exit(NoNamespace);
    const pid_t scanner = ::fork();
    if (scanner < 0)
        ::_exit(NoNamespace);
    if (scanner > 0)
    {
        int status = 0;
        ::waitpid(scanner, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    // The first process of the new namespace.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    platform::ProcessDirectory& directory = platform::SystemProcessDirectory();
    platform::NamedProcessScan scan(ProbeName);
    auto now = platform::NamedProcessScan::Clock::time_point();
    std::vector<platform::ProcessEntry> found;
    std::uint32_t error = 0;
    // Settled: past the youth of every process listed.
    for (int i = 0; i < 70; ++i)
    {
        now += std::chrono::microseconds(33'333);
        if (!scan.Scan(directory, now, found, error) || !found.empty())
            ::_exit(1);
    }
    WriteByte(toTest, Ready);
    char go = 0;
    if (!ReadByte(fromTest, go))
        ::_exit(1);
    // The probe is named already: a plain pass over every process finds it at once.
    now += std::chrono::microseconds(33'333);
    const bool seen = scan.Scan(directory, now, found, error) && found.size() == 1;
    WriteByte(toTest, seen ? Found : Missed);
    ::_exit(0);
}

// A process started after the scan settled, in the namespace /proc shows, is found at the next
// scan even when the scanning process has a PID namespace of its own (whose newest id does not
// move when processes start outside it).
TEST(ProcessDirectory, NewProcessIsFoundWhenProcShowsAnotherPidNamespace)
{
    int toTest[2], fromTest[2];
    ASSERT_EQ(::pipe(toTest), 0);
    ASSERT_EQ(::pipe(fromTest), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::close(toTest[0]);
        ::close(fromTest[1]);
        ScanFromOwnNamespace(toTest[1], fromTest[0]);
    }
    ::close(toTest[1]);
    ::close(fromTest[0]);

    char answer = 0;
    if (!ReadByte(toTest[0], answer))
    {
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(toTest[0]);
        ::close(fromTest[1]);
        if (WIFEXITED(status) && WEXITSTATUS(status) == NoNamespace)
            GTEST_SKIP() << "no PID namespace can be made here";
        FAIL() << "the scanning child ended before it was ready";
    }
    ASSERT_EQ(answer, Ready);

    const pid_t probe = ::fork();
    ASSERT_GE(probe, 0);
    if (probe == 0)
    {
        prctl(PR_SET_NAME, ProbeName);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;)
            ::pause();
    }
    // Named once /proc says so.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    std::string name;
    while (name != ProbeName && std::chrono::steady_clock::now() < deadline)
    {
        std::ifstream comm("/proc/" + std::to_string(probe) + "/comm");
        std::getline(comm, name);
        if (name != ProbeName)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(name, ProbeName);
    WriteByte(fromTest[1], 'g');
    const bool answered = ReadByte(toTest[0], answer);

    ::kill(probe, SIGKILL);
    ::waitpid(probe, nullptr, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(toTest[0]);
    ::close(fromTest[1]);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer, Found) << "a process that started after the list was read was not listed";
}

} // namespace
