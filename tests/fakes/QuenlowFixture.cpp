#include "fakes/QuenlowFixture.hpp"

#include "platform/XErrorHandler.hpp"
#include "widgets/TimePerFrame.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>

void Settle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

bool QuenlowFixture::PassUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Pass();
    }
    return true;
}

bool HasDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

QuenlowFixture::QuenlowFixture(const StartupOverrides& overrides, bool withResources,
    std::vector<std::uint32_t> ownClients)
    : folder(withResources)
    , previousFolder(std::filesystem::current_path().string())
    , processes(std::move(ownClients))
{
    std::filesystem::current_path(folder.Path());
    platform::InstallXErrorHandler(); // as main does before any window
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    app = std::make_unique<Quenlow>("Quenlow", 502, 452, static_cast<int>(desktop.width),
        static_cast<int>(desktop.height), overrides);
    app->memoryReader = MemoryReader(processes);
    app->BuildExperienceTable();
    app->running = true;
}

QuenlowFixture::~QuenlowFixture()
{
    app.reset();
    std::filesystem::current_path(previousFolder);
}

void QuenlowFixture::Pass(int steps)
{
    app->ProcessEvents();
    for (int i = 0; i < steps; ++i)
    {
        sf::Time dt = TimePerFrame;
        app->UpdateTick(dt);
        app->RebuildWidgetGeometry();
    }
    app->DrawWindows();
}
