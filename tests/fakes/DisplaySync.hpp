#pragma once

#include "fakes/Patience.hpp"

#include <SFML/Window/Event.hpp>

#include <cstdint>

// Ways for a test to know that the X server, the window manager or the program under test has
// dealt with everything asked of it so far, in place of waiting a time that assumes a fast
// machine. They rest on order: each one sends something after what came before and waits for
// its answer, which cannot come first.
namespace xtest {

// A round trip on SFML's connection and on the program's own: the server has carried out every
// request this process made on them so far, and the events it sent them before that (an
// exposure, a key typed through XTest, a close request) wait in their queues, where the next
// pass of the program takes them up.
void ServerCaughtUp();

// Whether a window manager runs on the display: one that says so as EWMH asks.
bool WindowManagerRuns();

// Waits until the window manager (if one runs) has dealt with every request this process and
// the server made so far: it asks the manager about a window of the test's own, and the
// manager handles its requests in order. What the manager's work sent this process waits in
// its queues then, as after ServerCaughtUp. False when it did not answer within timeoutMs.
bool WindowManagerCaughtUp(int timeoutMs = PatienceMs);

// Sends the window a pointer motion that the pointer never made, tagged with a number, and
// recognises it among the events the program took up. Everything that reached the window
// before it has been taken up once it has (see QuenlowFixture::UntilHandled).
void SendMarker(std::uint64_t window, int number);
bool IsMarker(const sf::Event& event, int atLeast);

} // namespace xtest
