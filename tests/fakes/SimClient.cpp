/*
 * Runs a child program with a socket pair as its standard input and a pipe as its standard output,
 * and trades newline-ended text lines with it. Start forks and execs the child, then waits for a
 * first line beginning with "ready " before Send will write anything; a window id on that line is
 * kept. Every answer comes through ReadLine, which keeps bytes past the first newline in buffered
 * for the next call. Ok, Address and Allocate build on Send and turn unexpected answers into test
 * failures rather than exceptions.
 */
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

SimClient::SimClient(const std::vector<std::string>& arguments) { Start(QUENLOW_SIM_CLIENT, arguments); }

SimClient::SimClient(const std::string& executable, const std::vector<std::string>& arguments)
{
    Start(executable, arguments);
}

void SimClient::Start(const std::string& executable, const std::vector<std::string>& arguments)
{
    // A socket for the client's input, so a write to a client that has ended fails with EPIPE
    // (MSG_NOSIGNAL) instead of killing the test with SIGPIPE.
    int input[2];
    int output[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
    {
        ADD_FAILURE() << "socketpair: " << std::strerror(errno);
        return;
    }
    if (pipe2(output, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        close(input[0]);
        close(input[1]);
        return;
    }
    // argv points into argvStrings, which must stay alive until execv, so both are built before
    // the fork.
    std::vector<std::string> argvStrings{executable};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid = fork();
    if (pid == 0)
    {
        // In the child only: the duplicated ends become stdin and stdout, the originals close on
        // exec through CLOEXEC, and 127 is the exit status when exec fails.
        dup2(input[1], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    // Once the parent drops the child's ends, closing toChild gives the child end of input, and
    // the child's exit gives end of file on fromChild.
    close(input[1]);
    close(output[1]);
    processId = pid > 0 ? static_cast<std::uint32_t>(pid) : 0;
    toChild = input[0];
    fromChild = output[0];
    if (pid < 0)
    {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return;
    }
    std::string line;
    if (!ReadLine(line) || line.rfind("ready ", 0) != 0)
    {
        ADD_FAILURE() << executable << " did not start: \"" << line << "\"";
        return;
    }
    ready = true;
    // The hex digits after "window=0x", 9 characters long, are parsed; a line without the field
    // leaves window at 0.
    std::size_t at = line.find("window=0x");
    if (at != std::string::npos)
        std::from_chars(line.data() + at + 9, line.data() + line.size(), window, 16);
}

SimClient::~SimClient()
{
    if (toChild >= 0)
        close(toChild); // the client ends when its input closes
    if (pid > 0)
    {
        // Up to 200 checks 10 ms apart, about two seconds, for the child to exit on its own before
        // it is killed.
        for (int i = 0; i < 200; ++i)
        {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
            {
                pid = -1;
                break;
            }
            usleep(10000);
        }
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (fromChild >= 0)
        close(fromChild);
}

bool SimClient::ReadLine(std::string& line)
{
    // One deadline covers the whole call, so several partial reads share a single timeout.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;)
    {
        std::size_t newline = buffered.find('\n');
        if (newline != std::string::npos)
        {
            line = buffered.substr(0, newline);
            buffered.erase(0, newline + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (fromChild < 0 || left.count() <= 0)
            return false;
        pollfd fd{fromChild, POLLIN, 0};
        // poll waits only for the time left; EINTR restarts the loop with a recomputed wait, while
        // a timeout or error gives false.
        int result = poll(&fd, 1, static_cast<int>(left.count()));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        char chunk[4096];
        ssize_t n = read(fromChild, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffered.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string SimClient::Send(const std::string& command)
{
    if (toChild < 0 || !ready)
        return {};
    std::string line = command + "\n";
    std::size_t sent = 0;
    while (sent < line.size())
    {
        ssize_t n = send(toChild, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    return ReadLine(answer) ? answer : std::string();
}

std::string SimClient::Ok(const std::string& command)
{
    std::string answer = Send(command);
    if (answer == "ok")
        return {};
    if (answer.rfind("ok ", 0) == 0)
        return answer.substr(3);
    ADD_FAILURE() << "simulated client: \"" << command << "\" answered \"" << answer << "\"";
    return {};
}

namespace {

std::uint32_t HexAnswer(const std::string& value, const std::string& what)
{
    std::uint32_t address = 0;
    // Only a "0x"-prefixed hex value counts; from_chars stops at the first non-hex character, so
    // "0x12 x" yields 0x12, while a bare "0x" fails.
    if (value.rfind("0x", 0) != 0 ||
        std::from_chars(value.data() + 2, value.data() + value.size(), address, 16).ec != std::errc())
    {
        ADD_FAILURE() << "no address for " << what;
        return 0;
    }
    return address;
}

} // namespace

std::uint32_t SimClient::Address(const std::string& name) { return HexAnswer(Ok("addr " + name), name); }

std::uint32_t SimClient::Allocate(std::uint32_t size, bool atEdge)
{
    std::string command = "alloc " + std::to_string(size) + (atEdge ? " edge" : "");
    return HexAnswer(Ok(command), command);
}

void SimClient::Kill()
{
    // pid becomes -1 once reaped, so the destructor neither waits for nor kills a reused process
    // id; processId stays.
    if (pid > 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ready = false;
}
