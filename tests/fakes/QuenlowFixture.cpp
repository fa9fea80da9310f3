/*
 * Builds a Quenlow instance inside a scratch working folder and drives it in-process: each Pass
 * handles events once, advances a given number of fixed-length ticks and draws once. The memory
 * reader sees only the client pids the test owns. The wait helpers interleave passes with checks,
 * and they confirm that the app handled an event by sending marker events to its window and
 * watching its last event. The destructor returns to the previous working folder.
 */
#include "fakes/QuenlowFixture.hpp"

#include "fakes/DisplaySync.hpp"
#include "platform/WindowState.hpp"
#include "widgets/TimePerFrame.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>

bool QuenlowFixture::PassUntil(const std::function<bool()>& condition, int timeoutMs, int steps)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is checked before each pass, so one that already holds costs no pass.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Pass(steps);
    }
    return true;
}

bool QuenlowFixture::UntilHandled(const sf::Window& window, const std::function<void()>& step)
{
    // Static, so marker numbers keep rising across calls and fixtures and an old marker never
    // looks like a new one.
    static int markers = 0;
    if (!window.isOpen() || !xtest::WindowManagerCaughtUp())
        return false;
    const int first = ++markers;
    xtest::SendMarker(window.getSystemHandle(), first);
    // The program keeps only the last event it took up: when another window's event comes
    // after the marker in the same pass, a later marker shows the same, so send one anew now
    // and then.
    auto resend = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    for (;;)
    {
        step();
        // Success is judged against the first marker's number, even after re-sends.
        if (xtest::IsMarker(app->event, first))
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now > deadline || !window.isOpen())
            return false;
        if (now > resend)
        {
            xtest::SendMarker(window.getSystemHandle(), ++markers);
            resend = now + std::chrono::milliseconds(250);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool QuenlowFixture::PassUntilHandled(const sf::Window& window, int steps)
{
    return UntilHandled(window, [&] { Pass(steps); });
}

bool QuenlowFixture::PassUntilSettled(const sf::Window& window)
{
    // Waits first for the window to be open and shown on screen, then for a marker to come back,
    // so events sent before mapping are not counted as handled.
    return PassUntil([&] { return window.isOpen() && platform::IsShownOnScreen(window.getSystemHandle()); }) &&
        PassUntilHandled(window);
}

bool HasDisplay()
{
    // Checks only that DISPLAY is set, not that a server answers there.
    return std::getenv("DISPLAY") != nullptr;
}

QuenlowFixture::QuenlowFixture(const StartupOverrides& overrides, bool withResources,
    std::vector<std::uint32_t> ownClients)
    : folder(withResources)
    , previousFolder(std::filesystem::current_path().string())
    , processes(std::move(ownClients))
{
    // Entered before the app is built, so paths it opens relative to the working folder resolve
    // inside the scratch folder.
    std::filesystem::current_path(folder.Path());
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    app = std::make_unique<Quenlow>("Quenlow", 502, 452, static_cast<int>(desktop.width),
        static_cast<int>(desktop.height), overrides);
    // Built on `processes`, so game clients started by other programs stay invisible to the app.
    app->memoryReader = MemoryReader(processes);
    app->BuildExperienceTable();
    app->running = true;
}

QuenlowFixture::~QuenlowFixture()
{
    // The app is destroyed while the scratch folder is still the working folder.
    app.reset();
    std::filesystem::current_path(previousFolder);
}

void QuenlowFixture::Pass(int steps)
{
    app->ProcessEvents();
    // With steps of 0, only events are handled and the windows are drawn.
    for (int i = 0; i < steps; ++i)
    {
        sf::Time dt = TimePerFrame;
        app->UpdateTick(dt);
        app->RebuildWidgetGeometry();
    }
    app->DrawWindows();
}
