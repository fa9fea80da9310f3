/*
 * Tracks the game's processes and reads little-endian values and texts from their memory through
 * the process system it was given. FindClients appends a record for each newly listed process and
 * marks listed ones seen. OpenNewClients then opens handles and drops records that fail, and
 * RemoveVanishedClient takes out one unseen record per call, closing its handle first. Two id
 * sets, shared by scanning and opening, keep refused processes out and keep processes waiting to
 * retry from being announced twice; both forget an id once its process is no longer listed. Every
 * reader but ReadString starts with ReadFirstDword, which sets lastError on failure, while later
 * links fail quietly and show only in lastOutcome.
 */
#include "client/MemoryReader.hpp"

#include "client/OpenFailure.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

constexpr std::size_t MaxStringLength = 100;       // ReadString stops after this many characters
constexpr std::size_t MaxPointedStringLength = 25; // ReadPointedString stops after this many

// The game is little-endian; values are built from single bytes, never by copying a struct.
template <typename T>
T LittleEndian(const unsigned char* bytes)
{
    // Built from the last byte down, so the bytes 78 56 34 12 (hex) give 0x12345678 for a u32;
    // exactly sizeof(T) bytes are taken from the array.
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

} // namespace

MemoryReader::MemoryReader() : MemoryReader(platform::SystemProcesses()) {}

MemoryReader::MemoryReader(platform::ProcessSystem& processes) : processes(&processes) {}

// Destroying the reader closes no process handle; in this file only CloseClient closes one.
MemoryReader::~MemoryReader() = default;

bool MemoryReader::FindClients()
{
    // Only processes in this listing get marked again, so a record the listing misses stays unseen
    // for RemoveVanishedClient.
    for (Client& client : clients)
        client.seen = false;

    std::vector<platform::ProcessEntry> entries;
    std::uint32_t error = 0;
    if (!processes->ListProcessesNamed(processName, entries, error))
    {
        // The error is kept, and every record stays unseen from the reset above; nothing is
        // appended.
        lastError = error;
        return true;
    }

    bool appended = false;
    for (const platform::ProcessEntry& entry : entries)
    {
        // Process names must match processName exactly here, while the module lookup ignores case;
        // a refused id gets no record and is never marked seen.
        if (entry.name != processName || refusedProcessIds.count(entry.processId) != 0)
            continue;
        // Known records are matched by process id alone, one linear search per listed entry.
        auto known = std::find_if(clients.begin(), clients.end(), [&](const Client& client) {
            return client.processId == entry.processId;
        });
        if (known != clients.end())
        {
            known->seen = true;
            continue;
        }
        // A new record starts with seen false; only a successful OpenClient marks it seen, so it
        // must be opened before RemoveVanishedClient runs, or it is taken for vanished.
        clients.push_back(MakeClient(entry.processId));
        appended = true;
        // A process waiting for another try was announced when it was first found.
        if (retryProcessIds.count(entry.processId) == 0)
            std::cout << "New client found: " << entry.processId << std::endl;
    }

    // A refused or waiting process that has ended may see its id reused by a new client.
    const auto ended = [&](std::uint32_t processId) {
        // An id counts as ended when no listed entry has both that id and processName; an id now
        // held by a process of another name is forgotten too.
        return std::none_of(entries.begin(), entries.end(), [&](const platform::ProcessEntry& entry) {
            return entry.processId == processId && entry.name == processName;
        });
    };
    // Once a refused id is forgotten, a new process reusing it is opened again and, having no
    // retry entry, announced as new.
    std::erase_if(refusedProcessIds, ended);
    std::erase_if(retryProcessIds, ended);
    // Only appended records count; marking known records seen does not make the result true.
    return appended;
}

bool MemoryReader::AttachModules()
{
    bool found = false;
    for (Client& client : clients)
    {
        // Only moduleFound, set below, stops the lookup; a record whose module was not found is
        // looked up again on every call.
        if (client.moduleFound)
            continue;
        // base stays 0 when the module is not listed, so moduleBase loses its unknown marker and
        // becomes 0 after the first failed lookup.
        std::uint32_t base = 0;
        if (std::optional<std::uint32_t> moduleBase = processes->FindModuleBase(client.processId, processName))
        {
            // The module information call: it needs the process handle, which a new client
            // does not have yet on its first attempt. The base comes from the module list.
            unsigned char probe = 0;
            std::uint32_t error = 0;
            // The probe decides nothing: the base is stored whether or not the byte could be read,
            // and only lastError shows the outcome (0 after a successful read).
            if (processes->Read(client.processHandle, *moduleBase, &probe, 1, error))
            {
                std::cout << "success" << std::endl;
                error = 0;
            }
            lastError = error;
            base = *moduleBase;
        }
        client.moduleBase = base;
        if (base != 0)
        {
            client.moduleFound = true;
            found = true;
        }
    }
    // True only for modules found on this pass; records found on earlier passes are skipped above
    // and do not count.
    return found;
}

