// The window system in a PID namespace of its own (a container, a sandbox) with the X server
// outside it: the server names its clients' processes by the ids of its own namespace, which are
// not the ones the program and the game see, so the windows' own _NET_WM_PID must name them.
#include "client/ClientWindows.hpp"
#include "fakes/Patience.hpp"
#include "fakes/SimClient.hpp"
#include "platform/WindowSystem.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int NoNamespace = 77; // the child's exit code when it cannot make a PID namespace

// What the first process of the new namespace found of a simulated client it started there.
struct Seen
{
    unsigned long long clientWindow = 0; // the client's own window, as it says
    unsigned long long found = 0;        // the search's answer for the client's process
    int presence = -1;                   // CheckWindowOf on the client's window
    unsigned long long kept = 0;         // ClientWindow for a client record of the process
    std::string title;                   // the title read from it
};

// Runs in the first process of the new namespace: starts the client, looks its window up as the
// program does, and writes what it saw as one line to fd.
[[noreturn]] void LookUpFromOwnNamespace(int fd)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::ostringstream line;
    {
        SimClient sim{{"--title", "Drakkar 4.35r2"}};
        const std::unique_ptr<platform::WindowSystem> windows = platform::MakeWindowSystem();
        line << sim.Window() << ' ' << windows->FindWindowForProcess(sim.Pid()) << ' '
             << static_cast<int>(windows->CheckWindowOf(sim.Window(), sim.Pid())) << ' ';
        Client client = MakeClient(sim.Pid());
        const platform::WindowHandle kept = ClientWindow(*windows, client);
        line << kept << ' ' << windows->WindowTitle(kept) << '\n';
    }
    const std::string text = line.str();
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 1);
}

// Reads the child's line, waiting up to PatienceMs; empty when none came.
std::string ReadLine(int fd)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (text.find('\n') == std::string::npos)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        if (left.count() <= 0 || (::poll(&wait, 1, static_cast<int>(left.count())) < 0 && errno != EINTR))
            break;
        char chunk[256];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

TEST(WindowSystemNamespace, ClientWindowInTheProgramsOwnPidNamespaceIsFoundByItsClaim)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::unshare(CLONE_NEWPID) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
            ::_exit(NoNamespace);
        const pid_t first = ::fork(); // process 1 of the new namespace
        if (first < 0)
            ::_exit(1);
        if (first == 0)
            LookUpFromOwnNamespace(fds[1]);
        int status = 0;
        ::waitpid(first, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    ::close(fds[1]);
    const std::string line = ReadLine(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == NoNamespace)
        GTEST_SKIP() << "no PID namespace can be made here";
    ASSERT_FALSE(line.empty()) << "the child in the new namespace said nothing";

    Seen seen;
    std::istringstream fields(line);
    fields >> seen.clientWindow >> seen.found >> seen.presence >> seen.kept;
    std::getline(fields >> std::ws, seen.title);
    ASSERT_NE(seen.clientWindow, 0u) << line;
    EXPECT_EQ(seen.found, seen.clientWindow) << "the search, by the namespace's process id";
    EXPECT_EQ(seen.presence, static_cast<int>(platform::WindowPresence::Viewable)) << "the check of the window";
    EXPECT_EQ(seen.kept, seen.clientWindow) << "the client's kept window";
    EXPECT_EQ(seen.title, "Drakkar 4.35r2") << "the title that chooses the layout";
}

} // namespace
