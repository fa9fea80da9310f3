#include "platform/XErrorPolicy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = platform::XErrorPolicy::Action;

constexpr int BadValue = 2;
constexpr int BadDrawable = 9;
constexpr int GetPropertyRequest = 20;
constexpr int ConfigureWindowRequest = 12;
constexpr int ChangeKeyboardMappingRequest = 100;

TEST(XErrorPolicy, VanishedWindowsAreExpectedAndEverythingElseIsReportedOnce)
{
    struct Case
    {
        std::string name;
        int errorCode;
        int requestCode;
        Action expected;
    };
    // In order, through one policy: what was reported before stays quiet.
    const std::vector<Case> cases = {
        {"property of a vanished window", platform::XErrorPolicy::BadWindow, GetPropertyRequest, Action::Ignore},
        {"raising a vanished window", platform::XErrorPolicy::BadWindow, ConfigureWindowRequest, Action::Ignore},
        {"the same again", platform::XErrorPolicy::BadWindow, GetPropertyRequest, Action::Ignore},
        {"focus on a window no longer viewable", platform::XErrorPolicy::BadMatch,
            platform::XErrorPolicy::SetInputFocusRequest, Action::Ignore},
        {"a mismatch elsewhere is a fault", platform::XErrorPolicy::BadMatch, ConfigureWindowRequest, Action::Report},
        {"reported once", platform::XErrorPolicy::BadMatch, ConfigureWindowRequest, Action::AlreadyReported},
        {"another request is another fault", BadValue, ChangeKeyboardMappingRequest, Action::Report},
        {"another error of a reported request too", BadDrawable, ConfigureWindowRequest, Action::Report},
        {"and each once", BadValue, ChangeKeyboardMappingRequest, Action::AlreadyReported},
    };
    platform::XErrorPolicy policy;
    for (const Case& c : cases)
        EXPECT_EQ(policy.Classify(c.errorCode, c.requestCode), c.expected) << c.name;
}

} // namespace
