#pragma once

// The program's sub-windows as the window tests open and close them, so that each table of
// cases names the windows it covers and adds only what it checks of them.

#include "app/Quenlow.hpp"

#include <functional>
#include <string>

struct SubWindowKind
{
    std::string instance; // its WM_CLASS instance name
    std::function<sf::RenderWindow&(Quenlow&)> window;
    std::function<void(Quenlow&, bool)> open; // as the program opens it, or closes it with false
};

namespace subwindow {

inline SubWindowKind Companion(int k)
{
    const std::size_t at = static_cast<std::size_t>(k);
    return {"quenlow-companion-" + std::to_string(k),
        [at](Quenlow& a) -> sf::RenderWindow& { return a.CompanionWindow[at]; },
        [k, at](Quenlow& a, bool o) {
            if (o)
                a.CreateCompanionWindow(k);
            else
                a.CompanionWindow[at].close();
            a.companionOpen[at] = o;
        }};
}

inline SubWindowKind Sack()
{
    return {"quenlow-sack", [](Quenlow& a) -> sf::RenderWindow& { return a.SackWindow; },
        [](Quenlow& a, bool o) { a.sackOpen = o; a.CreateSackWindow(o); }};
}

inline SubWindowKind Pouch()
{
    return {"quenlow-pouch", [](Quenlow& a) -> sf::RenderWindow& { return a.PouchWindow; },
        [](Quenlow& a, bool o) { a.pouchOpen = o; a.CreatePouchWindow(o); }};
}

inline SubWindowKind Belt()
{
    return {"quenlow-belt", [](Quenlow& a) -> sf::RenderWindow& { return a.BeltWindow; },
        [](Quenlow& a, bool o) { a.beltOpen = o; a.CreateBeltWindow(o); }};
}

// At the place it remembers, if any.
inline SubWindowKind Locker()
{
    return {"quenlow-locker", [](Quenlow& a) -> sf::RenderWindow& { return a.LockerWindow; },
        [](Quenlow& a, bool o) { a.lockerOpen = o; a.CreateLockerWindow(o); }};
}

// Its option turned on first; at the place it remembers, if any.
inline SubWindowKind SeparateLocker()
{
    return {"quenlow-separate-locker", [](Quenlow& a) -> sf::RenderWindow& { return a.SeparateLockerWindow; },
        [](Quenlow& a, bool o) {
            a.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
            a.lockerOpen = o;
            a.CreateSeparateLockerWindow(o);
        }};
}

// The locker windows opened afresh each time, remembering no place: beside the main window.
inline SubWindowKind LockerAfresh()
{
    SubWindowKind kind = Locker();
    kind.open = [open = kind.open](Quenlow& a, bool o) {
        a.lockerWindowPosition = {};
        open(a, o);
    };
    return kind;
}

inline SubWindowKind SeparateLockerAfresh()
{
    SubWindowKind kind = SeparateLocker();
    kind.open = [open = kind.open](Quenlow& a, bool o) {
        a.separateLockerPosition = {};
        open(a, o);
    };
    return kind;
}

inline SubWindowKind VisibleCrits()
{
    return {"quenlow-crits", [](Quenlow& a) -> sf::RenderWindow& { return a.VisibleCritsWindow; },
        [](Quenlow& a, bool o) { a.critsOpen = o; a.CreateVisibleCritsWindow(o); }};
}

inline SubWindowKind Notice()
{
    return {"quenlow-notice", [](Quenlow& a) -> sf::RenderWindow& { return a.NoticeWindow; },
        [](Quenlow& a, bool o) { a.noticeOpen = o; a.CreateNoticeWindow(o); }};
}

} // namespace subwindow
