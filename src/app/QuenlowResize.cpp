/*
 * Acts on a window resize only once it has settled, then re-creates or rebuilds the window at the
 * new size. mainResize and noticeResize collect the reported sizes. Each settle method polls its
 * collector with whether a mouse button is held and with the current size. It acts only when the
 * poll returns a settled size.
 */
#include "app/Quenlow.hpp"
#include "app/WindowSize.hpp"

#include <SFML/Window/Mouse.hpp>

namespace {

// A drag of a window's border holds a button until it ends.
bool AnyMouseButtonHeld()
{
    // Checks each of SFML's five mouse buttons.
    for (const sf::Mouse::Button button :
         {sf::Mouse::Left, sf::Mouse::Right, sf::Mouse::Middle, sf::Mouse::XButton1, sf::Mouse::XButton2})
        if (sf::Mouse::isButtonPressed(button))
            return true;
    return false;
}

} // namespace

void Quenlow::SettleMainWindowResize()
{
    if (!mainResize.Waiting())
        return;
    const std::optional<sf::Vector2i> settled =
        mainResize.Poll(AnyMouseButtonHeld(), {mainWidth, mainHeight});
    if (!settled)
        return;
    // The settled size is clamped to the desktop; when that gives the current size, nothing is
    // re-created.
    const PixelSize size = ClampWindowSize(settled->x, settled->y, desktopRight, desktopBottom);
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    if (w == mainWidth && h == mainHeight)
        return;
    // The current position is stored as the override so the re-created window keeps the place
    // where this one stood.
    const sf::Vector2i position = MainWindow.getPosition();
    positionOverride.first = position.x;
    positionOverride.second = position.y;
    sizeOverride.first = w;
    sizeOverride.second = h;
    mainWidth = w;
    mainHeight = h;
    RecreateMainWindow(w, h, position.x, position.y);
}

void Quenlow::SettleNoticeWindowResize()
{
    if (!noticeResize.Waiting())
        return;
    const std::optional<sf::Vector2i> settled =
        noticeResize.Poll(AnyMouseButtonHeld(), {noticeWidth, noticeHeight});
    if (!settled)
        return;
    noticeWidth = settled->x;
    noticeHeight = settled->y;
    // The position is stored before CreateNoticeWindow runs, together with the new width and
    // height.
    noticeWindowPosition = NoticeWindow.getPosition();
    NoticeWindowResized();
}

void Quenlow::NoticeWindowResized()
{
    // Re-created at the new size: borderless, see-through and on top as always.
    CreateNoticeWindow(true);
    NoticeWindow.requestFocus();
    RebuildWindowFrames();
}
