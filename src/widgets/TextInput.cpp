#include "widgets/TextInput.hpp"

#include "platform/Clipboard.hpp"
#include "platform/KeyboardState.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/TimePerFrame.hpp"
#include "widgets/WidgetCommon.hpp"
#include "widgets/WordWrap.hpp"

#include <cmath>

namespace {

constexpr unsigned int CharacterSize = 14;

// The caret blinks every half second; Backspace repeats after 0.2 s held, then every
// 0.03 s, which at the fixed step is the 7th step and then every step.
const sf::Time CaretBlink = sf::seconds(0.5f);
const sf::Time FirstRepeat = sf::seconds(0.2f);
const sf::Time NextRepeats = sf::seconds(0.03f);

constexpr sf::Uint32 BackspaceCode = 8;
constexpr sf::Uint32 TabCode = 9;
constexpr sf::Uint32 EnterCode = 13;
// X11 sends this for the Delete key as a typed character; it is no text.
constexpr sf::Uint32 DeleteCode = 127;

bool IsNumericCharacter(sf::Uint32 code)
{
    return code == '-' || code == '.' || (code >= '0' && code <= '9');
}

bool IsCtrl(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::LControl || key == sf::Keyboard::RControl;
}

// Left-aligned texts hang from their vertical middle.
void MiddleLeftOrigin(sf::Text& text)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(0.0f, std::floor(bounds.top + bounds.height / 2.0f));
}

} // namespace

TextInput::TextInput(int x, int y, int width, int height, sf::Color base, const sf::Font& font)
    : x(x), y(y), width(width), height(height),
      keyboard(&platform::SystemKeyboardState()), clipboard(&platform::SystemClipboard())
{
    shownText.setFont(font);
    shownText.setCharacterSize(CharacterSize);
    caret.setFont(font);
    caret.setCharacterSize(CharacterSize);
    caret.setString("|");
    label.setFont(font);
    label.setCharacterSize(CharacterSize);

    widgets::ShapeFace(body, x, y, width, height, base, 70, 3.0f);

    RefreshText();
}

void TextInput::SetText(const std::string& text)
{
    focused = false;
    caretVisible = false;
    currentText = text;
    RefreshText();
    untouched = false;
}

std::string TextInput::GetText() const
{
    if (untouched)
        return "";
    if (!currentText.empty())
        return currentText;
    return numericOnly ? "0" : "EMPTY STR";
}

void TextInput::SetLabel(const std::string& text)
{
    labelString = text;
    label.setString(FromLatin1(text));
    showLabel = !text.empty();
}

void TextInput::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    body.setPosition(static_cast<float>(x), static_cast<float>(y));
}

void TextInput::SetTextLeftAligned()
{
    centreText = false;
    shownText.setOrigin(0.0f, shownText.getGlobalBounds().height / 2.0f);
}

void TextInput::SetTextColor(sf::Color color)
{
    shownText.setFillColor(color);
    caret.setFillColor(color);
}

void TextInput::SetTextOutline(sf::Color color, float thickness)
{
    shownText.setOutlineColor(color);
    shownText.setOutlineThickness(thickness);
    caret.setOutlineColor(color);
    caret.setOutlineThickness(thickness);
}

void TextInput::SetLabelOutline(sf::Color color)
{
    label.setOutlineColor(color);
    label.setOutlineThickness(1.0f);
}

void TextInput::SetKeyboardState(const platform::KeyboardState& state)
{
    keyboard = &state;
}

void TextInput::SetClipboard(platform::Clipboard& source)
{
    clipboard = &source;
}

bool TextInput::HandleEvent(const sf::Event& event, int mouseX, int mouseY)
{
    bool used = false;

    if (widgets::IsLeftPress(event)) {
        const bool inside = widgets::Contains(x, y, width, height, mouseX, mouseY);
        if (inside && !focused) {
            if (untouched || clearOnFocus) {
                currentText.clear();
                shownText.setString("");
            }
            focused = true;
            return true;
        }
        if (focused) {
            // A second press inside hands the press on; one outside is taken.
            Leave();
            return !inside;
        }
        return false;
    }

    if (event.type == sf::Event::KeyPressed) {
        const sf::Keyboard::Key key = event.key.code;
        if (key == sf::Keyboard::Tab && focused)
            return true;
        if (key == sf::Keyboard::Backspace) {
            backspaceHeld = true;
            if (focused) {
                EraseLast();
                used = true;
            }
        } else if (key == sf::Keyboard::Enter) {
            used = true;
            if (focused && IsShiftDown()) {
                currentText += '\n';
                return true;
            }
        } else if (IsCtrl(key)) {
            ctrlHeld = true;
        }
    } else if (event.type == sf::Event::KeyReleased) {
        if (event.key.code == sf::Keyboard::Backspace) {
            backspaceHeld = false;
            backspaceRepeatTimer = sf::Time::Zero;
            backspaceHeldTimer = sf::Time::Zero;
        } else if (IsCtrl(event.key.code)) {
            ctrlHeld = false;
        }
    } else if (event.type == sf::Event::LostFocus) {
        // The window will not see the release of a key held while it loses the focus:
        // a stuck Backspace would erase the whole field, a stuck Ctrl refuse all typing.
        backspaceHeld = false;
        backspaceRepeatTimer = sf::Time::Zero;
        backspaceHeldTimer = sf::Time::Zero;
        ctrlHeld = false;
    }

    if (focused) {
        if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::V && ctrlHeld) {
            Paste();
        } else if (event.type == sf::Event::TextEntered && !ctrlHeld && event.text.unicode < 128) {
            used = true;
            TypeCharacter(event.text.unicode);
        }
    }

    if (focused)
        RefreshText();
    return used;
}

