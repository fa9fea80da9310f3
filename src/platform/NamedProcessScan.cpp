#include "platform/NamedProcessScan.hpp"

#include <string_view>
#include <utility>

namespace platform {

NamedProcessScan::NamedProcessScan(std::string name) : name(std::move(name)) {}

bool NamedProcessScan::Scan(ProcessDirectory& directory, Clock::time_point now, std::vector<ProcessEntry>& out,
                            std::uint32_t& error)
{
    out.clear();
    // Without a new process id every running process is in the last list already, so the list
    // need not be read again.
    const std::optional<std::uint64_t> newest = directory.NewestProcessId();
    const bool relisted = !newest || newest != listedUpTo;
    if (relisted)
    {
        if (!directory.List(listing, error))
        {
            listedUpTo.reset();
            return false;
        }
        listedUpTo = newest;
    }
    ++scans;

    std::size_t othersListed = 0; // entries of others stamped with this scan
    for (const ListedProcess& process : listing)
    {
        auto known = others.find(process.processId);
        const bool sameProcess = known != others.end() && known->second.instance == process.instance;
        if (sameProcess)
        {
            known->second.lastListed = scans;
            if (!IsDue(process.processId, known->second, now))
            {
                ++othersListed;
                continue;
            }
        }
        // Longer than any short name: a longer answer can't match either.
        char buffer[64];
        const std::optional<std::size_t> length = directory.ReadName(process.processId, buffer, sizeof buffer);
        if (!length)
        {
            // Ended meanwhile (or unreadable for now): the next scan reads the list again.
            if (known != others.end())
                others.erase(known);
            listedUpTo.reset();
            continue;
        }
        if (std::string_view(buffer, *length) != name)
        {
            if (sameProcess)
                known->second.lastRead = now;
            else
                others.insert_or_assign(process.processId, Other{process.instance, now, now, scans});
            ++othersListed;
            continue;
        }
        // Named like the wanted program: read at every scan, so never remembered.
        if (known != others.end())
            others.erase(known);
        const std::optional<bool> zombie = directory.IsZombie(process.processId);
        if (zombie && !*zombie)
            out.push_back({process.processId, name});
    }

    // Forget the processes that have ended.
    if (others.size() != othersListed)
        std::erase_if(others, [&](const auto& entry) { return entry.second.lastListed != scans; });
    return true;
}

bool NamedProcessScan::IsDue(std::uint32_t processId, const Other& other, Clock::time_point now) const
{
    // Each process has its turn among the 16 scans by its id, which spreads the reads evenly.
    return now - other.firstSeen < YoungFor || (scans + processId) % ReadAgainEvery == 0 ||
           now - other.lastRead >= ReadAgainAfter;
}

} // namespace platform
