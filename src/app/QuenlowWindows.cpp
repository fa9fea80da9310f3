/*
 * Creates, closes, places and restyles the program's system windows: the main window, the
 * companion windows, the sack, pouch and belt windows, the two locker windows, the crits window
 * and the notice window. Each one is made through MakeWindow, which stops watching for outside
 * destruction, creates an opaque or see-through window, names it, watches it again and lets go of
 * closed system windows; CloseWindow does the same for a close. The locker and notice windows
 * remember where they stood when closed and reopen there. When windowAlpha crosses full opacity
 * against previousWindowAlpha, RestyleForWindowAlpha remakes the main window and each open
 * sub-window where it stands, then rebuilds frames and reapplies the on-top setting.
 */
#include "app/MainLayout.hpp"
#include "app/MainPlacement.hpp"
#include "app/Quenlow.hpp"
#include "app/WindowPlacement.hpp"
#include "app/WindowSize.hpp"
#include "platform/DestroyWatch.hpp"
#include "platform/Monitors.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/Topmost.hpp"
#include "platform/WindowIdentity.hpp"
#include "platform/WindowStyle.hpp"
#include "platform/XErrorHandler.hpp"
#include "widgets/Latin1.hpp"

#include <tuple>

namespace {

// How a window is made: opaque; see-through; see-through with the mouse passing through it
// (only for windows that show and need no clicks; such a window gets no frame).
enum class Look
{
    Opaque,
    SeeThrough,
    ClickThrough
};

// Makes the window anew, hands it its name for window managers and lets go of system windows
// that closed windows leave behind.
void MakeWindow(sf::RenderWindow& window, PixelSize size, const sf::String& title, sf::Uint32 style, Look look,
    sf::Vector2i position, const std::string& instance)
{
    // Watching stops before create replaces the system window and resumes at the end, for the new
    // one.
    platform::UnwatchDestruction(window);
    if (look == Look::Opaque)
    {
        // The opaque path creates at 32 bits per pixel with the caller's style, then positions;
        // the see-through path hands the position to the request instead.
        window.create(sf::VideoMode(size.width, size.height, 32), title, style);
        window.setPosition(position);
    }
    else
    {
        platform::SeeThroughRequest request;
        request.width = size.width;
        request.height = size.height;
        request.title = title;
        request.instance = instance;
        request.style = style;
        request.position = position;
        // Only ClickThrough sets this; SeeThrough and ClickThrough otherwise build the same
        // request.
        request.clickThrough = look == Look::ClickThrough;
        platform::CreateSeeThroughWindow(window, request);
    }
    platform::NameWindow(window, instance);
    platform::WatchDestruction(window);
    // Released after the new window exists, which lets go of the system window the old one left
    // behind.
    platform::ReleaseClosedWindows();
}

void CloseWindow(sf::Window& window)
{
    // Same order as MakeWindow: unwatch first, so this close is not taken for an outside
    // destruction.
    platform::UnwatchDestruction(window);
    window.close();
    platform::ReleaseClosedWindows();
}

// Where an open window stands. Another program may have destroyed it: SFML, asked where such a
// window stands, never returns, so it is where it stood last.
sf::Vector2i Standing(const sf::Window& window)
{
    // Passes (0, 0) as the fallback, unlike RememberPosition, which passes the value it already
    // holds.
    return platform::PositionOrLastKnown(window, {});
}

// A closed window reports (0, 0), which would wipe the remembered position.
void RememberPosition(const sf::Window& window, sf::Vector2i& remembered)
{
    // The old remembered value is the fallback, so a window whose position cannot be read keeps
    // the place last stored.
    if (window.isOpen())
        remembered = platform::PositionOrLastKnown(window, remembered);
}

PixelSize BaseSize(sf::Vector2i base)
{
    // Clamped with zero desktop bounds, while the main and notice windows pass desktopRight and
    // desktopBottom.
    return ClampWindowSize(base.x, base.y, 0, 0);
}

// How a sub-window that follows `alpha` is made: see-through below full opacity, and then
// click-through unless it is there to be clicked.
Look SubWindowLook(float alpha, bool takesClicks)
{
    // Full opacity wins over takesClicks; only below 1.0 does the click choice matter.
    if (alpha >= 1.0f)
        return Look::Opaque;
    return takesClicks ? Look::SeeThrough : Look::ClickThrough;
}

} // namespace

