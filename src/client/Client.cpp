/*
 * Builds a new client record for a process id, with its character's sack, pouch, belt and visible
 * crits sized to their fixed slot counts.
 */
#include "client/Client.hpp"

Client MakeClient(std::uint32_t processId)
{
    Client client;
    client.processId = processId;
    client.character.sack.resize(SackSlotCount);
    client.character.pouch.resize(PouchSlotCount);
    client.character.belt.resize(BeltSlotCount);
    client.character.visibleCrits.resize(VisibleCritCount);
    return client;
}
