// The readers against a running simulated client, through the machine's own process access.
#include "client/MemoryReader.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Module offsets of the client whose title carries 4.35r2.
constexpr std::uint32_t NameOffset = 0x1882A3;
// Each of these offsets is added to the module base from SimClient::Base(), and the Readers table
// uses the sum as each reader's default first address.
constexpr std::uint32_t PlayerOffset = 0x162A10;
constexpr std::uint32_t InventoryOffset = 0x162714;
constexpr std::uint32_t CritsOffset = 0x162734;

// One reader called through a common shape: the value it stored, or its untouched start value,
// shown as text so every reader fits one table. `address` replaces the reader's usual first
// address when nonzero.
struct Reader
{
    const char* name;
    int number; // N of "Null handle in MemoryReader N"
    // The arguments are the module base, an address that overrides the default first address when
    // nonzero, the index into MemoryReader::clients, and the text that receives what is shown. The
    // lambda returns the reader's own result.
    std::function<bool(MemoryReader&, std::uint32_t base, std::uint32_t address, int index, std::string& shown)> read;
};

template <typename T>
std::string Show(T value)
{
    // Show widens through uint64_t, so every unsigned width prints as a plain decimal. For
    // example, Show(0xFE) gives "254".
    return std::to_string(static_cast<std::uint64_t>(value));
}

// A reader of a T: its destination starts with every byte 0xA5 and is shown after the call.
template <typename T>
Reader NumberReader(const char* name, int number,
                    std::function<bool(MemoryReader&, std::uint32_t base, std::uint32_t address, int index, T& value)> read)
{
    return {name, number, [read](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::string& shown) {
                // The cast keeps only the low bytes of the pattern, so a uint8_t starts at 0xA5
                // (165) and a uint16_t at 0xA5A5 (42405). Any other shown value means the reader
                // wrote the destination.
                T v = static_cast<T>(0xA5A5A5A5A5A5A5A5ull);
                const bool ok = read(r, b, a, i, v);
                // The value is shown whether or not the read succeeded, so the failure tests can
                // compare it with the start value.
                shown = Show(v);
                return ok;
            }};
}

const std::vector<Reader>& Readers()
{
    // Built once and shared by every test. The number field is the one printed on a null handle,
    // so ReadPointedWord and ReadPointedDword share 3, and the two three-link chains share 5.
    static const std::vector<Reader> readers = {
        {"ReadString", 1,
         [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::string& shown) {
             shown = "untouched";
             // A zero address falls back to the module default, while tests that pass 0x1000 aim
             // the first read at memory that is never mapped.
             return r.ReadString(a ? a : b + NameOffset, shown, i);
         }},
        {"ReadPointedString", 1,
         [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::string& shown) {
             shown = "untouched";
             return r.ReadPointedString(a ? a : b + CritsOffset, 0xAC + 0x1A, shown, i);
         }},
        NumberReader<std::uint32_t>("ReadDword", 2,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint32_t& v) {
                // EachReaderReadsItsValue writes 0xDEADBEEF at 0x10001000 and expects it here, so
                // it relies on the simulated module base being 0x10000000.
                return r.ReadDword(a ? a : b + 0x1000, v, i);
            }),
        NumberReader<std::uint16_t>("ReadPointedWord", 3,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint16_t& v) {
                return r.ReadPointedWord(a ? a : b + InventoryOffset, 8, v, i);
            }),
        NumberReader<std::uint32_t>("ReadPointedDword", 3,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint32_t& v) {
                return r.ReadPointedDword(a ? a : b + PlayerOffset, 0x180, v, i);
            }),
        NumberReader<std::uint32_t>("ReadChainDword", 4,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint32_t& v) {
                return r.ReadChainDword(a ? a : b + PlayerOffset, 0x1D0, 0x2C, v, i);
            }),
        NumberReader<std::uint16_t>("ReadChain3Word", 5,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint16_t& v) {
                return r.ReadChain3Word(a ? a : b + PlayerOffset, 0x1D0, 0x130, 8, v, i);
            }),
        NumberReader<std::uint32_t>("ReadChain3Dword", 5,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint32_t& v) {
                return r.ReadChain3Dword(a ? a : b + PlayerOffset, 0x1D0, 0x134, 0x58, v, i);
            }),
        NumberReader<std::uint64_t>("ReadChainQword", 8,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint64_t& v) {
                return r.ReadChainQword(a ? a : b + PlayerOffset, 0x1D0, 0x10, v, i);
            }),
        NumberReader<std::uint8_t>("ReadPointedByte", 11,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint8_t& v) {
                return r.ReadPointedByte(a ? a : b + CritsOffset, 0xAC + 0x18, v, i);
            }),
        NumberReader<std::uint8_t>("ReadChainByte", 12,
            [](MemoryReader& r, std::uint32_t b, std::uint32_t a, int i, std::uint8_t& v) {
                return r.ReadChainByte(a ? a : b + PlayerOffset, 0x1D0, 0x34, v, i);
            }),
    };
    return readers;
}

