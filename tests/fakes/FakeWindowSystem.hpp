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
        ownerOf[window] = processId;
        titles[window] = title;
        return window;
    }

    // Destroys the window: it is no process's window any more and has no title.
    void RemoveWindow(platform::WindowHandle window)
    {
        std::erase_if(windowOf, [&](const auto& entry) { return entry.second == window; });
        ownerOf.erase(window);
        titles.erase(window);
        unmapped.erase(window);
    }

    // A search of the whole window tree; findCalls counts them.
    platform::WindowHandle FindWindowForProcess(std::uint32_t processId) override
    {
        ++findCalls;
        auto found = windowOf.find(processId);
        return found == windowOf.end() ? 0 : found->second;
    }

    platform::WindowPresence CheckWindowOf(platform::WindowHandle window, std::uint32_t processId) override
    {
        ++checkCalls;
        auto owner = ownerOf.find(window);
        if (titles.count(window) == 0 || owner == ownerOf.end() || owner->second != processId)
            return platform::WindowPresence::Gone;
        return unmapped.count(window) != 0 ? platform::WindowPresence::Hidden : platform::WindowPresence::Viewable;
    }

    std::string WindowTitle(platform::WindowHandle window) override
    {
        auto found = titles.find(window);
        return found == titles.end() ? std::string() : found->second;
    }

    void BringToFront(platform::WindowHandle window) override { log.push_back("front " + std::to_string(window)); }
    void TypeText(const std::string& text) override { log.push_back("type " + text); }
    void PressEnter() override { log.push_back("enter"); }
    // Every known window on screen takes the focus unless the test refuses it; as on X, an
    // unmapped window cannot hold it.
    bool HasKeyboardFocus(platform::WindowHandle window) override
    {
        return titles.count(window) != 0 && unmapped.count(window) == 0 && refusesFocus.count(window) == 0;
    }

    // Another program's keyboard grab, while the test holds one.
    bool IsKeyboardGrabbedElsewhere() override { return keyboardGrabbed; }

    std::map<std::uint32_t, platform::WindowHandle> windowOf; // what a search finds for a process
    std::map<platform::WindowHandle, std::uint32_t> ownerOf;  // the process each window belongs to
    std::map<platform::WindowHandle, std::string> titles;     // every existing window has one
    std::set<platform::WindowHandle> unmapped;                // existing but not viewable
    std::vector<std::string> log;
    int findCalls = 0;
    int checkCalls = 0;
    std::set<platform::WindowHandle> refusesFocus;
    bool keyboardGrabbed = false;

private:
    platform::WindowHandle nextWindow = 0x400001;
};
