// A client's window is searched for once and then kept in the client, shown or hidden: each
// later lookup makes one check of the kept window. The whole tree is searched again at once when
// the kept window is gone, and at most every 2 s while the client has no window or only a hidden
// one (neither viewable nor minimised).
#include "client/ClientWindows.hpp"
#include "client/MemoryReader.hpp"
#include "fakes/FakeProcessSystem.hpp"
#include "fakes/FakeWindowSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>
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

// A game window withdrawn by the game (or left on another workspace) stays the client's, title
// and all, while the process shows no other: a search finds only hidden windows then, the
// client's helper uppermost, and the game's own is kept over them. It is searched past at most
// every 2 s, not at every read.
TEST(ClientWindow, KeptWhileHidden)
{
    FakeWindowSystem windows;
    const platform::WindowHandle window = windows.AddWindow(Pid, "Drakkar 4.35r2");
    windows.unmapped.insert(windows.AddWindow(Pid, "Default IME"));
    Client client = MakeClient(Pid);
    Clock::time_point now = T0;
    ASSERT_EQ(ClientWindow(windows, client, now), window);

    windows.unmapped.insert(window);
    for (int lookup = 0; lookup < 20; ++lookup, now += ReadInterval)
    {
        EXPECT_EQ(ClientWindow(windows, client, now), window);
        EXPECT_EQ(windows.WindowTitle(client.window), "Drakkar 4.35r2");
    }
    EXPECT_EQ(windows.findCalls, 5) << "hidden for " << (now - T0) / milliseconds(1)
                                    << " ms: searched at 2.1, 4.3, 6.4 and 8.5 s";

    windows.unmapped.erase(window);
    for (int lookup = 0; lookup < 20; ++lookup, now += ReadInterval)
        EXPECT_EQ(ClientWindow(windows, client, now), window);
    EXPECT_EQ(windows.findCalls, 5) << "on screen again: not searched";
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
    windows.minimised.insert(game);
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
    EXPECT_EQ(windows.findCalls, 3) << "hidden again: searched past at 2.1 and 4.2 s, and kept";
}

// A game that shows a login (or splash) window first, then withdraws it and opens its game window,
// all in one process: while the kept window is hidden the client is searched for again at most
// every 2 s, and a window of it on screen or minimised takes the hidden one's place. Until one
// comes, the hidden window stays the client's, title and all.
TEST(ClientWindow, HiddenKeptWindowGivesWayToOneOnScreenOrMinimised)
{
    struct Case
    {
        const char* name;
        int loginHiddenAt; // read at which the login window is withdrawn
        int gameOpensAt;   // read at which the game window opens (-1: never)
        bool gameMinimised;
    };
    const Case cases[] = {
        {"game window opened as the login is withdrawn", 10, 10, false},
        {"game window opened 3 s after", 10, 16, false},
        {"game window opened before the login is withdrawn", 10, 4, false},
        {"game window opened minimised", 10, 10, true},
        {"no game window: the login stays", 10, -1, false},
    };
    constexpr int Reads = 120; // about a minute
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeWindowSystem windows;
        Client client = MakeClient(Pid);
        const platform::WindowHandle login = windows.AddWindow(Pid, "Login");
        windows.unmapped.insert(windows.AddWindow(Pid, "Default IME")); // above the login window
        platform::WindowHandle game = 0;
        std::optional<Clock::time_point> lastSearch;
        int gameFrom = -1; // first read that returned the game window
        for (int read = 0; read < Reads; ++read)
        {
            const Clock::time_point now = T0 + read * ReadInterval;
            if (read == c.gameOpensAt)
            {
                game = windows.AddWindow(Pid, "Drakkar 4.35r2");
                if (c.gameMinimised)
                    windows.minimised.insert(game);
            }
            if (read == c.loginHiddenAt)
                windows.unmapped.insert(login);
            const int searchesBefore = windows.findCalls;
            const platform::WindowHandle found = ClientWindow(windows, client, now);
            if (windows.findCalls != searchesBefore)
            {
                if (lastSearch)
                {
                    EXPECT_GE(now - *lastSearch, WindowSearchInterval)
                        << "read " << read << ": searched again too soon";
                }
                lastSearch = now;
            }
            if (found == game && game != 0 && gameFrom < 0)
                gameFrom = read;
            if (gameFrom >= 0)
            {
                ASSERT_EQ(found, game) << "read " << read << ": the game window, once taken, is kept";
            }
            else
            {
                ASSERT_EQ(found, login) << "read " << read;
            }
            EXPECT_EQ(windows.WindowTitle(found), gameFrom >= 0 ? "Drakkar 4.35r2" : "Login");
        }
        if (c.gameOpensAt < 0)
        {
            EXPECT_EQ(gameFrom, -1);
            // The login window, withdrawn for good, is still looked past every 2 s or so.
            const int hiddenReads = Reads - c.loginHiddenAt;
            EXPECT_GE(windows.findCalls, 1 + hiddenReads * ReadInterval / (WindowSearchInterval + 2 * ReadInterval));
            continue;
        }
        // Taken within 2 s (and the read after) of both the login's withdrawal and the game
        // window's coming; and no search since.
        const int ready = std::max(c.loginHiddenAt, c.gameOpensAt);
        EXPECT_GE(gameFrom, c.loginHiddenAt) << "the login window is the client's while it is on screen";
        EXPECT_LE((gameFrom - ready) * ReadInterval, WindowSearchInterval + 2 * ReadInterval)
            << "taken at read " << gameFrom;
        const int searches = windows.findCalls;
        for (int read = Reads; read < Reads + 20; ++read)
            EXPECT_EQ(ClientWindow(windows, client, T0 + read * ReadInterval), game);
        EXPECT_EQ(windows.findCalls, searches) << "the game window is known for sure";
    }
}

