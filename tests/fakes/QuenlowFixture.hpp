#pragma once

#include "app/Quenlow.hpp"
#include "fakes/FakeProcessSystem.hpp"
#include "fakes/ProgramRun.hpp"

#include <memory>

// The application object built in the test process, in a scratch working folder that holds the
// generated Data/QuenlowData. Needs a display: tests skip without one.
class QuenlowFixture
{
public:
    // Without realClients the object sees an empty process list, so game clients that other
    // programs on the machine run never take part.
    explicit QuenlowFixture(const StartupOverrides& overrides = {}, bool withResources = true, bool realClients = false);
    ~QuenlowFixture();

    Quenlow& App() { return *app; }

    // One pass of the run loop with `steps` update steps: events, steps, then every open window
    // drawn and shown.
    void Pass(int steps = 1);

private:
    ScratchFolder folder;
    std::string previousFolder;
    FakeProcessSystem noProcesses; // outlives the application object, which reads through it
    std::unique_ptr<Quenlow> app;
};

bool HasDisplay();
