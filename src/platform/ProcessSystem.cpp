/*
 * Gives the default name filter, which lists every process and keeps exact name matches in order.
 */
#include "platform/ProcessSystem.hpp"

namespace platform {

bool ProcessSystem::ListProcessesNamed(std::string_view name, std::vector<ProcessEntry>& out, std::uint32_t& error)
{
    if (!ListProcesses(out, error))
        return false;
    std::erase_if(out, [&](const ProcessEntry& entry) { return entry.name != name; });
    return true;
}

} // namespace platform
