/*
 * Tests the settings record's 55-byte file layout. Encoding writes each field at a fixed offset,
 * with 4-byte numbers little-endian, and the file form stores each 0x0A as 0x0D 0x0A, which
 * loading turns back. Decoding starts from a given record, so a short file keeps the values of the
 * fields it lacks. Cases round-trip records through Save and Load, set one field at a time, and
 * cut files short. UsableMainSize is checked against the same fixed desktop size that the defaults
 * are built from.
 */
#include "app/ConfigRecord.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int DesktopRight = 1920;
constexpr int DesktopBottom = 1080;

// The defaults depend on the desktop size, so a fixed 1920 x 1080 keeps them the same on every
// machine.
SettingsRecord Defaults()
{
    return DefaultSettings(DesktopRight, DesktopBottom);
}

// Returns a reference into the options array, indexed by the enum's value, so a test can set an
// option.
bool& Opt(SettingsRecord& r, OptionIndex i)
{
    return r.options[static_cast<std::size_t>(i)];
}

// A file's bytes loaded, as the program reads them.
SettingsRecord Load(const Bytes& file)
{
    // Line ends are restored first; fields the bytes do not cover keep the values from Defaults().
    return DecodeSettings(FromTextLineEnds(file), Defaults());
}

Bytes Save(const SettingsRecord& record)
{
    return ToTextLineEnds(EncodeSettings(record));
}

TEST(SettingsRecord, FreshSaveOfTheDefaultsByteForByte)
{
    // A first run with the main window placed at (100, 50) by the command line, at its start size.
    SettingsRecord record = Defaults();
    record.mainPosition = {100, 50};
    record.mainWidth = 502;
    record.mainHeight = 452;
    // Each 4-byte field is stored low byte first: 502 is 0x01F6, stored F6 01 00 00. Fields are
    // packed with no gaps, so option 8 at offset 44 pushes the separate locker window to 45.
    const Bytes expected = {
        0x00, 0x01, 0x01, 0x00,                         // Auto YP, very old, ancient, notices
        0x64, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, // main window (100, 50)
        0x54, 0x06, 0x00, 0x00, 0x9E, 0x02, 0x00, 0x00, // notice window (1620, 670)
        0x00, 0x00, 0x00, 0x00, 0x01,                   // options 0 to 4
        0xFF, 0xFF, 0xFF,                               // white text
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // locker window
        0xF6, 0x01, 0x00, 0x00, 0xC4, 0x01, 0x00, 0x00, // 502 x 452
        0x00,                                           // option 8
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // separate locker window
        0x00, 0x01,                                     // options 9 and 10
    };
    ASSERT_EQ(expected.size(), SettingsRecordSize);
    EXPECT_EQ(Save(record), expected);
    // No byte here is 0x0A, so the file form and the encoded record are the same bytes, and they
    // load back to the record.
    EXPECT_EQ(Load(expected), record);
}

