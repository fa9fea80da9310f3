#pragma once

#include "client/ClientWindows.hpp"
#include "fakes/FakeProcessSystem.hpp"
#include "fakes/FakeTouchSource.hpp"
#include "fakes/FakeWindowSystem.hpp"
#include "fakes/QuenlowFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A group of cases on the application object built in the test process, afresh for each case.
// Skipped without a display.
class QuenlowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        Start();
    }

    // What each case starts from: the object with the default settings. A group that needs more
    // calls this first, then prepares the rest.
    virtual void Start() { fixture = std::make_unique<QuenlowFixture>(); }

    Quenlow& App() { return fixture->App(); }

    std::unique_ptr<QuenlowFixture> fixture;
};

// A group of cases on the application object with fake game clients, touch input and client
// windows in place of the system's, so other programs on the machine never take part. Each case
// builds the object with Build. Skipped without a display.
class QuenlowWithFakesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    void Build(const StartupOverrides& overrides = {}, bool withResources = true)
    {
        fixture = std::make_unique<QuenlowFixture>(overrides, withResources);
        Quenlow& app = fixture->App();
        app.memoryReader = MemoryReader(processes);
        auto touchSource = std::make_unique<FakeTouchSource>();
        touch = touchSource.get();
        app.mainTouch = platform::TouchInput(std::move(touchSource));
        SetClientWindowSystem(&windows);
    }

    void TearDown() override
    {
        fixture.reset();
        SetClientWindowSystem(nullptr);
    }

    Quenlow& App() { return fixture->App(); }

    // Passes until the client timer has run out and a scan, with the read of every client that
    // follows it, has happened (at most 17 steps); what the program printed meanwhile.
    std::string PassToNextScan()
    {
        testing::internal::CaptureStdout();
        const int before = processes.listCalls;
        for (int i = 0; i < 17 && processes.listCalls == before; ++i)
            fixture->Pass(1);
        return testing::internal::GetCapturedStdout();
    }

    FakeProcessSystem processes; // outlives the application object, which reads through it
    FakeWindowSystem windows;
    FakeTouchSource* touch = nullptr;
    std::unique_ptr<QuenlowFixture> fixture;
};
