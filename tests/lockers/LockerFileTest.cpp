/*
 * Checks the locker file's two layouts byte by byte: reading, choosing the layout from the first
 * four bytes, and writing back, which always produces the marked layout. Hex fixtures hold one
 * character in each layout. LockerStore loads and saves them through a scratch data folder, and
 * the tests check the console lines and the file left on disk. Other tests build characters with
 * MakeCharacter and check slot encoding, order, padding to twenty slots, the 25-to-27 locker
 * expansion and a new Locker's defaults.
 */
#include "LockerTestSupport.hpp"
#include "lockers/LockerFile.hpp"
#include "lockers/LockerStore.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace lockertest;

namespace {

// One character "Ann" with one locker "Vault" (opened from " Town A,"), the note "note" and
// item 1234 in slot 0; marked layout.
const std::string MarkedAnn = Hex(
    "fe ff ff ff  01 00 00 00"                 // marker -2, one character
    "03 00 00 00  41 6e 6e"                    // "Ann"
    "01 00 00 00"                              // one locker
    "05 00 00 00  56 61 75 6c 74"              // "Vault"
    "08 00 00 00  20 54 6f 77 6e 20 41 2c"     // " Town A,"
    "04 00 00 00  6e 6f 74 65"                 // "note"
    "d2 04 00 00 00 00 00 00 00 00 00 00")     // slot 0: 1234
    + EmptySlots(19);

// The same character in the older layout: no marker and no notes.
const std::string UnmarkedAnn = Hex(
    "01 00 00 00"
    "03 00 00 00  41 6e 6e"
    "01 00 00 00"
    "05 00 00 00  56 61 75 6c 74"
    "08 00 00 00  20 54 6f 77 6e 20 41 2c"
    "d2 04 00 00 00 00 00 00 00 00 00 00")
    + EmptySlots(19);

// MarkedAnn as the older file becomes when saved: its locker gains empty notes.
const std::string MarkedAnnWithoutNote = Hex(
    "fe ff ff ff  01 00 00 00"
    "03 00 00 00  41 6e 6e"
    "01 00 00 00"
    "05 00 00 00  56 61 75 6c 74"
    "08 00 00 00  20 54 6f 77 6e 20 41 2c"
    "00 00 00 00"
    "d2 04 00 00 00 00 00 00 00 00 00 00")
    + EmptySlots(19);

TEST(LockerFile, FixturesLoadedFromDiskAndSavedBack)
{
    std::string markedMinusOne = MarkedAnn;
    // Setting the first byte to 0xff turns the -2 marker into -1.
    markedMinusOne[0] = '\xff';
    struct Case
    {
        const char* name;
        std::string file;
        std::string loadLines;
        std::string saved;
    };
    // Both marker values load the same way and are saved as MarkedAnn with -2. The unmarked file
    // prints no version and no locker count, and is saved marked with an empty note.
    const Case cases[] = {
        {"marked", MarkedAnn,
            "Loading 1 enteries from the locker database. v1\n\tAnn with 1 of lockers\n", MarkedAnn},
        {"marker -1", markedMinusOne,
            "Loading 1 enteries from the locker database. v1\n\tAnn with 1 of lockers\n", MarkedAnn},
        {"unmarked", UnmarkedAnn,
            "Loading 1 enteries from the locker database\n\tAnn\n", MarkedAnnWithoutNote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InScratchFolder scratch;
        WriteFile(scratch.Data() / "Lockers.db", c.file);
        std::ostringstream console;
        LockerStore store;
        const std::optional<LockerLayout> layout = store.ChooseLayout(console);
        ASSERT_TRUE(layout.has_value());
        LockerDatabase database;
        EXPECT_EQ(store.Load(*layout, database, console), 1);
        EXPECT_EQ(console.str(), c.loadLines);
        ASSERT_EQ(database.size(), 1u);
        ASSERT_EQ(database[0].lockers.size(), 1u);
        EXPECT_EQ(database[0].lockers[0].slots[0].code, 1234);

        console.str("");
        ASSERT_TRUE(store.Save(database, console));
        EXPECT_EQ(console.str(), "Saving 1 enteries to the locker database\n\tSaved: Ann with 1 of lockers\n");
        EXPECT_EQ(ReadFile(scratch.Data() / "Lockers.db"), c.saved);
        // A whole file is not copied aside, so CopyPath stays empty.
        EXPECT_EQ(store.CopyPath(), "");
    }
}

TEST(LockerFile, MarkedLayoutLoadsAndIsWrittenBackByteForByte)
{
    ASSERT_EQ(ChooseLockerLayout(MarkedAnn), LockerLayout::Marked);
    const LockerFileRead read = ReadLockerFile(MarkedAnn, LockerLayout::Marked);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.declaredCount, 1);
    ASSERT_EQ(read.characters.size(), 1u);
    const CharacterLockers& ann = read.characters[0];
    EXPECT_EQ(ann.characterName, "Ann");
    ASSERT_EQ(ann.lockers.size(), 1u);
    const Locker& vault = ann.lockers[0];
    EXPECT_EQ(vault.name, "Vault");
    EXPECT_EQ(vault.accessText, " Town A,");
    EXPECT_EQ(vault.notes, "note");
    ASSERT_EQ(vault.slots.size(), 20u);
    EXPECT_EQ(vault.slots[0].code, 1234);
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(vault.slots[i].code, EmptyItemCode) << "slot " << i;
    for (const ItemSlot& slot : vault.slots)
        EXPECT_FALSE(slot.highlighted);

    // Writing back what was read gives the same bytes, so a load and save of a marked file loses
    // and reorders nothing.
    EXPECT_EQ(WriteLockerFile(read.characters), MarkedAnn);
}

TEST(LockerFile, UnmarkedLayoutLoadsWithEmptyNotesAndIsWrittenMarked)
{
    ASSERT_EQ(ChooseLockerLayout(UnmarkedAnn), LockerLayout::Unmarked);
    LockerFileRead read = ReadLockerFile(UnmarkedAnn, LockerLayout::Unmarked);
    EXPECT_TRUE(read.complete);
    ASSERT_EQ(read.characters.size(), 1u);
    ASSERT_EQ(read.characters[0].lockers.size(), 1u);
    EXPECT_EQ(read.characters[0].lockers[0].notes, "");
    EXPECT_EQ(read.characters[0].lockers[0].slots[0].code, 1234);

    // Marked: 4 bytes more at the start and 4 more per locker for the empty notes.
    const std::string written = WriteLockerFile(read.characters);
    EXPECT_EQ(written.size(), UnmarkedAnn.size() + 4 + 4);
    read.characters[0].lockers[0].notes = "note";
    // With the note filled in, the output matches the marked fixture exactly, so the layouts
    // differed only in the marker and the note.
    EXPECT_EQ(WriteLockerFile(read.characters), MarkedAnn);
}

TEST(LockerFile, LayoutChoiceByFirstFourBytes)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        LockerLayout layout;
    };
    // Only -2 and -1 in the first four bytes mean marked. Any other value, such as -3, is taken as
    // an unmarked character count, and fewer than four bytes, even ff ff ff, count as unmarked.
    const Case cases[] = {
        {"marker -2", Hex("fe ff ff ff 00 00 00 00"), LockerLayout::Marked},
        {"marker -1", Hex("ff ff ff ff 00 00 00 00"), LockerLayout::Marked},
        {"count 1", Hex("01 00 00 00"), LockerLayout::Unmarked},
        {"count -3", Hex("fd ff ff ff"), LockerLayout::Unmarked},
        {"empty file", "", LockerLayout::Unmarked},
        {"three bytes of -1", Hex("ff ff ff"), LockerLayout::Unmarked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseLockerLayout(c.bytes), c.layout);
    }
}

