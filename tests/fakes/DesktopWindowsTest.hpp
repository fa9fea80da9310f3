#pragma once

#include "platform/WindowSystem.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// A group of cases on the desktop's own window system (with the X error handler every test
// program has, as the program does: a window that is gone, or vanishes mid-lookup, must not end
// the test). Skipped without an X display.
class DesktopWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        windows = platform::MakeWindowSystem();
    }

    std::unique_ptr<platform::WindowSystem> windows;
};
