#include "widgets/Button.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetCommon.hpp"

Button::Button(int x, int y, int width, int height, const std::string& text, unsigned int characterSize,
    sf::Color base, const sf::Font& font, ButtonCallback* callback)
    : x(x), y(y), width(width), height(height), baseColor(base), callback(callback)
{
    // The 3 px outline lies outside the body, so the face is drawn 3 px up and left of the hit rectangle.
    widgets::ShapeFace(body, x, y, width, height, base, 25, 3.0f);

    label.setString(FromLatin1(text));
    label.setFont(font);
    label.setCharacterSize(characterSize);
    PlaceLabel();
    label.setFillColor(sf::Color::White);
    label.setOutlineThickness(1.0f);
    label.setOutlineColor(sf::Color::Black);
}

void Button::SetText(const std::string& text)
{
    label.setString(FromLatin1(text));
    widgets::CentreOrigin(label);
}

void Button::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    body.setPosition(static_cast<float>(x), static_cast<float>(y));
    PlaceLabel();
}

bool Button::HandleEvent(const sf::Event& event, int mouseX, int mouseY)
{
    if (!widgets::IsPressInside(event, x, y, width, height, mouseX, mouseY))
        return false;
    Press();
    return true;
}

void Button::Update(sf::Time, int mouseX, int mouseY)
{
    if (widgets::Contains(x, y, width, height, mouseX, mouseY)) {
        body.setFillColor(widgets::Darker(baseColor, 60));
    } else {
        body.setFillColor(baseColor);
        body.setOutlineColor(widgets::Darker(baseColor, 30));
    }
}

void Button::Press() const
{
    // A button built without a callable is a programming error; throwing lets the program's
    // outermost handler end it cleanly instead of calling through a null pointer.
    if (callback == nullptr)
        throw std::bad_function_call();
    (*callback)();
}

void Button::PlaceLabel()
{
    widgets::CentreOrigin(label);
    label.setPosition(widgets::WholePixel(static_cast<float>(x) + static_cast<float>(width - 6) / 2.0f,
        static_cast<float>(y) + static_cast<float>(height - 6) / 2.0f));
}
