#pragma once

#include "platform/WindowSystem.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// An in-memory window system: windows by process in stacking order, titles, and a log of
// everything done to them ("front <window>", "type <text>", "enter"), in order. Put it in place
// with SetClientWindowSystem(&fake) and restore with SetClientWindowSystem(nullptr).
class FakeWindowSystem : public platform::WindowSystem
{
public:
    // Gives the process a window with the title, above every window made before; returns the
    // window's handle.
    platform::WindowHandle AddWindow(std::uint32_t processId, const std::string& title)
    {
        platform::WindowHandle window = nextWindow++;
        ownerOf[window] = processId;
        titles[window] = title;
        return window;
    }

    // Destroys the window: it is no process's window any more and has no title.
    void RemoveWindow(platform::WindowHandle window)
    {
        ownerOf.erase(window);
        titles.erase(window);
        unmapped.erase(window);
        minimised.erase(window);
    }

    // A search of the whole window tree; findCalls counts them, and searchedFor keeps the
    // processes each was for. It chooses among each process's windows as the desktop's own search
    // does, the later made standing above.
    std::vector<platform::WindowHandle> FindWindowsForProcesses(const std::vector<std::uint32_t>& processIds) override
    {
        ++findCalls;
        searchedFor.push_back(processIds);
        std::vector<platform::WindowHandle> found;
        for (std::uint32_t processId : processIds)
        {
            std::vector<platform::WindowCandidate> candidates;
            for (auto window = ownerOf.rbegin(); window != ownerOf.rend(); ++window)
                if (window->second == processId && titles.count(window->first) != 0)
                    candidates.push_back({window->first, PresenceOf(window->first)});
            found.push_back(platform::PreferredWindow(candidates));
        }
        return found;
    }

    platform::WindowPresence CheckWindowOf(platform::WindowHandle window, std::uint32_t processId) override
    {
        ++checkCalls;
        auto owner = ownerOf.find(window);
        if (owner == ownerOf.end() || owner->second != processId)
            return platform::WindowPresence::Gone;
        return PresenceOf(window);
    }

    std::string WindowTitle(platform::WindowHandle window) override
    {
        auto found = titles.find(window);
        return found == titles.end() ? std::string() : found->second;
    }

    // Gives the window the focus as a window manager does, unless it cannot hold it (not on
    // screen, refusing it, or another window keeps it).
    void BringToFront(platform::WindowHandle window) override
    {
        log.push_back("front " + std::to_string(window));
        typing = false;
        if (PresenceOf(window) == platform::WindowPresence::Viewable && refusesFocus.count(window) == 0 &&
            !focusElsewhere)
            focused = window;
    }
    // Text typed in a row, key by key or at once, is one "type" entry.
    void TypeText(const std::string& text) override
    {
        if (typing)
            log.back() += text;
        else
            log.push_back("type " + text);
        typing = true;
        keysTyped += static_cast<int>(text.size());
        if (keysTyped == focusMovesAfterKeys)
            focusElsewhere = true;
    }
    void PressEnter() override
    {
        log.push_back("enter");
        typing = false;
        if (++entersPressed == focusMovesAfterEnters)
            focusElsewhere = true;
        if (onEnter)
            onEnter(entersPressed);
    }
    void PressBackSpace() override
    {
        log.push_back("backspace");
        typing = false;
    }
    // The window given the focus holds it while it is on screen; as on X, an unmapped window
    // cannot hold it.
    bool HasKeyboardFocus(platform::WindowHandle window) override
    {
        return !focusElsewhere && focused == window && PresenceOf(window) == platform::WindowPresence::Viewable &&
               refusesFocus.count(window) == 0;
    }

    // The player clicks into the window: it holds the focus.
    void Focus(platform::WindowHandle window) { focused = window; }
    // The window is unmapped (withdrawn by its program): as on X, the focus it held goes back to
    // the root, and does not come back when it is shown again.
    void Hide(platform::WindowHandle window)
    {
        unmapped.insert(window);
        if (focused == window)
            focused = 0;
    }
    void Show(platform::WindowHandle window) { unmapped.erase(window); }

    // Another program's keyboard grab, while the test holds one.
    bool IsKeyboardGrabbedElsewhere() override { return keyboardGrabbed; }

    std::map<platform::WindowHandle, std::uint32_t> ownerOf; // the process each window belongs to
    std::map<platform::WindowHandle, std::string> titles;    // every existing window has one
    std::set<platform::WindowHandle> unmapped;  // existing but not viewable (a helper, not shown yet)
    std::set<platform::WindowHandle> minimised; // not viewable, held minimised by the window manager
    std::vector<std::string> log;
    int findCalls = 0;
    std::vector<std::vector<std::uint32_t>> searchedFor;
    int checkCalls = 0;
    std::set<platform::WindowHandle> refusesFocus;
    bool keyboardGrabbed = false;
    int keysTyped = 0;
    // Another window takes the focus for good once this many keys, or Enters, are typed (a
    // window manager focusing a window just shown).
    int focusMovesAfterKeys = -1;
    int focusMovesAfterEnters = -1;
    int entersPressed = 0;
    std::function<void(int)> onEnter; // called after each Enter with the number pressed so far
    bool focusElsewhere = false;
    // The window holding the keyboard focus; 0 while another program's does (the player's focus
    // is on our own main window, or elsewhere).
    platform::WindowHandle focused = 0;

private:
    platform::WindowPresence PresenceOf(platform::WindowHandle window) const
    {
        if (titles.count(window) == 0)
            return platform::WindowPresence::Gone;
        if (minimised.count(window) != 0)
            return platform::WindowPresence::Minimised;
        return unmapped.count(window) != 0 ? platform::WindowPresence::Hidden : platform::WindowPresence::Viewable;
    }

    platform::WindowHandle nextWindow = 0x400001;
    bool typing = false; // the last thing done was typing text
};
