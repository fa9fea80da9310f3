#pragma once

#include <array>
#include <optional>

// The eleven options of the options page's check list; option n is row n of the list.
enum class OptionIndex : int
{
    HideExperience = 0,
    HideStats = 1,
    HideSkills = 2,
    HideMaxedSkills = 3,
    PlayAgeRelatedSounds = 4,
    AutoYpOn = 5,
    AutoYpOnVeryOld = 6,
    AutoYpOnAncient = 7,
    GoToCharacterWhenSelected = 8,
    UseSeparateLockerWindow = 9,
    SaveOnExit = 10,
};

inline constexpr int OptionCount = 11;

// One row of the check list: its text, its state in a new panel and its byte in Config.cfg.
struct OptionInfo
{
    OptionIndex index;
    const char* rowText;
    bool defaultOn;
    int settingsByte;
};

// Row 5 shows this text instead of its own while it is unchecked.
inline constexpr const char* AutoYpOffText = "Auto YP OFF";

inline constexpr std::array<OptionInfo, OptionCount> OptionTable{{
    {OptionIndex::HideExperience, "Hide experience", false, 20},
    {OptionIndex::HideStats, "Hide stats", false, 21},
    {OptionIndex::HideSkills, "Hide skills", false, 22},
    {OptionIndex::HideMaxedSkills, "Hide maxed skills", false, 23},
    {OptionIndex::PlayAgeRelatedSounds, "Play age related sounds", true, 24},
    {OptionIndex::AutoYpOn, "Auto YP ON", false, 0},
    {OptionIndex::AutoYpOnVeryOld, "Auto YP on very old", true, 1},
    {OptionIndex::AutoYpOnAncient, "Auto YP on ancient", true, 2},
    {OptionIndex::GoToCharacterWhenSelected, "Go to character when selected", false, 44},
    {OptionIndex::UseSeparateLockerWindow, "Use separate locker window", false, 53},
    {OptionIndex::SaveOnExit, "Save on exit", true, 54},
}};

// The table's row of an option.
constexpr const OptionInfo& GetOptionInfo(OptionIndex option)
{
    return OptionTable[static_cast<int>(option)];
}

// Number of cells of a transparency slider's strip; cell k stands for the level 1 - k / 4.
inline constexpr int TransparencyCellCount = 5;

// The transparency level of a slider's picked cell: 1.0, 0.75, 0.5, 0.25 or 0.0 for cells 0 to 4;
// nothing for any other cell (-1 after a press that missed the strip), which changes no level.
constexpr std::optional<float> TransparencyLevelOfCell(int cell)
{
    if (cell < 0 || cell >= TransparencyCellCount)
        return std::nullopt;
    return 1.0f - static_cast<float>(cell) / 4.0f;
}
