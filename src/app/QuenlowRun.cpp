#include "app/FixedStep.hpp"
#include "app/Quenlow.hpp"
#include "widgets/TimePerFrame.hpp"

#include <SFML/System/Clock.hpp>

void Quenlow::Run()
{
    BuildExperienceTable();

    // The locker window opens at start only when the command line asks for it; the locker
    // database and its window are not part of this build yet.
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

        DrawMainWindow();
    }
    MainWindow.close();
}

void Quenlow::ExitButtonPressed()
{
    running = false;
}
