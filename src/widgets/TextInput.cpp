#include "widgets/TextInput.hpp"

#include "platform/Clipboard.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/TimePerFrame.hpp"
#include "widgets/VisibleText.hpp"
#include "widgets/WidgetCommon.hpp"
#include "widgets/WordWrap.hpp"

#include <cmath>
#include <string_view>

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

bool IsShift(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::LShift || key == sf::Keyboard::RShift;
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
      clipboard(&platform::SystemClipboard())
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
                RefreshText();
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

    if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased) {
        // Shift as the key events tell it, in their order: by the time a quick Shift+Enter is
        // handled the key may be up again. Each event carries the modifiers from before it.
        if (IsShift(event.key.code))
            shiftHeld = event.type == sf::Event::KeyPressed;
        else
            shiftHeld = event.key.shift;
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
            if (focused && event.key.shift) {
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
        // a stuck Backspace would erase the whole field, a stuck Ctrl refuse all typing,
        // a stuck Shift keep Enter from leaving it.
        backspaceHeld = false;
        backspaceRepeatTimer = sf::Time::Zero;
        backspaceHeldTimer = sf::Time::Zero;
        ctrlHeld = false;
        shiftHeld = false;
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
    // Wrapping a note and handing it to SFML costs time in proportion to its length, and this
    // runs at every step: the shown string is made again only when what it is made from changed.
    // The character size is not among it: SFML lays the glyphs out again itself when it changes.
    const bool stale = !shownMade || currentText != shownSource || wrap != shownWrapped
        || (wrap && wrapWidth != shownWrapWidth);
    if (stale) {
        shownLines = currentText.empty() ? std::string() : wrap ? WordWrap(wrapWidth, currentText) : currentText;
        shownText.setString(FromLatin1(shownLines));
        lineStarts.assign(1, 0);
        for (std::size_t i = shownLines.find('\n'); i != std::string::npos; i = shownLines.find('\n', i + 1))
            lineStarts.push_back(i + 1);
        shownSource = currentText;
        shownWrapped = wrap;
        shownWrapWidth = wrapWidth;
        shownMade = true;
        ++shownTextRebuilds;
    }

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
    DrawShownText(target);
    if (focused && caretVisible)
        target.draw(caret);
    if (showLabel)
        target.draw(label);
}

void TextInput::DrawShownText(Canvas& target)
{
    // A note of megabytes would be drawn whole at every frame, though a window shows a few
    // dozen lines of it: only the lines it can show are drawn, each as far as it can show it,
    // by a second text placed so that every glyph lands where it stands in the whole text.
    const sf::Font* font = shownText.getFont();
    const sf::View& view = target.getView();
    const bool plain = shownText.getRotation() == 0.0f && shownText.getScale() == sf::Vector2f(1.0f, 1.0f)
        && view.getRotation() == 0.0f;
    if (font == nullptr || !plain) {
        target.draw(shownText);
        return;
    }
    // The view in the text's own coordinates.
    const sf::Vector2f toLocal = shownText.getOrigin() - shownText.getPosition();
    const sf::Vector2f half = view.getSize() / 2.0f;
    const float top = view.getCenter().y - half.y + toLocal.y;
    const float bottom = view.getCenter().y + half.y + toLocal.y;
    const float right = view.getCenter().x + half.x + toLocal.x;
    const float lineSpacing = font->getLineSpacing(shownText.getCharacterSize()) * shownText.getLineSpacing();
    const LineSpan lines = VisibleLineSpan(lineStarts.size(), lineSpacing, top, bottom);

    std::string visible;
    bool cut = lines.first > 0 || lines.last < lineStarts.size();
    for (std::size_t k = lines.first; k < lines.last; ++k) {
        const std::string_view line = std::string_view(shownLines).substr(lineStarts[k]);
        const std::size_t length = VisibleLineLength(line, right, shownText);
        cut = cut || (length < line.size() && line[length] != '\n');
        if (k > lines.first)
            visible += '\n';
        visible.append(line.substr(0, length));
    }
    if (!cut) {
        target.draw(shownText);
        return;
    }

    visibleText.setFont(*font);
    visibleText.setCharacterSize(shownText.getCharacterSize());
    visibleText.setStyle(shownText.getStyle());
    visibleText.setLetterSpacing(shownText.getLetterSpacing());
    visibleText.setLineSpacing(shownText.getLineSpacing());
    visibleText.setFillColor(shownText.getFillColor());
    visibleText.setOutlineColor(shownText.getOutlineColor());
    visibleText.setOutlineThickness(shownText.getOutlineThickness());
    visibleText.setString(FromLatin1(visible));
    // Line `first` stands at the top of the second text: its origin moves down by as many lines.
    visibleText.setOrigin(shownText.getOrigin() - sf::Vector2f(0.0f, static_cast<float>(lines.first) * lineSpacing));
    visibleText.setPosition(shownText.getPosition());
    target.draw(visibleText);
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
    // be. The numeric filter does not apply to it; the length limit does, as for typing:
    // what lies beyond it is cut off.
    std::string bytes = ToLatin1(clipboard->GetString());
    const std::size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.erase(end);
    if (limit) {
        const std::size_t room = maxLength > 0 && currentText.size() < static_cast<std::size_t>(maxLength)
            ? static_cast<std::size_t>(maxLength) - currentText.size()
            : 0;
        if (bytes.size() > room)
            bytes.erase(room);
    }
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
        if (!shiftHeld)
            Leave();
        return;
    }
    if (limit && static_cast<long long>(currentText.size()) >= maxLength)
        return;
    if (!numericOnly || IsNumericCharacter(code))
        currentText += static_cast<char>(code);
    untouched = false;
}
