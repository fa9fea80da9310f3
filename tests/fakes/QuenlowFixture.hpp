#pragma once

#include "app/Quenlow.hpp"
#include "fakes/OwnProcesses.hpp"
#include "fakes/Patience.hpp"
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

    // Runs passes of `steps` update steps until `condition` holds, giving the X server (and a
    // window manager) time to deliver what the test asked of it; false when it never held in time.
    bool PassUntil(const std::function<bool()>& condition, int timeoutMs = PatienceMs, int steps = 1);

    // Runs `step` (by default a pass of `steps` update steps) until the program has handled
    // every event that reached the window before the call, and the window manager has done
    // what it was asked before it: a marker sent to the window after those has come back
    // through the program's event handling. The way to show that something did NOT happen
    // without guessing how long it would take. The marker is a pointer motion: a window being
    // dragged is asked to stay where the pointer holds it.
    bool UntilHandled(const sf::Window& window, const std::function<void()>& step);
    bool PassUntilHandled(const sf::Window& window, int steps = 1);

    // Runs passes until the window is shown where the window manager put it, with the events
    // that brought taken up and drawn for: ready to be looked at or clicked.
    bool PassUntilSettled(const sf::Window& window);

private:
    ScratchFolder folder;
    std::string previousFolder;
    OwnProcesses processes; // outlives the application object, which reads through it
    std::unique_ptr<Quenlow> app;
};

bool HasDisplay();
