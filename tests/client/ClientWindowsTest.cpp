#include "client/ClientWindows.hpp"
#include "fakes/FakeWindowSystem.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ClientWindows, UseTheWindowSystemPutInPlace)
{
    FakeWindowSystem fake;
    platform::WindowHandle window = fake.AddWindow(42, "Drakkar 4.35r2");
    SetClientWindowSystem(&fake);
    EXPECT_EQ(&ClientWindowSystem(), &fake);
    EXPECT_EQ(FindWindowForProcess(42), window);
    EXPECT_EQ(FindWindowForProcess(43), 0u);
    EXPECT_EQ(GetClientWindowTitle(window), "Drakkar 4.35r2");
    EXPECT_EQ(GetClientWindowTitle(0), "");
    ClientWindowSystem().TypeText("*UTR");
    ClientWindowSystem().PressEnter();
    EXPECT_EQ(fake.log, (std::vector<std::string>{"type *UTR", "enter"}));
    SetClientWindowSystem(nullptr);
    EXPECT_NE(&ClientWindowSystem(), &fake);
}

} // namespace
