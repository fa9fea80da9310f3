#include "platform/EndRequest.hpp"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t endRequested = 0;

void NoteEndRequest(int signal)
{
    endRequested = 1;
    // A program stuck where it cannot look at the request can still be ended by a second one.
    std::signal(signal, SIG_DFL);
}

} // namespace

void CatchEndRequests()
{
    std::signal(SIGTERM, NoteEndRequest);
    std::signal(SIGINT, NoteEndRequest);
}

bool TakeEndRequest()
{
    if (!endRequested)
        return false;
    endRequested = 0;
    return true;
}

} // namespace platform