// Each field on its own, set apart from its default, lands at its offset and nowhere else.
TEST(SettingsRecord, EachFieldAtItsOffset)
{
    struct FieldCase
    {
        const char* name;
        std::function<void(SettingsRecord&)> set;
        std::size_t offset;
        Bytes stored;
    };
    const auto option = [](OptionIndex index, bool on) {
        return [index, on](SettingsRecord& r) { Opt(r, index) = on; };
    };
    // Each case sets a value its default does not hold; -2 is stored as FE FF FF FF, and
    // 0x01020304 as 04 03 02 01, low byte first.
    const FieldCase cases[] = {
        {"Auto YP ON", option(OptionIndex::AutoYpOn, true), 0, {1}},
        {"Auto YP on very old", option(OptionIndex::AutoYpOnVeryOld, false), 1, {0}},
        {"Auto YP on ancient", option(OptionIndex::AutoYpOnAncient, false), 2, {0}},
        {"notices", [](SettingsRecord& r) { r.noticesEnabled = true; }, 3, {1}},
        {"main x", [](SettingsRecord& r) { r.mainPosition.x = -2; }, 4, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"main y", [](SettingsRecord& r) { r.mainPosition.y = 0x01020304; }, 8, {4, 3, 2, 1}},
        {"notice x", [](SettingsRecord& r) { r.noticePosition.x = 5; }, 12, {5, 0, 0, 0}},
        {"notice y", [](SettingsRecord& r) { r.noticePosition.y = 6; }, 16, {6, 0, 0, 0}},
        {"hide experience", option(OptionIndex::HideExperience, true), 20, {1}},
        {"hide stats", option(OptionIndex::HideStats, true), 21, {1}},
        {"hide skills", option(OptionIndex::HideSkills, true), 22, {1}},
        {"hide maxed skills", option(OptionIndex::HideMaxedSkills, true), 23, {1}},
        {"age sounds", option(OptionIndex::PlayAgeRelatedSounds, false), 24, {0}},
        {"red", [](SettingsRecord& r) { r.red = 1; }, 25, {1}},
        {"green", [](SettingsRecord& r) { r.green = 2; }, 26, {2}},
        {"blue", [](SettingsRecord& r) { r.blue = 3; }, 27, {3}},
        {"locker x", [](SettingsRecord& r) { r.lockerPosition.x = 7; }, 28, {7, 0, 0, 0}},
        {"locker y", [](SettingsRecord& r) { r.lockerPosition.y = 8; }, 32, {8, 0, 0, 0}},
        {"main width", [](SettingsRecord& r) { r.mainWidth = 0x0203; }, 36, {3, 2, 0, 0}},
        {"main height", [](SettingsRecord& r) { r.mainHeight = 0x0405; }, 40, {5, 4, 0, 0}},
        {"go to character", option(OptionIndex::GoToCharacterWhenSelected, true), 44, {1}},
        {"separate locker x", [](SettingsRecord& r) { r.separateLockerPosition.x = 9; }, 45, {9, 0, 0, 0}},
        {"separate locker y", [](SettingsRecord& r) { r.separateLockerPosition.y = -1; }, 49, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"separate locker window", option(OptionIndex::UseSeparateLockerWindow, true), 53, {1}},
        {"save on exit", option(OptionIndex::SaveOnExit, false), 54, {0}},
    };
    // Defaults with every multi-byte field 0, so a field's bytes stand out.
    SettingsRecord base = Defaults();
    base.noticePosition = {};
    // EncodeSettings is used with no line-end step, so a stored 0x0A stays one byte and every
    // offset is a record offset.
    const Bytes baseBytes = EncodeSettings(base);
    ASSERT_EQ(baseBytes.size(), SettingsRecordSize);
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SettingsRecord record = base;
        c.set(record);
        Bytes expected = baseBytes;
        // The case's bytes go over the base at its offset, so a write to any other byte makes the
        // comparison fail.
        std::copy(c.stored.begin(), c.stored.end(), expected.begin() + static_cast<long>(c.offset));
        // Without this guard, a case whose value matched the default would pass while testing
        // nothing.
        ASSERT_NE(expected, baseBytes) << "the case must differ from the base";
        EXPECT_EQ(EncodeSettings(record), expected);
        // The base is passed as the starting record, so the decoded result is compared field by
        // field with the changed record.
        EXPECT_EQ(DecodeSettings(expected, base), record);
    }
}

TEST(SettingsRecord, LineFeedsAreStoredAsCarriageReturnLineFeed)
{
    SettingsRecord record = Defaults();
    record.mainPosition = {10, 20};
    const Bytes file = Save(record);
    // mainPosition.x = 10 is 0x0A, the only line feed: 55 bytes plus one carriage return make 56,
    // and main y moves from offset 8 to 9.
    ASSERT_EQ(file.size(), 56u);
    EXPECT_EQ(Bytes(file.begin() + 4, file.begin() + 9), (Bytes{0x0D, 0x0A, 0x00, 0x00, 0x00}));
    EXPECT_EQ(file[9], 20);
    EXPECT_EQ(Load(file), record);
}

TEST(SettingsRecord, CraftedBytesLoadAndSaveBackIdentical)
{
    // Carriage returns alone, carriage return + line feed, line feeds and 0x1A in every kind of field.
    Bytes raw(SettingsRecordSize, 0);
    // A carriage return already before a line feed still gets one more, so 0D 0A in the record is
    // stored as 0D 0D 0A.
    const Bytes pattern = {0x0D, 0x0A, 0x1A, 0x0A, 0x0D, 0x0D, 0x1A, 0x0D};
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = pattern[i % pattern.size()];
    // Option and flag bytes hold 1 or 0 after a save.
    for (std::size_t at : {0u, 1u, 2u, 3u, 20u, 21u, 22u, 23u, 24u, 44u, 53u, 54u})
        raw[at] = static_cast<std::uint8_t>(at % 2);
    const Bytes file = ToTextLineEnds(raw);
    std::size_t lineFeeds = 0;
    for (std::uint8_t b : raw)
        lineFeeds += b == 0x0A;
    // Only line feeds grow, one byte each.
    ASSERT_EQ(file.size(), SettingsRecordSize + lineFeeds);

    ASSERT_EQ(FromTextLineEnds(file), raw);
    const SettingsRecord loaded = Load(file);
    EXPECT_EQ(loaded.red, raw[25]);
    EXPECT_EQ(loaded.blue, raw[27]);
    // Re-encoding must give back the file exactly, with its 0x0D and 0x1A bytes inside numbers and
    // colours.
    EXPECT_EQ(Save(loaded), file);
}

