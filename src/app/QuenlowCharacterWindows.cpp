/*
 * Paints the companion, sack, pouch, belt, visible-crits and notice windows from what the last
 * reads stored in memoryReader.clients. Each Draw method gives PresentWindow a window, an alpha
 * and a lambda that runs the matching Paint method on the Canvas it is handed, and returns
 * PresentWindow's result. Every Paint method clears to fully transparent, draws the shared
 * background sprite cropped to that window's size (the notice window has none), then its content,
 * then a red outline while the window is dragged. Sack, pouch and belt share PaintSlotWindow,
 * which picks the container through a pointer to a Character member.
 */
#include "app/CharacterWindowLayout.hpp"
#include "app/MainLayout.hpp"
#include "app/Quenlow.hpp"
#include "widgets/Latin1.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>

namespace {

// Alpha 0: what is cleared and not drawn over stays see-through.
const sf::Color Transparent(0, 0, 0, 0);

// The item codes of the selected character's container; none while no client is selected.
const std::vector<ItemSlot>* SelectedContainer(const std::vector<Client>& clients, int selected,
    std::vector<ItemSlot> Character::*container)
{
    // An index of -1 or one past the list gives null, so the slot windows draw no codes at all.
    if (selected < 0 || selected >= static_cast<int>(clients.size()))
        return nullptr;
    // The pointer points into clients, so it holds only while that vector is not resized.
    return &(clients[static_cast<std::size_t>(selected)].character.*container);
}

} // namespace

// The lambdas capture by reference, so the painting must happen during the PresentWindow call and
// not after it.
bool Quenlow::DrawCompanionWindow(sf::RenderWindow& window, const FloatingNoticeQueue& notices, bool dragging, int characterIndex)
{
    return PresentWindow(window, companionAlpha,
        [&](Canvas& target) { PaintCompanionWindow(target, notices, dragging, characterIndex); });
}

bool Quenlow::DrawSackWindow(bool dragging)
{
    return PresentWindow(SackWindow, windowAlpha, [&](Canvas& target) { PaintSackWindow(target, dragging); });
}

bool Quenlow::DrawPouchWindow(bool dragging)
{
    return PresentWindow(PouchWindow, windowAlpha, [&](Canvas& target) { PaintPouchWindow(target, dragging); });
}

bool Quenlow::DrawBeltWindow(bool dragging)
{
    return PresentWindow(BeltWindow, windowAlpha, [&](Canvas& target) { PaintBeltWindow(target, dragging); });
}

bool Quenlow::DrawVisibleCritsWindow(bool dragging)
{
    return PresentWindow(
        VisibleCritsWindow, windowAlpha, [&](Canvas& target) { PaintVisibleCritsWindow(target, dragging); });
}

bool Quenlow::DrawNoticeWindow(bool dragging)
{
    return PresentWindow(NoticeWindow, windowAlpha, [&](Canvas& target) { PaintNoticeWindow(target, dragging); });
}

void Quenlow::PaintCompanionWindow(Canvas& target, const FloatingNoticeQueue& notices, bool dragging, int characterIndex)
{
    target.clear(Transparent);
    // White leaves the texture's colours as they are; only the alpha, from BackgroundAlpha,
    // changes.
    backgroundSprite.setColor(sf::Color(255, 255, 255, BackgroundAlpha(companionAlpha)));
    // The one background texture serves every window, cropped from its top-left corner to each
    // window's own size.
    backgroundSprite.setTextureRect({0, 0, companionWidth, companionHeight});
    backgroundSprite.setPosition(0.0f, 0.0f);
    target.draw(backgroundSprite);

    // The name would be lost on a see-through window, so it is shown only when fully opaque.
    const std::vector<Client>& clients = memoryReader.clients;
    // An exact compare: any alpha below 1.0f hides the name, and characterIndex is checked because
    // it may be -1 or past the list.
    if (companionAlpha == 1.0f && characterIndex >= 0 && characterIndex < static_cast<int>(clients.size()))
    {
        companionTitleText.setString(FromLatin1(clients[static_cast<std::size_t>(characterIndex)].character.displayName));
        // The width is measured after the string is set, so the title can be placed from its own
        // size.
        companionTitleText.setPosition(CompanionTitlePosition(companionWidth, companionTitleText.getGlobalBounds().width));
        target.draw(companionTitleText);
    }

    sf::Text text;
    text.setFont(font);
    text.setCharacterSize(16);
    text.setOutlineThickness(1.0f);
    text.setOutlineColor(sf::Color::Black);
    sf::RectangleShape box;
    box.setFillColor(sf::Color(150, 150, 150, 255));
    // Drawn in queue order, so a later notice covers an earlier one where they overlap.
    for (const FloatingNotice& notice : notices)
    {
        // An expired notice waits in the queue until the ones before it are gone.
        if (notice.expired)
            continue;
        text.setString(FromLatin1(notice.text));
        const sf::FloatRect bounds = text.getLocalBounds();
        // The box is drawn before the text so the text sits on it.
        const FloatingNoticeGeometry place = PlaceFloatingNotice(notice.x, notice.y, {bounds.width, bounds.height}, notice.icon);
        box.setSize(place.boxSize);
        box.setPosition(place.boxPosition);
        text.setPosition(place.textPosition);
        target.draw(box);
        target.draw(text);
        if (notice.hasIcon)
        {
            noticeIconSprite.setPosition(place.iconPosition);
            // With no cell the sprite keeps whatever texture rectangle it last had.
            if (place.iconCell)
                noticeIconSprite.setTextureRect(*place.iconCell);
            target.draw(noticeIconSprite);
        }
    }
    if (dragging)
        DrawSegments(target, Frame(frameSegments, FrameList::CompanionOutline), sf::Color::Red);
}

