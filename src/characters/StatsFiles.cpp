#include "characters/StatsFiles.hpp"

#include "characters/ReplaceFile.hpp"
#include "characters/StatsExport.hpp"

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
        if (ReplaceFile(StatsFilePath(character.name), BuildStatsText(character, CurrentTimeText())))
            ++written;
    }
    return written;
}
