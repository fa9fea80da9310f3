#pragma once

namespace platform {

// Makes SIGTERM and SIGINT (the system ending the session, a plain kill, Ctrl+C in the terminal)
// ask the program to end instead of ending it where it stands, so that it can store what the
// player was still typing and save. A second such signal ends the program at once, as before.
void CatchEndRequests();

// True once after such a request came.
bool TakeEndRequest();

} // namespace platform