Quenlow::~Quenlow()
{
    platform::OnDisplayLost({});
    MainWindow.close();
    for (sf::RenderWindow& window : CompanionWindow)
        window.close();
    // Closing a window that was never opened does nothing in SFML, so every sub-window is closed
    // without checking.
    for (sf::RenderWindow* window : {&SackWindow, &PouchWindow, &BeltWindow, &LockerWindow, &SeparateLockerWindow,
             &VisibleCritsWindow, &NoticeWindow})
        window->close();
    // One release after every window is closed covers all of them.
    platform::ReleaseClosedWindows();
}

void Quenlow::CommonWindowSetUp(sf::Window& window)
{
    window.setKeyRepeatEnabled(false);
    // Both the frame limit and vertical sync are set; frameLimit is cast to unsigned, so it must
    // not be negative.
    window.setFramerateLimit(static_cast<unsigned>(frameLimit));
    window.setVerticalSyncEnabled(true);
}

sf::Vector2i Quenlow::OnScreen(sf::Vector2i spot, sf::Vector2i size) const
{
    // The monitor list is read on each call, so a spot is judged against the screens present now.
    return OnItsMonitor(spot, size, platform::Monitors());
}

sf::Vector2i Quenlow::BesideMain(sf::Vector2i size) const
{
    const sf::Vector2i at = MainWindow.getPosition();
    sf::IntRect icons = MainIconArea(mainWidth, mainHeight);
    // The icon area comes in window coordinates and is moved to screen ones: icons at left 10 in a
    // window at x 300 become left 310.
    icons.left += at.x;
    icons.top += at.y;
    return BesideMainOnAMonitor({at, {mainWidth, mainHeight}}, icons, size, platform::Monitors());
}

sf::Vector2i Quenlow::DefaultNoticePlace() const
{
    // The default place is worked out from the desktop corner, then kept on a monitor for the
    // notice window's size.
    return OnScreen(DefaultNoticePosition(desktopRight, desktopBottom), {noticeWidth, noticeHeight});
}

sf::Vector2i Quenlow::ScaledSize(sf::Vector2i base, float scale) const
{
    // The scale is clamped before the size is worked out from it.
    return SizeOf(ScaledWindowSize(base.x, base.y, ClampWindowScale(scale), desktopRight, desktopBottom));
}

void Quenlow::SetUpMainWindow()
{
    // Only a 64x64 image is used as the icon; any other size leaves the window's own icon.
    if (windowIcon.getSize() == sf::Vector2u(64, 64))
        MainWindow.setIcon(64, 64, windowIcon.getPixelsPtr());
    // Both paths that remake the main window call this, so the touch registration follows each new
    // system window.
    mainTouch.Register(MainWindow);
}

void Quenlow::PlaceMainBars(bool seeThrough)
{
    const sf::Vector2i bar = MainIconLayout(mainWidth, mainHeight, seeThrough).hitPointBar;
    hitPointBar.SetPosition(bar.x, bar.y);
    // The three bars stack downward from the hit-point place: energy one BarPitch below,
    // experience two.
    energyBar.SetPosition(bar.x, bar.y + BarPitch);
    experienceBar.SetPosition(bar.x, bar.y + 2 * BarPitch);
}

void Quenlow::ApplyMainLayout(bool seeThrough)
{
    PlaceMainBars(seeThrough);
    // The icon places follow the same mode as the bars, so sprites and bars never mix layouts.
    const MainIconPlaces places = MainIconLayout(mainWidth, mainHeight, seeThrough);
    // Placed even without the GUI sheet: a sprite without texture draws nothing wherever it is.
    for (const auto& [sprite, place] : {std::pair{&sackToggle, places.sackToggle}, {&pouchToggle, places.pouchToggle},
             {&beltToggle, places.beltToggle}, {&handSlotSprite, places.handSlotSprite},
             {&critsToggle, places.critsToggle}, {&lockerToggle, places.lockerToggle},
             {&restoreStatsIcon, places.restoreStatsIcon}, {&restoreSkillsIcon, places.restoreSkillsIcon}})
        sprite->setPosition(sf::Vector2f(place));
}

