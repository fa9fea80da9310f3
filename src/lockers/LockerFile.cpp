/*
 * Reads and writes the locker database image: a character count, then for each character its name
 * and lockers, and for each locker its texts and SlotCount fixed 12-byte slot records, with
 * integers little-endian and strings length-prefixed. ChooseLockerLayout tells from the first four
 * bytes whether a marker precedes the count and each locker carries notes. ReadLockerFile walks
 * the image with one ByteReader, keeps whole characters only, and records where and why it
 * stopped; WriteLockerFile always writes the marked layout.
 */
#include "lockers/LockerFile.hpp"

#include "lockers/LockerNames.hpp"

#include <algorithm>

namespace {

// Each slot record is the 2-byte code followed by ten bytes that are skipped on read and written
// as zeros.
constexpr std::size_t SlotRecordSize = 12;
constexpr std::size_t SlotBytes = SlotRecordSize * Locker::SlotCount;

// Little-endian reads from single bytes; a read that would pass the end fails and moves nothing.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    std::size_t Left() const { return bytes_.size() - pos_; }

    bool ReadInt32(std::int32_t& value)
    {
        if (Left() < 4)
            return false;
        std::uint32_t v = 0;
        // Builds the value from the highest byte down: bytes 01 02 00 00 give 0x00000201, that is
        // 513.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes_[pos_ + i]);
        // The unsigned value is reinterpreted, so FF FF FF FF reads as -1, one of the two markers.
        value = static_cast<std::int32_t>(v);
        pos_ += 4;
        return true;
    }

    bool ReadInt16(std::int16_t& value)
    {
        if (Left() < 2)
            return false;
        const std::uint16_t v = static_cast<std::uint16_t>(
            static_cast<unsigned char>(bytes_[pos_]) | (static_cast<unsigned char>(bytes_[pos_ + 1]) << 8));
        value = static_cast<std::int16_t>(v);
        pos_ += 2;
        return true;
    }

    bool Skip(std::size_t n)
    {
        if (n > Left())
            return false;
        pos_ += n;
        return true;
    }

