#pragma once

#include "client/Client.hpp"
#include "platform/ProcessSystem.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

// How the last reader call went, beyond its result: a reader returns true even when a later
// link of its chain failed, and says nothing of why a read failed.
struct ReadOutcome
{
    bool arrived = false;      // the value reached the destination (for a text: its first character)
    bool processEnded = false; // a read failed because the process's memory is gone (it has ended)
};

// What RemoveVanishedClient took out of the client list.
struct RemovedClient
{
    int index = -1;              // its index before removal; later clients moved down one place
    std::uint32_t processId = 0;
};

// The program's only window onto the running game clients: finds every process of the game
// executable, keeps one Client per process in discovery order, and reads values, pointer
// chains and short texts out of a client's memory. Every read names its client by index.
//
// Addresses, pointers and offsets are unsigned 32-bit numbers and every sum wraps. Each reader
// returns false for a bad index (silently), for a null handle (with a console line) and when
// its first read fails (lastError set, destination untouched); a later step of a chain that
// fails is not reported: the result stays true and the destination keeps its value.
class MemoryReader
{
public:
    // Reads the machine's own processes.
    MemoryReader();
    // Reads through the given process system (tests use an in-memory fake). It must outlive
    // the reader.
    explicit MemoryReader(platform::ProcessSystem& processes);
    ~MemoryReader();

    // Scans the running processes: marks known clients that still run as seen and appends a
    // Client (logging "New client found: <pid>") for each new one. Processes whose opening was
    // refused are skipped until they end; one whose opening failed for a passing reason is
    // appended again without a second "New client found". True when a client was appended, or
    // when the process list could not be read (then no client is marked seen).
    bool FindClients();

    // Looks up the module named like processName (any case) in every client whose module is not
    // found yet and stores its base address (0 while not found). True when one was found.
    bool AttachModules();

    // Opens the client's process for reading (the update step's "opening"). On success sets
    // processHandle, handleOpen, seen and updateNow. On failure sets lastError and clears valid
    // and seen; then, by the kind of failure: no permission remembers the process id so that
    // FindClients no longer adds it, with the line "Cannot open client <pid>: <reason>" once per
    // process; a process that ended says nothing; any other failure is tried again at the next
    // scan, with "Cannot open client <pid> for now: <reason>" once. False for a bad index too.
    bool OpenClient(int clientIndex);

    // Opens every client in list order whose handle is not open and that is valid, and erases
    // from the list each one that could not be opened.
    void OpenNewClients();

    // Closes the client's process handle when it has one, writing "Closing handle"; the handle
    // becomes null and handleOpen false, so nothing reads or closes it again. Returns whether a
    // handle was closed. Does nothing for a bad index.
    bool CloseClient(int clientIndex);

    // Removes the first client in list order whose seen flag is clear: closes its handle (with
    // its "Closing handle" line) and erases the record. Nothing when every client was seen.
    std::optional<RemovedClient> RemoveVanishedClient();

    // The eleven readers. N in "Null handle in MemoryReader N" is given for each.
    bool ReadString(std::uint32_t address, std::string& out, int clientIndex);                 // 1; at most 100 chars
    bool ReadPointedString(std::uint32_t address, std::uint32_t offset, std::string& out,
                           int clientIndex);                                                   // 1; at most 25 chars at [address]+offset
    bool ReadDword(std::uint32_t address, std::uint32_t& out, int clientIndex);               // 2
    bool ReadPointedWord(std::uint32_t address, std::uint32_t offset, std::uint16_t& out,
                         int clientIndex);                                                     // 3; [address]+offset
    bool ReadPointedDword(std::uint32_t address, std::uint32_t offset, std::uint32_t& out,
                          int clientIndex);                                                    // 3
    bool ReadChainDword(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                        std::uint32_t& out, int clientIndex);                                  // 4; [[address]+o1]+o2
    bool ReadChain3Word(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                        std::uint32_t offset3, std::uint16_t& out, int clientIndex);           // 5; [[[address]+o1]+o2]+o3
    bool ReadChain3Dword(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                         std::uint32_t offset3, std::uint32_t& out, int clientIndex);          // 5
    bool ReadChainQword(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                        std::uint64_t& out, int clientIndex);                                  // 8; the bits of a double
    bool ReadPointedByte(std::uint32_t address, std::uint32_t offset, std::uint8_t& out,
                         int clientIndex);                                                     // 11
    bool ReadChainByte(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                       std::uint8_t& out, int clientIndex);                                    // 12

    // One plain read of size bytes at address of the client, for callers that walk their own
    // chains (the open locker). False with error 0 for a bad index or a null handle (silent);
    // false with the system error for a failed or short read. lastError is not touched.
    bool ReadMemory(int clientIndex, std::uint32_t address, void* destination, std::size_t size,
                    std::uint32_t& error);

    std::string processName = "drakkar.exe"; // compared exactly with process names, any case with modules
    std::vector<Client> clients;             // discovery order; the index is every read's clientIndex
    std::uint32_t lastError = 0;             // system error of the last recorded failure; inspection only
    ReadOutcome lastOutcome;                 // of the last of the eleven readers; written by every call

private:
    // Whether clientIndex names a client in the list.
    bool IsClientIndex(int clientIndex) const;
    // The client's handle, or a null handle (with the console line for reader n) when the index
    // is bad or the handle is null.
    platform::ProcessHandle HandleFor(int clientIndex, int readerNumber);
    // Notes a failed read's error in lastOutcome.
    void NoteFailure(std::uint32_t error);
    // A reader's first read: the u32 at address. On failure lastError is set and false returned.
    bool ReadFirstDword(platform::ProcessHandle handle, std::uint32_t address, std::uint32_t& value);
    // Follows a pointer chain from the u32 at address through every offset but the last, then
    // reads size bytes at the last pointer plus the last offset. False when the reader must
    // return false (bad index, null handle, failed first read); filled tells whether the bytes
    // arrived (a later link that fails leaves them unread, and the reader still returns true).
    bool ReadChainBytes(int clientIndex, int readerNumber, std::uint32_t address,
                        std::initializer_list<std::uint32_t> offsets, unsigned char* bytes,
                        std::size_t size, bool& filled);
    // The typed chain readers: a little-endian T at the end of the chain through ReadChainBytes;
    // out is written only when the whole chain was readable.
    template <typename T>
    bool ReadChainValue(int clientIndex, int readerNumber, std::uint32_t address,
                        std::initializer_list<std::uint32_t> offsets, T& out);
    // Reads up to size bytes at address and returns how many leading bytes were readable.
    std::size_t ReadPrefix(platform::ProcessHandle handle, std::uint32_t address,
                           unsigned char* destination, std::size_t size, std::uint32_t& error);

    platform::ProcessSystem* processes;
    std::set<std::uint32_t> refusedProcessIds; // no permission to open; skipped by FindClients until they end
    std::set<std::uint32_t> retryProcessIds;   // opening failed for a passing reason; tried at every scan
};
