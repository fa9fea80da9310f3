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

namespace {

// Whether the client's window must be searched for at time now: checks the kept window, and
// forgets it when it is gone.
bool NeedsWindowSearch(platform::WindowSystem& windows, Client& client, std::chrono::steady_clock::time_point now)
{
    // The search walks every window of the desktop; the check is two requests.
    if (client.window == 0)
        return ShouldSearchForWindow(client.lastWindowSearch, now);
    switch (windows.CheckWindowOf(client.window, client.processId))
    {
    case platform::WindowPresence::Viewable:
    case platform::WindowPresence::Minimised:
        client.windowSure = true;
        client.windowHidden = false;
        return false;
    case platform::WindowPresence::Hidden:
    {
        // A game may withdraw its window for good and show another (a login window, then the
        // game's). The lookup that first finds a shown window hidden leaves the search to the
        // next read's, which the clients due then share (and which a window shown again at once
        // spares).
        const bool hiddenBefore = client.windowHidden;
        client.windowHidden = true;
        return hiddenBefore && ShouldSearchForWindow(client.lastWindowSearch, now);
    }
    case platform::WindowPresence::Gone:
        break;
    }
    // The client may have made its window anew: looked for at once.
    client.window = 0;
    client.windowSure = false;
    client.windowHidden = false;
    client.lastWindowSearch.reset();
    return true;
}

void KeepSearchResult(platform::WindowSystem& windows, Client& client, platform::WindowHandle found,
                      std::chrono::steady_clock::time_point now)
{
    client.lastWindowSearch = now;
    // Only the game's own window is ever on screen or minimised by the window manager; a hidden
    // one may be a helper.
    const platform::WindowPresence presence =
        found != 0 ? windows.CheckWindowOf(found, client.processId) : platform::WindowPresence::Gone;
    const bool shown =
        presence == platform::WindowPresence::Viewable || presence == platform::WindowPresence::Minimised;
    // The game's own window, hidden now (it is still there: the search was due because it was
    // found hidden), gives way only to one on screen or minimised.
    if (client.windowSure && client.window != 0 && !shown)
        return;
    client.window = found;
    client.windowSure = shown;
    client.windowHidden = presence == platform::WindowPresence::Hidden;
}

// Whether ClientWindow at time now may search for the client's window, as far as the client's
// record tells: it has no window, or one that was hidden at its last check, and its last search
// is WindowSearchInterval old. (The kept window's check may still spare the search.)
bool WindowSearchMayBeDue(const Client& client, std::chrono::steady_clock::time_point now)
{
    return (client.window == 0 || client.windowHidden) && ShouldSearchForWindow(client.lastWindowSearch, now);
}

} // namespace

platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client,
                                    std::chrono::steady_clock::time_point now)
{
    if (NeedsWindowSearch(windows, client, now))
        KeepSearchResult(windows, client, windows.FindWindowForProcess(client.processId), now);
    return client.window;
}

void SearchDueClientWindows(platform::WindowSystem& windows, std::vector<Client>& clients,
                            std::chrono::steady_clock::time_point now)
{
    std::vector<Client*> due;
    std::vector<std::uint32_t> processIds;
    for (Client& client : clients)
        if (client.seen && WindowSearchMayBeDue(client, now) && NeedsWindowSearch(windows, client, now))
        {
            due.push_back(&client);
            processIds.push_back(client.processId);
        }
    if (due.empty())
        return;
    const std::vector<platform::WindowHandle> found = windows.FindWindowsForProcesses(processIds);
    for (std::size_t i = 0; i < due.size(); ++i)
        KeepSearchResult(windows, *due[i], i < found.size() ? found[i] : 0, now);
}

platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client)
{
    return ClientWindow(windows, client, std::chrono::steady_clock::now());
}

std::string GetClientWindowTitle(platform::WindowHandle window)
{
    return window == 0 ? std::string() : ClientWindowSystem().WindowTitle(window);
}
