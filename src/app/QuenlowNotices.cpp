/*
 * Gates notices, flashes and sounds on a character's attachedTime and the app's notice flags, then
 * hands them to the notice helpers. GatesOf bundles hasClients, suppressChangeNotices and
 * noticesEnabled so each gate checks the same state. PushNotice also opens the notice window when
 * a line is accepted while that window is closed.
 */
#include "app/Quenlow.hpp"
#include "characters/NoticeGates.hpp"

#include <iostream>

namespace {

NoticeGateState GatesOf(const Quenlow& app)
{
    return NoticeGateState{app.hasClients, app.suppressChangeNotices, app.noticesEnabled};
}

} // namespace

void Quenlow::AddFloatingNotice(std::string text, bool hasIcon, int icon, int line, int queue,
    const Character& character)
{
    if (!FloatingNoticeAllowed(character.attachedTime, GatesOf(*this)))
        return;
    // The notice is built into floatingNoticeTemplate, sized by companionHeight, then appended to
    // the queue numbered queue.
    floatingNoticeTemplate = MakeFloatingNotice(text, hasIcon, icon, line, companionHeight);
    AppendFloatingNotice(floatingNotices, queue, floatingNoticeTemplate);
}

void Quenlow::AdvanceFloatingNotices(FloatingNoticeQueue& queue)
{
    ::AdvanceFloatingNotices(queue);
}

void Quenlow::FlashIconTile(int tile, const Character& character)
{
    // Both tile sets must be non-empty; an index past the end of the chosen set is ignored below.
    if (!FlashAllowed(character.attachedTime, GatesOf(*this)) || statTiles.empty() || skillTiles.empty())
        return;
    const std::optional<TileRef> target = FlashTile(tile);
    if (!target)
        return;
    std::vector<IconTile>& tiles = target->stat ? statTiles : skillTiles;
    if (target->index < static_cast<int>(tiles.size()))
        tiles[static_cast<std::size_t>(target->index)].StartFlash();
}

void Quenlow::PushNotice(const Client& client, std::string text)
{
    if (!NoticeLineAllowed(client.character.attachedTime, GatesOf(*this)))
        return;
    // A line the feed refuses leaves the notice window as it is.
    if (!PushNoticeLine(noticeFeed, text, client.processId, client.character.maxHitPoints))
        return;
    if (!noticeOpen)
    {
        noticeOpen = true;
        CreateNoticeWindow(true);
    }
}

void Quenlow::PlayAgeSound(int kind, const Character& character)
{
    if (!AgeSoundAllowed(character.attachedTime))
        return;
    // Only kinds 1 and 2 have a sound; any other kind plays nothing.
    sf::Sound* sound = kind == 1 ? &ageSound1 : kind == 2 ? &ageSound2 : nullptr;
    if (sound == nullptr)
        return;
    // Volume 30 on SFML's 0 to 100 scale, set again before each play.
    sound->setVolume(30);
    sound->setBuffer(kind == 1 ? ageSoundBuffer1 : ageSoundBuffer2);
    sound->play();
}
