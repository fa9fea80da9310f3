/*
 * Checks that reading a locker file that is cut short, or that holds absurd counts or lengths,
 * keeps every character read before the damage and marks the read incomplete. TwoCharacters builds
 * a whole two-character file and records where each character ends. CompleteBefore turns a cut
 * length into the number of characters that should survive. Through LockerStore, each cut file is
 * also checked to be copied aside unchanged before the first save writes a whole file over it.
 */
#include "LockerTestSupport.hpp"
#include "lockers/LockerFile.hpp"
#include "lockers/LockerStore.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace lockertest;

namespace {

struct Fixture
{
    std::string bytes;
    std::vector<std::size_t> characterEnds; // byte after each character record
};

Fixture TwoCharacters(LockerLayout layout)
{
    Fixture f;
    if (layout == LockerLayout::Marked)
        f.bytes = Int32(-2);
    f.bytes += Int32(2);
    const char* names[] = {"Ann", "Bo\xe9"};
    for (int c = 0; c < 2; ++c) {
        f.bytes += Text(names[c]) + Int32(2);
        for (int l = 0; l < 2; ++l) {
            f.bytes += Text("Vault") + Text(" Town,");
            if (layout == LockerLayout::Marked)
                f.bytes += Text(l == 0 ? "a note" : "");
            f.bytes += EmptySlots(20);
        }
        f.characterEnds.push_back(f.bytes.size());
    }
    return f;
}

// A character counts only if its last byte lies within the cut. In the marked layout the ends are
// 551 and 1094, so a length of 1093 gives 1 and a length of 1094 gives 2.
std::size_t CompleteBefore(const Fixture& f, std::size_t length)
{
    std::size_t n = 0;
    for (std::size_t end : f.characterEnds)
        n += end <= length;
    return n;
}

TEST(LockerFileDamage, CutAtEveryLengthKeepsTheCompleteCharacters)
{
    for (LockerLayout layout : {LockerLayout::Marked, LockerLayout::Unmarked}) {
        const Fixture f = TwoCharacters(layout);
        for (std::size_t length = 0; length <= f.bytes.size(); ++length) {
            SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + " length " + std::to_string(length));
            const LockerFileRead read = ReadLockerFile(std::string_view(f.bytes).substr(0, length), layout);
            // Length 0 is the empty file, which reads as a whole empty database; every other cut
            // short of the end is incomplete.
            const bool whole = length == f.bytes.size() || length == 0;
            EXPECT_EQ(read.complete, whole);
            EXPECT_EQ(read.characters.size(), length == 0 ? 0 : CompleteBefore(f, length));
            // stopOffset is where reading stopped, and it never lies past the bytes given.
            EXPECT_LE(read.stopOffset, length);
            if (!read.complete) {
                EXPECT_FALSE(read.stopReason.empty());
            }
            for (const CharacterLockers& character : read.characters) {
                EXPECT_EQ(character.lockers.size(), 2u);
                for (const Locker& locker : character.lockers)
                    EXPECT_EQ(locker.slots.size(), 20u);
            }
        }
    }
}

// Through the store, as at start: every cut file is copied aside, byte for byte, before the
// first save replaces it with the characters that were complete.
TEST(LockerFileDamage, EveryCutFileIsCopiedAsideBeforeItIsSavedOver)
{
    for (LockerLayout layout : {LockerLayout::Marked, LockerLayout::Unmarked}) {
        const Fixture f = TwoCharacters(layout);
        // Length 0 is left out, since an empty file reads as complete and there is no damage to
        // copy aside.
        for (std::size_t length = 1; length < f.bytes.size(); ++length) {
            SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + " length " + std::to_string(length));
            InScratchFolder scratch;
            const std::string cut = f.bytes.substr(0, length);
            WriteFile(scratch.Data() / "Lockers.db", cut);
            std::ostringstream console;
            LockerStore store;
            // Even cuts too short to hold the marker get a layout, and such a file keeps no
            // character.
            const std::optional<LockerLayout> chosen = store.ChooseLayout(console);
            ASSERT_TRUE(chosen.has_value());
            LockerDatabase database;
            store.Load(*chosen, database, console);
            ASSERT_EQ(database.size(), CompleteBefore(f, length));
            // Load has already set CopyPath, before any save has touched the file.
            ASSERT_EQ(store.CopyPath(), "Data/Lockers.db.incomplete-1") << console.str();

            ASSERT_TRUE(store.Save(database, console));
            EXPECT_EQ(ReadFile(scratch.Data() / "Lockers.db.incomplete-1"), cut);
            const std::string saved = ReadFile(scratch.Data() / "Lockers.db");
            // Whatever layout was read, the save writes the marked layout, and the saved file
            // rereads as whole.
            const LockerFileRead reread = ReadLockerFile(saved, LockerLayout::Marked);
            EXPECT_TRUE(reread.complete);
            EXPECT_EQ(reread.characters.size(), CompleteBefore(f, length));
        }
    }
}

