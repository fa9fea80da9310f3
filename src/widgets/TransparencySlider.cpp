/*
 * A five-level slider drawn from one texture. SetPosition and SetValue only store rectangles and
 * the knob offset, and RebuildGeometry turns them into quads, so it must run after either before
 * the change is seen. Presses go through HandleEvent to PickAt, whose cell the owner reads with
 * GetPickedCell.
 */
#include "widgets/TransparencySlider.hpp"

#include "widgets/WidgetCommon.hpp"

TransparencySlider::TransparencySlider(const sf::Texture* texture, const sf::Font&)
{
    renderStates.texture = texture;
}

void TransparencySlider::SetPosition(float trackX, float trackY, int hitX, int hitY)
{
    trackRect.left = trackX;
    trackRect.top = trackY;
    knobRect.left = trackX;
    knobRect.top = trackY;
    hitRect.left = hitX;
    hitRect.top = hitY;
}

int TransparencySlider::GetPickedCell() const
{
    return pickedCell;
}

void TransparencySlider::SetValue(float v)
{
    // v = 0.5 gives (1 - 0.5) * 180 = 90 px, two cells right of the left end.
    knobOffset = (1.0f - v) * 180.0f;
}

bool TransparencySlider::HandleEvent(const sf::Event& event, int mouseX, int mouseY)
{
    if (widgets::IsLeftPress(event))
        return PickAt(mouseX, mouseY);
    if (widgets::IsFirstFingerTouch(event))
        return PickAt(event.touch.x, event.touch.y);
    return false;
}

void TransparencySlider::RebuildGeometry()
{
    // Cleared first, so repeated rebuilds do not pile up quads.
    quads.clear();
    const float tx = trackRect.left;
    const float ty = trackRect.top;
    const float u = static_cast<float>(trackTextureX);
    const float v = static_cast<float>(trackTextureY);
    widgets::AppendTexturedQuad(quads, tx, ty, tx + 256, ty + 64, u, v, u + 256, v + 64);

    const float kx = knobRect.left + knobOffset;
    const float ky = knobRect.top;
    const float ku = static_cast<float>(knobTextureX);
    const float kv = static_cast<float>(knobTextureY);
    widgets::AppendTexturedQuad(quads, kx, ky, kx + 64, ky + 64, ku, kv, ku + 64, kv + 64);
}

bool TransparencySlider::PickAt(int px, int py)
{
    if (widgets::Contains(hitRect, px, py)) {
        // A press 100 px right of the strip's left edge gives 100 / 45 = cell 2; the strip's 202
        // px keep cells within 0 to 4.
        pickedCell = (px - hitRect.left) / CellWidth;
        return true;
    }
    // A press elsewhere forgets the last pick, so the owner sees no level change.
    pickedCell = -1;
    return false;
}
