#pragma once

#include "platform/ProcessHandle.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One running process as the process list reports it.
struct ProcessEntry
{
    std::uint32_t processId = 0;
    std::string name; // the executable's name as the system keeps it (on Linux /proc/<pid>/comm)
};

// The operating system's processes, as far as the client scan and the memory readers need
// them. Addresses are those of the 32-bit game client. Errors come back as the system's error
// number (errno on Linux), which the callers keep for inspection only.
class ProcessSystem
{
public:
    virtual ~ProcessSystem() = default;

    // Every running process except zombies. False, with error set, when the list can't be read.
    virtual bool ListProcesses(std::vector<ProcessEntry>& out, std::uint32_t& error) = 0;

    // The running processes named exactly name, zombies excepted, in the order of the system's
    // list: what the client scan needs, many times a second. False, with error set, when the
    // list can't be read. This one filters ListProcesses; a system may do it more cheaply.
    virtual bool ListProcessesNamed(std::string_view name, std::vector<ProcessEntry>& out,
                                    std::uint32_t& error);

    // Base address of the module whose file name equals moduleName without regard to case: the
    // lowest-addressed mapping of such a file. Nothing when the process has no such module.
    virtual std::optional<std::uint32_t> FindModuleBase(std::uint32_t processId,
                                                        std::string_view moduleName) = 0;

    // Opens the process for reading. A null handle, with error set, when it can't be opened.
    virtual ProcessHandle Open(std::uint32_t processId, std::uint32_t& error) = 0;

    // Reads size bytes at address. True only when every byte was read; a short read fails
    // with error set. A null handle fails with EBADF's meaning.
    virtual bool Read(ProcessHandle handle, std::uint32_t address, void* destination,
                      std::size_t size, std::uint32_t& error) = 0;

    // Releases a handle this system opened. A null handle is ignored.
    virtual void Close(ProcessHandle handle) = 0;
};

// The machine's own processes (the Linux implementation). Lives for the whole run.
ProcessSystem& SystemProcesses();

} // namespace platform
