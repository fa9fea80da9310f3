#include "fakes/QuenlowFixture.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/WindowIdentity.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class SubWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        fixture = std::make_unique<QuenlowFixture>();
        fixture->Pass();
        App().MainWindow.setPosition({100, 50});
        ASSERT_TRUE(fixture->PassUntil([&] { return App().MainWindow.getPosition() == sf::Vector2i(100, 50); }));
    }

    Quenlow& App() { return fixture->App(); }

    // Waits for the window to reach its place and size.
    bool Reaches(const sf::Window& window, sf::Vector2i position, sf::Vector2u size)
    {
        return fixture->PassUntil([&] { return window.getPosition() == position && window.getSize() == size; });
    }

    void SetScales(const std::string& percent)
    {
        for (TextInput* input : {&App().optionsPanel.sackScaleInput, &App().optionsPanel.pouchScaleInput,
                 &App().optionsPanel.beltScaleInput})
            input->SetText(percent);
    }

    std::unique_ptr<QuenlowFixture> fixture;
};

struct ScaledCase
{
    const char* instance;
    std::function<sf::RenderWindow&(Quenlow&)> window;
    std::function<void(Quenlow&, bool)> open;
    sf::Vector2u base;
};

const ScaledCase ScaledCases[] = {
    {"quenlow-sack", [](Quenlow& a) -> sf::RenderWindow& { return a.SackWindow; },
        [](Quenlow& a, bool o) { a.sackOpen = o; a.CreateSackWindow(o); }, {396, 330}},
    {"quenlow-pouch", [](Quenlow& a) -> sf::RenderWindow& { return a.PouchWindow; },
        [](Quenlow& a, bool o) { a.pouchOpen = o; a.CreatePouchWindow(o); }, {330, 66}},
    {"quenlow-belt", [](Quenlow& a) -> sf::RenderWindow& { return a.BeltWindow; },
        [](Quenlow& a, bool o) { a.beltOpen = o; a.CreateBeltWindow(o); }, {330, 66}},
    {"quenlow-locker", [](Quenlow& a) -> sf::RenderWindow& { return a.LockerWindow; },
        [](Quenlow& a, bool o) { a.lockerOpen = o; a.CreateLockerWindow(o); }, {715, 620}},
};

TEST_F(SubWindows, ScaledWindowsOpenBesideTheMainWindowAtEachScale)
{
    for (const auto& [percent, factor] : {std::pair{"100", 1.0f}, {"50", 0.5f}, {"150", 1.5f}})
    {
        SetScales(percent);
        for (const ScaledCase& c : ScaledCases)
        {
            SCOPED_TRACE(std::string(c.instance) + " at " + percent);
            c.open(App(), true);
            sf::RenderWindow& window = c.window(App());
            ASSERT_TRUE(window.isOpen());
            const sf::Vector2u size(static_cast<unsigned>(static_cast<float>(c.base.x) * factor),
                static_cast<unsigned>(static_cast<float>(c.base.y) * factor));
            EXPECT_TRUE(Reaches(window, {100 + 502 + 14, 50}, size))
                << window.getPosition().x << "," << window.getPosition().y << " " << window.getSize().x << "x"
                << window.getSize().y;
            EXPECT_EQ(platform::WindowInstanceName(window), c.instance);
            EXPECT_FALSE(platform::HasAlphaVisual(window));
            c.open(App(), false);
            EXPECT_FALSE(window.isOpen());
        }
    }
}

TEST_F(SubWindows, SeeThroughSubWindowHasAnAlphaVisualAndLetsClicksThrough)
{
    App().windowAlpha = 0.5f;
    App().sackOpen = true;
    App().CreateSackWindow(true);
    ASSERT_TRUE(App().SackWindow.isOpen());
    EXPECT_TRUE(platform::HasAlphaVisual(App().SackWindow));
    EXPECT_TRUE(platform::IsClickThrough(App().SackWindow));
    EXPECT_TRUE(Reaches(App().SackWindow, {616, 50}, {396, 330}));
    EXPECT_EQ(platform::WindowInstanceName(App().SackWindow), "quenlow-sack");
    fixture->Pass();
    App().sackOpen = false;
    App().CreateSackWindow(false);
    EXPECT_FALSE(App().SackWindow.isOpen());
}

TEST_F(SubWindows, NoticeWindowIsSeeThroughButTakesClicks)
{
    App().noticeOpen = true;
    App().CreateNoticeWindow(true);
    ASSERT_TRUE(App().NoticeWindow.isOpen());
    EXPECT_TRUE(platform::HasAlphaVisual(App().NoticeWindow));
    EXPECT_FALSE(platform::IsClickThrough(App().NoticeWindow));
    const sf::Vector2i corner(App().desktopRight - 300, App().desktopBottom - 410);
    EXPECT_EQ(App().noticeWindowPosition, corner);
    EXPECT_TRUE(Reaches(App().NoticeWindow, corner, {300, 370}));
    EXPECT_EQ(xtest::WindowTitle(App().NoticeWindow.getSystemHandle()), "Notice Window");
    fixture->Pass();
}

} // namespace
