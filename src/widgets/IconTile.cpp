/*
 * Keeps an icon tile's placement, texts and flash state in step: setters move the hit rectangle
 * and re-place the texts, Update advances the flash one step per call, and RebuildGeometry turns
 * the current state into quads. SetTitle centres on the hit rectangle's width at the time of the
 * call, and SetScale does not centre the title again.
 */
#include "widgets/IconTile.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetCommon.hpp"

#include <cmath>
#include <utility>

IconTile::IconTile(int iconIndex)
{
    SetIconIndex(iconIndex);
    valueText.setPosition(2.0f, 2.0f);
}

void IconTile::SetTitle(std::string newTitle)
{
    title = std::move(newTitle);
    titleText.setString(FromLatin1(title));
    // The text is only translated, so its global width is the width of the string as drawn.
    const float w = titleText.getGlobalBounds().width;
    // Centred on the hit rectangle, then shifted right 2 pixels per unit of scale; x 100, width
    // 50, text 31 wide at scale 1: 100 + 25 - 15 + 2 = 112.
    const float left = static_cast<float>(x) + static_cast<float>(hitRect.width) * 0.5f - std::trunc(w * 0.5f)
        + 2.0f * scale;
    titleText.setPosition(std::trunc(left), static_cast<float>(y + hitRect.height));
}

void IconTile::SetValue(std::string newValue)
{
    value = std::move(newValue);
    valueText.setString(FromLatin1(value));
    valueShown = !value.empty();
    valueText.setPosition(static_cast<float>(hitRect.left + 2), static_cast<float>(hitRect.top));
}

void IconTile::SetIconIndex(int index)
{
    if (index < 0 || index > 24)
        return;
    // The atlas holds four cells per row: index 5 is column 1, row 1, so cell (66, 79); index 24
    // starts a seventh row.
    cellX = (index % 4) * CellWidth;
    cellY = (index / 4) * CellHeight;
}

void IconTile::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    hitRect.left = newX;
    hitRect.top = newY;
}

void IconTile::SetScale(float s)
{
    // The hit rectangle returns to the tile's position before taking the scaled size.
    hitRect.left = x;
    hitRect.top = y;
    scale = s;
    // Sizes are truncated: base 16 at scale 1.5 gives 24, and the icon becomes 75 x 90.
    const auto size = static_cast<unsigned int>(std::trunc(static_cast<float>(baseCharacterSize) * s));
    titleText.setCharacterSize(size);
    valueText.setCharacterSize(size);
    iconWidth = static_cast<int>(std::trunc(50.0f * s));
    iconHeight = static_cast<int>(std::trunc(60.0f * s));
    hitRect.width = iconWidth;
    hitRect.height = iconHeight;
}

void IconTile::StartFlash()
{
    flashing = true;
    // Update counts from 255 down past zero, so a flash lasts 256 calls.
    flashCounter = 255;
}

void IconTile::SetShown(bool isShown)
{
    shown = isShown;
}

bool IconTile::IsShown() const
{
    return shown;
}

void IconTile::SetNumber(std::int16_t n)
{
    number = n;
}

std::int16_t IconTile::GetNumber() const
{
    return number;
}

bool IconTile::HandleEvent(const sf::Event& event, const sf::Vector2i& mouse)
{
    if (!widgets::IsRightPress(event))
        return false;
    if (!widgets::Contains(hitRect, mouse.x, mouse.y))
        return false;
    // A press on a hidden tile is left for other widgets.
    if (!shown)
        return false;
    shown = false;
    return true;
}

void IconTile::Update()
{
    if (flashing) {
        // At 255 the title is pure green (0, 255, 0); as the counter falls, red and blue return
        // toward white.
        const auto c = static_cast<sf::Uint8>(flashCounter & 0xFF);
        titleText.setFillColor(sf::Color(255 - c, 255, 255 - c, 255));
        --flashCounter;
        if (flashCounter < 0) {
            flashCounter = 0;
            flashing = false;
            titleText.setFillColor(sf::Color::White);
        }
    }
    valueText.setString(sf::String());
}

void IconTile::RebuildGeometry()
{
    iconQuad.clear();
    flashFrame.clear();
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    if (flashing) {
        // The frame keeps its 54 x 64 size at every scale and fades out with the counter.
        const auto c = static_cast<sf::Uint8>(flashCounter & 0xFF);
        // The counter is also the alpha, so the frame fades out along with the green.
        const sf::Color color(255 - c, 255, 255 - c, c);
        widgets::AppendQuad(flashFrame, left - 2, top - 2, left + 52, top + 62, color);
    }
    const float right = static_cast<float>(x + iconWidth);
    const float bottom = static_cast<float>(y + iconHeight);
    const float u = static_cast<float>(cellX);
    const float v = static_cast<float>(cellY);
    widgets::AppendTexturedQuad(iconQuad, left, top, right, bottom, u, v, u + CellWidth, v + CellHeight);
}
