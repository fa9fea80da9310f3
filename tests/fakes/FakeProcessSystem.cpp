/*
 * Keeps processes in insertion order, each with a sparse memory of 4096-byte pages keyed by page
 * number. Setup goes through AddProcess and the Write family, which map pages on demand. The code
 * under test then lists, opens, reads and closes through the overrides, which count their calls
 * and fail with the errno-style codes set in listError and openError, or when a page is missing.
 * ListProcessesNamed keeps one named scan and runs it over this object's own directory methods.
 */
#include "fakes/FakeProcessSystem.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
constexpr std::uint32_t PageSize = 4096;
}

FakeProcessSystem::Process& FakeProcessSystem::AddProcess(std::uint32_t processId, const std::string& name,
                                                         std::uint32_t moduleBase)
{
    Process process;
    process.processId = processId;
    process.name = name;
    process.moduleBase = moduleBase;
    // Instances start at 1 and are never reused, so a process re-added under an old id still gets
    // a new instance. The added count is what NewestProcessId reports.
    process.instance = nextInstance++;
    ++added;
    processes.push_back(process);
    return processes.back();
}

void FakeProcessSystem::EndProcess(std::uint32_t processId)
{
    // With duplicate ids, only the first match is removed; its handles stay in openHandles, but
    // Read then fails with ESRCH.
    auto it = std::find_if(processes.begin(), processes.end(),
                           [&](const Process& p) { return p.processId == processId; });
    if (it == processes.end())
        return;
    processes.erase(it);
}

void FakeProcessSystem::Rename(std::uint32_t processId, const std::string& name)
{
    if (Process* process = Find(processId))
        process->name = name;
}

FakeProcessSystem::Process* FakeProcessSystem::Find(std::uint32_t processId)
{
    // Linear search that returns the first process with the id, or null.
    for (Process& process : processes)
        if (process.processId == processId)
            return &process;
    return nullptr;
}

void FakeProcessSystem::Map(std::uint32_t processId, std::uint32_t address, std::size_t size)
{
    Process* process = Find(processId);
    if (process == nullptr || size == 0)
        return;
    // The bound is computed in std::size_t, so it does not wrap. For example, address 4090 and
    // size 10 map pages 0 and 1. Pages stop below 2^20, which is where 32-bit addresses end.
    // try_emplace leaves already mapped pages and their bytes as they are.
    for (std::uint64_t page = address / PageSize; page <= (address + size - 1) / PageSize && page < (1ull << 20); ++page)
        process->pages.try_emplace(static_cast<std::uint32_t>(page), PageSize, 0);
}

void FakeProcessSystem::Write(std::uint32_t processId, std::uint32_t address, const void* bytes, std::size_t size)
{
    // Mapping first means every page indexed below already exists.
    Map(processId, address, size);
    Process* process = Find(processId);
    if (process == nullptr)
        return;
    const auto* source = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
    {
        std::uint32_t a = static_cast<std::uint32_t>(address + i);
        process->pages[a / PageSize][a % PageSize] = source[i];
    }
}

void FakeProcessSystem::WriteU32(std::uint32_t processId, std::uint32_t address, std::uint32_t value)
{
    // Least significant byte first: 0x12345678 is stored as 78 56 34 12.
    unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                              static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    Write(processId, address, bytes, 4);
}

void FakeProcessSystem::WriteText(std::uint32_t processId, std::uint32_t address, const std::string& text)
{
    std::string withEnd = text;
    // "ab" is written as three bytes, the last one 0.
    withEnd.push_back('\0');
    Write(processId, address, withEnd.data(), withEnd.size());
}

void FakeProcessSystem::Unmap(std::uint32_t processId, std::uint32_t address)
{
    if (Process* process = Find(processId))
        process->pages.erase(address / PageSize);
}

bool FakeProcessSystem::ListProcesses(std::vector<platform::ProcessEntry>& out, std::uint32_t& error)
{
    ++listCalls;
    out.clear();
    if (listError != 0)
    {
        error = listError;
        return false;
    }
    for (const Process& process : processes)
        if (!process.zombie)
            out.push_back({process.processId, process.name});
    return true;
}

