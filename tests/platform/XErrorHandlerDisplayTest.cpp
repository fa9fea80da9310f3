#include "platform/XErrorHandler.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Xlib last: its None and Bool macros clash with ordinary names.
#include <X11/Xlib.h>

namespace {

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The handler is installed for the whole process and serves every connection: errors about a
// vanished window pass in silence, any other error is written once, and neither ends the process.
TEST(XErrorHandler, VanishedWindowsAreQuietOtherErrorsAreWrittenOnce)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display";
    platform::InstallXErrorHandler();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // An id of this connection's own range that names no resource.
    const XID nothing = XAllocID(display);

    testing::internal::CaptureStdout();
    XWindowAttributes attributes;
    EXPECT_EQ(XGetWindowAttributes(display, nothing, &attributes), 0); // BadWindow: expected
    XSetInputFocus(display, nothing, RevertToParent, CurrentTime);     // BadWindow too
    XSync(display, False);
    const std::string quiet = testing::internal::GetCapturedStdout();
    EXPECT_EQ(quiet, "");

    testing::internal::CaptureStdout();
    XFreePixmap(display, nothing); // BadPixmap: not expected
    XFreePixmap(display, nothing); // the same again: already told
    XSync(display, False);
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(CountOf(written, "X error: "), 1u) << written;
    EXPECT_EQ(CountOf(written, "\n"), 1u) << written;
    XCloseDisplay(display);
}

} // namespace