// A full read looks every client up at one time: the clients due a search then share one
// search of the whole window tree, made before their lookups, which then search no more.
TEST(SearchDueClientWindows, ClientsDueAtOneReadShareOneSearch)
{
    FakeWindowSystem windows;
    std::vector<Client> clients;
    for (std::uint32_t pid = 40; pid < 50; ++pid)
    {
        clients.push_back(MakeClient(pid));
        clients.back().seen = true;
    }
    // 40-43 have never been searched for; 41's window has come.
    const platform::WindowHandle came = windows.AddWindow(41, "Drakkar");
    // 44's window is known for sure.
    const platform::WindowHandle sure = windows.AddWindow(44, "Drakkar");
    ASSERT_EQ(ClientWindow(windows, clients[4], T0 - milliseconds(5000)), sure);
    // 45 and 47 keep a hidden helper: 45 searched 1 s ago, 47 2 s ago and its game is on screen.
    const platform::WindowHandle helper45 = windows.AddWindow(45, "Default IME");
    const platform::WindowHandle helper47 = windows.AddWindow(47, "Default IME");
    windows.unmapped.insert(helper45);
    windows.unmapped.insert(helper47);
    ASSERT_EQ(ClientWindow(windows, clients[5], T0 - milliseconds(1000)), helper45);
    ASSERT_EQ(ClientWindow(windows, clients[7], T0 - milliseconds(2000)), helper47);
    windows.unmapped.erase(helper47);
    // 46 was not seen by the last scan: it is not read.
    clients[6].seen = false;
    // 48 and 49 were found on screen 3 s ago (a login window) and have withdrawn it since: 48's
    // was seen hidden at the last read, and its game window has come; 49's since the last read.
    const platform::WindowHandle login48 = windows.AddWindow(48, "Login");
    const platform::WindowHandle login49 = windows.AddWindow(49, "Login");
    ASSERT_EQ(ClientWindow(windows, clients[8], T0 - milliseconds(3000)), login48);
    ASSERT_EQ(ClientWindow(windows, clients[9], T0 - milliseconds(3000)), login49);
    windows.unmapped.insert(login48);
    ASSERT_EQ(ClientWindow(windows, clients[8], T0 - ReadInterval), login48);
    const platform::WindowHandle game48 = windows.AddWindow(48, "Drakkar");
    windows.unmapped.insert(login49);
    const platform::WindowHandle game49 = windows.AddWindow(49, "Drakkar");
    windows.findCalls = 0;
    windows.searchedFor.clear();

    SearchDueClientWindows(windows, clients, T0);
    EXPECT_EQ(windows.findCalls, 1);
    EXPECT_EQ(windows.searchedFor, (std::vector<std::vector<std::uint32_t>>{{40, 41, 42, 43, 48}}));
    EXPECT_TRUE(clients[7].windowSure) << "its kept window was checked first, as its lookup does";

    const platform::WindowHandle expected[] = {0, came, 0, 0, sure, helper45, 0, helper47, game48, login49};
    for (std::size_t i = 0; i < clients.size(); ++i)
    {
        SCOPED_TRACE(clients[i].processId);
        if (clients[i].seen)
        {
            EXPECT_EQ(ClientWindow(windows, clients[i], T0 + milliseconds(20)), expected[i]);
        }
        EXPECT_EQ(clients[i].window, expected[i]);
    }
    EXPECT_EQ(windows.findCalls, 1) << "the lookups of the read search no more";

    // 49's window was first seen hidden by this read's lookup: the next read searches for it, and
    // for no other client.
    SearchDueClientWindows(windows, clients, T0 + ReadInterval);
    EXPECT_EQ(windows.searchedFor, (std::vector<std::vector<std::uint32_t>>{{40, 41, 42, 43, 48}, {49}}));
    EXPECT_EQ(clients[9].window, game49);
}

