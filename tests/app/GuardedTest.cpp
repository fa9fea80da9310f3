/*
 * Runs three bodies through RunGuarded with a string stream as the console: one that returns
 * normally, one throwing std::runtime_error and one calling an empty std::function. Each case
 * checks the returned status and the exact text written.
 */
#include "app/Guarded.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

TEST(Guarded, EscapingExceptionIsReportedWithAFailureStatus)
{
    struct Case
    {
        std::function<void()> body;
        int status;
        std::string console;
    };
    const Case cases[] = {
        {[] {}, 0, ""},
        {[] { throw std::runtime_error("window lost"); }, 1, "Quenlow stopped: window lost\n"},
        {[] { std::function<void()> unbound; unbound(); }, 1, "Quenlow stopped: bad_function_call\n"},
    };
    for (const auto& c : cases)
    {
        std::ostringstream console;
        EXPECT_EQ(RunGuarded(c.body, console), c.status);
        EXPECT_EQ(console.str(), c.console);
    }
}

} // namespace
