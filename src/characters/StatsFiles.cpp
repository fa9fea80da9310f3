#include "characters/StatsFiles.hpp"

#include "characters/StatsExport.hpp"
#include "platform/AtomicFile.hpp"

int WriteStatsFiles(const std::vector<Client>& clients)
{
    int written = 0;
    for (const Client& client : clients)
    {
        if (!client.seen)
            break;
        const Character& character = client.character;
        if (!IsSafeStatsName(character.name))
            continue;
        if (platform::WriteFileAtomically(StatsFilePath(character.name), BuildStatsText(character, CurrentTimeText())).empty())
            ++written;
    }
    return written;
}