void Quenlow::RecreateMainWindow(int width, int height, int x, int y)
{
    mainWidth = width;
    mainHeight = height;
    // An enabled size override replaces the requested size before clamping, so mainWidth and
    // mainHeight end as the clamped override.
    if (sizeOverride.enabled)
    {
        mainWidth = sizeOverride.first;
        mainHeight = sizeOverride.second;
    }
    // X11 ends the program on a window side of 0; a side past four desktops is never meant.
    const PixelSize size = ClampWindowSize(mainWidth, mainHeight, desktopRight, desktopBottom);
    mainWidth = static_cast<int>(size.width);
    mainHeight = static_cast<int>(size.height);

    // A framed window made at this size, and still at it, is only moved. Made anew, it would take
    // with it whatever was asked of it meanwhile: the start applies a stored size, mostly the
    // one the window was made at, and a close request sent to the window as it first showed
    // would be lost. A window resized since it was made is made anew, for drawing at its size.
    const sf::Vector2u wanted(size.width, size.height);
    // framedMainSize is reset when the window turns see-through, so a see-through main window is
    // always made anew here, never just moved.
    if (MainWindow.isOpen() && framedMainSize == wanted && MainWindow.getSize() == wanted)
    {
        MainWindow.setPosition({x, y});
    }
    else
    {
        MakeWindow(MainWindow, size, titleText + versionText, sf::Style::Default, Look::Opaque, {x, y}, "quenlow-main");
        framedMainSize = wanted;
        // Positioned again after MakeWindow, then focused and set up the same way the restyle path
        // does.
        MainWindow.setPosition({x, y});
        MainWindow.requestFocus();
        CommonWindowSetUp(MainWindow);
        // Only the framed window has a maximize box to remove; the see-through one is made with
        // sf::Style::None.
        platform::RemoveMaximizeBox(MainWindow);
        SetUpMainWindow();
    }

    const int W = mainWidth;
    const int H = mainHeight;
    const sf::Vector2i tabs = CharacterTabsPlace(H);
    characterTabs.x = tabs.x;
    characterTabs.y = tabs.y;
    characterTabs.bounds.left = tabs.x;
    characterTabs.bounds.top = tabs.y;
    // The tab frame sprite sits 4 pixels left of the tabs themselves.
    characterTabs.frame.setPosition(static_cast<float>(tabs.x - 4), static_cast<float>(tabs.y));
    const sf::Vector2i onTop = OnTopTogglePlace(H);
    onTopToggle.SetPosition(onTop.x, onTop.y);
    const sf::Vector2i exit = ExitButtonPlace(W);
    exitButton.SetPosition(exit.x, exit.y);
    const sf::Vector2i reset = ResetButtonPlaceOnResize(W, H);
    resetButton.SetPosition(reset.x, reset.y);
    const sf::Vector2i save = SaveButtonPlaceOnResize(W, H);
    saveButton.SetPosition(save.x, save.y);
    // The sprites take the places of the window's own mode: the opaque ones would lie over the
    // see-through bars.
    ApplyMainLayout(windowAlpha < 1.0f);

    // Frames depend on mainWidth and mainHeight, so they are rebuilt after the size is settled.
    RebuildWindowFrames();
    ApplyOnTop();

    // Tiles shrink with the window below 502 pixels: W = 251 gives 0.5, while any width of 502 or
    // more stays at 1.
    iconScale = std::min(1.0f, static_cast<float>(W) / 502.0f);
    for (IconTile& tile : statTiles)
        tile.SetScale(iconScale);
    for (IconTile& tile : skillTiles)
        tile.SetScale(iconScale);
}

void Quenlow::RebuildWindowFrames()
{
    FrameSizes sizes;
    sizes.mainWidth = mainWidth;
    sizes.mainHeight = mainHeight;
    sizes.noticeWidth = noticeWidth;
    sizes.noticeHeight = noticeHeight;
    sizes.lockerGridOrigin = lockerGridOrigin;
    // The whole segment list is replaced from the current sizes, never patched.
    frameSegments = BuildWindowFrames(sizes);
}

