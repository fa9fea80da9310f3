#pragma once

#include "characters/NoticeFeed.hpp"

#include <SFML/System/Time.hpp>

#include <cstdint>
#include <optional>
#include <string>

// When a change may be signalled. A client's first reads after it was attached are not
// changes, so each signal waits for the client to have been attached a while.

// What the gates look at besides the character's attached time.
struct NoticeGateState
{
    bool hasClients = false;
    bool suppressChangeNotices = false;
    bool noticesEnabled = false;
};

inline const sf::Time NoticeDelay = sf::seconds(3.0f);
inline const sf::Time SoundDelay = sf::seconds(5.0f);

inline constexpr std::size_t NoticeFeedLimit = 6;

bool FloatingNoticeAllowed(sf::Time attachedTime, const NoticeGateState& state);
bool FlashAllowed(sf::Time attachedTime, const NoticeGateState& state);
bool NoticeLineAllowed(sf::Time attachedTime, const NoticeGateState& state);
bool AgeSoundAllowed(sf::Time attachedTime);

// Appends a line to the feed for a client whose character's maximum hit points are
// maxHitPoints, first pushing the oldest line out when the feed is full. A character whose
// maximum hit points are not known yet gets no line, and then no line is pushed out either.
// True when the line was added.
bool PushNoticeLine(NoticeFeed& feed, const std::string& text, std::uint32_t processId, std::int32_t maxHitPoints);

// A tile named by its flash number: 0-15 the skill tiles, 16-24 the stat tiles.
struct TileRef
{
    bool stat = false;
    int index = 0;
    bool operator==(const TileRef&) const = default;
};

// None for numbers outside 0 to 24.
std::optional<TileRef> FlashTile(int tile);