// kept is how many leading characters the read must keep. The layout defaults to marked, and only
// the old-file cases set Unmarked.
struct AbsurdCase
{
    const char* name;
    std::string bytes;
    std::size_t kept;
    LockerLayout layout = LockerLayout::Marked;
};

TEST(LockerFileDamage, AbsurdCountsAndLengthsStopReadingWithoutGreed)
{
    // ann is one whole marked character: name, one locker, its access text, the note "n" and 20
    // empty slots. oldAnn is the same character without the note.
    const std::string ann = Text("Ann") + Int32(1) + Text("V") + Text(" T,") + Text("n") + EmptySlots(20);
    const std::string head = Int32(-2);
    const std::string oldAnn = Text("Ann") + Int32(1) + Text("V") + Text(" T,") + EmptySlots(20);
    // 0x7FFFFFFF is the largest int32, and -1 a negative count or length. Either must stop the
    // read at that field, keeping only the characters before it.
    const AbsurdCase cases[] = {
        {"huge character count", head + Int32(0x7FFFFFFF) + ann, 1},
        {"huge count, nothing after", head + Int32(0x7FFFFFFF), 0},
        {"negative character count", head + Int32(-1) + ann, 0},
        {"huge name length", head + Int32(2) + ann + Int32(0x7FFFFFFF) + "Bo", 1},
        {"negative name length", head + Int32(2) + ann + Int32(-1) + "Bo", 1},
        {"huge locker count", head + Int32(2) + ann + Text("Bo") + Int32(0x7FFFFFFF) + Text("V"), 1},
        {"negative locker count", head + Int32(2) + ann + Text("Bo") + Int32(-1), 1},
        {"huge note length", head + Int32(1) + Text("Ann") + Int32(1) + Text("V") + Text(" T,") + Int32(0x7FFFFFFF) + EmptySlots(20), 0},
        {"negative access length", head + Int32(1) + Text("Ann") + Int32(1) + Text("V") + Int32(-1) + EmptySlots(20), 0},
        {"trailing bytes", head + Int32(1) + ann + "xyz", 1},
        {"one byte", Hex("fe"), 0},
        {"marker only", head, 0},
        {"old file, huge character count", Int32(0x7FFFFFFF) + oldAnn, 1, LockerLayout::Unmarked},
        {"old file, negative character count", Int32(-1) + oldAnn, 0, LockerLayout::Unmarked},
        {"old file, huge locker count", Int32(2) + oldAnn + Text("Bo") + Int32(0x7FFFFFFF), 1, LockerLayout::Unmarked},
        {"old file, negative locker count", Int32(2) + oldAnn + Text("Bo") + Int32(-1), 1, LockerLayout::Unmarked},
        {"old file, huge access length", Int32(2) + oldAnn + Text("Bo") + Int32(1) + Text("V") + Int32(0x7FFFFFFF), 1, LockerLayout::Unmarked},
        {"old file, negative name length", Int32(1) + Int32(-1) + oldAnn, 0, LockerLayout::Unmarked},
    };
    for (const AbsurdCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each character record takes at least 8 bytes (a 4-byte name length and a 4-byte locker
        // count), so the size bounds the record count. "huge character count" is 276 bytes, so
        // capacity may be at most 35 though the count claims 0x7FFFFFFF.
        const LockerFileRead read = ReadLockerFile(c.bytes, c.layout);
        EXPECT_FALSE(read.complete);
        ASSERT_EQ(read.characters.size(), c.kept);
        if (c.kept > 0) {
            EXPECT_EQ(read.characters[0].characterName, "Ann");
        }
        // Nothing is reserved beyond what the file's own size could hold.
        EXPECT_LE(read.characters.capacity(), c.bytes.size() / 8 + 1);
        EXPECT_LE(read.stopOffset, c.bytes.size());
    }
}

TEST(LockerFileDamage, UnmarkedFileOfOneToThreeBytesIsIncomplete)
{
    // One to three bytes cannot hold the 4-byte count, so the read is incomplete and declaredCount
    // stays 0.
    for (std::size_t n = 1; n <= 3; ++n) {
        const LockerFileRead read = ReadLockerFile(std::string(n, '\x01'), LockerLayout::Unmarked);
        EXPECT_FALSE(read.complete) << n;
        EXPECT_EQ(read.declaredCount, 0);
        EXPECT_TRUE(read.characters.empty());
    }
}

TEST(LockerFileDamage, EmptyFileIsAnEmptyDatabase)
{
    // Zero bytes, unlike one to three, read as a complete database with no characters.
    const LockerFileRead read = ReadLockerFile("", LockerLayout::Unmarked);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.declaredCount, 0);
    EXPECT_TRUE(read.characters.empty());
}

TEST(LockerFileDamage, HugeLockerCountDoesNotReserveForIt)
{
    // Ann's record breaks right after her locker count, so she is not kept.
    const std::string bytes = Int32(-2) + Int32(1) + Text("Ann") + Int32(0x7FFFFFFF);
    const LockerFileRead read = ReadLockerFile(bytes, LockerLayout::Marked);
    EXPECT_FALSE(read.complete);
    EXPECT_TRUE(read.characters.empty());
}

} // namespace
