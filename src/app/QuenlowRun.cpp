#include "app/FixedStep.hpp"
#include "app/Quenlow.hpp"
#include "widgets/TimePerFrame.hpp"

#include <SFML/System/Clock.hpp>

void Quenlow::Run()
{
    ReadItemKeywordsFile();
    ScanItemImages();
    BuildExperienceTable();
    // The settings file is read before the lockers.
    LoadLockerDatabase();
    ApplyLockerNamesFile();

    // The locker window opens at start only when the command line asks for it; the locker
    // window is not part of this build yet.
    lockerOpen = false;

    sf::Clock clock;
    sf::Time accumulator = sf::Time::Zero;
    running = true;
    while (running)
    {
        accumulator += clock.restart();
        ProcessEvents();

        const CatchUp plan = PlanCatchUp(accumulator, TimePerFrame);
        if (plan.dropped)
            clock.restart();
        for (int step = 0; step < plan.steps; ++step)
        {
            sf::Time dt = TimePerFrame;
            UpdateTick(dt);
            RebuildWidgetGeometry();
        }
        accumulator = plan.remaining;

        DrawWindows();
    }
    MainWindow.close();
    SaveLockers();
}

void Quenlow::DrawWindows()
{
    DrawMainWindow();
    for (std::size_t k = 0; k < CompanionWindow.size(); ++k)
        if (companionOpen[k])
            DrawCompanionWindow(CompanionWindow[k], companionDragging[k], static_cast<int>(k));
    // The locker, sack, pouch, belt, visible-crits and notice windows draw here once they exist.
}

void Quenlow::ExitButtonPressed()
{
    running = false;
}
