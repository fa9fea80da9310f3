// One search of the whole window tree, as a client's window search makes it, beside the walk
// the search used to be: one XQueryTree round trip per window, depth first. The searches are for
// processes that own no window, so every window of the desktop is read:
//
//   RecursiveWalk         XQueryTree window by window (the yardstick)
//   SearchOneProcess      the window system's search for one process
//   SearchEightProcesses  one search for eight processes at once, as a full read of eight
//                         clients without a window makes it
//
// The windows counter is the number of windows below the root. The time is wall-clock time:
// most of a search is waiting for the X server. Run by bench/window-search.sh, which gives it a
// display of its own with 300 extra windows, first without a window manager, then with one.
#include "platform/WindowSystem.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// Xlib last: its None and Bool macros clash with ordinary names.
#include <X11/Xlib.h>

namespace {

// Process ids no process has: no window is anyone's, so a search reads the whole tree.
constexpr std::uint32_t NoProcess = 0x7FFFFF00;

long WalkBelow(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    long windows = count;
    for (unsigned int i = count; i-- > 0;)
        windows += WalkBelow(display, children[i]);
    if (children != nullptr)
        XFree(children);
    return windows;
}

bool HasDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY") != nullptr)
        return true;
    state.SkipWithError("needs a display: run bench/window-search.sh");
    return false;
}

void BM_RecursiveWalk(benchmark::State& state)
{
    if (!HasDisplay(state))
        return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        state.SkipWithError("cannot open the display");
        return;
    }
    long windows = 0;
    for (auto _ : state)
        windows = WalkBelow(display, DefaultRootWindow(display));
    state.counters["windows"] = static_cast<double>(windows);
    XCloseDisplay(display);
}

void Search(benchmark::State& state, int processes)
{
    if (!HasDisplay(state))
        return;
    const std::unique_ptr<platform::WindowSystem> windows = platform::MakeWindowSystem();
    std::vector<std::uint32_t> processIds;
    for (int i = 0; i < processes; ++i)
        processIds.push_back(NoProcess + static_cast<std::uint32_t>(i));
    for (auto _ : state)
    {
        const std::vector<platform::WindowHandle> found = windows->FindWindowsForProcesses(processIds);
        if (found != std::vector<platform::WindowHandle>(processIds.size(), 0))
        {
            state.SkipWithError("a process without windows was found a window");
            return;
        }
    }
}

void BM_SearchOneProcess(benchmark::State& state) { Search(state, 1); }
void BM_SearchEightProcesses(benchmark::State& state) { Search(state, 8); }

BENCHMARK(BM_RecursiveWalk)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchOneProcess)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEightProcesses)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
