#include "widgets/ColorPicker.hpp"

#include "platform/FileKind.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/TextureGeneration.hpp"
#include "widgets/WidgetCommon.hpp"

#include <iostream>

ColorPicker::ColorPicker(int x, int y, const sf::Font& font)
    : swatchX(x), swatchY(y), wheelX(x), wheelY(y), frameX(x - 2), frameY(y - 2)
{
    label.setFont(font);
    label.setCharacterSize(15);
    label.setString(FromLatin1("Path Color"));
    label.setOutlineColor(sf::Color::Black);
    label.setOutlineThickness(1.0f);
    label.setPosition(static_cast<float>(x + 30), static_cast<float>(y + 2));

    // A missing wheel is not reported: the picker then shows a white square.
    // The image is read once and kept, so a pick never reads pixels back from the GPU.
    const std::string path = "Data/QuenlowData/ColorWheel.png";
    sf::Image loaded;
    if (platform::IsRegularFileToLoad(path, std::cout) && loaded.loadFromFile(path) && wheelTexture.loadFromImage(loaded)) {
        wheelStates.texture = &wheelTexture;
        wheelImage = loaded;
        widgets::TextureContentChanged();
    }
}

sf::Color ColorPicker::GetColor() const
{
    return selectedColor;
}

void ColorPicker::SetColor(sf::Color color)
{
    selectedColor = color;
}

bool ColorPicker::IsClosed() const
{
    return closed;
}

bool ColorPicker::HandleEvent(const sf::Event& event, int mouseX, int mouseY)
{
    if (!widgets::IsLeftPress(event))
        return false;
    if (closed) {
        if (widgets::Contains(frameX, frameY, frameWidth, frameHeight, mouseX, mouseY)) {
            closed = false;
            wheelY = swatchY - WheelSize;
        }
        return false;
    }
    if (widgets::Contains(wheelX, wheelY, wheelWidth, wheelHeight, mouseX, mouseY)) {
        // An image that failed to load or is smaller than the wheel has no pixel here: the
        // press still lands on the wheel, but the colour stays.
        const unsigned int px = static_cast<unsigned int>(mouseX - wheelX);
        const unsigned int py = static_cast<unsigned int>(mouseY - wheelY);
        const sf::Vector2u imageSize = wheelImage.getSize();
        if (px < imageSize.x && py < imageSize.y)
            selectedColor = wheelImage.getPixel(px, py);
        return true;
    }
    closed = true;
    wheelY = swatchY;
    return false;
}

void ColorPicker::RebuildGeometry()
{
    wheelQuad.clear();
    swatch.clear();
    if (!closed) {
        const float left = static_cast<float>(wheelX);
        const float top = static_cast<float>(wheelY);
        const float size = static_cast<float>(WheelSize);
        widgets::AppendTexturedQuad(wheelQuad, left, top, left + size, top + size, 0, 0, size, size);
        widgets::AppendQuad(swatch, left, top + size, left + size, top + size + 16, selectedColor);
        return;
    }
    const float left = static_cast<float>(swatchX);
    const float top = static_cast<float>(swatchY);
    widgets::AppendQuad(swatch, left - 2, top - 2, left + 24, top + 24, sf::Color(150, 150, 150, 255));
    widgets::AppendQuad(swatch, left, top, left + 22, top + 22, selectedColor);
}
