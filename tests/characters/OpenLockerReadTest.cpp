/*
 * Checks, against a fake process, reading an open locker's twenty item codes through a five-object
 * pointer chain that starts at a module offset. It also checks reading a name that must end with a
 * 0 byte. The fixture registers one client at slot 0 and opens it. LayOut writes the chain and the
 * codes, and the tests then take pages away to show that any failed read fails the whole locker.
 */
#include "characters/GameOffsets.hpp"
#include "characters/OpenLockerRead.hpp"
#include "characters/WholeNameRead.hpp"
#include "client/MemoryReader.hpp"

#include "fakes/FakeProcessSystem.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Module base of the fake client; every module offset below is added to it.
constexpr std::uint32_t Base = 0x400000;
constexpr std::uint32_t ProcessId = 40;

// A client whose open locker lies behind the chain, objects placed apart on their own pages.
class OpenLockerFake : public testing::Test
{
protected:
    // Finding the clients, attaching their modules and opening them run in this order before any
    // read; their console output is captured and thrown away.
    OpenLockerFake()
    {
        system.AddProcess(ProcessId, "drakkar.exe", Base);
        CaptureStdout();
        reader.FindClients();
        reader.AttachModules();
        reader.OpenNewClients();
        GetCapturedStdout();
    }

    // Lays out the chain from the module offset; returns the address of slot 0's code. The last
    // object is placed so that slot 19's entry alone starts a new page.
    std::uint32_t LayOut(std::uint32_t moduleOffset, const std::vector<ItemCode>& codes)
    {
        // The entries start at lastObject + OpenLockerEntries = 0x01401000 - 19 × ItemEntrySize,
        // so slot 19's entry begins exactly at the page 0x01401000 and nothing else lies on that
        // page.
        const std::uint32_t lastObject = 0x01401000 - gameobject::OpenLockerEntries - gameobject::ItemEntrySize * 19;
        const std::uint32_t objects[5] = {0x01000000, 0x01100000, 0x01200000, 0x01300000, lastObject};
        // The module offset holds the first object's address, and each object holds the next
        // object's address at its OpenLockerChain offset.
        system.WriteU32(ProcessId, Base + moduleOffset, objects[0]);
        for (int i = 0; i < 4; ++i)
            system.WriteU32(ProcessId, objects[i] + gameobject::OpenLockerChain[i], objects[i + 1]);
        const std::uint32_t first = objects[4] + gameobject::OpenLockerEntries;
        for (std::size_t s = 0; s < 20; ++s)
        {
            const std::uint16_t code = static_cast<std::uint16_t>(codes[s]);
            // Each code goes in as two bytes, low byte first.
            const unsigned char bytes[2] = {static_cast<unsigned char>(code), static_cast<unsigned char>(code >> 8)};
            system.Write(ProcessId, first + gameobject::ItemEntrySize * static_cast<std::uint32_t>(s), bytes, 2);
        }
        return first;
    }

    static std::vector<ItemCode> Codes()
    {
        std::vector<ItemCode> codes;
        for (int s = 0; s < 20; ++s)
            codes.push_back(static_cast<ItemCode>(s % 3 == 0 ? EmptyItemCode : -100 * s));
        return codes;
    }

    FakeProcessSystem system;
    MemoryReader reader{system};
};

TEST_F(OpenLockerFake, ReadsTheTwentyCodesInEitherLayout)
{
    for (const GameLayout* layout : {&LayoutClassic, &Layout435r2})
    {
        SCOPED_TRACE(layout->inventoryObjectOffset);
        LayOut(layout->inventoryObjectOffset, Codes());
        const OpenLockerRead read = ReadOpenLocker(reader, 0, layout->inventoryObjectOffset);
        ASSERT_EQ(read.outcome, OpenLockerRead::Outcome::Read);
        EXPECT_FALSE(read.firstReadFailed);
        const std::vector<ItemCode> codes(read.codes.begin(), read.codes.end());
        EXPECT_EQ(codes, Codes());
    }
}

