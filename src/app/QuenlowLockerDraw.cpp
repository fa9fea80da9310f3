/*
 * Paints the locker window and the separate locker window. Each clears to transparent and lays the
 * background at windowAlpha's alpha, sized to that window. Both share one set of text, sprite and
 * button objects, which are repositioned before each draw. The locker window always shows the
 * character list and search field; it adds the locker list once a character is checked, and the
 * selected locker's buttons, notes, access text and item grid once a locker is checked too. The
 * separate window shows only the selected locker's part. Grid lines are drawn last, over the
 * items.
 */
#include "app/LockerWindowLayout.hpp"
#include "app/MainLayout.hpp"
#include "app/Quenlow.hpp"
#include "widgets/Latin1.hpp"

namespace {

// A list counts as checked when GetSelected returns any index.
bool AnyChecked(ListBox& list)
{
    return !list.GetSelected().empty();
}

// The button is moved before drawing, because one button object is drawn at different places in
// the two windows.
void DrawButton(Canvas& target, Button& button, sf::Vector2i at)
{
    button.SetPosition(at.x, at.y);
    target.draw(button.body);
    target.draw(button.label);
}

} // namespace

// Returns the first usable image with this code, or nullptr, in which case the slot is drawn
// without a picture.
const sf::Texture* Quenlow::ItemPicture(ItemCode code) const
{
    for (const ItemImage& image : itemImages)
    {
        // A picture that failed to load is no picture: given to the sprite first, its empty
        // size would become the sprite's rectangle and blank every later picture.
        if (image.loaded && image.code == code && image.texture.getSize().x > 0 && image.texture.getSize().y > 0)
            return &image.texture;
    }
    return nullptr;
}

void Quenlow::DrawLockerBackground(Canvas& target, int width, int height)
{
    target.clear(sf::Color(0, 0, 0, 0));
    backgroundSprite.setColor(sf::Color(255, 255, 255, BackgroundAlpha(windowAlpha)));
    backgroundSprite.setTextureRect(sf::IntRect(0, 0, width, height));
    target.draw(backgroundSprite);
}

void Quenlow::DrawAccessLocations(Canvas& target, const Locker& locker, sf::Vector2f at)
{
    lockerInfoText.setString(FromLatin1(AccessLocationsText(locker.accessText)));
    lockerInfoText.setPosition(at);
    target.draw(lockerInfoText);
}

void Quenlow::DrawLockerGrid(Canvas& target, const Locker& locker, sf::Vector2i origin)
{
    // Slots are placed by index through GridCellAt. The cell text is drawn for every slot; the
    // picture only for a non-empty code that has a usable picture.
    for (std::size_t i = 0; i < locker.slots.size(); ++i)
    {
        const ItemSlot& slot = locker.slots[i];
        const sf::Vector2i cell = GridCellAt(origin, static_cast<int>(i));
        if (slot.code != EmptyItemCode)
        {
            if (const sf::Texture* picture = ItemPicture(slot.code))
            {
                // The rectangle stays that of the first picture: item pictures share one size.
                lockerItemSprite.setTexture(*picture, false);
                lockerItemSprite.setPosition(static_cast<float>(cell.x), static_cast<float>(cell.y));
                target.draw(lockerItemSprite);
            }
        }
        const CellTextLook look = CellText(slot.code, slot.highlighted);
        lockerCellText.setString(FromLatin1(look.text));
        lockerCellText.setOutlineThickness(look.outlineThickness);
        // Fill is cyan and outline black, both at the look's alpha, so the whole text fades
        // together.
        lockerCellText.setFillColor(sf::Color(0, 255, 255, look.alpha));
        lockerCellText.setOutlineColor(sf::Color(0, 0, 0, look.alpha));
        // The x comes from the measured text width, so the string and outline thickness must be
        // set first.
        lockerCellText.setPosition(CellTextX(cell.x, lockerCellText.getGlobalBounds().width), static_cast<float>(cell.y));
        target.draw(lockerCellText);
    }
}

void Quenlow::PaintLockerWindow(Canvas& target, bool dragging)
{
    DrawLockerBackground(target, lockerWidth, lockerHeight);
    characterList.Draw(target);
    const Locker* locker = nullptr;
    if (!AnyChecked(characterList))
    {
        lockerSearchInput.Draw(target);
    }
    else
    {
        lockerList.Draw(target);
        lockerSearchInput.Draw(target);
        locker = SelectedLocker();
        if (locker)
        {
            DrawButton(target, updateButton, LockerUpdateButtonAt(lockerGridOrigin));
            DrawButton(target, clearButton, LockerClearButtonAt(lockerGridOrigin));
            lockerNotesInput.Draw(target);
            DrawAccessLocations(target, *locker, LockerInfoAt);
            DrawLockerGrid(target, *locker, lockerGridOrigin);
        }
    }
    // Search results show whenever the search field has text, whichever lists are checked.
    if (!lockerSearchInput.GetText().empty())
        searchResultBox.Draw(target);
    if (dragging)
        DrawSegments(target, Frame(frameSegments, FrameList::LockerOutline), sf::Color(255, 0, 0, 255));
    if (locker)
        DrawSegments(target, Frame(frameSegments, FrameList::LockerGrid), sf::Color(0, 0, 0, 255));
}

void Quenlow::PaintSeparateLockerWindow(Canvas& target, bool dragging)
{
    DrawLockerBackground(target, separateLockerWidth, separateLockerHeight);
    const Locker* locker = SelectedLocker();
    if (locker)
    {
        DrawButton(target, updateButton, SeparateUpdateButtonAt);
        DrawButton(target, clearButton, SeparateClearButtonAt);
        separateNotesInput.Draw(target);
        DrawAccessLocations(target, *locker, SeparateInfoAt);
        DrawLockerGrid(target, *locker, SeparateGridOrigin);
    }
    // The window's one list holds its outline first, then its grid.
    const SegmentList& segments = Frame(frameSegments, FrameList::SeparateLocker);
    // Splits the shared list at the outline's length. With 4 outline segments and 20 in all,
    // segments 0 to 4 are drawn red while dragging and 4 to 20 black under a selected locker; the
    // min keeps both slices inside a shorter list.
    const std::size_t outlineCount = std::min(segments.size(), Outline(separateLockerWidth, separateLockerHeight).size());
    if (dragging)
        DrawSegments(target, SegmentList(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(outlineCount)),
            sf::Color(255, 0, 0, 255));
    if (locker)
        DrawSegments(target, SegmentList(segments.begin() + static_cast<std::ptrdiff_t>(outlineCount), segments.end()),
            sf::Color(0, 0, 0, 255));
}

bool Quenlow::DrawLockerWindow(bool dragging)
{
    return PresentWindow(LockerWindow, windowAlpha, [&](Canvas& target) { PaintLockerWindow(target, dragging); });
}

bool Quenlow::DrawSeparateLockerWindow(bool dragging)
{
    // Drawing into a closed window has no effect; skipping it saves the work.
    if (!SeparateLockerWindow.isOpen())
        return false;
    return PresentWindow(
        SeparateLockerWindow, windowAlpha, [&](Canvas& target) { PaintSeparateLockerWindow(target, dragging); });
}
