// A client's window is searched for once and then kept in the client, shown or hidden: each
// later lookup makes one check of the kept window. The whole tree is searched again at once when
// the kept window is gone, and at most every 2 s while the client has no window or only a hidden
// one never seen on screen nor minimised.
#include "client/ClientWindows.hpp"
#include "client/MemoryReader.hpp"
#include "fakes/FakeProcessSystem.hpp"
#include "fakes/FakeWindowSystem.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::uint32_t Pid = 40;
const Clock::time_point T0 = Clock::time_point() + std::chrono::hours(1);
// A full read comes every 16 update steps of 33,333 microseconds.
constexpr auto ReadInterval = std::chrono::microseconds(16 * 33'333);

TEST(ClientWindow, SearchesAgainAtMostEveryTwoSeconds)
{
    struct Case
    {
        const char* name;
        std::optional<milliseconds> lastSearchAgo; // none: never searched
        bool search;
    };
    const Case cases[] = {
        {"never searched", std::nullopt, true},
        {"searched just now", milliseconds(0), false},
        {"searched 1.999 s ago", milliseconds(1999), false},
        {"searched 2 s ago", milliseconds(2000), true},
        {"searched a minute ago", milliseconds(60'000), true},
        {"a last search after now (a clock that went back)", milliseconds(-500), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::optional<Clock::time_point> last;
        if (c.lastSearchAgo)
            last = T0 - *c.lastSearchAgo;
        EXPECT_EQ(ShouldSearchForWindow(last, T0), c.search);
    }
}

TEST(ClientWindow, FoundOnceThenCheckedWithoutSearching)
{
    FakeWindowSystem windows;
    const platform::WindowHandle window = windows.AddWindow(Pid, "Drakkar");
    Client client = MakeClient(Pid);
    for (int lookup = 0; lookup < 4; ++lookup)
        EXPECT_EQ(ClientWindow(windows, client, T0 + lookup * ReadInterval), window);
    EXPECT_EQ(windows.findCalls, 1);
    EXPECT_EQ(windows.checkCalls, 4) << "the found window's own check, then one per lookup";
}

// A minimised game keeps its window: it is used, title and all, without searching.
TEST(ClientWindow, KeptWhileHidden)
{
    FakeWindowSystem windows;
    const platform::WindowHandle window = windows.AddWindow(Pid, "Drakkar 4.35r2");
    Client client = MakeClient(Pid);
    Clock::time_point now = T0;
    ASSERT_EQ(ClientWindow(windows, client, now), window);

    windows.unmapped.insert(window);
    for (int lookup = 0; lookup < 20; ++lookup, now += ReadInterval)
    {
        EXPECT_EQ(ClientWindow(windows, client, now), window);
        EXPECT_EQ(windows.WindowTitle(client.window), "Drakkar 4.35r2");
    }
    EXPECT_EQ(windows.findCalls, 1) << "hidden for " << (now - T0) / milliseconds(1) << " ms, never searched";

    windows.unmapped.erase(window);
    EXPECT_EQ(ClientWindow(windows, client, now), window);
    EXPECT_EQ(windows.findCalls, 1);
}

struct Change
{
    const char* name;
    // Changes the desktop after the window was found; returns what a search now finds.
    std::function<platform::WindowHandle(FakeWindowSystem&, platform::WindowHandle)> apply;
};

TEST(ClientWindow, SearchesAgainAtOnceWhenTheKeptWindowIsGone)
{
    const Change changes[] = {
        {"the client made its window anew",
         [](FakeWindowSystem& w, platform::WindowHandle old) {
             w.RemoveWindow(old);
             return w.AddWindow(Pid, "Drakkar");
         }},
        {"the window's id now belongs to another process",
         [](FakeWindowSystem& w, platform::WindowHandle old) {
             w.RemoveWindow(old);
             const platform::WindowHandle fresh = w.AddWindow(Pid, "Drakkar");
             w.titles[old] = "Terminal";
             w.ownerOf[old] = 77;
             return fresh;
         }},
        {"the window is gone and the client has none",
         [](FakeWindowSystem& w, platform::WindowHandle old) {
             w.RemoveWindow(old);
             return platform::WindowHandle(0);
         }},
        {"the hidden window is gone and a hidden one came",
         [](FakeWindowSystem& w, platform::WindowHandle old) {
             w.RemoveWindow(old);
             const platform::WindowHandle fresh = w.AddWindow(Pid, "Drakkar");
             w.unmapped.insert(fresh);
             return fresh;
         }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        FakeWindowSystem windows;
        Client client = MakeClient(Pid);
        const platform::WindowHandle first = windows.AddWindow(Pid, "Drakkar");
        ASSERT_EQ(ClientWindow(windows, client, T0), first);
        const platform::WindowHandle now = change.apply(windows, first);

        // Well within the 2 s since the last search.
        EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(10)), now);
        EXPECT_EQ(windows.findCalls, 2);
        EXPECT_EQ(client.window, now);
    }
}

TEST(ClientWindow, ClientWithoutAWindowIsSearchedForAtMostEveryTwoSeconds)
{
    FakeWindowSystem windows;
    Client client = MakeClient(Pid);
    EXPECT_EQ(ClientWindow(windows, client, T0), 0u);
    EXPECT_EQ(windows.findCalls, 1);
    EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(1999)), 0u);
    EXPECT_EQ(windows.findCalls, 1) << "not again within 2 s";

    // The window comes; the next search, 2 s after the last, finds it.
    const platform::WindowHandle window = windows.AddWindow(Pid, "Drakkar");
    EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(1999)), 0u);
    EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(2000)), window);
    EXPECT_EQ(windows.findCalls, 2);

    // Full reads for a minute without a window: one search per 2 s, not one per read.
    FakeWindowSystem empty;
    Client windowless = MakeClient(Pid);
    for (Clock::time_point now = T0; now < T0 + std::chrono::seconds(60); now += ReadInterval)
        EXPECT_EQ(ClientWindow(empty, windowless, now), 0u);
    EXPECT_EQ(empty.findCalls, 29) << "at 0, 2.1, 4.3, ... s: the first read at least 2 s after each search";
}

