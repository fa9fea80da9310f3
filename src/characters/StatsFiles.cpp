/*
 * Saves one statistics report per listed client, counting only the files whose write returned an
 * empty failure text.
 */
#include "characters/StatsFiles.hpp"

#include "characters/StatsExport.hpp"
#include "platform/AtomicFile.hpp"

#include <string>

int WriteStatsFiles(const std::vector<Client>& clients, std::ostream& console)
{
    int written = 0;
    for (const Client& client : clients)
    {
        // The first unseen client ends the loop, so clients after it are not saved, even seen
        // ones.
        if (!client.seen)
            break;
        const Character& character = client.character;
        if (!IsSafeStatsName(character.name))
            continue;
        const std::string path = StatsFilePath(character.name);
        // Each report gets the time of its own save.
        const std::string failure = platform::WriteFileAtomically(path, BuildStatsText(character, CurrentTimeText()));
        if (failure.empty())
            ++written;
        else
            console << "Could not save " << path << " (" << failure << ")" << std::endl;
    }
    return written;
}
