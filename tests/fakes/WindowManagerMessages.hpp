#pragma once

#include "fakes/Patience.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The window manager's side of its talk with a program's windows, for tests.
namespace xtest {

// Pings windows as a window manager does (_NET_WM_PING, a ClientMessage sent to the window from
// a connection of its own, which reaches the connection that made the window) and watches the
// root window for the answers, which EWMH has a program send there with the substructure masks.
class PingProbe
{
public:
    PingProbe();
    ~PingProbe();
    PingProbe(const PingProbe&) = delete;
    PingProbe& operator=(const PingProbe&) = delete;

    // Sends the window a ping carrying `timestamp` and waits until the server has passed it on.
    void Ping(std::uint64_t window, long timestamp);

    // Whether the answer to that ping arrived, waiting for it up to timeoutMs.
    bool Answered(std::uint64_t window, long timestamp, int timeoutMs = PatienceMs);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
    std::vector<std::pair<std::uint64_t, long>> answers; // seen while waiting for another
};

// The names of the protocols in the window's WM_PROTOCOLS.
std::vector<std::string> WindowProtocols(std::uint64_t window);

// The window's WM_CLIENT_MACHINE; empty when it has none.
std::string WindowClientMachine(std::uint64_t window);

// The decorations the window asks for in its Motif hints; nullopt when it asks for none.
std::optional<unsigned long> MotifDecorations(std::uint64_t window);

// Whether the pointer passes through the window and through the frame a window manager put
// around it: the outermost of them takes no input anywhere.
bool LetsClicksThrough(std::uint64_t window);

// The window itself, or the frame a window manager put it in: the child of the root that holds it.
std::uint64_t OutermostWindow(std::uint64_t window);

// Whether the first window (with its frame) lies above the second in the desktop's stacking.
bool StackedAbove(std::uint64_t upper, std::uint64_t lower);

// The frame a window manager put around the window (_NET_FRAME_EXTENTS: left, right, top,
// bottom); empty while no manager has set it.
std::vector<long> FrameExtents(std::uint64_t window);

} // namespace xtest
