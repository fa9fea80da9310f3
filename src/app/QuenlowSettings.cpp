#include "app/ConfigRecord.hpp"
#include "app/Quenlow.hpp"
#include "app/WindowPlacement.hpp"
#include "app/WindowSize.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/DestroyWatch.hpp"
#include "platform/FileBytes.hpp"
#include "platform/FrameExtents.hpp"
#include "platform/Monitors.hpp"

#include <iostream>
#include <optional>

namespace {

const std::string ConfigPath = "Data/Config.cfg";

StoredPosition Stored(sf::Vector2i p)
{
    return {p.x, p.y};
}

sf::Vector2i Position(StoredPosition p)
{
    return {p.x, p.y};
}

bool Remembered(StoredPosition p)
{
    return p.x > 0 || p.y > 0;
}

// A stored position from another monitor layout, or a damaged file, would leave the window
// out of reach: it is not used, and one line says so.
bool OnDesktop(const char* window, StoredPosition p, sf::Vector2i size, const std::vector<sf::IntRect>& monitors)
{
    if (KeepsUsableStripOnAMonitor(Position(p), size, monitors))
        return true;
    std::cout << "Stored " << window << " position " << p.x << ", " << p.y
              << " is off the desktop; using the default position" << std::endl;
    return false;
}

// A stored position that keeps its strip, but at which part of the window would lie on no
// monitor (saved on a larger screen, say), would leave some of the window's controls out of
// reach: the window is moved just far enough to show whole, and one line says so.
sf::Vector2i Shown(const char* window, StoredPosition p, sf::Vector2i size, const std::vector<sf::IntRect>& monitors)
{
    const sf::Vector2i place = StoredPlaceOnMonitors(Position(p), size, monitors);
    if (place != Position(p))
        std::cout << "Stored " << window << " position " << p.x << ", " << p.y
                  << " reaches past the edge of its monitor; moved to " << place.x << ", " << place.y << std::endl;
    return place;
}

// The main window's place is its frame's top-left corner: the frame must fit on the monitor too.
sf::Vector2i WithFrame(sf::Vector2i size, const platform::FrameExtents& frame)
{
    return {size.x + frame.left + frame.right, size.y + frame.top + frame.bottom};
}

} // namespace

sf::Vector2i Quenlow::MainWindowPosition() const
{
    // The watch knows where the window stood from the moment it was made.
    return platform::PositionOrLastKnown(MainWindow, {});
}

void Quenlow::SaveConfig()
{
    // The remembered places follow a window only as it closes; one dragged since it opened
    // would otherwise be saved where it was before.
    RememberOpenWindowPlaces();

    SettingsRecord record;
    for (const OptionInfo& info : OptionTable)
        record.options[static_cast<std::size_t>(info.index)] = OptionOn(info.index);
    record.noticesEnabled = noticesEnabled;
    record.mainPosition = Stored(MainWindowPosition());
    record.noticePosition = Stored(noticeWindowPosition);
    const sf::Color color = optionsPanel.GetGuiTextColor();
    record.red = color.r;
    record.green = color.g;
    record.blue = color.b;
    record.lockerPosition = Stored(lockerWindowPosition);
    record.mainWidth = MainWindow.getSize().x;
    record.mainHeight = MainWindow.getSize().y;
    record.separateLockerPosition = Stored(separateLockerPosition);

    const std::vector<std::uint8_t> bytes = ToTextLineEnds(EncodeSettings(record));
    if (!platform::WriteFileAtomically(ConfigPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).empty())
        std::cout << "Could not save Data/Config.cfg; the settings saved before are kept" << std::endl;
    else
        configUnreadable = false; // the file holds settings of this run now
}