bool MemoryReader::OpenClient(int clientIndex)
{
    if (!IsClientIndex(clientIndex))
        return false;
    Client& client = clients[clientIndex];
    std::uint32_t error = 0;
    platform::ProcessHandle handle = processes->Open(client.processId, error);
    if (handle)
    {
        client.processHandle = handle;
        client.handleOpen = true;
        client.seen = true;
        client.updateNow = true;
        // Dropping the id lets a later passing failure of this process print its notice again.
        retryProcessIds.erase(client.processId);
        return true;
    }
    client.handleOpen = false;
    // valid is cleared, so OpenNewClients does not try the record again while it stays in the
    // list.
    client.valid = false;
    client.seen = false;
    lastError = error;
    const char* reason = std::strerror(static_cast<int>(error));
    // insert().second is true only the first time an id enters its set, which limits each notice
    // to one per process; an id put in retryProcessIds by a Gone failure also silences a later
    // Temporary notice.
    switch (ClassifyOpenFailure(error))
    {
    case OpenFailure::Refused:
        // Trying again would fail the same way (on Linux the usual cause is the kernel's ptrace
        // restriction), so the process is reported once and left alone until it ends.
        if (refusedProcessIds.insert(client.processId).second)
            std::cout << "Cannot open client " << client.processId << ": " << reason << std::endl;
        break;
    case OpenFailure::Gone:
        // Nothing to say; should it still be listed at the next scan, it is tried quietly.
        retryProcessIds.insert(client.processId);
        break;
    case OpenFailure::Temporary:
        if (retryProcessIds.insert(client.processId).second)
            std::cout << "Cannot open client " << client.processId << " for now: " << reason << std::endl;
        break;
    }
    return false;
}

