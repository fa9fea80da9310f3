#pragma once

#include "fakes/Patience.hpp"

#include <cstdint>
#include <string>
#include <vector>

// Starts the simulated game client (tools/sim, built as drakkar.exe) as a child process and
// talks to it over pipes: Send writes one command line and waits for its one answer line, so a
// test waits on answers, never on sleeps. The command language is documented at the top of
// tools/sim/Main.cpp.
//
//     SimClient sim;                       // started, "ready" received (or a test failure)
//     sim.Ok("set level 42");              // fails the test unless the answer is "ok..."
//     std::uint32_t p = sim.Address("new.player");
//     std::string line = sim.Ok("typed 0");
//
// The destructor closes the client's standard input (which ends it), waits briefly and then
// kills only this child's own process id. Kill() ends it at once, like a crash.
class SimClient
{
public:
    // Starts QUENLOW_SIM_CLIENT with these arguments (see tools/sim/Main.cpp for them).
    explicit SimClient(const std::vector<std::string>& arguments = {});
    // Starts another executable that speaks the same language (e.g. a copy under another name).
    SimClient(const std::string& executable, const std::vector<std::string>& arguments);
    ~SimClient();
    SimClient(const SimClient&) = delete;
    SimClient& operator=(const SimClient&) = delete;

    bool IsReady() const { return ready; }     // started and said "ready"
    std::uint32_t Pid() const { return processId; } // kept after Kill()
    std::uint32_t Base() const { return 0x10000000; }
    std::uint64_t Window() const { return window; } // 0 without a display

    // Sends one command and returns the answer line: "ok ...", "error ...", or "" when the
    // client did not answer within the timeout or has ended.
    std::string Send(const std::string& command);
    // Sends and expects "ok": returns what follows "ok " (empty for a bare "ok"); records a
    // test failure with the command and the answer otherwise.
    std::string Ok(const std::string& command);
    // The address that "addr <name>" answers; 0 (and a test failure) when it fails.
    std::uint32_t Address(const std::string& name);

    // Zeroed memory in the client below 4 GiB ("alloc"); with atEdge the byte after it is
    // unmapped. 0 (and a test failure) when it fails.
    std::uint32_t Allocate(std::uint32_t size, bool atEdge = false);

    // Ends the client at once (SIGKILL) and reaps it.
    void Kill();

    // Longer than any wait a command asks of the client ("waittyped N PatienceMs").
    int timeoutMilliseconds = 2 * PatienceMs;

private:
    void Start(const std::string& executable, const std::vector<std::string>& arguments);
    bool ReadLine(std::string& line);

    int pid = -1;                 // -1 once reaped
    std::uint32_t processId = 0;
    int toChild = -1;   // the client's standard input
    int fromChild = -1; // its standard output
    bool ready = false;
    std::uint64_t window = 0;
    std::string buffered;
};
