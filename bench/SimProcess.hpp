#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// A simulated game client (QUENLOW_SIM_CLIENT, the commands at the top of tools/sim/Main.cpp)
// started by a benchmark, which talks to it over pipes: a command line, then its one answer
// line. The client ends when this goes out of scope: its input closes, and it is reaped.
class SimProcess
{
public:
    explicit SimProcess(const std::vector<std::string>& arguments)
    {
        // Not inherited by clients started after this one: each must see its own input close.
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> words = {QUENLOW_SIM_CLIENT};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid = fork();
        if (pid == 0)
        {
            dup2(in[0], 0);
            dup2(out[1], 1);
            execv(QUENLOW_SIM_CLIENT, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toSim = fdopen(in[1], "w");
        fromSim = fdopen(out[0], "r");
        readyLine = Answer();
    }
    ~SimProcess()
    {
        if (toSim != nullptr)
            std::fclose(toSim);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        if (fromSim != nullptr)
            std::fclose(fromSim);
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Whether it started and said "ready"; ReadyLine() holds what it said.
    bool IsReady() const { return readyLine.rfind("ready", 0) == 0; }
    const std::string& ReadyLine() const { return readyLine; }

    // Sends one command and returns its answer, without the line end.
    std::string Command(const std::string& line)
    {
        if (toSim == nullptr)
            return "";
        std::fprintf(toSim, "%s\n", line.c_str());
        std::fflush(toSim);
        return Answer();
    }

    pid_t pid = -1;

private:
    std::string Answer()
    {
        char buffer[512];
        std::string line = fromSim != nullptr && std::fgets(buffer, sizeof buffer, fromSim) != nullptr ? buffer : "";
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        return line;
    }

    FILE* toSim = nullptr;
    FILE* fromSim = nullptr;
    std::string readyLine;
};