void Quenlow::ApplyOnTop()
{
    // Only windows flagged open are touched; the notice window is left out, as it is made always
    // on top.
    const bool onTop = onTopToggle.on;
    platform::SetTopmost(MainWindow, onTop);
    for (std::size_t k = 0; k < CompanionWindow.size(); ++k)
        if (companionOpen[k])
            platform::SetTopmost(CompanionWindow[k], onTop);
    if (lockerOpen)
        platform::SetTopmost(OptionOn(OptionIndex::UseSeparateLockerWindow) ? SeparateLockerWindow : LockerWindow, onTop);
    if (sackOpen)
        platform::SetTopmost(SackWindow, onTop);
    if (beltOpen)
        platform::SetTopmost(BeltWindow, onTop);
    if (pouchOpen)
        platform::SetTopmost(PouchWindow, onTop);
    if (critsOpen)
        platform::SetTopmost(VisibleCritsWindow, onTop);
}

void Quenlow::CreateCompanionWindow(int index)
{
    // An index outside the array is ignored without setting any flag.
    if (index < 0 || index >= static_cast<int>(CompanionWindow.size()))
        return;
    companionOpen[index] = true;
    sf::RenderWindow& window = CompanionWindow[index];
    const PixelSize size = BaseSize({companionWidth, companionHeight});
    const sf::Vector2i place = BesideMain(SizeOf(size));
    // Companions follow companionAlpha, not windowAlpha, and are never plain see-through: below
    // full opacity they pass clicks through.
    const Look look = companionAlpha < 1.0f ? Look::ClickThrough : Look::Opaque;
    MakeWindow(window, size, "", sf::Style::None, look, place, "quenlow-companion-" + std::to_string(index));
    CommonWindowSetUp(window);
    window.setPosition(place);
    platform::SetTopmost(window, onTopToggle.on);
}

void Quenlow::ScaleWindow(sf::RenderWindow& window, sf::Vector2i base, float scale)
{
    window.setSize(sf::Vector2u(ScaledSize(base, scale)));
}

void Quenlow::MakeScaledWindow(sf::RenderWindow& window, bool openFlag, sf::Vector2i base, float scale,
    const std::string& instance, sf::Vector2i place)
{
    // Made at the base size and resized to the scaled size below.
    MakeWindow(window, BaseSize(base), "", sf::Style::None, SubWindowLook(windowAlpha, false), place, instance);
    CommonWindowSetUp(window);
    window.setPosition(place);
    ScaleWindow(window, base, scale);
    // openFlag only decides the on-top setting; the window is made either way.
    if (openFlag)
        platform::SetTopmost(window, onTopToggle.on);
}

void Quenlow::CreateScaledWindow(sf::RenderWindow& window, bool open, bool openFlag, sf::Vector2i base, float scale,
    const std::string& instance)
{
    // Sack, pouch and belt keep no position on close; each opening places them beside the main
    // window again.
    if (!open)
    {
        CloseWindow(window);
        return;
    }
    // BesideMain gets the scaled size, so the place fits the window as it will be after
    // ScaleWindow.
    MakeScaledWindow(window, openFlag, base, scale, instance, BesideMain(ScaledSize(base, scale)));
}

void Quenlow::CreateSackWindow(bool open)
{
    CreateScaledWindow(SackWindow, open, sackOpen, {sackWidth, sackHeight}, optionsPanel.GetSackScale(), "quenlow-sack");
}

void Quenlow::CreatePouchWindow(bool open)
{
    CreateScaledWindow(PouchWindow, open, pouchOpen, {pouchWidth, pouchHeight}, optionsPanel.GetPouchScale(),
        "quenlow-pouch");
}

void Quenlow::CreateBeltWindow(bool open)
{
    CreateScaledWindow(BeltWindow, open, beltOpen, {beltWidth, beltHeight}, optionsPanel.GetBeltScale(), "quenlow-belt");
}