TEST_F(OpenLockerFake, AnyFailedReadFailsTheWholeLocker)
{
    struct Case
    {
        const char* what;
        std::uint32_t unmap; // an address whose page is taken away (0: the module pointer's page)
        bool firstReadFails;
    };
    const std::uint32_t moduleOffset = LayoutClassic.inventoryObjectOffset;
    const std::uint32_t first = LayOut(moduleOffset, Codes());
    const Case cases[] = {
        {"the module's pointer", Base + moduleOffset, true},
        {"the third object", 0x01200000, false},
        {"the last slot's entry only", first + gameobject::ItemEntrySize * 19, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LayOut(moduleOffset, Codes());
        // Losing the page of the module pointer, of one object in the chain, or of slot 19's entry
        // alone each fails the read.
        system.Unmap(ProcessId, c.unmap);
        const OpenLockerRead read = ReadOpenLocker(reader, 0, moduleOffset);
        EXPECT_EQ(read.outcome, OpenLockerRead::Outcome::Failed);
        // Only a failed first read, the read of the module pointer, is flagged, and it comes with
        // a nonzero error code.
        EXPECT_EQ(read.firstReadFailed, c.firstReadFails);
        if (c.firstReadFails)
        {
            EXPECT_NE(read.firstReadError, 0u);
        }
    }
}

TEST_F(OpenLockerFake, NoClientAndNoHandleAreToldApart)
{
    // Only one process exists, so 1 and -1 name no client, while a closed client 0 still exists
    // with a null handle.
    EXPECT_EQ(ReadOpenLocker(reader, 1, 0).outcome, OpenLockerRead::Outcome::NoClient);
    EXPECT_EQ(ReadOpenLocker(reader, -1, 0).outcome, OpenLockerRead::Outcome::NoClient);
    CaptureStdout();
    reader.CloseClient(0);
    GetCapturedStdout();
    EXPECT_EQ(ReadOpenLocker(reader, 0, 0).outcome, OpenLockerRead::Outcome::NullHandle);
}

// A name is the bytes before the first 0, provided that 0 lies within the given length, at least
// one byte precedes it, and none of them is below 0x20 or equal to 0x7F; bytes from 0x80 up, such
// as 0xE9, pass.
TEST(WholeNameTest, OnlyANameEndedWithinTheBytesCounts)
{
    struct Case
    {
        std::string bytes;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {std::string("Alice\0junk", 10), "Alice"},
        {std::string("Sir Alaric_x\xE9\0", 14), "Sir Alaric_x\xE9"},
        {std::string("\0Alice", 6), std::nullopt},        // empty
        {std::string("Ali\x01" "ce\0", 7), std::nullopt}, // a control byte
        {std::string("Alice\x7F\0", 7), std::nullopt},
        {std::string("Al\tice\0", 7), std::nullopt},
        {"Alice", std::nullopt},                          // no end within the bytes
        {"", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(WholeName(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.name);
    }
}

TEST_F(OpenLockerFake, WholeNameReadsUpToTheEndOfReadableMemory)
{
    // A name ending 8 bytes before an unmapped page: the 100-byte read fails, the short one works.
    const std::uint32_t pageEnd = 0x02001000;
    // Only the page below pageEnd is mapped, so a read running past pageEnd fails.
    system.Map(ProcessId, 0x02000000, 0x1000);
    system.WriteText(ProcessId, pageEnd - 8, "Bob");
    EXPECT_EQ(ReadWholeName(reader, 0, pageEnd - 8), std::optional<std::string>("Bob"));

    // Seven letters to the page's end and no 0 byte in readable memory: not whole.
    system.Write(ProcessId, pageEnd - 8, "Bobbins!", 8);
    // "Bobbins!" overwrites the last 8 bytes of the page, leaving no 0 byte before the page ends.
    EXPECT_EQ(ReadWholeName(reader, 0, pageEnd - 8), std::nullopt);

    // A hundred letters with no end.
    const std::string hundred(100, 'a');
    system.Write(ProcessId, 0x02000010, hundred.data(), hundred.size());
    // The memory after the hundredth letter is still readable, yet with no 0 in the first hundred
    // bytes the name is not whole.
    EXPECT_EQ(ReadWholeName(reader, 0, 0x02000010), std::nullopt);

    // Client index 3 has no client, which also yields no name.
    EXPECT_EQ(ReadWholeName(reader, 3, 0x02000010), std::nullopt);
}

} // namespace
