/*
 * Computes the locker windows' button and text places, maps a pointer to a grid slot, and gives a
 * cell text's look, all as plain values from the constants in the header.
 */
#include "app/LockerWindowLayout.hpp"

#include "client/ItemSlot.hpp"
#include "widgets/Split.hpp"

#include <cmath>
#include <vector>

sf::Vector2i LockerUpdateButtonAt(sf::Vector2i gridOrigin)
{
    return {gridOrigin.x + 6, 18};
}

sf::Vector2i LockerClearButtonAt(sf::Vector2i gridOrigin)
{
    return {gridOrigin.x + 75, 18};
}

namespace {

int WholePixel(float at)
{
    // fmax gives the bound for NaN.
    const float limit = static_cast<float>(PointerLimit);
    // NaN gives -limit, +infinity gives limit, 2.7 gives 2 and -0.5 gives -1.
    return static_cast<int>(std::floor(std::fmin(std::fmax(at, -limit), limit)));
}

} // namespace

sf::Vector2i PointerPixel(sf::Vector2f at)
{
    return {WholePixel(at.x), WholePixel(at.y)};
}

int GridSlotAt(sf::Vector2i origin, sf::Vector2i mouse, int slotCount)
{
    const int dx = mouse.x - origin.x;
    const int dy = mouse.y - origin.y;
    if (dx < 0 || dy < 0 || dx >= LockerGridHoverWidth || dy >= LockerGridHoverHeight)
        return -1;
    // Example: dx 70, dy 140 is column 1, row 2, so the slot is 1 + 4 * 2 = 9.
    const int slot = dx / LockerGridPitch + LockerGridColumns * (dy / LockerGridPitch);
    return slot < slotCount ? slot : -1;
}

sf::Vector2i GridCellAt(sf::Vector2i origin, int slot)
{
    return {origin.x + LockerGridPitch * (slot % LockerGridColumns), origin.y + LockerGridPitch * (slot / LockerGridColumns)};
}

std::string AccessLocationsText(const std::string& accessText)
{
    std::string text = "Access Locations:\n";
    std::vector<std::string> pieces;
    for (std::string& piece : Split(accessText, ',', pieces))
    {
        // Only one leading blank is removed, so "a, b" becomes the lines "a" and "b".
        if (!piece.empty() && piece.front() == ' ')
            piece.erase(0, 1);
        text += piece + "\n";
    }
    return text;
}

CellTextLook CellText(short code, bool highlighted)
{
    CellTextLook look;
    if (code == EmptyItemCode)
        look = {"Empty", 1.0f, 100};
    else
        look = {ItemCodeText(code), 2.0f, 130};
    // A highlighted cell is always drawn at full alpha, empty or not.
    if (highlighted)
        look.alpha = 255;
    return look;
}

float CellTextX(int cellX, float textWidth)
{
    // Example: cell x 0 and a 20 px text give 3 + 22 = 25.
    return static_cast<float>(cellX + 3) + std::trunc(32.0f - textWidth * 0.5f);
}