TEST(LockerFile, MarkerMinusOneReadsAsMarked)
{
    std::string bytes = MarkedAnn;
    bytes[0] = '\xff';
    const LockerFileRead read = ReadLockerFile(bytes, ChooseLockerLayout(bytes));
    EXPECT_TRUE(read.complete);
    ASSERT_EQ(read.characters.size(), 1u);
    EXPECT_EQ(read.characters[0].lockers[0].notes, "note");
    EXPECT_EQ(WriteLockerFile(read.characters), MarkedAnn); // written back with -2
}

TEST(LockerFile, OnlyTheSlotCodeIsTakenAndZerosAreWrittenBack)
{
    std::string bytes = MarkedAnn;
    // The locker's 20 slot records of 12 bytes are the file's last bytes, so slot 0 starts 240
    // bytes before the end.
    const std::size_t slot0 = MarkedAnn.size() - 20 * 12;
    // Bytes 2 to 11 of slot 0 become 0x42 to 0x4b. The code still reads 1234 and reserved1 reads
    // 0, so only the first two bytes are read, and writing puts zeros back.
    for (std::size_t i = 2; i < 12; ++i)
        bytes[slot0 + i] = static_cast<char>(0x40 + i);
    const LockerFileRead read = ReadLockerFile(bytes, LockerLayout::Marked);
    ASSERT_EQ(read.characters.size(), 1u);
    EXPECT_EQ(read.characters[0].lockers[0].slots[0].code, 1234);
    EXPECT_EQ(read.characters[0].lockers[0].slots[0].reserved1, 0);
    EXPECT_EQ(WriteLockerFile(read.characters), MarkedAnn);
}

