// The update step's full read of 8 clients on a crowded desktop under a window manager, with the
// clients' game windows shown, hidden and minimised: each client's window looked up
// (ClientWindow) and its title read, then its character read from its memory, as
// Quenlow::UpdateCharacter does. Five cases side by side in one run, each with the same 8
// simulated clients:
//
//   Shown              every game window on screen (framed by the manager)
//   Hidden             every game window withdrawn by its client after it was found (the
//                      client may show another, as a game does after its login window)
//   Minimised          every game minimised by the player after it was found
//   MinimisedFromStart every game minimised before the first lookup (Quenlow started beside
//                      minimised games)
//   HelpersOnly        every game window withdrawn before the first lookup, so each client's
//                      windows are all unmapped and never minimised, as a client still starting
//                      has only its never-shown helper
//
// The clock handed to the lookups moves by 16 update steps of 33,333 microseconds per full read,
// as in the program, so anything the lookups do only now and then is counted at its real rate.
// The time is wall-clock time: most of a lookup is waiting for the X server.
//
// Run by bench/hidden-clients.sh, which gives it a display of its own with a window manager and
// 300 extra windows. The last lines give each case's cost as a multiple of the shown one (goal for
// the minimised cases: at most 1.5). A client whose windows are all hidden (withdrawn after they
// were found, or helpers only) may be about to show its game window, so it is searched for every
// 2 s; their lines tell what that costs.
// Each case checks that every lookup found its own client's window (lookups are by the pid of a
// client this benchmark started, so no other program named drakkar.exe can count); its
// searches/read counter tells how often the whole window tree was searched.
#include "ComparingReporter.hpp"
#include "SimProcess.hpp"
#include "characters/CharacterRead.hpp"
#include "characters/GameOffsets.hpp"
#include "client/ClientWindows.hpp"
#include "client/MemoryReader.hpp"
#include "platform/ProcessSystem.hpp"
#include "platform/WindowSystem.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ClientCount = 8;
constexpr auto ReadInterval = std::chrono::microseconds(16 * 33'333);

// A simulated client with a window of its own, ended when this goes out of scope.
class Sim : public SimProcess
{
public:
    explicit Sim(const std::string& title) : SimProcess({"--title", title})
    {
        const std::size_t at = ReadyLine().find("window=");
        if (IsReady() && at != std::string::npos)
            window = std::strtoull(ReadyLine().c_str() + at + 7, nullptr, 16);
        // The real window and the hidden helper: "ok 0x<real> 0x<helper> 0x<desktop>".
        const std::string windows = Command("window");
        if (windows.rfind("ok ", 0) == 0)
        {
            char* end = nullptr;
            std::strtoull(windows.c_str() + 3, &end, 16);
            helper = std::strtoull(end, nullptr, 16);
        }
        Command("set name Benchmarkus_Maximus");
        Command("set level 45");
    }

    platform::WindowHandle window = 0; // its game window
    platform::WindowHandle helper = 0; // its hidden 1 x 1 helper window
};

// The clients, started once for every case.
std::vector<std::unique_ptr<Sim>>& Sims()
{
    static std::vector<std::unique_ptr<Sim>> sims = [] {
        std::vector<std::unique_ptr<Sim>> started;
        for (int i = 0; i < ClientCount; ++i)
            started.push_back(std::make_unique<Sim>("Drakkar " + std::to_string(i)));
        return started;
    }();
    return sims;
}

// The desktop's window system, counting the searches of the whole window tree.
class CountingWindows : public platform::WindowSystem
{
public:
    std::vector<platform::WindowHandle> FindWindowsForProcesses(const std::vector<std::uint32_t>& processIds) override
    {
        ++searches;
        return desktop->FindWindowsForProcesses(processIds);
    }
    platform::WindowPresence CheckWindowOf(platform::WindowHandle window, std::uint32_t processId) override
    {
        return desktop->CheckWindowOf(window, processId);
    }
    std::string WindowTitle(platform::WindowHandle window) override { return desktop->WindowTitle(window); }
    void BringToFront(platform::WindowHandle) override {}
    void TypeText(const std::string&) override {}
    void PressEnter() override {}
    void PressBackSpace() override {}

    long searches = 0;

private:
    std::unique_ptr<platform::WindowSystem> desktop = platform::MakeWindowSystem();
};

enum class Case
{
    Shown,
    Hidden,
    Minimised,
    MinimisedFromStart,
    HelpersOnly
};

// Sends every client the command ("show", "hide", "minimise"); false unless each did it.
bool CommandAll(const std::string& command)
{
    for (const auto& sim : Sims())
        if (sim->Command(command).rfind("ok", 0) != 0)
            return false;
    return true;
}

void FullReads(benchmark::State& state, Case which)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("needs a display: run bench/hidden-clients.sh");
        return;
    }
    for (const auto& sim : Sims())
        if (sim->window == 0 || sim->helper == 0)
        {
            state.SkipWithError("a simulated client did not start with its window and helper");
            return;
        }
    const char* beforeStart = which == Case::MinimisedFromStart ? "minimise"
        : which == Case::HelpersOnly                              ? "hide"
                                                                  : "show";
    if (!CommandAll("show") || !CommandAll(beforeStart))
    {
        state.SkipWithError((std::string("a client did not ") + beforeStart + " its window").c_str());
        return;
    }

    CountingWindows windows;
    MemoryReader reader(platform::SystemProcesses());
    for (const auto& sim : Sims())
        reader.clients.push_back(MakeClient(static_cast<std::uint32_t>(sim->pid)));
    for (int i = 0; i < ClientCount; ++i)
        if (!reader.OpenClient(i))
        {
            state.SkipWithError("cannot open a simulated client");
            return;
        }
    for (Client& client : reader.clients)
    {
        client.moduleBase = 0x10000000; // where the simulated client maps its module
        client.moduleFound = true;
    }
    GameOffsets offsets;
    CharacterReadObserver none;
    std::vector<std::string> titles(ClientCount);
    std::chrono::steady_clock::time_point now;
    const auto fullRead = [&] {
        now += ReadInterval;
        SearchDueClientWindows(windows, reader.clients, now); // as the update step's full read does
        for (int i = 0; i < ClientCount; ++i)
        {
            Client& client = reader.clients[static_cast<std::size_t>(i)];
            titles[static_cast<std::size_t>(i)] = windows.WindowTitle(ClientWindow(windows, client, now));
            ReadCharacter(reader, i, offsets, titles[static_cast<std::size_t>(i)], none);
        }
    };
    // The first read finds the windows, shown unless the case hides them from the start.
    fullRead();
    const char* afterFound = which == Case::Hidden ? "hide" : which == Case::Minimised ? "minimise" : nullptr;
    if (afterFound != nullptr && !CommandAll(afterFound))
    {
        state.SkipWithError((std::string("a client did not ") + afterFound + " its window").c_str());
        return;
    }
    windows.searches = 0;
    long reads = 0;
    for (auto _ : state)
    {
        fullRead();
        ++reads;
    }
    state.counters["searches/read"] =
        benchmark::Counter(static_cast<double>(windows.searches) / static_cast<double>(reads));

    // Each client's own window, with its title: with helpers only, the window found may be the
    // client's helper. Only those clients are searched for again.
    for (std::size_t i = 0; i < ClientCount; ++i)
    {
        const Sim& sim = *Sims()[i];
        const Client& client = reader.clients[i];
        const bool own = (client.window == sim.window && titles[i] == "Drakkar " + std::to_string(i)) ||
            (which == Case::HelpersOnly && client.window == sim.helper && titles[i] == "Default IME");
        if (!own)
        {
            state.SkipWithError(("client " + std::to_string(i) + " was not found with its own window").c_str());
            break;
        }
    }
    for (const Client& client : reader.clients)
        platform::SystemProcesses().Close(client.processHandle);
    CommandAll("show");
}