void Quenlow::CreateLockerWindow(bool open)
{
    if (!open)
    {
        // Stored before closing, as a closed window reports (0, 0).
        RememberPosition(LockerWindow, lockerWindowPosition);
        CloseWindow(LockerWindow);
        return;
    }
    // The locker window scales with the sack scale, not with a scale of its own.
    const sf::Vector2i size = ScaledSize({lockerWidth, lockerHeight}, optionsPanel.GetSackScale());
    // A remembered place wins; only without one does the window go beside the main window.
    const sf::Vector2i place = HasRememberedPosition(lockerWindowPosition) ? lockerWindowPosition : BesideMain(size);
    MakeLockerWindow(LockerWindow, {lockerWidth, lockerHeight}, "quenlow-locker", place, size);
}

void Quenlow::MakeLockerWindow(sf::RenderWindow& window, sf::Vector2i base, const std::string& instance,
    sf::Vector2i place, sf::Vector2i size)
{
    // See-through but never click-through: it is there to be clicked.
    MakeWindow(window, BaseSize(base), "", sf::Style::None, SubWindowLook(windowAlpha, true), place, instance);
    CommonWindowSetUp(window);
    window.setPosition(place);
    // Made at the base size, then set to the size passed in: the scaled size on opening, the
    // window's own size on a restyle.
    window.setSize(sf::Vector2u(size));
    if (lockerOpen)
        platform::SetTopmost(window, onTopToggle.on);
}

void Quenlow::CreateSeparateLockerWindow(bool open)
{
    // Closing does not ask the option: a window left open without it would be neither drawn
    // nor handled, and could not be got rid of.
    if (!open)
    {
        RememberPosition(SeparateLockerWindow, separateLockerPosition);
        CloseWindow(SeparateLockerWindow);
        return;
    }
    // Opening needs the option; without it no window is made and the call does nothing.
    if (!OptionOn(OptionIndex::UseSeparateLockerWindow))
        return;
    const sf::Vector2i size = ScaledSize({separateLockerWidth, separateLockerHeight}, optionsPanel.GetSackScale());
    sf::Vector2i place = HasRememberedPosition(separateLockerPosition) ? separateLockerPosition : BesideMain(size);
    // The override wins over both the remembered place and the place beside the main window.
    if (lockerPositionOverride.enabled)
        place = {lockerPositionOverride.first, lockerPositionOverride.second};
    MakeLockerWindow(SeparateLockerWindow, {separateLockerWidth, separateLockerHeight}, "quenlow-separate-locker",
        place, size);
}

void Quenlow::RememberOpenWindowPlaces()
{
    // Closed windows are skipped inside RememberPosition, so their stored places stay.
    RememberPosition(LockerWindow, lockerWindowPosition);
    RememberPosition(SeparateLockerWindow, separateLockerPosition);
    RememberPosition(NoticeWindow, noticeWindowPosition);
}

std::string Quenlow::CurrentCritsTitle() const
{
    const int selected = SelectedCharacter();
    const auto& clients = memoryReader.clients;
    // A negative or out-of-range selection gives the title with no name.
    if (selected >= 0 && selected < static_cast<int>(clients.size()))
        return VisibleCritsTitle(clients[static_cast<std::size_t>(selected)].character.displayName);
    return VisibleCritsTitle(std::nullopt);
}

void Quenlow::CreateVisibleCritsWindow(bool open)
{
    if (!open)
    {
        CloseWindow(VisibleCritsWindow);
        return;
    }
    const sf::Vector2i base(critsWidth, critsHeight);
    // Each opening starts at the main window's position, kept on a monitor for the base size; a
    // size the player gave it earlier is not reused.
    MakeVisibleCritsWindow(OnScreen(MainWindow.getPosition(), base), base);
}

void Quenlow::MakeVisibleCritsWindow(sf::Vector2i place, sf::Vector2i size)
{
    const sf::Vector2i base(critsWidth, critsHeight);
    // The only sub-window made with sf::Style::Resize; the title is the selected character's,
    // converted from Latin-1.
    MakeWindow(VisibleCritsWindow, BaseSize(base), FromLatin1(CurrentCritsTitle()), sf::Style::Resize,
        SubWindowLook(windowAlpha, false), place, "quenlow-crits");
    CommonWindowSetUp(VisibleCritsWindow);
    VisibleCritsWindow.setPosition(place);
    // A size the player gave it by its frame; what it shows stays laid out for the base size.
    if (size != base)
        VisibleCritsWindow.setSize(sf::Vector2u(size));
    if (critsOpen)
        platform::SetTopmost(VisibleCritsWindow, onTopToggle.on);
}