TEST(LockerFile, SlotFieldsOtherThanTheCodeAreNeverWritten)
{
    LockerDatabase database{MakeCharacter("Bo", 1)};
    ItemSlot& slot = database[0].lockers[0].slots[3];
    slot.code = -300;
    slot.reserved1 = 7;
    slot.reserved3 = 99;
    slot.highlighted = true;
    const std::string bytes = WriteLockerFile(database);
    // Slots 3 to 19 are the last 17 records, so slot 3 starts 17 × 12 = 204 bytes before the end.
    const std::size_t at = bytes.size() - (20 - 3) * 12;
    // -300 is written as the 16-bit little-endian d4 fe followed by ten zero bytes; reserved1,
    // reserved3 and highlighted leave no trace.
    EXPECT_EQ(bytes.substr(at, 12), Hex("d4 fe 00 00 00 00 00 00 00 00 00 00"));
}

TEST(LockerFile, EmptyDatabaseIsEightBytes)
{
    // An empty database is the -2 marker followed by a count of 0, 4 bytes each.
    EXPECT_EQ(WriteLockerFile({}), Hex("fe ff ff ff 00 00 00 00"));
}

TEST(LockerFile, HighBytesAndLongNotesRoundTrip)
{
    // Names and notes keep bytes above 127 and control bytes as they are. The 5000-byte note
    // cycles through values 1 to 251, then adds CR LF, LF and 0xfe.
    LockerDatabase database{MakeCharacter("J\xe9r\xf4me_\xff\x80", 2)};
    database[0].lockers[0].name = "Caf\xe9 \xa7";
    std::string note;
    for (int i = 0; i < 5000; ++i)
        note += static_cast<char>(i % 251 + 1);
    note += "\r\nline two\n\xfe";
    database[0].lockers[1].notes = note;
    // -32768 is the lowest 16-bit value, and it must come back unchanged.
    database[0].lockers[1].slots[19].code = -32768;

    const std::string bytes = WriteLockerFile(database);
    const LockerFileRead read = ReadLockerFile(bytes, ChooseLockerLayout(bytes));
    ASSERT_TRUE(read.complete);
    ASSERT_EQ(read.characters.size(), 1u);
    EXPECT_EQ(read.characters[0].characterName, "J\xe9r\xf4me_\xff\x80");
    EXPECT_EQ(read.characters[0].lockers[0].name, "Caf\xe9 \xa7");
    EXPECT_EQ(read.characters[0].lockers[1].notes, note);
    EXPECT_EQ(read.characters[0].lockers[1].slots[19].code, -32768);
    EXPECT_EQ(WriteLockerFile(read.characters), bytes);
}