// What each reader shows with its start value untouched.
std::string UntouchedShown(const Reader& reader)
{
    // A MemoryReader with no clients, asked for index -1, fails before writing anything. Whatever
    // it shows is therefore each reader's start value, which is the baseline the failure tests
    // compare against.
    std::string shown;
    MemoryReader empty;
    reader.read(empty, 0, 0, -1, shown);
    return shown;
}

class MemoryReaderSim : public testing::Test
{
protected:
    // An ASSERT failure inside SetUp ends the test before its body runs, so every test can assume
    // client 0 is open on the simulated process.
    void SetUp() override
    {
        ASSERT_TRUE(sim.IsReady());
        base = sim.Base();
        // Index 0, which every test passes as its client index, refers to this record.
        reader.clients.push_back(MakeClient(sim.Pid()));
        ASSERT_TRUE(reader.OpenClient(0));
        ASSERT_TRUE(reader.clients[0].handleOpen);
    }

    // gtest builds a new fixture for each test, so each test gets its own simulated client started
    // with "--no-window".
    SimClient sim{{"--no-window"}};
    MemoryReader reader;
    std::uint32_t base = 0;
};

TEST_F(MemoryReaderSim, EachReaderReadsItsValue)
{
    sim.Ok("set name Aragorn");
    sim.Ok("set crit 0 name Cave troll");
    sim.Ok("write 0x10001000 u32 0xDEADBEEF");
    sim.Ok("set sack 0 0x785C");
    sim.Ok("set quirkPoints 7");
    sim.Ok("set level 42");
    // -32767 stored in 16 bits reads back unsigned as 65536 - 32767 = 32769 = 0x8001, which is the
    // expected value below.
    sim.Ok("set rightHand -32767");
    sim.Ok("set hitPoints 123");
    // ReadChainQword returns raw bytes, so the expectation is the bit pattern of the double
    // 12345.5 rather than the number itself.
    sim.Ok("set experience 12345.5");
    sim.Ok("set crit 0 kind 3");
    // -2 in one byte reads back as 0xFE.
    sim.Ok("set age -2");

    // at() throws for a name that is missing here, so each reader added to Readers() needs an
    // entry.
    const std::map<std::string, std::string> expected = {
        {"ReadString", "Aragorn"},
        {"ReadPointedString", "Cave troll"},
        {"ReadDword", Show(0xDEADBEEFu)},
        {"ReadPointedWord", Show(0x785C)},
        {"ReadPointedDword", "7"},
        {"ReadChainDword", "42"},
        {"ReadChain3Word", Show(0x8001)},
        {"ReadChain3Dword", "123"},
        {"ReadChainQword", Show(std::bit_cast<std::uint64_t>(12345.5))},
        {"ReadPointedByte", "3"},
        {"ReadChainByte", Show(0xFE)},
    };
    for (const Reader& r : Readers())
    {
        SCOPED_TRACE(r.name);
        std::string shown;
        // Capturing stdout checks that a successful read prints nothing.
        CaptureStdout();
        EXPECT_TRUE(r.read(reader, base, 0, 0, shown));
        EXPECT_EQ(GetCapturedStdout(), "");
        EXPECT_EQ(shown, expected.at(r.name));
    }
    EXPECT_EQ(reader.lastError, 0u);
}