void TextInput::Update(const sf::Vector2i&)
{
    if (backspaceHeld) {
        backspaceRepeatTimer += TimePerFrame;
        backspaceHeldTimer += TimePerFrame;
    }
    if (focused) {
        caretTimer += TimePerFrame;
        if (caretTimer > CaretBlink) {
            caretVisible = !caretVisible;
            caretTimer = sf::Time::Zero;
        }
        if (backspaceHeld) {
            const sf::Time threshold = backspaceHeldTimer > FirstRepeat ? NextRepeats : FirstRepeat;
            if (backspaceRepeatTimer > threshold) {
                EraseLast();
                backspaceRepeatTimer = sf::Time::Zero;
            }
        }
    }
    RefreshText();
}

void TextInput::RefreshText()
{
    if (currentText.empty())
        shownText.setString("");
    else
        shownText.setString(FromLatin1(wrap ? WordWrap(wrapWidth, currentText) : currentText));

    const sf::FloatRect box = body.getGlobalBounds();
    sf::Vector2f textPosition;
    float caretX = 0.0f;
    if (centreText) {
        widgets::CentreOrigin(shownText);
        widgets::CentreOrigin(caret);
        textPosition = widgets::WholePixel(box.left + box.width / 2.0f, box.top + box.height / 2.0f);
        caretX = std::trunc(textPosition.x + shownText.getLocalBounds().width / 2.0f + 1.0f);
    } else {
        MiddleLeftOrigin(shownText);
        MiddleLeftOrigin(caret);
        textPosition = widgets::WholePixel(box.left, box.top + box.height / 2.0f);
        caretX = std::trunc(textPosition.x + shownText.getLocalBounds().width + 1.0f);
    }
    sf::Vector2f caretPosition(caretX, textPosition.y);
    if (textOffsetOn) {
        const sf::Vector2f offset(static_cast<float>(textOffsetX), static_cast<float>(textOffsetY));
        textPosition += offset;
        caretPosition += offset;
    }
    shownText.setPosition(textPosition);
    caret.setPosition(caretPosition);

    MiddleLeftOrigin(label);
    label.setPosition(widgets::WholePixel(box.left, box.top - 8.0f));
}

void TextInput::Draw(Canvas& target)
{
    target.draw(body);
    target.draw(shownText);
    if (focused && caretVisible)
        target.draw(caret);
    if (showLabel)
        target.draw(label);
}

void TextInput::Leave()
{
    focused = false;
    caretVisible = false;
    if (currentText.empty())
        untouched = true;
}

void TextInput::EraseLast()
{
    if (!currentText.empty())
        currentText.pop_back();
    RefreshText();
}

void TextInput::Paste()
{
    // The clipboard's text is taken up to its first zero character, as a C string would
    // be, and pasted whole: neither the length limit nor the numeric filter applies.
    std::string bytes = ToLatin1(clipboard->GetString());
    const std::size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.erase(end);
    currentText += bytes;
    if (!currentText.empty())
        untouched = false;
}

void TextInput::TypeCharacter(sf::Uint32 code)
{
    if (code == BackspaceCode || code == TabCode || code == DeleteCode)
        return;
    if (code == EnterCode) {
        // With Shift the line break was already added by the Enter key press.
        if (!IsShiftDown())
            Leave();
        return;
    }
    if (limit && static_cast<long long>(currentText.size()) >= maxLength)
        return;
    if (!numericOnly || IsNumericCharacter(code))
        currentText += static_cast<char>(code);
    untouched = false;
}

bool TextInput::IsShiftDown() const
{
    return platform::IsShiftDown(*keyboard);
}