    // A stored string: its int32 length, then that many bytes. `why` says what was wrong.
    bool ReadString(std::string& value, const char*& why)
    {
        // On a bad length the position goes back to the length field, so the caller's stop offset
        // points at it; a length cut short has moved nothing anyway.
        const std::size_t start = pos_;
        std::int32_t length = 0;
        if (!ReadInt32(length)) {
            why = "the file ends inside a text length";
            return false;
        }
        if (length < 0) {
            why = "a text length is negative";
            pos_ = start;
            return false;
        }
        if (static_cast<std::size_t>(length) > Left()) {
            why = "a text runs past the end of the file";
            pos_ = start;
            return false;
        }
        value.assign(bytes_.data() + pos_, static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

void Stop(LockerFileRead& read, std::size_t offset, std::string reason)
{
    read.complete = false;
    read.stopOffset = offset;
    read.stopReason = std::move(reason);
}

// One locker record; false with `why` set when the file cannot hold it.
bool ReadLocker(ByteReader& in, LockerLayout layout, CharacterLockers& character, const char*& why)
{
    std::string name, accessText, notes;
    if (!in.ReadString(name, why) || !in.ReadString(accessText, why))
        return false;
    if (layout == LockerLayout::Marked && !in.ReadString(notes, why))
        return false;
    // Room for all slots is checked before the locker is added, so a cut-short locker is never
    // kept and the slot reads below cannot fail.
    if (in.Left() < SlotBytes) {
        why = "the file ends inside a locker's slots";
        return false;
    }
    Locker& locker = character.lockers.emplace_back(std::move(name), std::move(accessText));
    locker.notes = std::move(notes);
    for (ItemSlot& slot : locker.slots) {
        in.ReadInt16(slot.code);
        in.Skip(SlotRecordSize - 2);
    }
    return true;
}

void AppendInt32(std::string& out, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void AppendString(std::string& out, const std::string& text)
{
    AppendInt32(out, static_cast<std::int32_t>(text.size()));
    out += text;
}

} // namespace

LockerLayout ChooseLockerLayout(std::string_view bytes)
{
    std::int32_t marker = 0;
    // A file shorter than four bytes leaves marker 0, which reads as unmarked.
    ByteReader(bytes).ReadInt32(marker);
    return (marker == -1 || marker == -2) ? LockerLayout::Marked : LockerLayout::Unmarked;
}

LockerFileRead ReadLockerFile(std::string_view bytes, LockerLayout layout)
{
    LockerFileRead read;
    if (bytes.empty())
        return read; // nothing stored yet, nothing to lose
    ByteReader in(bytes);
    std::int32_t marker = 0;
    // The marker's value is not kept; only the layout decides what follows.
    if (layout == LockerLayout::Marked && !in.ReadInt32(marker)) {
        Stop(read, in.Position(), "the file ends inside its marker");
        return read;
    }
    if (!in.ReadInt32(read.declaredCount)) {
        read.declaredCount = 0;
        Stop(read, in.Position(), "the file ends inside the character count");
        return read;
    }
    if (read.declaredCount < 0) {
        // The count has been consumed, so four bytes back is where it starts.
        Stop(read, in.Position() - 4, "the character count is negative");
        return read;
    }

    // The smallest records the counts could stand for bound what is reserved.
    const std::size_t minLocker = (layout == LockerLayout::Marked ? 12 : 8) + SlotBytes;
    // A character with an empty name and no lockers takes 8 bytes: its name length and its locker
    // count.
    const std::size_t minCharacter = 8;
    // A declared count of two billion with 80 bytes left reserves room for at most 10 characters.
    read.characters.reserve(std::min<std::size_t>(read.declaredCount, in.Left() / minCharacter));

    for (std::int32_t c = 0; c < read.declaredCount; ++c) {
        const char* why = nullptr;
        std::string name;
        if (!in.ReadString(name, why)) {
            Stop(read, in.Position(), why);
            return read;
        }
        std::int32_t lockerCount = 0;
        if (!in.ReadInt32(lockerCount)) {
            Stop(read, in.Position(), "the file ends inside a locker count");
            return read;
        }
        if (lockerCount < 0) {
            Stop(read, in.Position() - 4, "a locker count is negative");
            return read;
        }
        CharacterLockers character(std::move(name));
        // A locker needs at least its two or three 4-byte text lengths plus the slots, so this
        // reservation stays within what the bytes left could hold.
        character.lockers.reserve(std::min<std::size_t>(lockerCount, in.Left() / minLocker));
        for (std::int32_t l = 0; l < lockerCount; ++l) {
            if (!ReadLocker(in, layout, character, why)) {
                Stop(read, in.Position(), why);
                return read;
            }
        }
        // Only a character whose lockers were all read is kept; one stopped part-way is dropped
        // with the lockers read so far.
        read.characters.push_back(std::move(character));
    }
    // Trailing bytes keep the characters read but mark the read incomplete.
    if (in.Left() > 0)
        Stop(read, in.Position(), std::to_string(in.Left()) + " bytes follow the last character");
    return read;
}

std::string WriteLockerFile(const LockerDatabase& database)
{
    // The exact size: 8 header bytes, per character a name length, the name and a locker count,
    // per locker three lengths, three texts and the slots.
    std::size_t size = 8;
    for (const CharacterLockers& character : database) {
        size += 8 + character.characterName.size();
        for (const Locker& locker : character.lockers)
            size += 12 + locker.name.size() + locker.accessText.size() + locker.notes.size()
                + SlotBytes;
    }
    std::string out;
    out.reserve(size);
    // Written files always start with -2, so the next read takes the marked layout with notes.
    AppendInt32(out, LockerFileMarker);
    AppendInt32(out, static_cast<std::int32_t>(database.size()));
    for (const CharacterLockers& character : database) {
        AppendString(out, character.characterName);
        AppendInt32(out, static_cast<std::int32_t>(character.lockers.size()));
        for (const Locker& locker : character.lockers) {
            AppendString(out, locker.name);
            AppendString(out, locker.accessText);
            AppendString(out, locker.notes);
            // Always 20 records, so the file stays readable whatever a slot array holds.
            for (std::size_t i = 0; i < Locker::SlotCount; ++i) {
                const ItemCode item = i < locker.slots.size() ? locker.slots[i].code : EmptyItemCode;
                // The code's two bytes are written low then high, the order ReadInt16 takes them
                // back in.
                const auto code = static_cast<std::uint16_t>(item);
                out += static_cast<char>(code & 0xFF);
                out += static_cast<char>(code >> 8);
                out.append(SlotRecordSize - 2, '\0');
            }
        }
    }
    return out;
}

bool ExpandLockersTo27(CharacterLockers& character)
{
    // Only a character with exactly 25 lockers gains the two; any other count is left alone and
    // gives false.
    return character.lockers.size() == 25 && ExpandLockers(character, 27, {});
}
