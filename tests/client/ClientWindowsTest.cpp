// A client's window is searched for once and then kept in the client: each later lookup makes
// one check of the kept window and searches the whole tree again only when that check fails.
#include "client/ClientWindows.hpp"
#include "client/MemoryReader.hpp"
#include "fakes/FakeProcessSystem.hpp"
#include "fakes/FakeWindowSystem.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr std::uint32_t Pid = 40;

TEST(ClientWindow, FoundOnceThenCheckedWithoutSearching)
{
    FakeWindowSystem windows;
    const platform::WindowHandle window = windows.AddWindow(Pid, "Drakkar");
    Client client = MakeClient(Pid);
    for (int lookup = 0; lookup < 4; ++lookup)
        EXPECT_EQ(ClientWindow(windows, client), window);
    EXPECT_EQ(windows.findCalls, 1);
    EXPECT_EQ(windows.checkCalls, 3);
}

struct Change
{
    const char* name;
    // Changes the desktop after the window was found; returns what a search now finds.
    std::function<platform::WindowHandle(FakeWindowSystem&, platform::WindowHandle)> apply;
};

TEST(ClientWindow, SearchesAgainWhenTheKeptWindowNoLongerServes)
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
        {"the window was unmapped (only hidden windows left)",
         [](FakeWindowSystem& w, platform::WindowHandle old) {
             w.unmapped.insert(old);
             return old;
         }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        FakeWindowSystem windows;
        Client client = MakeClient(Pid);
        const platform::WindowHandle first = windows.AddWindow(Pid, "Drakkar");
        ASSERT_EQ(ClientWindow(windows, client), first);
        const platform::WindowHandle now = change.apply(windows, first);

        EXPECT_EQ(ClientWindow(windows, client), now);
        EXPECT_EQ(windows.findCalls, 2);
        EXPECT_EQ(client.window, now);
    }
}

TEST(ClientWindow, HiddenOrMissingWindowIsSearchedAtEveryLookup)
{
    FakeWindowSystem windows;
    Client client = MakeClient(Pid);
    EXPECT_EQ(ClientWindow(windows, client), 0u);
    EXPECT_EQ(ClientWindow(windows, client), 0u);
    EXPECT_EQ(windows.findCalls, 2) << "no window yet: every lookup searches";

    // A client still starting: its only window is not viewable yet.
    const platform::WindowHandle window = windows.AddWindow(Pid, "Drakkar");
    windows.unmapped.insert(window);
    EXPECT_EQ(ClientWindow(windows, client), window);
    EXPECT_EQ(ClientWindow(windows, client), window);
    EXPECT_EQ(windows.findCalls, 4) << "a hidden window may give way to a viewable one: searched again";

    windows.unmapped.erase(window);
    EXPECT_EQ(ClientWindow(windows, client), window);
    EXPECT_EQ(ClientWindow(windows, client), window);
    EXPECT_EQ(windows.findCalls, 4) << "once viewable it passes the check";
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
