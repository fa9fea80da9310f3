#pragma once

#include "app/Quenlow.hpp"
#include "fakes/OwnProcesses.hpp"
#include "fakes/ProgramRun.hpp"

#include <functional>
#include <memory>
#include <vector>

// The application object built in the test process, in a scratch working folder that holds the
// generated Data/QuenlowData. Needs a display: tests skip without one.
class QuenlowFixture
{
public:
    // The object sees only the processes of ownClients (the pids of the clients the test
    // started; none by default), so game clients that other programs on the machine run never
    // take part.
    explicit QuenlowFixture(const StartupOverrides& overrides = {}, bool withResources = true,
        std::vector<std::uint32_t> ownClients = {});
    ~QuenlowFixture();

    Quenlow& App() { return *app; }

    // One pass of the run loop with `steps` update steps: events, steps, then every open window
    // drawn and shown.
    void Pass(int steps = 1);

    // Runs passes of one step until `condition` holds, giving the X server (and a window
    // manager) time to deliver what the test asked of it; false when it never held in time.
    bool PassUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

private:
    ScratchFolder folder;
    std::string previousFolder;
    OwnProcesses processes; // outlives the application object, which reads through it
    std::unique_ptr<Quenlow> app;
};

bool HasDisplay();

// Gives the X server and the window manager a moment to act on the last request.
void Settle();
