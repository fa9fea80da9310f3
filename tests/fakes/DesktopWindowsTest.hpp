#pragma once

#include "platform/WindowSystem.hpp"
#include "platform/XErrorHandler.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// A group of cases on the desktop's own window system, set up as the program does at start:
// with the X error handler in place, so that a window that is gone, or vanishes mid-lookup,
// must not end the test. Skipped without an X display.
class DesktopWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        platform::InstallXErrorHandler();
        windows = platform::MakeWindowSystem();
    }

    std::unique_ptr<platform::WindowSystem> windows;
};
