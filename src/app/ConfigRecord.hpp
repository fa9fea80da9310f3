#pragma once

#include "app/OptionIndex.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A desktop position as stored in the settings file.
struct StoredPosition
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const StoredPosition&) const = default;
};

// The settings kept in Data/Config.cfg between runs: one fixed 55-byte little-endian record,
// no header, no version.
struct SettingsRecord
{
    std::array<bool, OptionCount> options{}; // by OptionIndex
    bool noticesEnabled = false;
    StoredPosition mainPosition;
    StoredPosition noticePosition;
    std::uint8_t red = 255, green = 255, blue = 255; // interface text colour; alpha is always 255
    StoredPosition lockerPosition;
    std::uint32_t mainWidth = 0; // drawing area; 0 means none stored
    std::uint32_t mainHeight = 0;
    StoredPosition separateLockerPosition;

    bool operator==(const SettingsRecord&) const = default;
};

inline constexpr std::size_t SettingsRecordSize = 55;

// What every field holds when the file does not: the options' own defaults, notices off, white
// text, the notice window near the desktop's bottom-right corner, everything else 0.
SettingsRecord DefaultSettings(int desktopRight, int desktopBottom);

// The record's 55 bytes in field order.
std::vector<std::uint8_t> EncodeSettings(const SettingsRecord& record);

// Reads the record from its bytes (line ends already undone). A field the bytes end before or
// inside keeps its value from `defaults`. An option byte other than 0 is on.
SettingsRecord DecodeSettings(const std::vector<std::uint8_t>& bytes, const SettingsRecord& defaults);

// Text-mode line ends as the file stores them: every 0x0A written as 0x0D 0x0A.
std::vector<std::uint8_t> ToTextLineEnds(const std::vector<std::uint8_t>& bytes);

// Undoes ToTextLineEnds: a 0x0D is dropped only right before a 0x0A; every other byte is kept,
// 0x1A included.
std::vector<std::uint8_t> FromTextLineEnds(const std::vector<std::uint8_t>& bytes);

// The stored main window size when it is one to apply: both sides above 0 as signed numbers and
// at most four times the desktop's side (a desktop side of 0 or less sets no upper bound).
std::optional<std::array<int, 2>> UsableMainSize(const SettingsRecord& record, int desktopWidth, int desktopHeight);
