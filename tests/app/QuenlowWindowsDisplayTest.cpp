#include "fakes/QuenlowTest.hpp"

#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>


namespace {

class QuenlowWindows : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        fixture->Pass();
    }

    void OpenSackWindow()
    {
        Quenlow& app = fixture->App();
        app.sackOpen = true;
        app.SackWindow.create(sf::VideoMode(396, 330, 32), "", sf::Style::None);
        app.SackWindow.setPosition({300, 200});
        ASSERT_TRUE(fixture->PassUntil([&] { return app.SackWindow.getPosition() == sf::Vector2i(300, 200); }));
        ASSERT_TRUE(fixture->PassUntilSettled(app.SackWindow));
    }
};

TEST_F(QuenlowWindows, CloseRequestLeavesASubWindowOpen)
{
    OpenSackWindow();
    Quenlow& app = fixture->App();
    xtest::RequestClose(app.SackWindow.getSystemHandle());
    ASSERT_TRUE(fixture->PassUntilHandled(app.SackWindow));
    EXPECT_TRUE(app.SackWindow.isOpen());
    EXPECT_TRUE(app.sackOpen);
}

TEST_F(QuenlowWindows, DragMovesASubWindowWithThePointer)
{
    OpenSackWindow();
    Quenlow& app = fixture->App();
    const sf::Vector2i start = app.SackWindow.getPosition();
    xtest::MovePointer(start.x + 50, start.y + 50);
    ASSERT_TRUE(fixture->PassUntil([&] { return sf::Mouse::getPosition(app.SackWindow) == sf::Vector2i(50, 50); }));
    xtest::LeftButton(true);
    ASSERT_TRUE(fixture->PassUntil([&] { return app.sackDragging; }));
    xtest::MovePointer(start.x + 90, start.y + 40);
    EXPECT_TRUE(fixture->PassUntil([&] { return app.SackWindow.getPosition() == start + sf::Vector2i(40, -10); }))
        << app.SackWindow.getPosition().x - start.x << ", " << app.SackWindow.getPosition().y - start.y;
    xtest::LeftButton(false);
    EXPECT_TRUE(fixture->PassUntil([&] { return !app.sackDragging; }));
}

TEST_F(QuenlowWindows, ResizeRecreatesTheMainWindowOnce)
{
    Quenlow& app = fixture->App();
    const auto firstHandle = app.MainWindow.getSystemHandle();
    app.MainWindow.setSize({600, 500});
    // The resize arrives as an event once the X server (and a window manager) has applied it.
    EXPECT_TRUE(fixture->PassUntil([&] { return app.mainWidth == 600; }));
    EXPECT_EQ(app.mainHeight, 500);
    EXPECT_EQ(app.sizeOverride.first, 600);
    EXPECT_EQ(app.sizeOverride.second, 500);
    EXPECT_FALSE(app.sizeOverride.enabled);
    const auto secondHandle = app.MainWindow.getSystemHandle();
    EXPECT_NE(secondHandle, firstHandle);
    // The new window reports its own size once more: that is no change, so nothing else happens.
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    ASSERT_TRUE(fixture->PassUntil([&] { return !app.mainResize.Waiting(); }));
    EXPECT_EQ(app.MainWindow.getSystemHandle(), secondHandle);
    EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(600, 500));
    EXPECT_EQ(app.resetButton.x, 290);
    EXPECT_EQ(app.saveButton.x, 238);
}

// Settings saved at the size the window starts at (as closing saves them) keep the window the
// start made: a close asked of it as it first showed, before the settings are in or after, is
// not lost with it.
TEST_F(QuenlowWindows, AStoredSizeTheWindowHasKeepsTheWindowAndACloseAskedOfIt)
{
    for (const bool askedBeforeTheLoad : {true, false})
    {
        SCOPED_TRACE(askedBeforeTheLoad ? "asked before the settings are in" : "asked after");
        // A start of its own for each: the one before ended.
        fixture.reset();
        Start();
        Quenlow& app = fixture->App();
        app.SaveConfig();
        const auto shownFirst = app.MainWindow.getSystemHandle();
        if (askedBeforeTheLoad)
            xtest::RequestClose(shownFirst);
        app.LoadConfig();
        EXPECT_EQ(app.MainWindow.getSystemHandle(), shownFirst) << "made anew at the size it has";
        EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(502, 452));
        if (!askedBeforeTheLoad)
            xtest::RequestClose(shownFirst);
        EXPECT_TRUE(fixture->PassUntil([&] { return !app.running; })) << "the close request was lost";
    }
}

TEST_F(QuenlowWindows, MainWindowCloseEndsTheRunAndClosesTheWindow)
{
    Quenlow& app = fixture->App();
    xtest::RequestClose(app.MainWindow.getSystemHandle());
    EXPECT_TRUE(fixture->PassUntil([&] { return !app.running; }));
    EXPECT_FALSE(app.MainWindow.isOpen());
}

} // namespace