TEST(LockerFile, CharactersAndLockersKeepFileOrder)
{
    // Zed, Amy, Kit is not sorted order, so any sorting on read or write would show. Amy's zero
    // lockers must also survive.
    LockerDatabase database{MakeCharacter("Zed", 3), MakeCharacter("Amy", 0), MakeCharacter("Kit", 1)};
    const LockerFileRead read = ReadLockerFile(WriteLockerFile(database), LockerLayout::Marked);
    ASSERT_TRUE(read.complete);
    ASSERT_EQ(read.characters.size(), 3u);
    EXPECT_EQ(read.characters[0].characterName, "Zed");
    EXPECT_EQ(read.characters[1].characterName, "Amy");
    EXPECT_EQ(read.characters[2].characterName, "Kit");
    ASSERT_EQ(read.characters[0].lockers.size(), 3u);
    EXPECT_EQ(read.characters[0].lockers[2].name, "L2");
    EXPECT_TRUE(read.characters[1].lockers.empty());
}

TEST(LockerFile, AlwaysTwentySlotRecordsPerLocker)
{
    LockerDatabase database{MakeCharacter("Bo", 1)};
    // A locker holding only three slots is still written with 20 records, and the missing ones
    // read back as EmptyItemCode.
    database[0].lockers[0].slots.resize(3);
    database[0].lockers[0].slots[2].code = 5;
    const LockerFileRead read = ReadLockerFile(WriteLockerFile(database), LockerLayout::Marked);
    ASSERT_TRUE(read.complete);
    ASSERT_EQ(read.characters.size(), 1u);
    EXPECT_EQ(read.characters[0].lockers[0].slots.size(), 20u);
    EXPECT_EQ(read.characters[0].lockers[0].slots[2].code, 5);
    EXPECT_EQ(read.characters[0].lockers[0].slots[3].code, EmptyItemCode);
}

TEST(LockerFile, OnlyTwentyFiveLockersExpandToTwentySeven)
{
    // 24 and 26 on either side of 25, plus 0 and 27, show that only exactly 25 lockers expand. The
    // rest are left as they are and the call returns false.
    for (int count : {0, 24, 25, 26, 27}) {
        SCOPED_TRACE(count);
        CharacterLockers character = MakeCharacter("Bo", count);
        const bool expanded = ExpandLockersTo27(character);
        EXPECT_EQ(expanded, count == 25);
        EXPECT_EQ(character.lockers.size(), static_cast<std::size_t>(count == 25 ? 27 : count));
        if (expanded) {
            for (int i = 25; i < 27; ++i) {
                const Locker& added = character.lockers[i];
                EXPECT_EQ(added.name, "Not Used");
                EXPECT_EQ(added.accessText, "Not Used");
                EXPECT_EQ(added.notes, "");
                ASSERT_EQ(added.slots.size(), 20u);
                for (const ItemSlot& slot : added.slots)
                    EXPECT_EQ(slot.code, EmptyItemCode);
            }
            // The first 25 lockers keep MakeCharacter's names L0 to L24.
            EXPECT_EQ(character.lockers[24].name, "L24");
        }
    }
}

TEST(LockerRecords, NewLockerHasTwentyEmptySlotsAndNoNotes)
{
    const Locker fromStrings(std::string("A"), std::string(" B,"));
    const Locker fromLiterals("A", " B,");
    // Both constructors, from std::string and from string literals, must give the same locker.
    for (const Locker* locker : {&fromStrings, &fromLiterals}) {
        EXPECT_EQ(locker->name, "A");
        EXPECT_EQ(locker->accessText, " B,");
        EXPECT_EQ(locker->notes, "");
        ASSERT_EQ(locker->slots.size(), 20u);
        for (const ItemSlot& slot : locker->slots) {
            EXPECT_EQ(slot.code, EmptyItemCode);
            // OR-ing the four reserved fields checks that all of them are zero at once.
            EXPECT_EQ(slot.reserved1 | slot.reserved2 | slot.reserved3 | slot.reserved4, 0);
            EXPECT_FALSE(slot.highlighted);
        }
    }
}

} // namespace
