#include "app/ConfigRecord.hpp"
#include "app/Quenlow.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/FileBytes.hpp"
#include "platform/FileKind.hpp"

#include <iostream>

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

} // namespace

void Quenlow::SaveConfig()
{
    if (NoticeWindow.isOpen())
        noticeWindowPosition = NoticeWindow.getPosition();

    SettingsRecord record;
    for (const OptionInfo& info : OptionTable)
        record.options[static_cast<std::size_t>(info.index)] = OptionOn(info.index);
    record.noticesEnabled = noticesEnabled;
    record.mainPosition = Stored(MainWindow.getPosition());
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
}

void Quenlow::LoadConfig()
{
    platform::FileBytes file;
    if (platform::IsRegularFileToLoad(ConfigPath, std::cout))
        file = platform::ReadWholeFile(ConfigPath);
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

    // Where the main window was put: a window manager may not have moved it yet when asked.
    sf::Vector2i mainAt = MainWindow.getPosition();
    if (!positionOverride.enabled)
    {
        std::cout << "Main window pos: " << record.mainPosition.x << ", " << record.mainPosition.y << std::endl;
        mainAt = Position(record.mainPosition);
        MainWindow.setPosition(mainAt);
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

    if (Remembered(record.noticePosition) && NoticeWindow.isOpen())
        NoticeWindow.setPosition(Position(record.noticePosition));
    noticeWindowPosition = Position(record.noticePosition);

    for (OptionIndex index : {OptionIndex::HideExperience, OptionIndex::HideStats, OptionIndex::HideSkills,
             OptionIndex::HideMaxedSkills, OptionIndex::PlayAgeRelatedSounds})
        optionsPanel.SetOption(index, option(index));

    const sf::Color color(record.red, record.green, record.blue, 255);
    optionsPanel.LoadGuiTextColor(color);
    ApplyGuiTextColor(color);

    if (Remembered(record.lockerPosition))
    {
        if (LockerWindow.isOpen())
            LockerWindow.setPosition(Position(record.lockerPosition));
        lockerWindowPosition = Position(record.lockerPosition);
    }

    // The command line's position wins, and with it the size the window has now.
    if (!positionOverride.enabled)
    {
        if (const auto size = UsableMainSize(record, desktopRight, desktopBottom))
            RecreateMainWindow((*size)[0], (*size)[1], mainAt.x, mainAt.y);
    }

    optionsPanel.SetOption(OptionIndex::GoToCharacterWhenSelected, option(OptionIndex::GoToCharacterWhenSelected));

    if (Remembered(record.separateLockerPosition))
    {
        if (SeparateLockerWindow.isOpen())
            SeparateLockerWindow.setPosition(Position(record.separateLockerPosition));
        separateLockerPosition = Position(record.separateLockerPosition);
    }

    optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, option(OptionIndex::UseSeparateLockerWindow));
    optionsPanel.SetOption(OptionIndex::SaveOnExit, option(OptionIndex::SaveOnExit));
}