TEST_F(MemoryReaderSim, BadIndexIsSilentAndChangesNothing)
{
    // A nonzero preset lets the check catch any write to lastError, including a reset to 0.
    reader.lastError = 1234;
    MemoryReader noClients;
    noClients.lastError = 1234;
    for (const Reader& r : Readers())
    {
        // The indices cover negative, one past the single client, and far out of range.
        for (int index : {-1, 1, 1000})
        {
            SCOPED_TRACE(std::string(r.name) + " index " + std::to_string(index));
            std::string shown;
            CaptureStdout();
            EXPECT_FALSE(r.read(reader, base, 0, index, shown));
            EXPECT_EQ(GetCapturedStdout(), "");
            // Texts are emptied before any test; numbers keep their start value.
            EXPECT_EQ(shown, r.number == 1 ? "" : UntouchedShown(r));
            EXPECT_EQ(reader.lastError, 1234u);
        }
        std::string shown;
        // With no clients at all, even index 0 is out of range.
        EXPECT_FALSE(r.read(noClients, base, 0, 0, shown));
        EXPECT_EQ(noClients.lastError, 1234u);
    }
}

TEST_F(MemoryReaderSim, NullHandleNamesTheReader)
{
    // Index 1 now exists but has no handle, so each reader should print its own number.
    reader.clients.push_back(MakeClient(sim.Pid())); // found, not opened
    for (const Reader& r : Readers())
    {
        SCOPED_TRACE(r.name);
        std::string shown;
        CaptureStdout();
        EXPECT_FALSE(r.read(reader, base, 0, 1, shown));
        EXPECT_EQ(GetCapturedStdout(), "Null handle in MemoryReader " + std::to_string(r.number) + "\n");
        EXPECT_EQ(shown, r.number == 1 ? "" : UntouchedShown(r));
    }
}

TEST_F(MemoryReaderSim, FailedFirstReadLeavesDestinationAndSetsError)
{
    constexpr std::uint32_t unmapped = 0x1000; // the lowest pages are never mapped
    for (const Reader& r : Readers())
    {
        SCOPED_TRACE(r.name);
        reader.lastError = 0;
        std::string shown;
        CaptureStdout();
        // Unlike a null handle, a failed first read prints nothing and reports only through
        // lastError.
        EXPECT_FALSE(r.read(reader, base, unmapped, 0, shown));
        EXPECT_EQ(GetCapturedStdout(), "");
        EXPECT_EQ(shown, r.number == 1 ? "" : UntouchedShown(r));
        EXPECT_NE(reader.lastError, 0u);
    }
}

TEST_F(MemoryReaderSim, BrokenLaterLinkKeepsDestinationButSucceeds)
{
    // The module's pointers now lead to 0: the first read works, the next one does not.
    sim.Ok("break player");
    sim.Ok("break inventory");
    sim.Ok("break crits");
    for (const Reader& r : Readers())
    {
        if (std::string(r.name) == "ReadString" || std::string(r.name) == "ReadDword")
            continue; // a single read: no later link
        SCOPED_TRACE(r.name);
        reader.lastError = 0;
        std::string shown;
        // The call still reports success although nothing arrived. Only the untouched destination
        // shows that the later link broke.
        EXPECT_TRUE(r.read(reader, base, 0, 0, shown));
        EXPECT_EQ(shown, r.number == 1 ? "" : UntouchedShown(r));
        EXPECT_EQ(reader.lastError, 0u);
    }
}

TEST_F(MemoryReaderSim, BrokenMiddleLinkOfLongChain)
{
    sim.Ok("set hitPoints 55");
    std::uint32_t value = 9;
    // The sentinel 9 separates a value that arrived from one that was left alone: 55 arrives, 9
    // survives the broken link, and 55 returns once the link is fixed.
    ASSERT_TRUE(reader.ReadChain3Dword(base + PlayerOffset, 0x1D0, 0x134, 0x58, value, 0));
    EXPECT_EQ(value, 55u);
    sim.Ok("break hitPoints");
    value = 9;
    EXPECT_TRUE(reader.ReadChain3Dword(base + PlayerOffset, 0x1D0, 0x134, 0x58, value, 0));
    EXPECT_EQ(value, 9u);
    sim.Ok("fix hitPoints");
    EXPECT_TRUE(reader.ReadChain3Dword(base + PlayerOffset, 0x1D0, 0x134, 0x58, value, 0));
    EXPECT_EQ(value, 55u);
}

