/*
 * Decides, from how long a character's client has been attached and from three switches, whether a
 * change may be shown. Also keeps the notice feed at NoticeFeedLimit lines.
 */
#include "characters/NoticeGates.hpp"

bool FloatingNoticeAllowed(sf::Time attachedTime, const NoticeGateState& state)
{
    return attachedTime >= NoticeDelay && !state.suppressChangeNotices && state.hasClients;
}

bool FlashAllowed(sf::Time attachedTime, const NoticeGateState& state)
{
    // Flashes follow exactly the same rule as floating notices.
    return FloatingNoticeAllowed(attachedTime, state);
}

bool NoticeLineAllowed(sf::Time attachedTime, const NoticeGateState& state)
{
    return attachedTime >= NoticeDelay && state.noticesEnabled;
}

bool AgeSoundAllowed(sf::Time attachedTime)
{
    return attachedTime >= SoundDelay;
}

bool PushNoticeLine(NoticeFeed& feed, const std::string& text, std::uint32_t processId, std::int32_t maxHitPoints)
{
    // Refused before anything is pushed out: a refused line must not cost a visible one.
    if (maxHitPoints == 0)
        return false;
    while (feed.size() >= NoticeFeedLimit)
        feed.pop_front();
    feed.push_back(NoticeLine{text, true, processId});
    return true;
}

std::optional<TileRef> FlashTile(int tile)
{
    if (tile < 0 || tile > 24)
        return std::nullopt;
    // Flash 7 gives skill tile 7, and flash 18 gives stat tile 2.
    if (tile < 16)
        return TileRef{false, tile};
    return TileRef{true, tile - 16};
}