// A hidden window that has never been on screen may be a helper of the client standing in for
// the game window still to come: it is used meanwhile, and searched past every 2 s until a
// window of the client is seen on screen, which is then kept shown or hidden.
TEST(ClientWindow, HiddenWindowNeverShownGivesWayToAViewableOne)
{
    FakeWindowSystem windows;
    Client client = MakeClient(Pid);
    const platform::WindowHandle helper = windows.AddWindow(Pid, "Default IME");
    windows.unmapped.insert(helper);
    EXPECT_EQ(ClientWindow(windows, client, T0), helper);
    EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(1000)), helper);
    EXPECT_EQ(windows.findCalls, 1);

    const platform::WindowHandle game = windows.AddWindow(Pid, "Drakkar"); // a search now finds it
    EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(1999)), helper);
    EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(2000)), game);
    EXPECT_EQ(windows.findCalls, 2);

    // Seen on screen: kept once minimised.
    windows.unmapped.insert(game);
    for (int lookup = 1; lookup <= 10; ++lookup)
        EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(2000) + lookup * ReadInterval), game);
    EXPECT_EQ(windows.findCalls, 2);
}

// A game the player minimised before the program started is the game's window for sure: only a
// window manager minimises, and only windows that were shown. It is kept from the first lookup,
// chosen over the client's helper that stands above it, and its title is read.
TEST(ClientWindow, MinimisedWindowIsKeptFromTheFirstLookup)
{
    struct Case
    {
        const char* name;
        bool withHelper;
    };
    for (const Case& c : {Case{"its only window", false}, Case{"below the client's hidden helper", true}})
    {
        SCOPED_TRACE(c.name);
        FakeWindowSystem windows;
        Client client = MakeClient(Pid);
        const platform::WindowHandle game = windows.AddWindow(Pid, "Drakkar 4.35r2");
        windows.minimised.insert(game);
        if (c.withHelper)
            windows.unmapped.insert(windows.AddWindow(Pid, "Default IME"));
        Clock::time_point now = T0;
        for (; now < T0 + std::chrono::seconds(60); now += ReadInterval)
        {
            ASSERT_EQ(ClientWindow(windows, client, now), game);
            EXPECT_EQ(windows.WindowTitle(client.window), "Drakkar 4.35r2");
        }
        EXPECT_EQ(windows.findCalls, 1) << "minimised for a minute, searched once";
        EXPECT_TRUE(client.windowSure);

        // Restored, then withdrawn by the game itself: still its window.
        windows.minimised.erase(game);
        EXPECT_EQ(ClientWindow(windows, client, now), game);
        windows.unmapped.insert(game);
        EXPECT_EQ(ClientWindow(windows, client, now + std::chrono::seconds(10)), game);
        EXPECT_EQ(windows.findCalls, 1);
    }
}

