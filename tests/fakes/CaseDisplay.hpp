#pragma once

#include "fakes/DisplaySetting.hpp"
#include "fakes/OwnDisplay.hpp"

#include <optional>

// The display one case of a test runs on: the shared one (where the display tests run a window
// manager), or an X server of the case's own that no window manager runs on. While it lives it
// is DISPLAY for what the case opens and starts; whatever connects to the case's own server
// must be gone before it is (declare it first).
class CaseDisplay
{
public:
    explicit CaseDisplay(bool withoutManager)
    {
        if (!withoutManager)
            return;
        own.emplace();
        if (!own->Name().empty())
            setting.emplace(own->Name().c_str());
    }

    // False when the case's own server did not start.
    bool IsReady() const { return !own || !own->Name().empty(); }
    const char* Name() const { return own ? "a display without a window manager" : "the shared display"; }

private:
    std::optional<xtest::OwnDisplay> own;
    std::optional<DisplaySetting> setting;
};