TEST(SettingsRecord, ColourOf0x1AKeepsTheFieldsAfterIt)
{
    SettingsRecord record = Defaults();
    // 26 is 0x1A, in the colour bytes at offsets 25 to 27; the fields after them must still
    // round-trip.
    record.red = record.green = record.blue = 26;
    record.lockerPosition = {300, 15};
    record.separateLockerPosition = {-20, 777};
    Opt(record, OptionIndex::SaveOnExit) = false;
    EXPECT_EQ(Load(Save(record)), record);
}

TEST(SettingsRecord, FieldsTheFileEndsBeforeOrInsideKeepTheirDefaults)
{
    struct CutCase
    {
        const char* name;
        Bytes file;
        std::function<void(SettingsRecord&)> expect; // changes from the defaults
    };
    // Offsets 1 and 2 hold options that are on by default, so zero bytes there change them. A cut
    // at 6 bytes leaves main x, which needs bytes 4 to 7, at its default; a cut at 18 bytes keeps
    // main (5, 6) and notice x = 7, but notice y, at 16 to 19, is short.
    const CutCase cases[] = {
        {"empty", {}, [](SettingsRecord&) {}},
        {"four bytes", {0x01, 0x01, 0x01, 0x01},
            [](SettingsRecord& r) {
                Opt(r, OptionIndex::AutoYpOn) = true;
                r.noticesEnabled = true;
            }},
        {"cut inside main x", {0x00, 0x00, 0x00, 0x00, 0x05, 0x07},
            [](SettingsRecord& r) {
                Opt(r, OptionIndex::AutoYpOnVeryOld) = false;
                Opt(r, OptionIndex::AutoYpOnAncient) = false;
            }},
        {"cut inside notice y", {0x00, 0x01, 0x01, 0x00, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0},
            [](SettingsRecord& r) {
                r.mainPosition = {5, 6};
                r.noticePosition.x = 7;
            }},
    };
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SettingsRecord expected = Defaults();
        c.expect(expected);
        EXPECT_EQ(Load(c.file), expected);
    }

    // Every cut of a full file: the whole fields before the cut are kept, the rest are defaults.
    SettingsRecord full = Defaults();
    full.mainWidth = 0x11223344;
    full.red = 7;
    const Bytes file = Save(full);
    // Main width takes bytes 36 to 39 and main height bytes 40 to 43, so these cuts end inside or
    // just after them, while red at 25 is always whole.
    for (std::size_t length = 36; length < 44; ++length)
    {
        const SettingsRecord loaded = Load(Bytes(file.begin(), file.begin() + static_cast<long>(length)));
        EXPECT_EQ(loaded.red, 7);
        // For example, length 39 leaves width one byte short, so it keeps its default of 0.
        EXPECT_EQ(loaded.mainWidth, length >= 40 ? 0x11223344u : 0u) << length;
        EXPECT_EQ(loaded.mainHeight, 0u);
    }
}

TEST(SettingsRecord, OnlyAUsableStoredMainSizeIsApplied)
{
    struct SizeCase
    {
        std::uint32_t width, height;
        bool usable;
    };
    // A size is kept only when both sides are non-zero and at most four times the desktop: 7680 x
    // 4320 passes and 7681 does not. 0x80000000 and 0xFFFFFFFF are negative as signed numbers.
    const SizeCase cases[] = {
        {600, 400, true},
        {0, 600, false},
        {600, 0, false},
        {0xFFFFFFFF, 400, false}, // -1 as a signed number
        {0x80000000, 400, false},
        {4 * DesktopRight, 4 * DesktopBottom, true},
        {4 * DesktopRight + 1, 400, false},
        {600, 4 * DesktopBottom + 1, false},
    };
    for (const SizeCase& c : cases)
    {
        SettingsRecord record = Defaults();
        record.mainWidth = c.width;
        record.mainHeight = c.height;
        const auto size = UsableMainSize(Load(Save(record)), DesktopRight, DesktopBottom);
        EXPECT_EQ(size.has_value(), c.usable) << c.width << " x " << c.height;
        // Values are compared only where usability matched, so a wrong verdict is reported once.
        if (size && c.usable)
        {
            EXPECT_EQ((*size)[0], static_cast<int>(c.width));
            EXPECT_EQ((*size)[1], static_cast<int>(c.height));
        }
    }
}

} // namespace