TEST_F(MemoryReaderSim, TextsStopAtTheirLimits)
{
    const std::string long150(150, 'x');
    sim.Ok("set name " + long150);
    sim.Ok("set crit 0 name " + std::string(40, 'y'));
    std::string text;
    EXPECT_TRUE(reader.ReadString(base + NameOffset, text, 0));
    // ReadString stops at 100 of the 150 characters, and ReadPointedString stops at 25 of the 40
    // below.
    EXPECT_EQ(text, std::string(100, 'x'));
    EXPECT_TRUE(reader.ReadPointedString(base + CritsOffset, 0xAC + 0x1A, text, 0));
    EXPECT_EQ(text, std::string(25, 'y'));
    // ReadPointedString never gives more than 25, even of the 100-character name.
    sim.Ok("write " + std::to_string(sim.Address("arena") + 0x100) + " u32 " + std::to_string(base + NameOffset));
    EXPECT_TRUE(reader.ReadPointedString(sim.Address("arena") + 0x100, 0, text, 0));
    EXPECT_EQ(text, std::string(25, 'x'));

    // The doubled backslashes pass the \xE9 escapes through to the simulator. The expected value
    // shows that they are stored as single raw bytes.
    sim.Ok("set name \\xE9l\\xE8ve");
    EXPECT_TRUE(reader.ReadString(base + NameOffset, text, 0));
    EXPECT_EQ(text, "\xE9l\xE8ve"); // bytes as they are, no conversion
}

TEST_F(MemoryReaderSim, EmptyTextIsReadSuccessfully)
{
    sim.Ok("set name");
    // The preset "old" shows that an empty text replaces the destination rather than leaving it
    // alone.
    std::string text = "old";
    EXPECT_TRUE(reader.ReadString(base + NameOffset, text, 0));
    EXPECT_EQ(text, "");
    text = "old";
    EXPECT_TRUE(reader.ReadPointedString(base + CritsOffset, 0xAC + 0x1A, text, 0));
    EXPECT_EQ(text, "");
}

// A text running into unmapped memory used to go on repeating its last character up to the
// limit; it now ends where the memory ends.
TEST_F(MemoryReaderSim, TextEndsWhereMemoryEnds)
{
    // The checks below rely on these six bytes ending exactly where readable memory ends.
    const std::uint32_t edge = sim.Allocate(6, true);
    sim.Ok("write " + std::to_string(edge) + " hex 414243444546"); // "ABCDEF", no 0 byte
    std::string text;
    EXPECT_TRUE(reader.ReadString(edge, text, 0));
    EXPECT_EQ(text, "ABCDEF");
    // Starting at edge+5 leaves one readable byte, 'F'.
    EXPECT_TRUE(reader.ReadString(edge + 5, text, 0));
    EXPECT_EQ(text, "F");

    // The pointed text reads four bytes per character: the last three characters can't be.
    const std::uint32_t slot = sim.Allocate(4);
    sim.Ok("write " + std::to_string(slot) + " u32 " + std::to_string(edge));
    // At offset 0, characters at edge, edge+1 and edge+2 each fit their four bytes within
    // edge+0..edge+5. The one at edge+3 would need edge+6, so the text is "ABC".
    EXPECT_TRUE(reader.ReadPointedString(slot, 0, text, 0));
    EXPECT_EQ(text, "ABC");
    // At offset 4 the first character would need edge+4..edge+7, so nothing is read and the text
    // is empty.
    EXPECT_TRUE(reader.ReadPointedString(slot, 4, text, 0));
    EXPECT_EQ(text, "");
}

TEST_F(MemoryReaderSim, BothLayoutsHoldTheirOwnValues)
{
    sim.Ok("set new.level 50");
    sim.Ok("set old.level 40");
    sim.Ok("set new.name Newer");
    sim.Ok("set old.name Older");
    std::uint32_t level = 0;
    std::string name;
    // The same chain and text are read from two module addresses, and each must give only the
    // value set for its own layout.
    EXPECT_TRUE(reader.ReadChainDword(base + PlayerOffset, 0x1D0, 0x2C, level, 0));
    EXPECT_EQ(level, 50u);
    EXPECT_TRUE(reader.ReadChainDword(base + 0x14FB6C, 0x1D0, 0x2C, level, 0));
    EXPECT_EQ(level, 40u);
    EXPECT_TRUE(reader.ReadString(base + NameOffset, name, 0));
    EXPECT_EQ(name, "Newer");
    EXPECT_TRUE(reader.ReadString(base + 0x17540B, name, 0));
    EXPECT_EQ(name, "Older");
}