// A client whose only windows were never on screen nor minimised (still starting, or a helper
// alone) is searched for at most every 2 s; a game window minimised meanwhile is found by the
// next search and kept from then on.
TEST(ClientWindow, ClientWithOnlyAHelperIsSearchedForEveryTwoSeconds)
{
    FakeWindowSystem windows;
    Client client = MakeClient(Pid);
    const platform::WindowHandle helper = windows.AddWindow(Pid, "Default IME");
    windows.unmapped.insert(helper);
    Clock::time_point now = T0;
    for (; now < T0 + std::chrono::seconds(60); now += ReadInterval)
        ASSERT_EQ(ClientWindow(windows, client, now), helper);
    EXPECT_EQ(windows.findCalls, 29) << "at 0, 2.1, 4.3, ... s: the first read at least 2 s after each search";
    EXPECT_FALSE(client.windowSure);

    // The game window comes, and is minimised at once.
    const platform::WindowHandle game = windows.AddWindow(Pid, "Drakkar");
    windows.minimised.insert(game);
    const Clock::time_point found = now + WindowSearchInterval;
    EXPECT_EQ(ClientWindow(windows, client, found), game);
    EXPECT_EQ(windows.findCalls, 30);
    for (int lookup = 1; lookup <= 20; ++lookup)
        EXPECT_EQ(ClientWindow(windows, client, found + lookup * ReadInterval), game);
    EXPECT_EQ(windows.findCalls, 30);
}

TEST(ClientWindow, HiddenWindowSeenOnScreenLaterIsKept)
{
    FakeWindowSystem windows;
    Client client = MakeClient(Pid);
    // A client still starting: its only window is not viewable yet.
    const platform::WindowHandle window = windows.AddWindow(Pid, "Drakkar");
    windows.unmapped.insert(window);
    EXPECT_EQ(ClientWindow(windows, client, T0), window);
    windows.unmapped.erase(window);
    EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(500)), window);
    windows.unmapped.insert(window);
    for (int lookup = 1; lookup <= 10; ++lookup)
        EXPECT_EQ(ClientWindow(windows, client, T0 + milliseconds(500) + lookup * ReadInterval), window);
    EXPECT_EQ(windows.findCalls, 1);
}

// A client that goes takes its window with it: a later process with the same id (the system
// reuses ids) is searched for, even though the old window would still pass the check.
TEST(ClientWindow, DroppedWhenTheClientGoes)
{
    FakeProcessSystem processes;
    MemoryReader reader{processes};
    FakeWindowSystem windows;
    auto scan = [&] {
        CaptureStdout();
        reader.FindClients();
        reader.AttachModules();
        reader.OpenNewClients();
        reader.RemoveVanishedClient();
        GetCapturedStdout();
    };
    processes.AddProcess(Pid, "drakkar.exe", 0x400000);
    scan();
    ASSERT_EQ(reader.clients.size(), 1u);
    const platform::WindowHandle old = windows.AddWindow(Pid, "Drakkar");
    ASSERT_EQ(ClientWindow(windows, reader.clients[0]), old);

    processes.EndProcess(Pid);
    scan();
    ASSERT_TRUE(reader.clients.empty());

    processes.AddProcess(Pid, "drakkar.exe", 0x400000);
    scan();
    ASSERT_EQ(reader.clients.size(), 1u);
    const platform::WindowHandle fresh = windows.AddWindow(Pid, "Drakkar");
    EXPECT_EQ(reader.clients[0].window, 0u);
    EXPECT_EQ(ClientWindow(windows, reader.clients[0]), fresh);
    EXPECT_EQ(windows.findCalls, 2);
}

} // namespace
