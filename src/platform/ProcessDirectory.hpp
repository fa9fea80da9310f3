#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// One process in the system's list: its id, and a number that tells apart two processes that
// had the same id one after the other (0 where the system gives none).
struct ListedProcess
{
    std::uint32_t processId = 0;
    std::uint64_t instance = 0;
};

// The system's process list as the client scan reads it (/proc on Linux): the list itself, and
// per process its short name and whether it is a zombie. Each answer is a few small system
// calls; a process that has ended meanwhile answers nothing.
class ProcessDirectory
{
public:
    virtual ~ProcessDirectory() = default;

    // The id the system gave last to a new process or thread (on Linux the last field of
    // /proc/loadavg): while it stays the same, no process has started. Nothing when unknown.
    virtual std::optional<std::uint64_t> NewestProcessId() = 0;

    // Every process now listed, in the system's order. False, with error set, when the list
    // can't be read.
    virtual bool List(std::vector<ListedProcess>& out, std::uint32_t& error) = 0;

    // Copies the process's short name (on Linux at most 15 bytes, as in /proc/<pid>/comm) into
    // buffer and returns its length; nothing when the process has ended.
    virtual std::optional<std::size_t> ReadName(std::uint32_t processId, char* buffer, std::size_t size) = 0;

    // Whether the process is a zombie (ended, not yet reaped: no memory left to read); nothing
    // when it has ended altogether.
    virtual std::optional<bool> IsZombie(std::uint32_t processId) = 0;
};

// The machine's own list (Linux: /proc, kept open for the whole run).
ProcessDirectory& SystemProcessDirectory();

} // namespace platform
