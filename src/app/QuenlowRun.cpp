#include "app/FixedStep.hpp"
#include "app/MainLayout.hpp"
#include "app/Quenlow.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "widgets/TimePerFrame.hpp"

#include <SFML/System/Clock.hpp>

void Quenlow::Run()
{
    ReadItemKeywordsFile();
    ScanItemImages();
    BuildExperienceTable();
    LoadConfig();
    LoadLockerDatabase();
    ApplyLockerNamesFile();

    // The locker window opens at start only when the command line asks for it.
    if (lockerPositionOverride.enabled)
    {
        lockerToggle.setTextureRect(LockerToggleOpenCell);
        lockerOpen = true;
        lockerWindowPosition = {lockerPositionOverride.first, lockerPositionOverride.second};
        CreateLockerWindow(true);
        LockerWindow.setPosition(lockerWindowPosition);
        ApplyOnTop();
    }
    else
    {
        lockerOpen = false;
    }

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
    EndRun();
}

void Quenlow::EndRun()
{
    MainWindow.close();
    CommitFocusedNotes(SelectedLocker());
    SaveLockers();
}

void Quenlow::DrawWindows()
{
    // A see-through window closed anywhere leaves its system window to us.
    platform::ReleaseClosedWindows();
    DrawMainWindow();
    for (std::size_t k = 0; k < CompanionWindow.size(); ++k)
        if (companionOpen[k])
            DrawCompanionWindow(CompanionWindow[k], floatingNotices[k], companionDragging[k], static_cast<int>(k));
    if (lockerOpen)
    {
        DrawLockerWindow(lockerDragging);
        if (OptionOn(OptionIndex::UseSeparateLockerWindow))
            DrawSeparateLockerWindow(separateLockerDragging);
    }
    if (sackOpen)
        DrawSackWindow(sackDragging);
    if (pouchOpen)
        DrawPouchWindow(pouchDragging);
    if (beltOpen)
        DrawBeltWindow(beltDragging);
    if (critsOpen)
        DrawVisibleCritsWindow(critsDragging);
    if (noticeOpen)
        DrawNoticeWindow(noticeDragging);
}

void Quenlow::ExitButtonPressed()
{
    running = false;
}
