/*
 * Lays out a progress bar as two coloured quads and fits and centres its label in a rectangle that
 * shares the bar's position and scaled size. The setters only store values, except SetLabel and
 * SetScale, which refit the label at once through PlaceLabel. The quads are rebuilt only when
 * RebuildGeometry is called, so a new position, fraction, scale or colour shows after that call.
 * SetPosition moves the label area's corner but leaves the label text where PlaceLabel last put
 * it.
 */
#include "widgets/ProgressBar.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetCommon.hpp"

#include <cmath>
#include <utility>

// Steps down one size at a time and calls widthAt at each size. For example, with preferred 14 and
// room 100, widths of 120 at 14, 110 at 13 and 95 at 12 give 12.
unsigned FittingCharacterSize(unsigned preferred, float room, const std::function<float(unsigned)>& widthAt)
{
    unsigned size = preferred;
    while (size > 1 && widthAt(size) > room)
        --size;
    return size;
}

// The label area starts at the origin with the unscaled bar size; SetPosition and SetScale adjust
// it later.
ProgressBar::ProgressBar(int width, int height)
    : labelArea(0, 0, width, height), width(width), height(height)
{
}

void ProgressBar::SetFont(const sf::Font& font)
{
    labelText.setFont(font);
    // This resets the unscaled size, so SetFont must come before SetScale or the label loses its
    // scaling.
    labelCharacterSize = 14;
    labelText.setCharacterSize(labelCharacterSize);
}

void ProgressBar::SetLabelOutline(sf::Color color, float thickness)
{
    labelText.setOutlineThickness(thickness);
    labelText.setOutlineColor(color);
}

void ProgressBar::SetLabel(std::string newLabel)
{
    label = std::move(newLabel);
    labelText.setString(FromLatin1(label));
    PlaceLabel();
}

void ProgressBar::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    labelArea.left = newX;
    labelArea.top = newY;
}

void ProgressBar::SetScale(float s)
{
    scale = s;
    // Truncated: a scale of 0.9 gives 12 (from 12.6), and 1.5 gives 21.
    labelCharacterSize = static_cast<unsigned int>(std::trunc(14.0f * s));
    labelArea.width = static_cast<int>(std::trunc(static_cast<float>(width) * s));
    labelArea.height = static_cast<int>(std::trunc(static_cast<float>(height) * s));
    PlaceLabel();
}

void ProgressBar::SetFraction(float f)
{
    fraction = f;
}

void ProgressBar::SetFillColor(sf::Color color)
{
    fillColor = color;
}

void ProgressBar::RebuildGeometry()
{
    quads.clear();
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float w = static_cast<float>(width) * scale;
    const float h = static_cast<float>(height) * scale;
    // The background covers the whole scaled bar from its top-left corner.
    widgets::AppendQuad(quads, left, top, left + w, top + h, backgroundColor);

    // The fill is cut to whole pixels before and after scaling; its 2 px inset is not scaled.
    const int filled = static_cast<int>(std::trunc(static_cast<float>(width - 4) * fraction));
    // Example: width 100, height 20, fraction 0.5 and scale 1.5 give filled = 48, fw = 72 and fh =
    // 24, drawn from (x + 2, y + 2).
    const int fw = static_cast<int>(std::trunc(static_cast<float>(filled) * scale));
    const int fh = static_cast<int>(std::trunc(static_cast<float>(height - 4) * scale));
    const float fx = static_cast<float>(x + 2);
    const float fy = static_cast<float>(y + 2);
    widgets::AppendQuad(quads, fx, fy, fx + static_cast<float>(fw), fy + static_cast<float>(fh), fillColor);
}

void ProgressBar::PlaceLabel()
{
    // For example, a 200 px area leaves 196 px of room.
    const float room = static_cast<float>(labelArea.width - 2 * LabelInset);
    // Each probe sets the size on labelText itself, and the outer call then sets the chosen size,
    // so the text ends at the fitted size rather than at the last size probed.
    labelText.setCharacterSize(FittingCharacterSize(labelCharacterSize, room, [this](unsigned size) {
        labelText.setCharacterSize(size);
        return labelText.getGlobalBounds().width;
    }));
    const float w = labelText.getGlobalBounds().width;
    // Area left 10, width 200 and a text 61.6 wide give 10 + 100 - 30 = 80.
    const int left = labelArea.left + labelArea.width / 2 - static_cast<int>(std::trunc(w * 0.5f));
    // The label sits 1 px below the area's top and is not centred vertically.
    labelText.setPosition(static_cast<float>(left), static_cast<float>(labelArea.top + 1));
}
