/*
 * Checks ClassifyOpenFailure over a table of errno values: permission errors give Refused, a
 * missing file or process gives Gone, and every other value in the table, zero included, gives
 * Temporary.
 */
#include "client/OpenFailure.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(OpenFailure, OnlyAMissingPermissionRefusesAProcessForGood)
{
    const struct
    {
        int error;
        OpenFailure expected;
    } cases[] = {
        {EPERM, OpenFailure::Refused},     {EACCES, OpenFailure::Refused},   {ENOENT, OpenFailure::Gone},
        {ESRCH, OpenFailure::Gone},        {EMFILE, OpenFailure::Temporary}, {ENFILE, OpenFailure::Temporary},
        {ENOMEM, OpenFailure::Temporary},  {EIO, OpenFailure::Temporary},    {0, OpenFailure::Temporary},
    };
    // Each errno is cast to the unsigned width the classifier takes, and any mismatch prints the
    // errno that caused it.
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyOpenFailure(static_cast<std::uint32_t>(c.error)), c.expected) << "errno " << c.error;
}

} // namespace
