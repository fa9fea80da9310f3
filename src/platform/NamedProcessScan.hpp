#pragma once

#include "platform/ProcessDirectory.hpp"
#include "platform/ProcessSystem.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Finds the processes of one name over and over (the client scan runs 30 times a second while
// no client exists), reading as little as it can. The names of processes already known to bear
// another name are not read again at every scan, but a process may rename itself after it
// started (Wine gives its process the program's name), so a known process is read again while
// it is young, in its turn once every 16 scans (a sixteenth of them at each scan, so that no
// scan reads them all), and at least every 2 s when scans are rarer. A process whose name
// matches is read at every scan, with its zombie check. The list itself is read again only when
// a process has started since. The result is what a plain pass over every process would give,
// in the same order, except that a process taking the name when it is no longer young is found
// at its next turn.
class NamedProcessScan
{
public:
    using Clock = std::chrono::steady_clock;

    // A process is read at every scan for this long after it was first listed.
    static constexpr Clock::duration YoungFor = std::chrono::seconds(2);
    // Each known process is read again once in this many scans (30 scans a second while no
    // client exists: about every 0.5 s)...
    static constexpr int ReadAgainEvery = 16;
    // ...and at least this often when scans are rarer (every 0.5 s while clients exist).
    static constexpr Clock::duration ReadAgainAfter = std::chrono::seconds(2);

    explicit NamedProcessScan(std::string name);

    // The processes named exactly like this scan's name, zombies excepted, in the directory's
    // order, as at now (the caller's clock, which must not run backwards). False, with error
    // set, when the list can't be read.
    bool Scan(ProcessDirectory& directory, Clock::time_point now, std::vector<ProcessEntry>& out,
              std::uint32_t& error);

    const std::string& Name() const { return name; }

private:
    // A process known to bear another name.
    struct Other
    {
        std::uint64_t instance;      // tells it apart from a later process with its id
        Clock::time_point firstSeen; // its youth counts from here
        Clock::time_point lastRead;  // when its name was last read
        std::uint64_t lastListed;    // the scan that last listed it; older ones have ended
    };

    // Whether the known process's name must be read in this scan.
    bool IsDue(std::uint32_t processId, const Other& other, Clock::time_point now) const;

    std::string name;
    std::unordered_map<std::uint32_t, Other> others; // by process id
    std::vector<ListedProcess> listing;              // the last list read
    std::optional<std::uint64_t> listedUpTo;         // the newest process id when it was read; none: read it again
    std::uint64_t scans = 0;
};

} // namespace platform
