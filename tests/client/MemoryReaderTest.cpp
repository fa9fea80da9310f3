// The client scan and the readers on an in-memory process system, for what a live system
// can't produce on demand: an unreadable process list, a process that refuses to open, a
// handle that must not be closed twice.
#include "client/MemoryReader.hpp"
#include "fakes/FakeProcessSystem.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// This module base is given to the fake processes and is the address most reads here aim at.
constexpr std::uint32_t Base = 0x400000;

class MemoryReaderFake : public testing::Test
{
protected:
    FakeProcessSystem system;
    // system is declared first, so it is constructed before the reader that is built on it.
    MemoryReader reader{system};

    // Scan, attach and open as the update step does; returns the console output.
    std::string Scan()
    {
        CaptureStdout();
        // The order matters: modules are attached only to clients already found, and only new
        // clients are opened.
        reader.FindClients();
        reader.AttachModules();
        reader.OpenNewClients();
        return GetCapturedStdout();
    }
};

TEST_F(MemoryReaderFake, StartsEmpty)
{
    EXPECT_EQ(reader.processName, "drakkar.exe");
    EXPECT_TRUE(reader.clients.empty());
    EXPECT_EQ(reader.lastError, 0u);
}

TEST_F(MemoryReaderFake, FindsClientsInListOrderAndLogsEachOnce)
{
    // The bash process between them is skipped, and clients follow the list order (30, then 12),
    // not the order of their ids.
    system.AddProcess(30, "drakkar.exe");
    system.AddProcess(31, "bash");
    system.AddProcess(12, "drakkar.exe");

    CaptureStdout();
    EXPECT_TRUE(reader.FindClients());
    EXPECT_EQ(GetCapturedStdout(), "New client found: 30\nNew client found: 12\n");
    ASSERT_EQ(reader.clients.size(), 2u);
    EXPECT_EQ(reader.clients[0].processId, 30u);
    EXPECT_EQ(reader.clients[1].processId, 12u);
    for (const Client& client : reader.clients)
    {
        EXPECT_FALSE(client.seen);
        EXPECT_TRUE(client.valid);
        EXPECT_TRUE(client.updateNow);
        EXPECT_FALSE(client.handleOpen);
        // The module base starts at 0xFFFFFFFF. The later tests see it replaced either by the base
        // found or by 0 after an attempt that finds none.
        EXPECT_EQ(client.moduleBase, 0xFFFFFFFFu);
        // The sack and visible crits come presized to 30 and 20 entries.
        EXPECT_EQ(client.character.sack.size(), 30u);
        EXPECT_EQ(client.character.visibleCrits.size(), 20u);
    }

    CaptureStdout();
    // A scan that finds nothing new returns false and prints nothing, yet it marks every listed
    // client seen.
    EXPECT_FALSE(reader.FindClients());
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_TRUE(reader.clients[0].seen);
    EXPECT_TRUE(reader.clients[1].seen);
}

TEST_F(MemoryReaderFake, ProcessNameMustMatchExactly)
{
    std::uint32_t pid = 100;
    // Case differences, a truncated name, a trailing space, a prefix and an empty name are all
    // rejected.
    for (const char* name : {"Drakkar.exe", "DRAKKAR.EXE", "drakkar.ex", "drakkar.exe ", "xdrakkar.exe", ""})
        system.AddProcess(pid++, name);
    CaptureStdout();
    EXPECT_FALSE(reader.FindClients());
    // The captured output is discarded; only the empty client list matters here.
    GetCapturedStdout();
    EXPECT_TRUE(reader.clients.empty());
}

