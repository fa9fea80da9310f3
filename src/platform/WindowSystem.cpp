#include "platform/WindowSystem.hpp"

namespace platform {

WindowHandle PreferredWindow(const std::vector<WindowCandidate>& upperFirst)
{
    for (WindowPresence wanted : {WindowPresence::Viewable, WindowPresence::Minimised, WindowPresence::Hidden})
        for (const WindowCandidate& candidate : upperFirst)
            if (candidate.presence == wanted)
                return candidate.window;
    return 0;
}

WindowHandle WindowSystem::FindWindowForProcess(std::uint32_t processId)
{
    const std::vector<WindowHandle> found = FindWindowsForProcesses({processId});
    return found.empty() ? 0 : found.front();
}

} // namespace platform