void Quenlow::CreateNoticeWindow(bool open)
{
    if (!open)
    {
        RememberPosition(NoticeWindow, noticeWindowPosition);
        CloseWindow(NoticeWindow);
        return;
    }
    // The default place is stored, so later openings and closings keep using the same remembered
    // value.
    if (!HasRememberedPosition(noticeWindowPosition))
        noticeWindowPosition = DefaultNoticePlace();
    // See-through always, but it takes the clicks that remove its lines.
    MakeWindow(NoticeWindow, ClampWindowSize(noticeWidth, noticeHeight, desktopRight, desktopBottom), "",
        sf::Style::None, Look::SeeThrough, noticeWindowPosition, "quenlow-notice");
    CommonWindowSetUp(NoticeWindow);
    // Made with an empty title, then given this one.
    NoticeWindow.setTitle("Notice Window");
    NoticeWindow.setPosition(noticeWindowPosition);
    // Always on top, whatever the on-top toggle says.
    platform::SetTopmost(NoticeWindow, true);
}

void Quenlow::RestyleMainWindow()
{
    const sf::String title = titleText + versionText;
    if (windowAlpha < 1.0f)
    {
        // Remade only when leaving exact full opacity: 1.0 to 0.8 makes the window anew, 0.8 to
        // 0.6 only lays it out again.
        if (previousWindowAlpha == 1.0f)
        {
            const sf::Vector2i remembered = MainWindow.getPosition();
            // Size and position overrides apply on this see-through path; the framed path below
            // uses mainWidth, mainHeight and the current position.
            const PixelSize size = sizeOverride.enabled
                ? ClampWindowSize(sizeOverride.first, sizeOverride.second, desktopRight, desktopBottom)
                : ClampWindowSize(mainWidth, mainHeight, desktopRight, desktopBottom);
            const sf::Vector2i place =
                positionOverride.enabled ? sf::Vector2i(positionOverride.first, positionOverride.second) : remembered;
            MakeWindow(MainWindow, size, title, sf::Style::None, Look::SeeThrough, place, "quenlow-main");
            // Reset so the next RecreateMainWindow makes the window anew instead of only moving
            // it.
            framedMainSize.reset();
            MainWindow.setPosition(place);
            MainWindow.requestFocus();
            CommonWindowSetUp(MainWindow);
            SetUpMainWindow();
        }
        ApplyMainLayout(true);
        // exitButtonActive follows the mode: true for the frameless see-through window, false for
        // the framed one.
        exitButtonActive = true;
        return;
    }
    // At full opacity the main window is always made anew, even if it was already opaque, and
    // framedMainSize records the size it was made at.
    const sf::Vector2i remembered = MainWindow.getPosition();
    const PixelSize size = ClampWindowSize(mainWidth, mainHeight, desktopRight, desktopBottom);
    MakeWindow(MainWindow, size, title, sf::Style::Default, Look::Opaque, remembered, "quenlow-main");
    framedMainSize = sf::Vector2u(size.width, size.height);
    MainWindow.setPosition(remembered);
    platform::RemoveMaximizeBox(MainWindow);
    MainWindow.requestFocus();
    CommonWindowSetUp(MainWindow);
    SetUpMainWindow();
    ApplyMainLayout(false);
    exitButtonActive = false;
}

bool Quenlow::WindowAlphaCrossedFullOpacity() const
{
    // True when exactly one of the two values is below 1: 1.0 to 0.9 and 0.7 to 1.0 cross, 0.9 to
    // 0.7 does not.
    return (windowAlpha < 1.0f) != (previousWindowAlpha < 1.0f);
}

void Quenlow::RestyleScaledWindow(sf::RenderWindow& window, bool openFlag, sf::Vector2i base, float scale,
    const std::string& instance)
{
    // Windows not flagged open, or whose system window is closed, are left alone.
    if (!openFlag || !window.isOpen())
        return;
    if (WindowAlphaCrossedFullOpacity())
    {
        // The look depends on the alpha, so the window is remade where it stands now.
        MakeScaledWindow(window, openFlag, base, scale, instance, Standing(window));
        return;
    }
    CommonWindowSetUp(window);
    // Without a crossing the window only gets its setup and scaled size again.
    ScaleWindow(window, base, scale);
}