// Wine starts the game under its own process name and renames the process after start.
TEST_F(MemoryReaderFake, ProcessRenamedToTheClientNameAfterStartIsFound)
{
    system.AddProcess(40, "wine-preloader", Base);
    system.AddProcess(41, "drakkar.exe", Base);
    std::string output = Scan();
    ASSERT_EQ(reader.clients.size(), 1u);
    EXPECT_EQ(output, "New client found: 41\n");
    // Ten scans, each with the fake clock advanced by 33,333 µs, find nothing new while process 40
    // keeps its other name.
    for (int step = 0; step < 10; ++step)
    {
        system.now += std::chrono::microseconds(33'333);
        output = Scan();
        EXPECT_EQ(output, "");
        EXPECT_EQ(reader.clients.size(), 1u);
    }

    // After the rename, 40 is found and appended after 41.
    system.Rename(40, "drakkar.exe");
    system.now += std::chrono::microseconds(33'333);
    output = Scan();
    EXPECT_EQ(output, "New client found: 40\n");
    ASSERT_EQ(reader.clients.size(), 2u);
    EXPECT_EQ(reader.clients[0].processId, 41u) << "clients keep the order of discovery";
    EXPECT_EQ(reader.clients[1].processId, 40u);
    EXPECT_TRUE(reader.clients[0].seen);
    EXPECT_TRUE(reader.clients[1].seen);
}

TEST_F(MemoryReaderFake, UnreadableProcessListMarksNothingSeen)
{
    system.AddProcess(5, "drakkar.exe");
    Scan();
    ASSERT_TRUE(reader.clients[0].seen);
    // With the process list unreadable, FindClients still returns true, records the errno in
    // lastError and leaves the client unmarked.
    system.listError = EACCES;
    EXPECT_TRUE(reader.FindClients());
    EXPECT_EQ(reader.lastError, static_cast<std::uint32_t>(EACCES));
    EXPECT_FALSE(reader.clients[0].seen);
}

TEST_F(MemoryReaderFake, FirstModuleAttemptHasNoHandleButFindsTheBase)
{
    system.AddProcess(7, "drakkar.exe", Base);
    system.Map(7, Base, 4096);
    CaptureStdout();
    reader.FindClients();
    EXPECT_TRUE(reader.AttachModules());
    EXPECT_EQ(GetCapturedStdout(), "New client found: 7\n");
    EXPECT_EQ(system.moduleNameSearched, "drakkar.exe");
    EXPECT_EQ(reader.clients[0].moduleBase, Base);
    EXPECT_TRUE(reader.clients[0].moduleFound);
    // The base is found even though the attempt without a handle leaves EBADF in lastError.
    EXPECT_EQ(reader.lastError, static_cast<std::uint32_t>(EBADF));

    // Found once, never looked up again.
    int calls = system.moduleCalls;
    EXPECT_FALSE(reader.AttachModules());
    EXPECT_EQ(system.moduleCalls, calls);
}

TEST_F(MemoryReaderFake, ModuleFoundWithOpenHandleSaysSuccess)
{
    system.AddProcess(7, "drakkar.exe");
    system.Map(7, Base, 4096);
    // This process was added without a module base, so the scan opens it but finds no module.
    Scan(); // opened; no module yet
    EXPECT_EQ(reader.clients[0].moduleBase, 0u);
    EXPECT_FALSE(reader.clients[0].moduleFound);
    EXPECT_TRUE(reader.clients[0].handleOpen);

    // Giving the fake a module base lets the next AttachModules succeed on the open handle and
    // print "success".
    system.Find(7)->moduleBase = Base;
    CaptureStdout();
    EXPECT_TRUE(reader.AttachModules());
    EXPECT_EQ(GetCapturedStdout(), "success\n");
    EXPECT_EQ(reader.clients[0].moduleBase, Base);
    EXPECT_EQ(reader.lastError, 0u);
}

TEST_F(MemoryReaderFake, MissingModuleIsTriedAgainAtEachCall)
{
    system.AddProcess(7, "drakkar.exe");
    Scan();
    int calls = system.moduleCalls;
    EXPECT_FALSE(reader.AttachModules());
    EXPECT_FALSE(reader.AttachModules());
    // Each call without a module asks the system again, so two calls add two lookups.
    EXPECT_EQ(system.moduleCalls, calls + 2);
    EXPECT_EQ(reader.clients[0].moduleBase, 0u);
}

TEST_F(MemoryReaderFake, OpenedClientIsSeenAndReadNow)
{
    system.AddProcess(9, "drakkar.exe");
    Scan();
    const Client& client = reader.clients[0];
    EXPECT_TRUE(client.handleOpen);
    EXPECT_TRUE(static_cast<bool>(client.processHandle));
    EXPECT_TRUE(client.seen);
    EXPECT_TRUE(client.updateNow);
    // The client was seen in the last scan, so there is nothing to remove.
    EXPECT_FALSE(reader.RemoveVanishedClient().has_value());
}

// A process that refuses to be opened was dropped and found again at every scan, logging
// "New client found" twice a second. It is now reported once and left alone until it ends; its
// record leaves the list at once, so it never stands among the clients that have tabs.
TEST_F(MemoryReaderFake, RefusedClientIsReportedOnceAndNotFoundAgain)
{
    system.AddProcess(40, "drakkar.exe").openError = EPERM;
    // The refused client is found, reported and dropped within one scan.
    EXPECT_EQ(Scan(), "New client found: 40\nCannot open client 40: " + std::string(std::strerror(EPERM)) + "\n");
    EXPECT_EQ(reader.lastError, static_cast<std::uint32_t>(EPERM));
    EXPECT_TRUE(reader.clients.empty());
    EXPECT_FALSE(reader.RemoveVanishedClient().has_value());

    int opens = system.openCalls;
    for (int scan = 0; scan < 5; ++scan)
        EXPECT_EQ(Scan(), "");
    EXPECT_TRUE(reader.clients.empty());
    // Five later scans make no further open attempts.
    EXPECT_EQ(system.openCalls, opens);
}

// How each kind of failure to open goes on over three scans: lines, attempts, and the list.
TEST_F(MemoryReaderFake, FailureToOpenIsRetriedOnlyWhenItMayPass)
{
    const struct
    {
        const char* name;
        int error;
        std::string firstScan; // after "New client found: 40\n"
        // A permission error is tried once. The passing errors and ENOENT are tried at each of the
        // three scans, and ENOENT prints no "Cannot open" line.
        int opensAfterThreeScans;
    } cases[] = {
        {"no permission", EACCES, "Cannot open client 40: " + std::string(std::strerror(EACCES)) + "\n", 1},
        {"out of descriptors", EMFILE, "Cannot open client 40 for now: " + std::string(std::strerror(EMFILE)) + "\n", 3},
        {"system out of files", ENFILE, "Cannot open client 40 for now: " + std::string(std::strerror(ENFILE)) + "\n", 3},
        {"out of memory", ENOMEM, "Cannot open client 40 for now: " + std::string(std::strerror(ENOMEM)) + "\n", 3},
        {"ended during the scan", ENOENT, "", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh system and reader for each case make openCalls count only this case's attempts.
        FakeProcessSystem processes;
        MemoryReader scanner{processes};
        processes.AddProcess(40, "drakkar.exe").openError = static_cast<std::uint32_t>(c.error);
        const auto scan = [&] {
            CaptureStdout();
            scanner.FindClients();
            scanner.AttachModules();
            scanner.OpenNewClients();
            return GetCapturedStdout();
        };
        EXPECT_EQ(scan(), "New client found: 40\n" + c.firstScan);
        EXPECT_TRUE(scanner.clients.empty());
        EXPECT_EQ(scanner.lastError, static_cast<std::uint32_t>(c.error));
        // Later scans say nothing more, whether they try again or not.
        EXPECT_EQ(scan(), "");
        EXPECT_EQ(scan(), "");
        EXPECT_TRUE(scanner.clients.empty());
        EXPECT_EQ(processes.openCalls, c.opensAfterThreeScans);
    }
}

TEST_F(MemoryReaderFake, PassingFailureIsOpenedAtALaterScan)
{
    FakeProcessSystem::Process& process = system.AddProcess(40, "drakkar.exe", Base);
    process.openError = EMFILE;
    Scan();
    EXPECT_TRUE(reader.clients.empty());
    process.openError = 0;
    // The retry opens the process silently, without repeating "New client found".
    EXPECT_EQ(Scan(), "");
    ASSERT_EQ(reader.clients.size(), 1u);
    EXPECT_TRUE(reader.clients[0].handleOpen);
    EXPECT_TRUE(reader.clients[0].seen);
    EXPECT_TRUE(reader.clients[0].updateNow);
    // Once opened, a later passing failure of another process is announced again in full.
    system.AddProcess(41, "drakkar.exe").openError = ENFILE;
    EXPECT_EQ(Scan(), "New client found: 41\nCannot open client 41 for now: " + std::string(std::strerror(ENFILE)) + "\n");
}

TEST_F(MemoryReaderFake, RefusedClientFoundWhileAnotherVanishesTakesNoPlace)
{
    // One vanished client is removed per scan; a refused one found in the same scan must not
    // stay behind in the list (where it would take a tab) until the next.
    system.AddProcess(1, "drakkar.exe");
    system.AddProcess(2, "drakkar.exe");
    Scan();
    // Process 1 ends and refused process 3 appears in the same scan, so the scan holds one removal
    // and one refusal at once.
    system.EndProcess(1);
    system.AddProcess(3, "drakkar.exe").openError = EACCES;
    Scan();
    CaptureStdout();
    EXPECT_EQ(reader.RemoveVanishedClient()->processId, 1u);
    EXPECT_EQ(GetCapturedStdout(), "Closing handle\n");
    ASSERT_EQ(reader.clients.size(), 1u);
    EXPECT_EQ(reader.clients[0].processId, 2u);
    EXPECT_TRUE(reader.clients[0].handleOpen);

    int opens = system.openCalls;
    // Refused process 3 is not opened again by the next scan.
    EXPECT_EQ(Scan(), "");
    EXPECT_EQ(system.openCalls, opens);
    EXPECT_FALSE(reader.RemoveVanishedClient().has_value());
}

TEST_F(MemoryReaderFake, RefusedProcessIdIsForgottenOnceItEnds)
{
    system.AddProcess(40, "drakkar.exe").openError = EPERM;
    Scan();
    system.EndProcess(40);
    // This scan no longer lists 40, so the record of its refusal is dropped.
    Scan();
    // The id is reused by a new client that can be opened.
    system.AddProcess(40, "drakkar.exe");
    EXPECT_EQ(Scan(), "New client found: 40\n");
    ASSERT_EQ(reader.clients.size(), 1u);
    EXPECT_TRUE(reader.clients[0].handleOpen);
}

// A closed handle used to stay in the record, so a later close closed it again.
TEST_F(MemoryReaderFake, ClosedHandleBecomesNoneAndIsClosedOnce)
{
    system.AddProcess(3, "drakkar.exe");
    Scan();
    CaptureStdout();
    EXPECT_TRUE(reader.CloseClient(0));
    // The second close returns false, prints nothing and never reaches the system.
    EXPECT_FALSE(reader.CloseClient(0));
    EXPECT_EQ(GetCapturedStdout(), "Closing handle\n");
    EXPECT_FALSE(static_cast<bool>(reader.clients[0].processHandle));
    EXPECT_FALSE(reader.clients[0].handleOpen);
    EXPECT_EQ(system.closeCalls, 1);
    EXPECT_EQ(system.badCloses, 0);

    CaptureStdout();
    std::uint32_t value = 0;
    EXPECT_FALSE(reader.ReadDword(Base, value, 0));
    // With the handle gone, a read prints the null-handle line with number 2 and makes no system
    // read.
    EXPECT_EQ(GetCapturedStdout(), "Null handle in MemoryReader 2\n");
    EXPECT_EQ(system.readCalls, 0);
}

TEST_F(MemoryReaderFake, VanishedClientsAreRemovedOnePerCallInOrder)
{
    for (std::uint32_t pid : {10u, 11u, 12u})
        system.AddProcess(pid, "drakkar.exe");
    Scan();
    // The name marks the third record, so the check below can see it move from index 2 to 1 when
    // an earlier record is removed.
    reader.clients[2].character.name = "Third";
    system.EndProcess(10);
    system.EndProcess(11);
    Scan();

    CaptureStdout();
    std::optional<RemovedClient> first = reader.RemoveVanishedClient();
    EXPECT_EQ(GetCapturedStdout(), "Closing handle\n");
    ASSERT_TRUE(first.has_value());
    // The removed record reports the index it held and its process id.
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(first->processId, 10u);
    ASSERT_EQ(reader.clients.size(), 2u);
    EXPECT_EQ(reader.clients[1].character.name, "Third");

    CaptureStdout();
    EXPECT_EQ(reader.RemoveVanishedClient()->processId, 11u);
    EXPECT_EQ(GetCapturedStdout(), "Closing handle\n");
    EXPECT_FALSE(reader.RemoveVanishedClient().has_value());
    ASSERT_EQ(reader.clients.size(), 1u);
    EXPECT_EQ(reader.clients[0].processId, 12u);
    EXPECT_EQ(system.badCloses, 0);
}

TEST_F(MemoryReaderFake, ReadOfEndedProcessFailsWithError)
{
    system.AddProcess(3, "drakkar.exe");
    system.WriteU32(3, Base, 77);
    Scan();
    std::uint32_t value = 0;
    EXPECT_TRUE(reader.ReadDword(Base, value, 0));
    EXPECT_EQ(value, 77u);
    system.EndProcess(3);
    value = 5;
    EXPECT_FALSE(reader.ReadDword(Base, value, 0));
    // The failed read leaves the preset 5 in place.
    EXPECT_EQ(value, 5u);
    EXPECT_NE(reader.lastError, 0u);
}

// The result alone can't tell a value from a broken later link, nor an unmapped address from a
// process whose memory is gone; the character read needs both.
TEST_F(MemoryReaderFake, OutcomeTellsWhetherTheValueArrivedAndWhetherTheProcessEnded)
{
    // The u32 at Pointer+8 is set to 0x1234, so a chain through Pointer is readable to its end.
    constexpr std::uint32_t Pointer = 0x800000;
    const struct
    {
        const char* what;
        std::uint32_t address;      // of the first read
        std::uint32_t firstPointer; // the u32 at Base
        bool ending;
        bool result, arrived, processEnded;
    } cases[] = {
        {"whole chain readable", Base, Pointer, false, true, true, false},
        {"later link unmapped", Base, 0x7000000, false, true, false, false},
        {"null pointer", Base, 0, false, true, false, false},
        {"first read unmapped", 0x9000000, Pointer, false, false, false, false},
        {"process ending", Base, Pointer, true, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeProcessSystem processes;
        MemoryReader r{processes};
        FakeProcessSystem::Process& process = processes.AddProcess(3, "drakkar.exe");
        processes.WriteU32(3, Base, c.firstPointer);
        processes.WriteU32(3, Pointer + 8, 0x1234);
        r.clients.push_back(MakeClient(3));
        ASSERT_TRUE(r.OpenClient(0));
        // ending is set only after the open, so the open itself succeeds.
        process.ending = c.ending;
        for (int reader = 0; reader < 3; ++reader)
        {
            SCOPED_TRACE(reader);
            // Starting both fields opposite to the expected values means a field left stale would
            // fail its check.
            r.lastOutcome = {!c.arrived, !c.processEnded}; // each call writes both
            bool result = false;
            if (reader == 0)
            {
                std::uint32_t value = 0;
                result = r.ReadPointedDword(c.address, 8, value, 0);
            }
            else if (reader == 1)
            {
                std::uint8_t value = 0;
                result = r.ReadPointedByte(c.address, 8, value, 0);
            }
            else
            {
                std::string text;
                result = r.ReadPointedString(c.address, 8, text, 0);
            }
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(r.lastOutcome.arrived, c.arrived);
            EXPECT_EQ(r.lastOutcome.processEnded, c.processEnded);
        }
    }

    // The plain readers too.
    system.AddProcess(4, "drakkar.exe");
    // The process is added and its text written before the scan, which then opens it as client 0
    // of the fixture's reader.
    system.WriteText(4, Base, "Ann");
    Scan();
    std::string name;
    std::uint32_t value = 0;
    EXPECT_TRUE(reader.ReadString(Base, name, 0));
    EXPECT_TRUE(reader.lastOutcome.arrived);
    EXPECT_TRUE(reader.ReadDword(Base, value, 0));
    EXPECT_TRUE(reader.lastOutcome.arrived);
    system.EndProcess(4);
    EXPECT_FALSE(reader.ReadString(Base, name, 0));
    EXPECT_FALSE(reader.lastOutcome.arrived);
    EXPECT_TRUE(reader.lastOutcome.processEnded);
    EXPECT_FALSE(reader.ReadDword(Base, value, 0));
    EXPECT_FALSE(reader.lastOutcome.arrived);
    EXPECT_TRUE(reader.lastOutcome.processEnded);
}

TEST_F(MemoryReaderFake, ChainSumsWrapAt32Bits)
{
    system.AddProcess(3, "drakkar.exe");
    Scan();
    // [Base] = 0xFFFFFF00; + 0x200 wraps to 0x100.
    system.WriteU32(3, Base, 0xFFFFFF00u);
    // The target is written at the wrapped address 0x100.
    system.WriteU32(3, 0x100, 0xCAFEBABEu);
    std::uint32_t value = 0;
    EXPECT_TRUE(reader.ReadPointedDword(Base, 0x200, value, 0));
    EXPECT_EQ(value, 0xCAFEBABEu);
}

TEST_F(MemoryReaderFake, RawReadForOwnChains)
{
    system.AddProcess(3, "drakkar.exe");
    system.WriteU32(3, Base, 0x01020304u);
    unsigned char bytes[4] = {};
    std::uint32_t error = 1;
    // With no client, ReadMemory fails and clears the caller's error from 1 to 0.
    EXPECT_FALSE(reader.ReadMemory(0, Base, bytes, 4, error)); // no client yet
    EXPECT_EQ(error, 0u);
    Scan();
    // Emptying the handle while the record remains tests the null-handle path without closing
    // anything.
    reader.clients[0].processHandle = {};
    EXPECT_FALSE(reader.ReadMemory(0, Base, bytes, 4, error)); // null handle: silent
    EXPECT_EQ(error, 0u);
    ASSERT_TRUE(reader.OpenClient(0));
    reader.lastError = 0;
    EXPECT_TRUE(reader.ReadMemory(0, Base, bytes, 4, error));
    // The bytes come back in little-endian order: 0x01020304 gives 4 first and 1 last.
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[3], 1);
    EXPECT_FALSE(reader.ReadMemory(0, 0x1000, bytes, 4, error));
    // The error arrives only through the out parameter, and lastError stays at 0.
    EXPECT_NE(error, 0u);
    EXPECT_EQ(reader.lastError, 0u); // left to the caller
}

} // namespace