void Quenlow::PaintSackWindow(Canvas& target, bool dragging)
{
    // Sack rows hold 6 codes; pouch and belt rows hold 5.
    PaintSlotWindow(target, &Character::sack, 6, {sackWidth, sackHeight}, FrameList::SackOutline, FrameList::SackGrid, dragging);
}

void Quenlow::PaintPouchWindow(Canvas& target, bool dragging)
{
    PaintSlotWindow(target, &Character::pouch, 5, {pouchWidth, pouchHeight}, FrameList::PouchOutline, FrameList::PouchGrid, dragging);
}

void Quenlow::PaintBeltWindow(Canvas& target, bool dragging)
{
    PaintSlotWindow(target, &Character::belt, 5, {beltWidth, beltHeight}, FrameList::BeltOutline, FrameList::BeltGrid, dragging);
}

void Quenlow::PaintSlotWindow(Canvas& target, std::vector<ItemSlot> Character::*container, int columns,
    sf::Vector2i size, FrameList outline, FrameList grid, bool dragging)
{
    target.clear(Transparent);
    backgroundSprite.setColor(sf::Color(255, 255, 255, BackgroundAlpha(windowAlpha)));
    backgroundSprite.setTextureRect({0, 0, size.x, size.y});
    backgroundSprite.setPosition(0.0f, 0.0f);
    target.draw(backgroundSprite);

    sf::Text text;
    text.setFont(font);
    text.setCharacterSize(14);
    text.setOutlineColor(sf::Color::Black);
    if (const std::vector<ItemSlot>* slots = SelectedContainer(memoryReader.clients, SelectedCharacter(), container))
    {
        // Only the codes: these windows show no item pictures and no highlight.
        for (std::size_t i = 0; i < slots->size(); ++i)
        {
            // The one text object is reused for every slot, so fill and outline are set again each
            // time.
            const SlotTextLook look = SlotText((*slots)[i].code);
            text.setString(look.text);
            text.setFillColor(look.fill);
            text.setOutlineThickness(look.outlineThickness);
            const float width = text.getGlobalBounds().width;
            text.setPosition(SlotTextPosition(static_cast<int>(i), columns, slotCellSize, width));
            target.draw(text);
        }
    }
    if (dragging)
        DrawSegments(target, Frame(frameSegments, outline), sf::Color::Red);
    // The grid is drawn last and always, over the codes, whether or not the window is dragged.
    DrawSegments(target, Frame(frameSegments, grid), sf::Color::Black);
}

void Quenlow::PaintVisibleCritsWindow(Canvas& target, bool dragging)
{
    target.clear(Transparent);
    // The size fields keep 400 x 450 when the user resizes the window; the view stretches it.
    backgroundSprite.setColor(sf::Color(255, 255, 255, BackgroundAlpha(windowAlpha)));
    backgroundSprite.setTextureRect({0, 0, critsWidth, critsHeight});
    backgroundSprite.setPosition(0.0f, 0.0f);
    target.draw(backgroundSprite);

    const std::vector<Client>& clients = memoryReader.clients;
    const int selected = SelectedCharacter();
    if (selected >= 0 && selected < static_cast<int>(clients.size()))
    {
        // Only present crits take a row, so an absent one leaves no gap: with the second of three
        // absent, the third is drawn at CritFirstRowY + CritRowHeight.
        int y = CritFirstRowY;
        for (const VisibleCrit& crit : clients[static_cast<std::size_t>(selected)].character.visibleCrits)
        {
            if (!crit.present)
                continue;
            // The bar is placed 123 pixels left of the width field, not of the window's current
            // size.
            critBar.SetPosition(critsWidth - 123, y);
            // A health above 100 or below 0 would draw the fill outside its bar.
            critBar.SetFraction(std::clamp(static_cast<float>(crit.healthPercent) / 100.0f, 0.0f, 1.0f));
            critBar.SetLabel(CritHealthLabel(crit.healthPercent));
            // The quads reflect position, fraction and label only after this rebuild.
            critBar.RebuildGeometry();
            target.draw(critBar.quads);
            target.draw(critBar.labelText);

            critsText.setFillColor(CritNameColor(crit));
            critsText.setString(FromLatin1(crit.name));
            critsText.setPosition(3.0f, static_cast<float>(y));
            target.draw(critsText);

            critsText.setFillColor(CritClassColor(crit));
            // The name is at x 3 and the class at x 150, so a long name can run under the class.
            critsText.setString(CritClassName(crit.classValue));
            critsText.setPosition(150.0f, static_cast<float>(y));
            target.draw(critsText);
            y += CritRowHeight;
        }
    }
    if (dragging)
        DrawSegments(target, Frame(frameSegments, FrameList::CritsOutline), sf::Color::Red);
}

void Quenlow::PaintNoticeWindow(Canvas& target, bool dragging)
{
    // No background: everything outside the lines stays see-through.
    target.clear(Transparent);
    // Each row gives its top and the index of its line in noticeFeed.
    for (const NoticeRow& row : LayoutNoticeRows(noticeFeed, noticeHeight, memoryReader.clients))
    {
        noticeBackground.setPosition(0.0f, static_cast<float>(row.top));
        target.draw(noticeBackground);
        noticeText.setString(FromLatin1(noticeFeed[row.line].text));
        const sf::FloatRect bounds = noticeText.getGlobalBounds();
        // Measured after setString, so the text is placed from the size of this row's own line.
        noticeText.setPosition(NoticeTextPosition(row.top, {bounds.width, bounds.height}));
        target.draw(noticeText);
    }
    // Holding Shift shows where the window is, so it can be found and dragged.
    if (dragging || shiftHeld)
        DrawSegments(target, Frame(frameSegments, FrameList::NoticeOutline), sf::Color::Red);
}
