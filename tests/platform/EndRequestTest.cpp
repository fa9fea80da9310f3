#include "platform/EndRequest.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Each of the two signals is taken once as a request, which is read once; the next one of the
// same kind would end the program as if nothing caught it.
TEST(EndRequest, ASignalIsTakenOnceAndTheNextEndsTheProgram)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        platform::CatchEndRequests();
        EXPECT_FALSE(platform::TakeEndRequest());
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(platform::TakeEndRequest());
        EXPECT_FALSE(platform::TakeEndRequest()) << "a request is read once";

        // The handler gave the signal back to its default action (read by swapping it out).
        void (*const after)(int) = std::signal(signal, SIG_IGN);
        EXPECT_EQ(after, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
}

} // namespace