void Quenlow::RestyleSackWindow()
{
    RestyleScaledWindow(SackWindow, sackOpen, {sackWidth, sackHeight}, optionsPanel.GetSackScale(), "quenlow-sack");
}

void Quenlow::RestylePouchWindow()
{
    RestyleScaledWindow(PouchWindow, pouchOpen, {pouchWidth, pouchHeight}, optionsPanel.GetPouchScale(),
        "quenlow-pouch");
}

void Quenlow::RestyleBeltWindow()
{
    RestyleScaledWindow(BeltWindow, beltOpen, {beltWidth, beltHeight}, optionsPanel.GetBeltScale(), "quenlow-belt");
}

void Quenlow::RestyleForWindowAlpha()
{
    // Companion windows are not restyled here; they follow companionAlpha through
    // RestyleOpenCompanionWindows.
    RestyleMainWindow();
    RestyleSackWindow();
    RestylePouchWindow();
    RestyleBeltWindow();
    RestyleVisibleCritsWindow();
    RestyleLockerWindows();
    // Frames and the on-top setting come last, after every window that may have been remade.
    RebuildWindowFrames();
    ApplyOnTop();
}

void Quenlow::RestyleLockerWindows()
{
    // Without a crossing the locker windows keep their system windows as they are.
    if (!WindowAlphaCrossedFullOpacity())
        return;
    // What they show, a note being typed included, is the widgets' and is drawn anew in the next
    // pass: only the system window changes.
    for (const auto& [window, base, instance] :
        {std::tuple{&LockerWindow, sf::Vector2i(lockerWidth, lockerHeight), "quenlow-locker"},
            {&SeparateLockerWindow, sf::Vector2i(separateLockerWidth, separateLockerHeight),
                "quenlow-separate-locker"}})
        if (window->isOpen())
            MakeLockerWindow(*window, base, instance, Standing(*window), sf::Vector2i(window->getSize()));
}

void Quenlow::RestyleOpenCompanionWindows()
{
    for (std::size_t k = 0; k < CompanionWindow.size(); ++k)
        if (companionOpen[k])
            RestyleCompanionWindow(CompanionWindow[k]);
}

void Quenlow::RestyleVisibleCritsWindow()
{
    if (!critsOpen || !VisibleCritsWindow.isOpen())
        return;
    if (WindowAlphaCrossedFullOpacity())
    {
        MakeVisibleCritsWindow(Standing(VisibleCritsWindow), sf::Vector2i(VisibleCritsWindow.getSize()));
        return;
    }
    VisibleCritsWindow.setTitle(FromLatin1(CurrentCritsTitle()));
    CommonWindowSetUp(VisibleCritsWindow);
}

void Quenlow::RestyleCompanionWindow(sf::RenderWindow& window)
{
    // Returns while staying below full opacity (0.8 to 0.6); 1.0 to 0.8 remakes it click-through,
    // and any change to 1.0, 1.0 to 1.0 included, remakes it opaque.
    if (companionAlpha < 1.0f && previousCompanionAlpha != 1.0f)
        return;
    // The index comes from the window's place in the array; a window outside it gets the plain
    // instance name.
    const auto index = &window - CompanionWindow.data();
    const std::string instance = index >= 0 && index < static_cast<long>(CompanionWindow.size())
        ? "quenlow-companion-" + std::to_string(index)
        : std::string("quenlow-companion");
    const bool becomesSeeThrough = previousCompanionAlpha == 1.0f && companionAlpha < 1.0f;
    const sf::Vector2i remembered = Standing(window);
    // Made at the base size where it stands now, so a remade companion keeps its place.
    MakeWindow(window, BaseSize({companionWidth, companionHeight}), "", sf::Style::None,
        becomesSeeThrough ? Look::ClickThrough : Look::Opaque, remembered, instance);
    window.setPosition(remembered);
    window.requestFocus();
    CommonWindowSetUp(window);
    // Topmost follows the toggle here, whatever companionOpen holds for this window.
    platform::SetTopmost(window, onTopToggle.on);
}
