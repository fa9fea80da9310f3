#pragma once

#include "fakes/ForwardingWindows.hpp"
#include "fakes/SimClient.hpp"

#include <string>
#include <vector>

// The desktop's own window system, with a second X client (a simulated client that only grabs)
// taking an active keyboard grab once a number of commands have been typed, as a screen locker
// starting part-way would. With letGoOnceSeen the grab ends as soon as a grab check has seen
// it, so anything typed after the check reaches the client's window, where the test sees it.
class GrabbingWindows : public ForwardingWindows
{
public:
    GrabbingWindows(platform::WindowSystem& desktop, SimClient& grabber) : ForwardingWindows(desktop), grabber(grabber) {}

    void PressEnter() override
    {
        desktop.PressEnter();
        if (++commandsTyped == grabAfter)
            grabber.Ok("grab"); // answered once the grab is held
    }

    bool IsKeyboardGrabbedElsewhere() override
    {
        const bool grabbed = desktop.IsKeyboardGrabbedElsewhere();
        if (grabbed)
        {
            ++grabsSeen;
            if (letGoOnceSeen)
                grabber.Ok("ungrab");
        }
        return grabbed;
    }

    int grabAfter = -1;        // commands typed before the grab starts
    bool letGoOnceSeen = false;
    int commandsTyped = 0;
    int grabsSeen = 0;         // grab checks that found the grab

private:
    SimClient& grabber;
};
