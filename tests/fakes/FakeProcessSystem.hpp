#pragma once

#include "platform/NamedProcessScan.hpp"
#include "platform/ProcessDirectory.hpp"
#include "platform/ProcessSystem.hpp"

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

// An in-memory process system for cases Linux can't produce on demand (an unreadable process
// list, a process that refuses to open, a handle closed twice, a process renamed after start).
// Processes have sparse memory made of page-sized blocks; every call is counted. It is also the
// process directory under the named scan that ListProcessesNamed runs, as the Linux system does,
// on a clock of its own that stands still unless a test moves it.
class FakeProcessSystem : public platform::ProcessSystem, public platform::ProcessDirectory
{
public:
    struct Process
    {
        std::uint32_t processId = 0;
        std::string name;
        std::uint32_t moduleBase = 0;     // 0: no module of the searched name
        std::uint32_t openError = 0;      // nonzero: Open fails with this error
        bool ending = false;              // being torn down: still listed, but its memory is gone
        std::uint64_t instance = 0;       // new for each process added, as the system numbers them
        bool zombie = false;              // ended, not yet reaped: listed, but not a process to read
        std::map<std::uint32_t, std::vector<unsigned char>> pages; // page number -> 4096 bytes
    };

    // Adds a running process (list order is insertion order).
    Process& AddProcess(std::uint32_t processId, const std::string& name, std::uint32_t moduleBase = 0);
    // Ends a process: it leaves the list and reads through its open handles fail (ESRCH, as for a
    // process whose memory is gone).
    void EndProcess(std::uint32_t processId);
    Process* Find(std::uint32_t processId);
    // The process gives itself another name (as Wine's processes do after start).
    void Rename(std::uint32_t processId, const std::string& name);

    // Memory of a process; writes map the pages they touch.
    void Map(std::uint32_t processId, std::uint32_t address, std::size_t size);
    void Write(std::uint32_t processId, std::uint32_t address, const void* bytes, std::size_t size);
    void WriteU32(std::uint32_t processId, std::uint32_t address, std::uint32_t value);
    void WriteText(std::uint32_t processId, std::uint32_t address, const std::string& text); // with a 0 byte
    void Unmap(std::uint32_t processId, std::uint32_t address); // the page holding address

    bool ListProcesses(std::vector<platform::ProcessEntry>& out, std::uint32_t& error) override;
    bool ListProcessesNamed(std::string_view name, std::vector<platform::ProcessEntry>& out,
                            std::uint32_t& error) override;
    std::optional<std::uint32_t> FindModuleBase(std::uint32_t processId, std::string_view moduleName) override;
    platform::ProcessHandle Open(std::uint32_t processId, std::uint32_t& error) override;
    bool Read(platform::ProcessHandle handle, std::uint32_t address, void* destination, std::size_t size,
              std::uint32_t& error) override;
    void Close(platform::ProcessHandle handle) override;

    // The process directory. The newest id counts the processes added.
    std::optional<std::uint64_t> NewestProcessId() override;
    bool List(std::vector<platform::ListedProcess>& out, std::uint32_t& error) override;
    std::optional<std::size_t> ReadName(std::uint32_t processId, char* buffer, std::size_t size) override;
    std::optional<bool> IsZombie(std::uint32_t processId) override;

    platform::NamedProcessScan::Clock::time_point now; // the named scan's clock
    std::uint32_t listError = 0;       // nonzero: the list (and its newest id) can't be read; fails with it
    int listReads = 0;                 // List calls
    int nameReads = 0;                 // ReadName calls
    std::map<std::uint32_t, int> nameReadsOf; // ReadName calls by process id
    int zombieChecks = 0;              // IsZombie calls
    std::string moduleNameSearched;    // the name of the last module search
    int listCalls = 0;
    int moduleCalls = 0;
    int openCalls = 0;
    int readCalls = 0;
    int closeCalls = 0;
    int badCloses = 0;                 // closes of a handle that was not open (a double close)
    std::map<std::uint64_t, std::uint32_t> openHandles; // handle value -> process id

private:
    std::list<Process> processes; // a list, so references from AddProcess stay valid
    std::uint64_t nextHandle = 100;
    std::uint64_t nextInstance = 1;
    std::uint64_t added = 0;
    std::optional<platform::NamedProcessScan> scan;
};
