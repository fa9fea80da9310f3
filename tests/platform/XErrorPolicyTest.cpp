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
constexpr int GetGeometryRequest = 14;
constexpr int ExtensionRequest = 130; // an extension's opcode, such as MIT-SHM's image put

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
        // Another program destroyed one of ours while it was being drawn.
        {"size of a vanished window being drawn", BadDrawable, GetGeometryRequest, Action::Ignore},
        {"picture put into a vanished window", BadDrawable, ExtensionRequest, Action::Ignore},
        {"focus on a window no longer viewable", platform::XErrorPolicy::BadMatch,
            platform::XErrorPolicy::SetInputFocusRequest, Action::Ignore},
        {"a mismatch elsewhere is a fault", platform::XErrorPolicy::BadMatch, ConfigureWindowRequest, Action::Report},
        {"reported once", platform::XErrorPolicy::BadMatch, ConfigureWindowRequest, Action::AlreadyReported},
        {"another request is another fault", BadValue, ChangeKeyboardMappingRequest, Action::Report},
        {"another error of a reported request too", BadValue, ConfigureWindowRequest, Action::Report},
        {"and each once", BadValue, ChangeKeyboardMappingRequest, Action::AlreadyReported},
    };
    platform::XErrorPolicy policy;
    for (const Case& c : cases)
        EXPECT_EQ(policy.Classify(c.errorCode, c.requestCode), c.expected) << c.name;
}

// An extension numbers its errors from where the server put it: what means a vanished window is
// learnt at start, and only that is ignored.
TEST(XErrorPolicy, AnExtensionsErrorsAboutVanishedWindowsAreExpectedOnceLearnt)
{
    constexpr int GlxFirstError = 158;
    constexpr int GlxBadDrawable = GlxFirstError + 2;
    constexpr int GlxBadContext = GlxFirstError;
    constexpr int GlxSwapBuffersRequest = 150;
    platform::XErrorPolicy policy;
    EXPECT_EQ(policy.Classify(GlxBadDrawable, GlxSwapBuffersRequest), Action::Report) << "not learnt yet";
    policy.ExpectFromVanishedWindows(GlxBadDrawable);
    EXPECT_EQ(policy.Classify(GlxBadDrawable, GlxSwapBuffersRequest), Action::Ignore);
    EXPECT_EQ(policy.Classify(GlxBadDrawable, GlxSwapBuffersRequest), Action::Ignore) << "every time";
    EXPECT_EQ(policy.Classify(GlxBadContext, GlxSwapBuffersRequest), Action::Report);
}

} // namespace
