#include "app/FixedStep.hpp"
#include "app/MainLayout.hpp"
#include "app/Quenlow.hpp"
#include "platform/ExposureWatch.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/XErrorHandler.hpp"
#include "widgets/SignatureCanvas.hpp"
#include "widgets/TimePerFrame.hpp"

#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

void Quenlow::Run()
{
    ReadItemKeywordsFile();
    ScanItemImages();
    BuildExperienceTable();
    LoadConfig();
    LoadLockerDatabase();
    ApplyLockerNamesFile();
    // Only now does the database in memory hold what Data/Lockers.db held: saving it earlier
    // would write an empty one over it.
    platform::OnDisplayLost([this] { SaveLockersWithoutDisplay(); });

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
    // A pass that showed nothing waits out one frame time, as showing a frame would have.
    const auto frameTime = std::chrono::microseconds(1'000'000 / std::max(frameLimit, 1));
    running = true;
    while (running)
    {
        const auto passBegan = std::chrono::steady_clock::now();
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

        if (!DrawWindows())
            std::this_thread::sleep_until(passBegan + frameTime);
    }
    EndRun();
}

void Quenlow::EndRun()
{
    MainWindow.close();
    CommitFocusedNotes(SelectedLocker());
    SaveLockers();
}

void Quenlow::SaveLockersWithoutDisplay()
{
    // Only the note itself: ending the field's editing would lay its text out again, which asks
    // the display for the glyphs.
    for (const TextInput* field : {&lockerNotesInput, &separateNotesInput})
        if (field->focused)
            if (Locker* locker = SelectedLocker())
                locker->notes = field->currentText;
    SaveLockers();
}

bool Quenlow::DrawWindows()
{
    // A see-through window closed anywhere leaves its system window to us.
    platform::ReleaseClosedWindows();
    bool shown = DrawMainWindow();
    for (std::size_t k = 0; k < CompanionWindow.size(); ++k)
        if (companionOpen[k])
            shown |= DrawCompanionWindow(CompanionWindow[k], floatingNotices[k], companionDragging[k], static_cast<int>(k));
    if (lockerOpen)
    {
        shown |= DrawLockerWindow(lockerDragging);
        if (OptionOn(OptionIndex::UseSeparateLockerWindow))
            shown |= DrawSeparateLockerWindow(separateLockerDragging);
    }
    if (sackOpen)
        shown |= DrawSackWindow(sackDragging);
    if (pouchOpen)
        shown |= DrawPouchWindow(pouchDragging);
    if (beltOpen)
        shown |= DrawBeltWindow(beltDragging);
    if (critsOpen)
        shown |= DrawVisibleCritsWindow(critsDragging);
    if (noticeOpen)
        shown |= DrawNoticeWindow(noticeDragging);
    return shown;
}

bool Quenlow::PresentWindow(sf::RenderWindow& window, float opacity, const std::function<void(Canvas&)>& paint)
{
    // The drawing code runs in every pass, as it always did: what it changes on the way (text
    // positions, lines whose client left) stays as without skipping.
    SignatureCanvas record(window.getSize(), window.getView());
    record.Add(opacity);
    paint(record);
    if (!window.isOpen())
        return false;

    ShownFrame& shown = shownFrames[&window];
    NextFrame next;
    next.signature = record.Signature();
    next.hasUnknownDrawing = record.HasUnknownDrawing();
    next.systemWindow = static_cast<std::uint64_t>(window.getSystemHandle());
    if (next.systemWindow != shown.systemWindow)
        platform::WatchExposures(window);
    next.exposed = platform::TakeExposure(window);
    next.now = drawClock.getElapsedTime();
    if (!redrawEveryPass && !MustDrawFrame(shown, next, redrawInterval))
        return false;

    TargetCanvas target(window);
    paint(target);
    window.display();
    shown.signature = next.signature;
    shown.systemWindow = next.systemWindow;
    shown.shownAt = next.now;
    ++shown.displays;
    return true;
}

void Quenlow::ExitButtonPressed()
{
    // Below full opacity Exit is the main window's only way out: it ends the program as closing
    // the window does, so the settings of the session are kept when "Save on exit" is on.
    CloseProgram();
}
