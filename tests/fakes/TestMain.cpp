// The entry point of every test program.
#include "platform/XErrorHandler.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // A test takes X errors as the program does: a window that went away meanwhile (another
    // client's, or one of the program's own let go of while a report about it waited) must not
    // end the test program, as Xlib's own handler would, where the program runs on.
    platform::InstallXErrorHandler();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