void MemoryReader::OpenNewClients()
{
    for (std::size_t i = 0; i < clients.size();)
    {
        // i advances only past kept records, because after an erase the next record moves into
        // place i: with A, B, C where B fails, A opens (i becomes 1), B is erased, and C, now at
        // 1, is tried next.
        if (!clients[i].handleOpen && clients[i].valid && !OpenClient(static_cast<int>(i)))
        {
            // Never opened, so never shown: no tab, selection or notice refers to it, and
            // leaving it in the list would put a client without a tab among those with one.
            clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

bool MemoryReader::CloseClient(int clientIndex)
{
    if (!IsClientIndex(clientIndex))
        return false;
    Client& client = clients[clientIndex];
    // handleOpen is cleared even when there is no handle, so OpenNewClients will try to open such
    // a record again while it is still valid.
    client.handleOpen = false;
    if (!client.processHandle)
        return false;
    processes->Close(client.processHandle);
    // Reset to the null handle, so a second call returns false instead of closing the same handle
    // twice.
    client.processHandle = {};
    std::cout << "Closing handle" << std::endl;
    return true;
}

std::optional<RemovedClient> MemoryReader::RemoveVanishedClient()
{
    // Only the first unseen record is taken; clearing several takes one call each, and each call
    // shifts later indexes down by one.
    auto vanished = std::find_if(clients.begin(), clients.end(), [](const Client& client) { return !client.seen; });
    if (vanished == clients.end())
        return std::nullopt;
    RemovedClient removed;
    removed.index = static_cast<int>(vanished - clients.begin());
    removed.processId = vanished->processId;
    // Closed while the index still names this record; erasing first would close the next record's
    // handle instead.
    CloseClient(removed.index);
    clients.erase(clients.begin() + removed.index);
    return removed;
}

bool MemoryReader::IsClientIndex(int clientIndex) const
{
    // The sign test comes first, so a negative index is refused before the cast to size_t.
    return clientIndex >= 0 && static_cast<std::size_t>(clientIndex) < clients.size();
}

platform::ProcessHandle MemoryReader::HandleFor(int clientIndex, int readerNumber)
{
    if (!IsClientIndex(clientIndex))
        return {};
    platform::ProcessHandle handle = clients[clientIndex].processHandle;
    // A bad index has already returned null without a line; only a listed client with no handle
    // (never opened, or closed) prints here.
    if (!handle)
        std::cout << "Null handle in MemoryReader " << readerNumber << std::endl;
    return handle;
}

void MemoryReader::NoteFailure(std::uint32_t error)
{
    // Only ever sets the flag; each reader clears lastOutcome at its start, so the flag covers
    // that call's reads alone.
    if (MeansProcessEnded(error))
        lastOutcome.processEnded = true;
}

bool MemoryReader::ReadFirstDword(platform::ProcessHandle handle, std::uint32_t address, std::uint32_t& value)
{
    unsigned char bytes[4];
    std::uint32_t error = 0;
    if (!processes->Read(handle, address, bytes, 4, error))
    {
        lastError = error;
        NoteFailure(error);
        return false;
    }
    // value is assigned only after all four bytes arrived, so a failed read leaves the caller's
    // variable as it was.
    value = LittleEndian<std::uint32_t>(bytes);
    return true;
}

bool MemoryReader::ReadChainBytes(int clientIndex, int readerNumber, std::uint32_t address,
                                  std::initializer_list<std::uint32_t> offsets, unsigned char* bytes,
                                  std::size_t size, bool& filled)
{
    filled = false;
    // Reset before anything can fail, so even a bad index leaves lastOutcome cleared.
    lastOutcome = {};
    platform::ProcessHandle handle = HandleFor(clientIndex, readerNumber);
    std::uint32_t pointer = 0;
    if (!handle || !ReadFirstDword(handle, address, pointer))
        return false;
    unsigned char pointerBytes[4];
    std::uint32_t error = 0;
    // Later links are not reported: a broken one leaves the destination as it was.
    const std::uint32_t* offset = offsets.begin();
    // Stops one short of the last offset: for offsets {o1, o2}, the link at pointer+o1 gives the
    // new pointer, and the value is then read at that pointer plus o2.
    for (; offset + 1 != offsets.end(); ++offset)
    {
        if (!processes->Read(handle, pointer + *offset, pointerBytes, 4, error))
        {
            NoteFailure(error);
            // True with filled false, and lastError is not touched, so only lastOutcome shows that
            // the chain broke.
            return true;
        }
        pointer = LittleEndian<std::uint32_t>(pointerBytes);
    }
    // All size bytes must arrive in one read; a partial read leaves filled false.
    filled = processes->Read(handle, pointer + *offset, bytes, size, error);
    if (!filled)
        NoteFailure(error);
    lastOutcome.arrived = filled;
    return true;
}

template <typename T>
bool MemoryReader::ReadChainValue(int clientIndex, int readerNumber, std::uint32_t address,
                                  std::initializer_list<std::uint32_t> offsets, T& out)
{
    unsigned char bytes[sizeof(T)];
    bool filled = false;
    // False only passes on ReadChainBytes' refusal; a caller that must tell a broken chain from a
    // good one looks at lastOutcome.arrived.
    if (!ReadChainBytes(clientIndex, readerNumber, address, offsets, bytes, sizeof bytes, filled))
        return false;
    if (filled)
        out = LittleEndian<T>(bytes);
    return true;
}

std::size_t MemoryReader::ReadPrefix(platform::ProcessHandle handle, std::uint32_t address, unsigned char* destination,
                                     std::size_t size, std::uint32_t& error)
{
    // One read covers the usual case; only when it fails is the readable part found byte by byte.
    if (processes->Read(handle, address, destination, size, error))
        return size;
    // Probing stops at the first unreadable byte and never reads past a gap: with size 100 and
    // only the first 60 bytes readable, the result is 60.
    std::size_t count = 0;
    while (count < size &&
           processes->Read(handle, static_cast<std::uint32_t>(address + count), destination + count, 1, error))
        ++count;
    return count;
}

bool MemoryReader::ReadString(std::uint32_t address, std::string& out, int clientIndex)
{
    // Emptied before anything is read, so every return leaves out empty or holding this call's
    // text.
    out.clear();
    lastOutcome = {};
    platform::ProcessHandle handle = HandleFor(clientIndex, 1);
    if (!handle)
        return false;
    unsigned char bytes[MaxStringLength];
    std::uint32_t error = 0;
    std::size_t readable = ReadPrefix(handle, address, bytes, MaxStringLength, error);
    // Too few readable bytes notes why in lastOutcome; a full 100 bytes without a 0 byte is no
    // failure.
    if (readable < MaxStringLength)
        NoteFailure(error);
    if (readable == 0)
    {
        lastError = error;
        return false;
    }
    // Arrived even when the first byte is 0, giving an empty text that still counts as read.
    lastOutcome.arrived = true;
    // The text ends at a 0 byte, at the limit, or where the memory stops being readable.
    for (std::size_t i = 0; i < readable && bytes[i] != 0; ++i)
        out.push_back(static_cast<char>(bytes[i]));
    return true;
}

bool MemoryReader::ReadPointedString(std::uint32_t address, std::uint32_t offset, std::string& out, int clientIndex)
{
    out.clear();
    lastOutcome = {};
    platform::ProcessHandle handle = HandleFor(clientIndex, 1);
    std::uint32_t pointer = 0;
    if (!handle || !ReadFirstDword(handle, address, pointer))
        return false;
    // The sum wraps like every address here.
    const std::uint32_t text = pointer + offset;
    // Each character is taken from a four-byte read at its address, so a character counts only
    // where the four bytes starting at it are readable.
    unsigned char window[MaxPointedStringLength + 3];
    // With the limit of 25, the window holds 28 bytes.
    std::uint32_t error = 0;
    std::size_t readable = ReadPrefix(handle, text, window, sizeof window, error);
    if (readable < sizeof window)
        NoteFailure(error);
    // One readable character (four bytes) is enough for the text to count as arrived.
    lastOutcome.arrived = readable >= 4;
    // Character i needs bytes i to i+3 readable: with all 28 readable, i runs to 24, giving at
    // most 25 characters; with 10 readable, at most 7.
    for (std::size_t i = 0; i < MaxPointedStringLength && i + 4 <= readable && window[i] != 0; ++i)
        out.push_back(static_cast<char>(window[i]));
    return true;
}

bool MemoryReader::ReadDword(std::uint32_t address, std::uint32_t& out, int clientIndex)
{
    lastOutcome = {};
    platform::ProcessHandle handle = HandleFor(clientIndex, 2);
    // Here arrived and the result are the same value, since a single read is the whole job.
    lastOutcome.arrived = handle && ReadFirstDword(handle, address, out);
    return lastOutcome.arrived;
}

bool MemoryReader::ReadPointedWord(std::uint32_t address, std::uint32_t offset, std::uint16_t& out, int clientIndex)
{
    // A one-offset chain: ReadFirstDword reads the pointer at address, then two bytes are read at
    // that pointer plus offset.
    return ReadChainValue(clientIndex, 3, address, {offset}, out);
}

bool MemoryReader::ReadPointedDword(std::uint32_t address, std::uint32_t offset, std::uint32_t& out, int clientIndex)
{
    return ReadChainValue(clientIndex, 3, address, {offset}, out);
}

bool MemoryReader::ReadChainDword(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                                  std::uint32_t& out, int clientIndex)
{
    // Two offsets mean one followed link before the value is read.
    return ReadChainValue(clientIndex, 4, address, {offset1, offset2}, out);
}

bool MemoryReader::ReadChain3Word(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                                  std::uint32_t offset3, std::uint16_t& out, int clientIndex)
{
    return ReadChainValue(clientIndex, 5, address, {offset1, offset2, offset3}, out);
}

bool MemoryReader::ReadChain3Dword(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                                   std::uint32_t offset3, std::uint32_t& out, int clientIndex)
{
    return ReadChainValue(clientIndex, 5, address, {offset1, offset2, offset3}, out);
}

bool MemoryReader::ReadChainQword(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                                  std::uint64_t& out, int clientIndex)
{
    // The eight bytes are assembled as an integer only; nothing here reinterprets them.
    return ReadChainValue(clientIndex, 8, address, {offset1, offset2}, out);
}

bool MemoryReader::ReadPointedByte(std::uint32_t address, std::uint32_t offset, std::uint8_t& out, int clientIndex)
{
    return ReadChainValue(clientIndex, 11, address, {offset}, out);
}

bool MemoryReader::ReadChainByte(std::uint32_t address, std::uint32_t offset1, std::uint32_t offset2,
                                 std::uint8_t& out, int clientIndex)
{
    return ReadChainValue(clientIndex, 12, address, {offset1, offset2}, out);
}

bool MemoryReader::ReadMemory(int clientIndex, std::uint32_t address, void* destination, std::size_t size,
                              std::uint32_t& error)
{
    error = 0;
    if (!IsClientIndex(clientIndex))
        return false;
    // Unlike the readers, this reads lastOutcome neither before nor after, and prints nothing for
    // a null handle, so the last reader's outcome survives it.
    const platform::ProcessHandle handle = clients[clientIndex].processHandle;
    if (!handle)
        return false;
    return processes->Read(handle, address, destination, size, error);
}