// Shared searches change nothing the lookups return, at any read: clients that started at
// different times, and windows that come and go, give the same windows at the same reads as
// lookups searching each on its own, with fewer searches.
TEST(SearchDueClientWindows, LookupsFindWhatTheyFindAlone)
{
    struct World
    {
        FakeWindowSystem windows;
        std::vector<Client> clients;
    };
    World alone, shared;
    constexpr int Clients = 8;
    std::map<int, platform::WindowHandle> gameOf[2];
    Clock::time_point now = T0;
    for (int read = 0; read < 120; ++read, now += ReadInterval)
    {
        for (World* world : {&alone, &shared})
        {
            const int w = world == &alone ? 0 : 1;
            // A client starts at every fourth read, with a helper; its game window comes 3 s later
            // (odd clients: minimised at once), and even clients' games are withdrawn 10 s after;
            // a further 5 s later every fourth client shows a new window (a login window withdrawn
            // for the game's), and 5 s after that withdraws it too.
            if (read % 4 == 0 && world->clients.size() < Clients)
            {
                const std::uint32_t pid = 40 + static_cast<std::uint32_t>(world->clients.size());
                world->clients.push_back(MakeClient(pid));
                world->clients.back().seen = true;
                world->windows.unmapped.insert(world->windows.AddWindow(pid, "Default IME"));
            }
            for (int c = 0; c < static_cast<int>(world->clients.size()); ++c)
            {
                const int age = read - 4 * c;
                const std::uint32_t pid = world->clients[static_cast<std::size_t>(c)].processId;
                if (age == 6)
                {
                    gameOf[w][c] = world->windows.AddWindow(pid, "Drakkar");
                    if (c % 2 == 1)
                        world->windows.minimised.insert(gameOf[w][c]);
                }
                if (age == 25 && c % 2 == 0)
                    world->windows.unmapped.insert(gameOf[w][c]);
                if (age == 35 && c % 4 == 0)
                    gameOf[w][c] = world->windows.AddWindow(pid, "Drakkar");
                if (age == 45 && c % 4 == 0)
                    world->windows.unmapped.insert(gameOf[w][c]);
            }
            if (world == &shared)
                SearchDueClientWindows(world->windows, world->clients, now);
        }
        const int sharedSearches = shared.windows.findCalls;
        for (std::size_t c = 0; c < alone.clients.size(); ++c)
        {
            SCOPED_TRACE("read " + std::to_string(read) + ", client " + std::to_string(c));
            ASSERT_EQ(ClientWindow(shared.windows, shared.clients[c], now),
                      ClientWindow(alone.windows, alone.clients[c], now));
        }
        ASSERT_EQ(shared.windows.findCalls, sharedSearches) << "read " << read << ": a lookup searched";
    }
    // Each client was searched for at the same reads, in fewer searches.
    std::size_t clientSearches = 0;
    for (const std::vector<std::uint32_t>& pids : shared.windows.searchedFor)
        clientSearches += pids.size();
    EXPECT_EQ(clientSearches, static_cast<std::size_t>(alone.windows.findCalls));
    EXPECT_LT(shared.windows.findCalls, alone.windows.findCalls);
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