void BM_FullReadShown(benchmark::State& state) { FullReads(state, Case::Shown); }
void BM_FullReadHidden(benchmark::State& state) { FullReads(state, Case::Hidden); }
void BM_FullReadMinimised(benchmark::State& state) { FullReads(state, Case::Minimised); }
void BM_FullReadMinimisedFromStart(benchmark::State& state) { FullReads(state, Case::MinimisedFromStart); }
void BM_FullReadHelpersOnly(benchmark::State& state) { FullReads(state, Case::HelpersOnly); }

BENCHMARK(BM_FullReadShown)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReadHidden)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReadMinimised)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReadMinimisedFromStart)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReadHelpersOnly)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* name) -> double {
        const auto shown = reporter.realTime.find("BM_FullReadShown/real_time");
        const auto hidden = reporter.realTime.find(name);
        if (shown == reporter.realTime.end() || hidden == reporter.realTime.end() || shown->second <= 0)
            return -1;
        return hidden->second / shown->second;
    };
    struct Line
    {
        const char* benchmark;
        const char* what;
        bool withGoal; // at most 1.5 times the shown cost
    };
    const Line lines[] = {
        {"BM_FullReadHidden/real_time", "windows withdrawn after they were found", false},
        {"BM_FullReadMinimised/real_time", "games minimised after they were found", true},
        {"BM_FullReadMinimisedFromStart/real_time", "games minimised from the start", true},
        {"BM_FullReadHelpersOnly/real_time", "clients with helper windows only", false},
    };
    for (const Line& line : lines)
    {
        const double times = ratio(line.benchmark);
        if (times < 0)
            std::printf("%s: not measured\n", line.what);
        else if (line.withGoal)
            std::printf("%s: %.2f times the cost with the windows shown (goal at most 1.5: %s)\n", line.what, times,
                        times <= 1.5 ? "met" : "NOT met");
        else
            std::printf("%s: %.2f times the cost with the windows shown (each client searched for every 2 s)\n",
                        line.what, times);
    }
    Sims().clear();
    benchmark::Shutdown();
    return 0;
}
