#pragma once

#include "platform/WindowSystem.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// An in-memory window system: windows by process, titles, and a log of everything done to them
// ("front <window>", "type <text>", "enter"), in order. Put it in place with
// SetClientWindowSystem(&fake) and restore with SetClientWindowSystem(nullptr).
class FakeWindowSystem : public platform::WindowSystem
{
public:
    // Gives the process a window with the title; returns the window's handle.
    platform::WindowHandle AddWindow(std::uint32_t processId, const std::string& title)
    {
        platform::WindowHandle window = nextWindow++;
        windowOf[processId] = window;
        titles[window] = title;
        return window;
    }

    platform::WindowHandle FindWindowForProcess(std::uint32_t processId) override
    {
        ++findCalls;
        auto found = windowOf.find(processId);
        return found == windowOf.end() ? 0 : found->second;
    }

    std::string WindowTitle(platform::WindowHandle window) override
    {
        auto found = titles.find(window);
        return found == titles.end() ? std::string() : found->second;
    }

    void BringToFront(platform::WindowHandle window) override { log.push_back("front " + std::to_string(window)); }
    void TypeText(const std::string& text) override { log.push_back("type " + text); }
    void PressEnter() override { log.push_back("enter"); }
    // Every known window takes the focus unless the test refuses it.
    bool HasKeyboardFocus(platform::WindowHandle window) override
    {
        return titles.count(window) != 0 && refusesFocus.count(window) == 0;
    }

    // Another program's keyboard grab, while the test holds one.
    bool IsKeyboardGrabbedElsewhere() override { return keyboardGrabbed; }

    std::map<std::uint32_t, platform::WindowHandle> windowOf;
    std::map<platform::WindowHandle, std::string> titles;
    std::vector<std::string> log;
    int findCalls = 0;
    std::set<platform::WindowHandle> refusesFocus;
    bool keyboardGrabbed = false;

private:
    platform::WindowHandle nextWindow = 0x400001;
};
