// The client scan on a machine with many other processes, as it runs 30 times a second while
// no client exists. The naive way is the scan as it was: /proc listed, and every process's
// stat opened, read whole and closed, then the names compared. The named scan keeps /proc
// open, lists it again only when a process has started, and reads the names of new processes
// and a sixteenth of the known ones; it is timed in its steady state, its clock moving by one
// update step (1/30 s) per scan, on a machine where nothing starts meanwhile.
//
// The extra processes are children of this benchmark that only wait; they end with it, and are
// ended by their pids at the close. The last lines compare the two ways for each process count.
#include "ComparingReporter.hpp"
#include "platform/NamedProcessScan.hpp"
#include "platform/ProcessDirectory.hpp"
#include "platform/ProcessSystem.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* ClientName = "drakkar.exe";
constexpr auto ScanStep = std::chrono::microseconds(33'333);

std::vector<pid_t> extra; // the waiting children

// Makes the number of waiting children equal count.
void KeepExtraProcesses(std::size_t count)
{
    while (extra.size() > count)
    {
        kill(extra.back(), SIGKILL);
        waitpid(extra.back(), nullptr, 0);
        extra.pop_back();
    }
    while (extra.size() < count)
    {
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child < 0)
            return;
        if (child == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(0);
            for (;;)
                pause();
        }
        extra.push_back(child);
    }
}

// The scan as it was: the whole list (every process's stat opened, read and closed, its name
// and state taken from it), then filtered by name.
bool NaiveScan(std::vector<platform::ProcessEntry>& out)
{
    std::uint32_t error = 0;
    if (!platform::SystemProcesses().ListProcesses(out, error))
        return false;
    std::erase_if(out, [](const platform::ProcessEntry& process) { return process.name != ClientName; });
    return true;
}

void BM_ScanNaive(benchmark::State& state)
{
    KeepExtraProcesses(static_cast<std::size_t>(state.range(0)));
    std::vector<platform::ProcessEntry> found;
    for (auto _ : state)
    {
        if (!NaiveScan(found))
            state.SkipWithError("cannot list /proc");
        benchmark::DoNotOptimize(found);
    }
}

void BM_ScanNamed(benchmark::State& state)
{
    KeepExtraProcesses(static_cast<std::size_t>(state.range(0)));
    platform::ProcessDirectory& directory = platform::SystemProcessDirectory();
    platform::NamedProcessScan scan(ClientName);
    platform::NamedProcessScan::Clock::time_point now;
    std::vector<platform::ProcessEntry> found;
    std::uint32_t error = 0;
    // Past the youth of every process, as after the program's first seconds.
    while (now < platform::NamedProcessScan::Clock::time_point() + platform::NamedProcessScan::YoungFor + ScanStep)
    {
        now += ScanStep;
        scan.Scan(directory, now, found, error);
    }
    for (auto _ : state)
    {
        now += ScanStep;
        if (!scan.Scan(directory, now, found, error))
            state.SkipWithError("cannot list /proc");
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_ScanNaive)->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanNamed)->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    KeepExtraProcesses(0);
    for (const char* count : {"0", "1500"})
    {
        const auto naive = reporter.cpuTime.find(std::string("BM_ScanNaive/") + count);
        const auto named = reporter.cpuTime.find(std::string("BM_ScanNamed/") + count);
        if (naive != reporter.cpuTime.end() && named != reporter.cpuTime.end() && named->second > 0)
            std::printf("%s extra processes: the named scan costs %.1f times less CPU than the naive one\n", count,
                        naive->second / named->second);
    }
    benchmark::Shutdown();
    return 0;
}