TEST_F(MemoryReaderSim, OpenLockerChain)
{
    sim.Ok("set locker 19 0x1234");
    std::uint32_t pointer = base + InventoryOffset;
    std::uint32_t error = 0;
    // The chain is followed by hand with ReadMemory. Each step reads four bytes at pointer+offset
    // and assembles them little-endian as the next pointer.
    for (std::uint32_t offset : {0u, 0x60u, 0x48u, 0x14u, 8u})
    {
        unsigned char bytes[4];
        ASSERT_TRUE(reader.ReadMemory(0, pointer + offset, bytes, 4, error));
        // Widening the top byte before the shift keeps a byte of 0x80 or more out of signed int
        // arithmetic.
        pointer = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    }
    unsigned char code[2];
    // Slots are 116 bytes apart from 0x4D8, so slot 19 is at 0x4D8 + 2204 = 0xD74.
    ASSERT_TRUE(reader.ReadMemory(0, pointer + 0x4D8 + 116 * 19, code, 2, error));
    EXPECT_EQ(code[0] | code[1] << 8, 0x1234);
    ASSERT_TRUE(reader.ReadMemory(0, pointer + 0x4D8, code, 2, error));
    EXPECT_EQ(code[0] | code[1] << 8, 0x2020); // slots start empty
}

TEST_F(MemoryReaderSim, ReadsFailOnceTheClientEnds)
{
    std::uint32_t value = 0;
    ASSERT_TRUE(reader.ReadDword(base + PlayerOffset, value, 0));
    // An unmapped address is no sign of an ended process.
    EXPECT_FALSE(reader.ReadDword(0x1000, value, 0));
    EXPECT_FALSE(reader.lastOutcome.processEnded);
    sim.Kill();
    reader.lastError = 0;
    EXPECT_FALSE(reader.ReadDword(base + PlayerOffset, value, 0));
    EXPECT_NE(reader.lastError, 0u);
    EXPECT_TRUE(reader.lastOutcome.processEnded) << "error " << reader.lastError;
    CaptureStdout();
    // Closing still succeeds after the process has ended, and it prints the usual line.
    EXPECT_TRUE(reader.CloseClient(0));
    EXPECT_EQ(GetCapturedStdout(), "Closing handle\n");
}

// Between its end and its reaping a process is a zombie: its memory is gone already.
TEST_F(MemoryReaderSim, AZombiesMemoryIsGone)
{
    std::uint32_t value = 0;
    ASSERT_TRUE(reader.ReadDword(base + PlayerOffset, value, 0));
    // The process is killed directly and not reaped, so it stays a zombie while the loop waits.
    ASSERT_EQ(kill(static_cast<pid_t>(sim.Pid()), SIGKILL), 0);
    const std::string stat = "/proc/" + std::to_string(sim.Pid()) + "/stat";
    bool zombie = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!zombie && std::chrono::steady_clock::now() < deadline)
    {
        std::ifstream file(stat);
        std::string line;
        std::getline(file, line);
        // In /proc/<pid>/stat the state letter follows the last ')' that closes the command name.
        // Searching from the end copes with a name that itself holds ')' or spaces.
        const std::size_t close = line.rfind(')');
        zombie = close != std::string::npos && line.compare(close, 3, ") Z") == 0;
        if (!zombie)
            usleep(10000);
    }
    ASSERT_TRUE(zombie);
    EXPECT_FALSE(reader.ReadDword(base + PlayerOffset, value, 0));
    EXPECT_TRUE(reader.lastOutcome.processEnded) << "error " << reader.lastError;
    // The preset "kept" gives the text reader a destination of its own to fail with.
    std::string name = "kept";
    EXPECT_FALSE(reader.ReadString(base + NameOffset, name, 0));
    EXPECT_TRUE(reader.lastOutcome.processEnded);
}

} // namespace
