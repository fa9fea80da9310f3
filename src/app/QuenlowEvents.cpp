/*
 * Drains each window's pending events in a fixed order: the main window first, and nothing else
 * once that has finished the close sequence. The companion, sack, pouch, belt and crits windows
 * are handled only while open, by RunDragLoop, which only moves a window and, for the crits
 * window, also rebuilds the frames on resize. The notice window removes a notice band on a click,
 * moves on a shift-drag, and settles resizes after its events are drained. All handlers read the
 * shared member event that PollWindowEvent fills.
 */
#include "app/NoticeBands.hpp"
#include "app/Quenlow.hpp"
#include "app/WindowDrag.hpp"
#include "app/WindowEvents.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

void Quenlow::ProcessEvents()
{
    HandleMainWindowEvents();
    if (closeSequenceDone)
        return; // the program is ending: no other window acts on a client any more
    // companionOpen[k] and companionDragging[k] are read at the same index as CompanionWindow, so
    // the three must stay equally long; all companions share one drag offset.
    for (std::size_t k = 0; k < CompanionWindow.size(); ++k)
        HandleCompanionWindowEvents(CompanionWindow[k], companionOpen[k], &companionDragging[k]);
    HandleSeparateLockerWindowEvents();
    HandleLockerWindowEvents();
    if (sackOpen)
        RunDragLoop(SackWindow, sackDragging, sackDragOffset, false);
    if (pouchOpen)
        RunDragLoop(PouchWindow, pouchDragging, pouchDragOffset, false);
    if (beltOpen)
        RunDragLoop(BeltWindow, beltDragging, beltDragOffset, false);
    if (critsOpen)
        RunDragLoop(VisibleCritsWindow, critsDragging, critsDragOffset, true);
    HandleNoticeWindowEvents();
}

// The open flag is taken by value and the drag flag by pointer, so that FollowDrag can set it in
// the caller's array.
void Quenlow::HandleCompanionWindowEvents(sf::RenderWindow& window, bool open, bool* dragging)
{
    if (open)
        RunDragLoop(window, *dragging, companionDragOffset, false);
}

void Quenlow::RunDragLoop(sf::RenderWindow& window, bool& dragging, sf::Vector2i& dragOffset, bool rebuildFramesOnResize)
{
    while (PollWindowEvent(window, event))
    {
        if (event.type == sf::Event::Closed)
            break; // a close request only ends this window's turn; the window stays
        FollowDrag(window, event, dragging, dragOffset);
        if (rebuildFramesOnResize && event.type == sf::Event::Resized)
            RebuildWindowFrames();
    }
}

void Quenlow::HandleNoticeWindowEvents()
{
    if (!noticeOpen)
        return;
    // The pointer is read once before the loop, so every click in this pass is matched to bands at
    // that position.
    noticeMouse = sf::Mouse::getPosition(NoticeWindow);
    while (PollWindowEvent(NoticeWindow, event))
    {
        if (event.type == sf::Event::Closed)
            return; // the events behind it wait for the next pass, and so does the size
        if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left)
        {
            if (sf::Keyboard::isKeyPressed(sf::Keyboard::LShift) || sf::Keyboard::isKeyPressed(sf::Keyboard::RShift))
            {
                // The offset is the window position minus the screen pointer. With the window at
                // (100,50) and the pointer at (130,60) it is (-30,-10); a move to (200,90) then
                // puts the window at (170,80), keeping the grab point under the pointer.
                noticeDragOffset = NoticeWindow.getPosition() - sf::Mouse::getPosition();
                noticeDragging = true;
            }
            const auto row = NoticeBandAt(noticeMouse.y, static_cast<int>(noticeFeed.size()));
            if (row)
                noticeFeed.erase(noticeFeed.begin() + *row);
            // Emptying the feed closes the window and keeps its place; returning at once stops any
            // polling of the closed window.
            if (noticeFeed.empty() && noticeOpen)
            {
                noticeOpen = false;
                noticeWindowPosition = NoticeWindow.getPosition();
                NoticeWindow.close();
                return;
            }
        }
        else if (event.type == sf::Event::MouseButtonReleased && event.mouseButton.button == sf::Mouse::Left)
        {
            noticeDragging = false;
        }
        else if (event.type == sf::Event::MouseMoved && noticeDragging)
        {
            NoticeWindow.setPosition(sf::Mouse::getPosition() + noticeDragOffset);
            noticeWindowPosition = NoticeWindow.getPosition();
        }
        if (event.type == sf::Event::Resized)
        {
            // As for the main window: only a settled, real change of size is acted on.
            noticeResize.Resized({static_cast<int>(event.size.width), static_cast<int>(event.size.height)},
                resizeClock.getElapsedTime());
        }
    }
    // After the events, the resize tracker is given the time once more and then settled; the early
    // returns above skip both steps.
    noticeResize.QueueRead(resizeClock.getElapsedTime());
    SettleNoticeWindowResize();
}
