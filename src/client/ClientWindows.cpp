#include "client/ClientWindows.hpp"

#include <memory>

namespace {

platform::WindowSystem* replacement = nullptr;

platform::WindowSystem& DesktopWindowSystem()
{
    static std::unique_ptr<platform::WindowSystem> system = platform::MakeWindowSystem();
    return *system;
}

} // namespace

platform::WindowSystem& ClientWindowSystem()
{
    return replacement != nullptr ? *replacement : DesktopWindowSystem();
}

void SetClientWindowSystem(platform::WindowSystem* system) { replacement = system; }

bool ShouldSearchForWindow(std::optional<std::chrono::steady_clock::time_point> lastSearch,
                           std::chrono::steady_clock::time_point now)
{
    return !lastSearch || now - *lastSearch >= WindowSearchInterval;
}

platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client,
                                    std::chrono::steady_clock::time_point now)
{
    // The search walks every window of the desktop; the check is two requests.
    if (client.window != 0)
    {
        switch (windows.CheckWindowOf(client.window, client.processId))
        {
        case platform::WindowPresence::Viewable:
        case platform::WindowPresence::Minimised:
            client.windowSure = true;
            return client.window;
        case platform::WindowPresence::Hidden:
            if (client.windowSure || !ShouldSearchForWindow(client.lastWindowSearch, now))
                return client.window;
            break;
        case platform::WindowPresence::Gone:
            // The client may have made its window anew: looked for at once.
            client.window = 0;
            client.windowSure = false;
            client.lastWindowSearch.reset();
            break;
        }
    }
    else if (!ShouldSearchForWindow(client.lastWindowSearch, now))
    {
        return 0;
    }
    client.lastWindowSearch = now;
    client.window = windows.FindWindowForProcess(client.processId);
    // Only the game's own window is ever on screen or minimised by the window manager; a hidden
    // one may be a helper.
    const platform::WindowPresence presence =
        client.window != 0 ? windows.CheckWindowOf(client.window, client.processId) : platform::WindowPresence::Gone;
    client.windowSure =
        presence == platform::WindowPresence::Viewable || presence == platform::WindowPresence::Minimised;
    return client.window;
}

platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client)
{
    return ClientWindow(windows, client, std::chrono::steady_clock::now());
}

std::string GetClientWindowTitle(platform::WindowHandle window)
{
    return window == 0 ? std::string() : ClientWindowSystem().WindowTitle(window);
}
