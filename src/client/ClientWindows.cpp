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

platform::WindowHandle ClientWindow(platform::WindowSystem& windows, Client& client)
{
    // The search walks every window of the desktop; the check is two requests.
    if (client.window != 0 && windows.IsViewableWindowOf(client.window, client.processId))
        return client.window;
    client.window = windows.FindWindowForProcess(client.processId);
    return client.window;
}

std::string GetClientWindowTitle(platform::WindowHandle window)
{
    return window == 0 ? std::string() : ClientWindowSystem().WindowTitle(window);
}
