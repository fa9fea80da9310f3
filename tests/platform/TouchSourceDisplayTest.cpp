#include "platform/TouchInput.hpp"
#include "platform/TouchSource.hpp"

#include "fakes/FakeTouchSource.hpp"
#include "widgets/Button.hpp"

#include <SFML/Window/Window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

// Xlib last: its None and Bool macros clash with ordinary names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

platform::TouchRecord Record(std::int64_t id, std::int32_t rawX, std::int32_t rawY, std::uint32_t flags)
{
    platform::TouchRecord record;
    record.id = id;
    record.rawX = rawX;
    record.rawY = rawY;
    record.flags = flags;
    return record;
}

int accessErrors = 0;
int otherErrors = 0;

int SortError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        ++accessErrors;
    else
        ++otherErrors;
    return 0;
}

// The virtual display has no touch device, so no touch event can arrive here. What can be
// seen is the registration: only one client may take a window's touch events, so once the
// window is registered another client asking for them is refused.
class TouchSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name)
            GTEST_SKIP() << "no X display (run under xvfb-run -a)";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        int event = 0;
        int error = 0;
        int major = 2;
        int minor = 2;
        if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)
            || XIQueryVersion(display, &major, &minor) != Success || major * 10 + minor < 22)
            GTEST_SKIP() << "the X server has no XInput 2.2";
        previous = XSetErrorHandler(SortError);
        accessErrors = 0;
        otherErrors = 0;
    }

    void TearDown() override
    {
        if (display) {
            XSetErrorHandler(previous);
            XCloseDisplay(display);
        }
    }

    // Whether this test's own connection is refused the window's touch events.
    bool TouchTakenByAnother(const sf::Window& window)
    {
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_TouchBegin);
        XISetMask(bits, XI_TouchUpdate);
        XISetMask(bits, XI_TouchEnd);
        XIEventMask mask;
        mask.deviceid = XIAllMasterDevices;
        mask.mask_len = sizeof(bits);
        mask.mask = bits;
        const int before = accessErrors;
        XISelectEvents(display, window.getSystemHandle(), &mask, 1);
        XSync(display, False);
        return accessErrors > before;
    }

    Display* display = nullptr;
    XErrorHandler previous = nullptr;
    int opcode = 0;
};

TEST_F(TouchSourceTest, RegisteredWindowHasItsTouchesTaken)
{
    sf::Window window(sf::VideoMode(160, 120), "touch test");
    auto touch = platform::CreateTouchSource();
    touch->Register(window);
    EXPECT_TRUE(TouchTakenByAnother(window));
    EXPECT_EQ(otherErrors, 0);

    sf::Event event;
    EXPECT_FALSE(touch->PollEvent(event));
    EXPECT_EQ(touch->GetTouchPosition(0), sf::Vector2i(0, 0));
    EXPECT_EQ(touch->GetTouchPosition(12), sf::Vector2i(0, 0));
}

TEST_F(TouchSourceTest, UnregisteredWindowIsNotTaken)
{
    sf::Window window(sf::VideoMode(160, 120), "not registered");
    EXPECT_FALSE(TouchTakenByAnother(window));
}

TEST_F(TouchSourceTest, ARecreatedWindowIsRegisteredAgain)
{
    sf::Window window(sf::VideoMode(160, 120), "first");
    auto touch = platform::CreateTouchSource();
    touch->Register(window);
    window.close();
    touch->Register(window);
    window.create(sf::VideoMode(160, 120), "second");
    touch->Register(window);
    EXPECT_TRUE(TouchTakenByAnother(window));
    EXPECT_EQ(otherErrors, 0);

    // Several windows share one connection; each polls only its own events.
    sf::Window other(sf::VideoMode(100, 100), "other");
    auto otherTouch = platform::CreateTouchSource();
    otherTouch->Register(other);
    EXPECT_TRUE(TouchTakenByAnother(other));
    sf::Event event;
    EXPECT_FALSE(touch->PollEvent(event));
    EXPECT_FALSE(otherTouch->PollEvent(event));
}

// Through a touch source, a tap is one press of a control; the lift presses nothing.
TEST(TouchInput, ATapPressesAButtonOnce)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    // The button measures its label, which needs the display's OpenGL context.
    sf::Font font;
    int presses = 0;
    ButtonCallback callback = [&] { ++presses; };
    Button button(10, 20, 48, 22, "", 14, sf::Color(20, 150, 150), font, &callback);

    auto fake = std::make_unique<FakeTouchSource>();
    FakeTouchSource& source = *fake;
    platform::TouchInput touch(std::move(fake));
    sf::Window window;
    touch.Register(window);
    EXPECT_EQ(source.registrations, 1);
    const sf::Vector2i windowOrigin(300, 200);
    source.Feed(Record(9, 32000, 23000, platform::TouchRecord::Down), windowOrigin);
    source.Feed(Record(9, 32000, 23000, platform::TouchRecord::Move), windowOrigin);
    source.Feed(Record(9, 32000, 23000, platform::TouchRecord::Up), windowOrigin);

    sf::Event event;
    int events = 0;
    while (touch.PollEvent(event)) {
        ++events;
        button.HandleEvent(event, -100, -100);
    }
    EXPECT_EQ(events, 2);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(touch.GetTouchPosition(0), sf::Vector2i(320, 230));
}

} // namespace