bool FakeProcessSystem::ListProcessesNamed(std::string_view name, std::vector<platform::ProcessEntry>& out,
                                           std::uint32_t& error)
{
    ++listCalls;
    // The same scan is reused while the name stays the same, so its state carries from call to
    // call. A different name starts a fresh one.
    if (!scan || scan->Name() != name)
        scan.emplace(std::string(name));
    return scan->Scan(*this, now, out, error);
}

std::optional<std::uint64_t> FakeProcessSystem::NewestProcessId()
{
    if (listError != 0)
        return std::nullopt;
    return added;
}

bool FakeProcessSystem::List(std::vector<platform::ListedProcess>& out, std::uint32_t& error)
{
    ++listReads;
    out.clear();
    if (listError != 0)
    {
        error = listError;
        return false;
    }
    for (const Process& process : processes)
        out.push_back({process.processId, process.instance});
    return true;
}

std::optional<std::size_t> FakeProcessSystem::ReadName(std::uint32_t processId, char* buffer, std::size_t size)
{
    ++nameReads;
    ++nameReadsOf[processId];
    const Process* process = Find(processId);
    if (process == nullptr)
        return std::nullopt;
    // Truncates to the buffer without adding a terminator; the result is the number of bytes
    // copied.
    const std::size_t length = std::min(size, process->name.size());
    std::memcpy(buffer, process->name.data(), length);
    return length;
}

std::optional<bool> FakeProcessSystem::IsZombie(std::uint32_t processId)
{
    ++zombieChecks;
    const Process* process = Find(processId);
    if (process == nullptr)
        return std::nullopt;
    return process->zombie;
}

std::optional<std::uint32_t> FakeProcessSystem::FindModuleBase(std::uint32_t processId, std::string_view moduleName)
{
    ++moduleCalls;
    moduleNameSearched = moduleName;
    Process* process = Find(processId);
    // A moduleBase of 0 means no module, whatever name was searched.
    if (process == nullptr || process->moduleBase == 0)
        return std::nullopt;
    return process->moduleBase;
}

platform::ProcessHandle FakeProcessSystem::Open(std::uint32_t processId, std::uint32_t& error)
{
    ++openCalls;
    Process* process = Find(processId);
    if (process == nullptr || process->openError != 0)
    {
        // An unknown id gives ESRCH. Otherwise the process's own openError is returned.
        error = process == nullptr ? ESRCH : process->openError;
        return {};
    }
    // Handle values start at 100 and increase, and each is recorded against its process until
    // Close.
    platform::ProcessHandle handle{nextHandle++};
    openHandles[handle.value] = processId;
    return handle;
}

bool FakeProcessSystem::Read(platform::ProcessHandle handle, std::uint32_t address, void* destination,
                             std::size_t size, std::uint32_t& error)
{
    ++readCalls;
    auto open = openHandles.find(handle.value);
    // A failed Open's empty handle, one never opened, or one already closed all give EBADF.
    if (!handle || open == openHandles.end())
    {
        error = EBADF;
        return false;
    }
    Process* process = Find(open->second);
    if (process == nullptr || process->ending)
    {
        error = ESRCH;
        return false;
    }
    auto* target = static_cast<unsigned char*>(destination);
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        std::uint64_t a = static_cast<std::uint64_t>(address) + i;
        // Addresses past 32 bits count as unmapped, so a read running off the top fails.
        auto page = a > 0xFFFFFFFFu ? process->pages.end() : process->pages.find(static_cast<std::uint32_t>(a / PageSize));
        if (page == process->pages.end())
        {
            error = EIO; // like a short read: nothing is stored
            return false;
        }
        bytes[i] = page->second[a % PageSize];
    }
    // Bytes reach the caller only after every one of them was found.
    std::memcpy(target, bytes.data(), size);
    return true;
}

void FakeProcessSystem::Close(platform::ProcessHandle handle)
{
    ++closeCalls;
    // Closing a handle that is not open counts as a double close.
    if (openHandles.erase(handle.value) == 0)
        ++badCloses;
}
