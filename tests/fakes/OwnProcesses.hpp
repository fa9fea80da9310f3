/*
 * Wraps the system's process listing and keeps only the entries whose process id the test passed
 * in; with an empty id list, every listing comes back empty. Opening, reading, closing and module
 * lookup go straight to the system for any pid.
 */
#pragma once

#include "platform/ProcessSystem.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

// The machine's processes as a test may see them: only those it started itself. Game clients
// that other programs on the machine run never show up; everything else goes to the system.
class OwnProcesses : public platform::ProcessSystem
{
public:
    explicit OwnProcesses(std::vector<std::uint32_t> processIds) : own(std::move(processIds)) {}

    // On failure the system's result and error are returned as they are. On success, entries whose
    // id is not in `own` are erased in place with a linear search per entry; duplicate ids in
    // `own` change nothing.
    bool ListProcesses(std::vector<platform::ProcessEntry>& out, std::uint32_t& error) override
    {
        if (!system.ListProcesses(out, error))
            return false;
        std::erase_if(out, [&](const platform::ProcessEntry& entry) {
            return std::find(own.begin(), own.end(), entry.processId) == own.end();
        });
        return true;
    }
    bool ListProcessesNamed(std::string_view name, std::vector<platform::ProcessEntry>& out,
                            std::uint32_t& error) override
    {
        if (!system.ListProcessesNamed(name, out, error))
            return false;
        std::erase_if(out, [&](const platform::ProcessEntry& entry) {
            return std::find(own.begin(), own.end(), entry.processId) == own.end();
        });
        return true;
    }
    // Not filtered by `own`: a test that names any pid reaches the real process.
    std::optional<std::uint32_t> FindModuleBase(std::uint32_t processId, std::string_view moduleName) override
    {
        return system.FindModuleBase(processId, moduleName);
    }
    platform::ProcessHandle Open(std::uint32_t processId, std::uint32_t& error) override
    {
        return system.Open(processId, error);
    }
    bool Read(platform::ProcessHandle handle, std::uint32_t address, void* destination, std::size_t size,
              std::uint32_t& error) override
    {
        return system.Read(handle, address, destination, size, error);
    }
    void Close(platform::ProcessHandle handle) override { system.Close(handle); }

private:
    // Taken by reference from SystemProcesses() when the object is built; it is never released
    // here.
    platform::ProcessSystem& system = platform::SystemProcesses();
    std::vector<std::uint32_t> own;
};
