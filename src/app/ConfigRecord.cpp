/*
 * Turns the settings record into its fixed little-endian bytes and back, adds and undoes text-mode
 * line ends, and checks the stored window size. Encoding and decoding walk the same field list,
 * VisitFields, through RecordWriter (by way of ConstWriter) or RecordReader, so the two directions
 * always use one order. Decoding starts from a copy of the defaults and overwrites a field only
 * when its bytes are all there, so a short file keeps the defaults for its tail.
 */
#include "app/ConfigRecord.hpp"

namespace {

constexpr std::uint8_t LineFeed = 0x0A;
constexpr std::uint8_t CarriageReturn = 0x0D;

class RecordWriter
{
public:
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void Flag(bool on) { U8(on ? 1 : 0); }
    void U32(std::uint32_t value)
    {
        // Least significant byte first: 0x12345678 is written as 78 56 34 12.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    // The bits are kept as they are: -1 is written as FF FF FF FF.
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Position(const StoredPosition& p)
    {
        I32(p.x);
        I32(p.y);
    }

    std::vector<std::uint8_t> bytes;
};

// Reads fields in order; a field the bytes do not hold in full is left as it was.
class RecordReader
{
public:
    explicit RecordReader(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {}

    void U8(std::uint8_t& value)
    {
        if (pos < bytes.size())
            value = bytes[pos];
        // The position moves on even past the end, so every later field is skipped as well rather
        // than read from shifted bytes.
        pos += 1;
    }
    void Flag(bool& on)
    {
        // Seeded with the current flag, so a missing byte leaves the flag unchanged.
        std::uint8_t value = on ? 1 : 0;
        U8(value);
        on = value != 0;
    }
    void U32(std::uint32_t& value)
    {
        // The first test keeps bytes.size() - pos from wrapping once pos is past the end. Example:
        // with 53 bytes and pos 51, only 2 bytes remain, so the field keeps its value and pos
        // becomes 55.
        if (pos <= bytes.size() && 4 <= bytes.size() - pos)
        {
            value = 0;
            for (int i = 0; i < 4; ++i)
                value |= static_cast<std::uint32_t>(bytes[pos + static_cast<std::size_t>(i)]) << (8 * i);
        }
        pos += 4;
    }
    void I32(std::int32_t& value)
    {
        // The current value goes in as raw, so missing bytes leave it unchanged.
        auto raw = static_cast<std::uint32_t>(value);
        U32(raw);
        value = static_cast<std::int32_t>(raw);
    }
    void Position(StoredPosition& p)
    {
        I32(p.x);
        I32(p.y);
    }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;
};

// This overload returns a reference so the reader can write into the array; the const one below
// serves encoding.
bool& Option(SettingsRecord& record, OptionIndex option)
{
    return record.options[static_cast<std::size_t>(option)];
}

bool Option(const SettingsRecord& record, OptionIndex option)
{
    return record.options[static_cast<std::size_t>(option)];
}

// One field order for writing and reading.
template <typename Record, typename Access>
void VisitFields(Record& record, Access& access)
{
    // Twelve flag bytes, three colour bytes, four 8-byte positions and two 4-byte sizes make 55
    // bytes, SettingsRecordSize; any change to this order or these sizes changes the file's layout
    // in both directions.
    access.Flag(Option(record, OptionIndex::AutoYpOn));
    access.Flag(Option(record, OptionIndex::AutoYpOnVeryOld));
    access.Flag(Option(record, OptionIndex::AutoYpOnAncient));
    access.Flag(record.noticesEnabled);
    access.Position(record.mainPosition);
    access.Position(record.noticePosition);
    access.Flag(Option(record, OptionIndex::HideExperience));
    access.Flag(Option(record, OptionIndex::HideStats));
    access.Flag(Option(record, OptionIndex::HideSkills));
    access.Flag(Option(record, OptionIndex::HideMaxedSkills));
    access.Flag(Option(record, OptionIndex::PlayAgeRelatedSounds));
    access.U8(record.red);
    access.U8(record.green);
    access.U8(record.blue);
    access.Position(record.lockerPosition);
    access.U32(record.mainWidth);
    access.U32(record.mainHeight);
    access.Flag(Option(record, OptionIndex::GoToCharacterWhenSelected));
    access.Position(record.separateLockerPosition);
    access.Flag(Option(record, OptionIndex::UseSeparateLockerWindow));
    access.Flag(Option(record, OptionIndex::SaveOnExit));
}

// The writer takes values; this adapter hands it the record's fields read-only.
struct ConstWriter
{
    // Held by reference, so the bytes collect in the caller's writer.
    RecordWriter& out;
    void Flag(bool on) { out.Flag(on); }
    void U8(std::uint8_t v) { out.U8(v); }
    void U32(std::uint32_t v) { out.U32(v); }
    void Position(const StoredPosition& p) { out.Position(p); }
};

// Keeps one side when it is above 0 as a signed number and within four desktops.
std::optional<int> UsableSide(std::uint32_t stored, int desktopSide)
{
    // The stored bits are read as signed, so 0x80000000 comes out negative and is refused.
    const auto side = static_cast<std::int32_t>(stored);
    if (side <= 0)
        return std::nullopt;
    // Multiplied in 64 bits so four times a large side cannot overflow; on a 1920 px desktop side,
    // 7680 is kept and 7681 refused.
    if (desktopSide > 0 && static_cast<std::int64_t>(side) > 4 * static_cast<std::int64_t>(desktopSide))
        return std::nullopt;
    return side;
}

} // namespace

SettingsRecord DefaultSettings(int desktopRight, int desktopBottom)
{
    SettingsRecord record;
    // Each option listed in OptionTable takes its default; any option not listed there stays false
    // from the array's zero start.
    for (const OptionInfo& info : OptionTable)
        Option(record, info.index) = info.defaultOn;
    // Example: a desktop ending at 1920, 1080 puts the notice window at 1620, 670.
    record.noticePosition = {desktopRight - 300, desktopBottom - 410};
    return record;
}

std::vector<std::uint8_t> EncodeSettings(const SettingsRecord& record)
{
    RecordWriter writer;
    ConstWriter access{writer};
    VisitFields(record, access);
    return writer.bytes;
}

SettingsRecord DecodeSettings(const std::vector<std::uint8_t>& bytes, const SettingsRecord& defaults)
{
    SettingsRecord record = defaults;
    RecordReader reader(bytes);
    VisitFields(record, reader);
    return record;
}

std::vector<std::uint8_t> ToTextLineEnds(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> out;
    // The 8 bytes are only slack; more line feeds than that make the vector grow.
    out.reserve(bytes.size() + 8);
    for (std::uint8_t b : bytes)
    {
        if (b == LineFeed)
            out.push_back(CarriageReturn);
        out.push_back(b);
    }
    return out;
}

std::vector<std::uint8_t> FromTextLineEnds(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // A lone 0x0D is kept, and only the 0x0D right before a 0x0A goes: 0D 0D 0A becomes 0D 0A.
        if (bytes[i] == CarriageReturn && i + 1 < bytes.size() && bytes[i + 1] == LineFeed)
            continue;
        out.push_back(bytes[i]);
    }
    return out;
}

std::optional<std::array<int, 2>> UsableMainSize(const SettingsRecord& record, int desktopWidth, int desktopHeight)
{
    const std::optional<int> width = UsableSide(record.mainWidth, desktopWidth);
    const std::optional<int> height = UsableSide(record.mainHeight, desktopHeight);
    // One side failing discards both.
    if (!width || !height)
        return std::nullopt;
    return std::array<int, 2>{*width, *height};
}
