// The client scan on the machine's own processes with simulated clients. Other programs may run
// clients of their own meanwhile, so the checks look only at the clients these tests started.
#include "client/MemoryReader.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <csignal>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

int IndexOf(const MemoryReader& reader, std::uint32_t pid)
{
    for (std::size_t i = 0; i < reader.clients.size(); ++i)
        if (reader.clients[i].processId == pid)
            return static_cast<int>(i);
    return -1;
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void CloseAll(MemoryReader& reader)
{
    CaptureStdout();
    for (std::size_t i = 0; i < reader.clients.size(); ++i)
        reader.CloseClient(static_cast<int>(i));
    GetCapturedStdout();
}

// One client scan as the update step makes it; returns its console output.
std::string Scan(MemoryReader& reader)
{
    CaptureStdout();
    reader.FindClients();
    reader.AttachModules();
    reader.OpenNewClients();
    return GetCapturedStdout();
}

TEST(ClientDiscovery, TwoClientsInDiscoveryOrderEachLoggedOnce)
{
    MemoryReader reader;
    SimClient first{{"--no-window"}};
    std::string output = Scan(reader);
    SimClient second{{"--no-window"}};
    output += Scan(reader);
    output += Scan(reader);

    int a = IndexOf(reader, first.Pid());
    int b = IndexOf(reader, second.Pid());
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_LT(a, b);
    EXPECT_EQ(CountOf(output, "New client found: " + std::to_string(first.Pid()) + "\n"), 1u);
    EXPECT_EQ(CountOf(output, "New client found: " + std::to_string(second.Pid()) + "\n"), 1u);
    for (int i : {a, b})
    {
        const Client& client = reader.clients[i];
        EXPECT_TRUE(client.seen);
        EXPECT_TRUE(client.handleOpen);
        EXPECT_TRUE(client.moduleFound);
        EXPECT_EQ(client.moduleBase, 0x10000000u);
    }
    CloseAll(reader);
}

TEST(ClientDiscovery, ProcessNameIsCaseSensitive)
{
    SimClient renamed{{"--no-window"}};
    renamed.Ok("comm Drakkar.exe");
    MemoryReader reader;
    std::string output = Scan(reader);
    EXPECT_EQ(IndexOf(reader, renamed.Pid()), -1);
    EXPECT_EQ(CountOf(output, std::to_string(renamed.Pid())), 0u);
    CloseAll(reader);
}

// Wine starts the game under a name of its own and renames the process after start.
TEST(ClientDiscovery, ProcessRenamedToTheClientNameIsFound)
{
    SimClient sim{{"--no-window"}};
    sim.Ok("comm preloader");
    MemoryReader reader;
    Scan(reader);
    EXPECT_EQ(IndexOf(reader, sim.Pid()), -1);

    sim.Ok("comm drakkar.exe");
    // At the next scan while the process is young; at a full pass (at least every 2 s) after.
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (IndexOf(reader, sim.Pid()) < 0 && std::chrono::steady_clock::now() < deadline)
    {
        output += Scan(reader);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(IndexOf(reader, sim.Pid()), 0);
    EXPECT_EQ(CountOf(output, "New client found: " + std::to_string(sim.Pid()) + "\n"), 1u);
    CloseAll(reader);
}

TEST(ClientDiscovery, ModuleNameIsNotCaseSensitive)
{
    // A module file named in capitals, as it may lie on a Windows disk.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quenlow-module-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::path module = folder / "DRAKKAR.EXE";
    std::ofstream(module) << std::string(4096, 'M');
    {
        SimClient client{{"--no-window", "--module-file", module.string()}};
        MemoryReader reader;
        Scan(reader);
        int index = IndexOf(reader, client.Pid());
        ASSERT_GE(index, 0);
        EXPECT_TRUE(reader.clients[index].moduleFound);
        EXPECT_EQ(reader.clients[index].moduleBase, 0x10000000u);
        CloseAll(reader);
    }
    std::filesystem::remove_all(folder);
}

TEST(ClientDiscovery, KilledClientIsClosedAndRemoved)
{
    MemoryReader reader;
    SimClient doomed{{"--no-window"}};
    SimClient survivor{{"--no-window"}};
    Scan(reader);
    ASSERT_GE(IndexOf(reader, doomed.Pid()), 0);
    std::uint32_t doomedPid = doomed.Pid();
    doomed.Kill();

    Scan(reader);
    int index = IndexOf(reader, doomedPid);
    ASSERT_GE(index, 0);
    EXPECT_FALSE(reader.clients[index].seen);
    EXPECT_TRUE(reader.clients[IndexOf(reader, survivor.Pid())].seen);

    // Other vanished clients (of other programs) may stand before it: remove until it is gone.
    std::string output;
    std::optional<RemovedClient> removed;
    do
    {
        CaptureStdout();
        removed = reader.RemoveVanishedClient();
        output += GetCapturedStdout();
    } while (removed && removed->processId != doomedPid);
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(IndexOf(reader, doomedPid), -1);
    EXPECT_GE(CountOf(output, "Closing handle\n"), 1u);
    EXPECT_GE(IndexOf(reader, survivor.Pid()), 0);
    CloseAll(reader);
}

// What a player without access sees: the kernel refuses to open another user's process. It is
// reported once, with the reason, and not found again at every scan.
TEST(ClientDiscovery, RefusedClientIsReportedOnce)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    SimClient client{{"--no-window"}};
    ASSERT_TRUE(client.IsReady());
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    std::cout.flush();
    pid_t child = fork();
    if (child == 0)
    {
        // As "nobody": no gtest here, only the scans' console lines on the pipe.
        dup2(output[1], STDOUT_FILENO);
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        MemoryReader reader;
        for (int scan = 0; scan < 4; ++scan)
        {
            reader.FindClients();
            reader.AttachModules();
            reader.OpenNewClients();
            reader.RemoveVanishedClient();
        }
        std::cout.flush();
        _exit(0);
    }
    close(output[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    const std::string pid = std::to_string(client.Pid());
    EXPECT_EQ(CountOf(text, "New client found: " + pid + "\n"), 1u) << text;
    EXPECT_EQ(CountOf(text, "Cannot open client " + pid + ": Permission denied\n"), 1u) << text;
}

TEST(ClientDiscovery, ZombieIsNotAClient)
{
    SimClient client{{"--no-window"}};
    ASSERT_TRUE(client.IsReady());
    // Killed but not yet reaped: a zombie until the harness waits for it.
    kill(static_cast<pid_t>(client.Pid()), SIGKILL);
    std::string stat;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        std::ifstream file("/proc/" + std::to_string(client.Pid()) + "/stat");
        std::getline(file, stat);
        std::size_t close = stat.rfind(')');
        if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z')
            break;
        usleep(2000);
    }
    ASSERT_NE(stat.find(") Z"), std::string::npos);
    MemoryReader reader;
    Scan(reader);
    EXPECT_EQ(IndexOf(reader, client.Pid()), -1);
    CloseAll(reader);
}

} // namespace
