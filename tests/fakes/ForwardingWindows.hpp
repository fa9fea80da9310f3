/*
 * Passes each window-system call on unchanged to the window system given at construction, which it
 * borrows and does not own, so that object must outlive this one. A subclass changes only the
 * calls it overrides and reaches the real behaviour through the protected reference.
 */
#pragma once

#include "platform/WindowSystem.hpp"

#include <string>
#include <vector>

// Another window system (the desktop's own) with every call passed on to it: a test overrides
// the calls it watches or disturbs.
class ForwardingWindows : public platform::WindowSystem
{
public:
    explicit ForwardingWindows(platform::WindowSystem& desktop) : desktop(desktop) {}

    std::vector<platform::WindowHandle> FindWindowsForProcesses(const std::vector<std::uint32_t>& processIds) override
    {
        return desktop.FindWindowsForProcesses(processIds);
    }
    platform::WindowPresence CheckWindowOf(platform::WindowHandle window, std::uint32_t processId) override
    {
        return desktop.CheckWindowOf(window, processId);
    }
    std::string WindowTitle(platform::WindowHandle window) override { return desktop.WindowTitle(window); }
    void BringToFront(platform::WindowHandle window) override { desktop.BringToFront(window); }
    bool HasKeyboardFocus(platform::WindowHandle window) override { return desktop.HasKeyboardFocus(window); }
    bool IsKeyboardGrabbedElsewhere() override { return desktop.IsKeyboardGrabbedElsewhere(); }
    void TypeText(const std::string& text) override { desktop.TypeText(text); }
    void PressEnter() override { desktop.PressEnter(); }
    void PressBackSpace() override { desktop.PressBackSpace(); }

protected:
    // Borrowed, not owned. Subclasses call it directly to keep the real behaviour around what they
    // add.
    platform::WindowSystem& desktop;
};