void Quenlow::LoadConfig()
{
    const platform::FileBytes file = platform::ReadWholeFile(ConfigPath);
    if (file.state == platform::FileState::Unreadable)
    {
        // The player's positions and options may still be in it: closing must not replace it
        // with the defaults; only the Save button, asked for by the player, does.
        configUnreadable = true;
        std::cout << ConfigPath << " exists but cannot be read (" << file.reason
                  << "); using the default settings, and it is not replaced at exit" << std::endl;
    }
    if (file.state != platform::FileState::Read)
    {
        // A first run has no file, but the command line's window position still counts.
        if (positionOverride.enabled && !(positionOverride.first < 0 && positionOverride.second < 0))
            MainWindow.setPosition({positionOverride.first, positionOverride.second});
        return;
    }
    const SettingsRecord record =
        DecodeSettings(FromTextLineEnds(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end())), DefaultSettings(desktopRight, desktopBottom));
    const auto option = [&record](OptionIndex index) { return record.options[static_cast<std::size_t>(index)]; };

    autoYpEnabled = option(OptionIndex::AutoYpOn);
    for (OptionIndex index : {OptionIndex::AutoYpOn, OptionIndex::AutoYpOnVeryOld, OptionIndex::AutoYpOnAncient})
        optionsPanel.SetOption(index, option(index));
    noticesEnabled = record.noticesEnabled;

    // The stored size is applied below only without the command line's position; the size
    // group of the command line wins over it.
    const std::optional<std::array<int, 2>> storedSize = UsableMainSize(record, desktopRight, desktopBottom);
    sf::Vector2i mainSize{mainWidth, mainHeight};
    if (storedSize && !positionOverride.enabled && !sizeOverride.enabled)
        mainSize = SizeOf(ClampWindowSize((*storedSize)[0], (*storedSize)[1], desktopRight, desktopBottom));

    // Each monitor by itself: the screen's bounding box holds corners that no monitor shows.
    const std::vector<sf::IntRect> monitors = platform::Monitors();
    // Where the main window was put: a window manager may not have moved it yet when asked.
    // Left where it was made when the stored place is off the desktop.
    sf::Vector2i mainAt = MainWindow.getPosition();
    if (!positionOverride.enabled)
    {
        std::cout << "Main window pos: " << record.mainPosition.x << ", " << record.mainPosition.y << std::endl;
        if (OnDesktop("main window", record.mainPosition, mainSize, monitors))
        {
            mainAt = Shown("main window", record.mainPosition,
                WithFrame(mainSize, platform::WindowFrameExtents(MainWindow)), monitors);
            MainWindow.setPosition(mainAt);
        }
    }
    else
    {
        std::cout << "Main window pos - Arg: " << positionOverride.first << ", " << positionOverride.second << std::endl;
        if (!(positionOverride.first < 0 && positionOverride.second < 0))
        {
            mainAt = {positionOverride.first, positionOverride.second};
            MainWindow.setPosition(mainAt);
        }
    }

    const sf::Vector2i noticeSize{noticeWidth, noticeHeight};
    StoredPosition notice = record.noticePosition;
    if (!OnDesktop("notice window", notice, noticeSize, monitors))
        notice = Stored(DefaultNoticePlace());
    else
        notice = Stored(Shown("notice window", notice, noticeSize, monitors));
    if (Remembered(notice) && NoticeWindow.isOpen())
        NoticeWindow.setPosition(Position(notice));
    noticeWindowPosition = Position(notice);

    for (OptionIndex index : {OptionIndex::HideExperience, OptionIndex::HideStats, OptionIndex::HideSkills,
             OptionIndex::HideMaxedSkills, OptionIndex::PlayAgeRelatedSounds})
        optionsPanel.SetOption(index, option(index));

    const sf::Color color(record.red, record.green, record.blue, 255);
    optionsPanel.LoadGuiTextColor(color);
    ApplyGuiTextColor(color);

    // Checked at the size the window is made at.
    const float lockerScale = optionsPanel.GetSackScale();
    const sf::Vector2i lockerSize = ScaledSize({lockerWidth, lockerHeight}, lockerScale);
    if (Remembered(record.lockerPosition) &&
        OnDesktop("locker window", record.lockerPosition, lockerSize, monitors))
    {
        lockerWindowPosition = Shown("locker window", record.lockerPosition, lockerSize, monitors);
        if (LockerWindow.isOpen())
            LockerWindow.setPosition(lockerWindowPosition);
    }

    // The command line's position wins, and with it the size the window has now.
    if (!positionOverride.enabled && storedSize)
        RecreateMainWindow((*storedSize)[0], (*storedSize)[1], mainAt.x, mainAt.y);

    optionsPanel.SetOption(OptionIndex::GoToCharacterWhenSelected, option(OptionIndex::GoToCharacterWhenSelected));

    const sf::Vector2i separateSize = ScaledSize({separateLockerWidth, separateLockerHeight}, lockerScale);
    if (Remembered(record.separateLockerPosition) &&
        OnDesktop("separate locker window", record.separateLockerPosition, separateSize, monitors))
    {
        separateLockerPosition = Shown("separate locker window", record.separateLockerPosition, separateSize, monitors);
        if (SeparateLockerWindow.isOpen())
            SeparateLockerWindow.setPosition(separateLockerPosition);
    }

    optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, option(OptionIndex::UseSeparateLockerWindow));
    optionsPanel.SetOption(OptionIndex::SaveOnExit, option(OptionIndex::SaveOnExit));
}
