#include "widgets/TextInput.hpp"

#include "platform/Clipboard.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/TimePerFrame.hpp"
#include "widgets/VisibleText.hpp"
#include "widgets/WidgetCommon.hpp"
#include "widgets/WordWrap.hpp"

#include <algorithm>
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

// The bytes the field can show: printable ASCII and Latin-1.
bool IsShownByte(std::uint32_t code)
{
    return (code >= 32 && code < 127) || code >= 160;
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
    // A text shown anew is read from its start.
    firstShownLine = 0;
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

    // The wheel over a text longer than the box scrolls it, a line a notch; a turn away from
    // the user goes toward the start.
    if (event.type == sf::Event::MouseWheelMoved && widgets::Contains(x, y, width, height, mouseX, mouseY) &&
        lineStarts.size() > inView.count) {
        firstShownLine = ScrolledFirstLine(firstShownLine, -static_cast<long long>(event.mouseWheel.delta),
            lineStarts.size(), inView.count);
        RefreshText();
        return true;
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
                // A line break is a character like any other, also toward the length limit.
                if (!IsFull())
                    currentText += '\n';
                RefreshText();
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

const TextInput::LineMetrics& TextInput::Metrics()
{
    TextLook look;
    look.font = shownText.getFont();
    look.characterSize = shownText.getCharacterSize();
    look.bold = (shownText.getStyle() & sf::Text::Bold) != 0;
    look.outline = shownText.getOutlineThickness();
    look.lineSpacingFactor = shownText.getLineSpacing();
    look.letterSpacingFactor = shownText.getLetterSpacing();
    if (look == metrics.look && !metrics.advance.empty())
        return metrics;
    metrics = LineMetrics();
    metrics.look = look;
    metrics.advance.assign(256, 0.0f);
    metrics.reach.assign(256, 0.0f);
    if (look.font == nullptr)
        return metrics;
    const sf::Font& font = *look.font;
    const unsigned int size = look.characterSize;
    metrics.spacing = font.getLineSpacing(size) * look.lineSpacingFactor;
    // As SFML spaces letters: a third of a blank per step of the spacing factor above 1.
    const float blank = font.getGlyph(' ', size, look.bold).advance;
    const float letterSpacing = blank / 3.0f * (look.letterSpacingFactor - 1.0f);
    const float outline = std::abs(look.outline);
    float top = 0.0f;
    float bottom = 0.0f;
    for (std::uint32_t code = 0; code < 256; ++code) {
        if (!IsShownByte(code))
            continue;
        const sf::Glyph& fill = font.getGlyph(code, size, look.bold);
        metrics.advance[code] = (code == ' ' ? blank : fill.advance) + letterSpacing;
        if (code == ' ' || fill.bounds.width <= 0.0f || fill.bounds.height <= 0.0f)
            continue;
        // The ink: the fill grown by the outline on every side, and the outline's own glyph
        // where SFML puts it and a whole outline up and left of that, whichever reaches further.
        float inkTop = fill.bounds.top - outline;
        float inkRight = fill.bounds.left + fill.bounds.width + outline;
        float inkBottom = fill.bounds.top + fill.bounds.height + outline;
        if (outline > 0.0f) {
            const sf::FloatRect around = font.getGlyph(code, size, look.bold, look.outline).bounds;
            inkTop = std::min(inkTop, around.top - outline);
            inkRight = std::max(inkRight, around.left + around.width);
            inkBottom = std::max(inkBottom, around.top + around.height);
        }
        metrics.reach[code] = inkRight;
        top = std::min(top, inkTop);
        bottom = std::max(bottom, inkBottom);
    }
    metrics.above = -top;
    metrics.below = bottom;
    return metrics;
}

void TextInput::MakeShownLines(std::optional<float> room)
{
    std::string lines = currentText.empty() ? std::string() : wrap ? WordWrap(wrapWidth, currentText) : currentText;
    lineStarts.assign(1, 0);
    for (std::size_t i = lines.find('\n'); i != std::string::npos; i = lines.find('\n', i + 1))
        lineStarts.push_back(i + 1);
    if (room && metrics.look.font != nullptr) {
        const sf::Font& font = *metrics.look.font;
        const unsigned int size = metrics.look.characterSize;
        const auto kerning = [&](std::uint32_t previous, std::uint32_t current) {
            return font.getKerning(previous, current, size);
        };
        const auto advance = [&](std::uint32_t current) {
            return current == '\t' ? 4.0f * metrics.advance[' '] : metrics.advance[current & 0xFF];
        };
        const auto reach = [&](std::uint32_t current) { return metrics.reach[current & 0xFF]; };
        const std::vector<std::size_t> starts = FittingLineStarts(lines, *room, kerning, advance, reach);
        if (starts.size() > lineStarts.size()) {
            // A line break of the shown string at each added start.
            std::string broken;
            broken.reserve(lines.size() + starts.size());
            for (std::size_t k = 0; k < starts.size(); ++k) {
                const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
                broken.append(lines, starts[k], end - starts[k]);
                if (k + 1 < starts.size() && (end == starts[k] || lines[end - 1] != '\n'))
                    broken += '\n';
            }
            lines = std::move(broken);
            lineStarts.assign(1, 0);
            for (std::size_t i = lines.find('\n'); i != std::string::npos; i = lines.find('\n', i + 1))
                lineStarts.push_back(i + 1);
        }
    }
    shownLines = std::move(lines);
    shownText.setString(FromLatin1(shownLines));
    caretLineText.setString(FromLatin1(shownLines.substr(lineStarts[CaretLine(lineStarts)])));
}

void TextInput::RefreshText()
{
    const LineMetrics& measure = Metrics();
    const sf::Vector2f faceAt = body.getPosition();
    const sf::Vector2f face = body.getSize();
    const sf::FloatRect box = body.getGlobalBounds();
    const sf::Vector2f offset = textOffsetOn
        ? sf::Vector2f(static_cast<float>(textOffsetX), static_cast<float>(textOffsetY))
        : sf::Vector2f();

    // The lines the face has room for, a pixel kept free above and below them for the rounding
    // to whole pixels.
    const bool hasFont = measure.look.font != nullptr;
    const std::size_t capacity = !hasFont
        ? 1
        : LinesThatFit(face.y - 2.0f - std::abs(offset.y), measure.spacing, measure.above + measure.below);
    // A box of more than one line breaks a wrapped line too wide for it, short of its right
    // edge by the caret that may follow the line.
    const sf::FloatRect caretBounds = caret.getLocalBounds();
    const float caretReach = caretBounds.left + caretBounds.width;
    const float faceRight = faceAt.x + face.x - 1.0f;
    const float textLeft = centreText ? faceAt.x + 1.0f : std::trunc(box.left) + offset.x;
    std::optional<float> room;
    if (wrap && capacity > 1 && hasFont)
        room = std::max(faceRight - textLeft - 1.0f - caretReach, 0.0f);

    // Wrapping a note and handing it to SFML costs time in proportion to its length, and this
    // runs at every step: the shown string is made again only when what it is made from changed.
    // The character size is not among it unless lines are broken to the box's width: SFML lays
    // the glyphs out again itself when it changes.
    const bool stale = !shownMade || currentText != shownSource || wrap != shownWrapped
        || (wrap && wrapWidth != shownWrapWidth) || room != shownRoom || (room && shownLook != measure.look);
    if (stale) {
        MakeShownLines(room);
        shownSource = currentText;
        shownWrapped = wrap;
        shownWrapWidth = wrapWidth;
        shownRoom = room;
        shownLook = measure.look;
        shownMade = true;
        ++shownTextRebuilds;
    }

    // The caret's line comes into view when the field takes the focus and whenever its text
    // changes while focused; the wheel may scroll it out again.
    const std::size_t lineCount = lineStarts.size();
    const std::size_t caretLine = CaretLine(lineStarts);
    const bool followCaret = focused && (stale || !focusedAtRefresh);
    focusedAtRefresh = focused;
    inView = LinesShown(lineCount, capacity, firstShownLine,
        followCaret ? std::optional<std::size_t>(caretLine) : std::nullopt);
    firstShownLine = inView.first;
    caretLineInView = caretLine >= inView.first && caretLine < inView.first + inView.count;
    const bool fits = lineCount <= capacity;

    // The caret follows the width of its own line, measured as SFML measures the shown text
    // (trailing blanks included).
    float lineWidth = 0.0f;
    if (hasFont) {
        caretLineText.setFont(*measure.look.font);
        caretLineText.setCharacterSize(shownText.getCharacterSize());
        caretLineText.setStyle(shownText.getStyle());
        caretLineText.setLetterSpacing(shownText.getLetterSpacing());
        caretLineText.setOutlineThickness(shownText.getOutlineThickness());
        lineWidth = caretLineText.getLocalBounds().width;
    }

    // A text that fits stands centred on the box by its own bounds. Of a longer one the lines in
    // view stand there, placed by the font's line height so that they do not shift as it scrolls.
    const float viewMiddle = std::floor(static_cast<float>(shownText.getCharacterSize()) +
        static_cast<float>(inView.first) * measure.spacing +
        (static_cast<float>(inView.count > 0 ? inView.count - 1 : 0) * measure.spacing + measure.below - measure.above) / 2.0f);
    // The caret stands a pixel after its line's width from where the lines start: at the left
    // edge of a left-aligned text, half the text's width left of a centred one's middle. For a
    // text of one line that is the caret's place as it always was.
    sf::Vector2f textPosition;
    float lineStart = 0.0f;
    if (centreText) {
        textPosition = widgets::WholePixel(box.left + box.width / 2.0f, box.top + box.height / 2.0f);
        const sf::FloatRect bounds = shownText.getLocalBounds();
        if (fits)
            widgets::CentreOrigin(shownText);
        else
            shownText.setOrigin(std::floor(bounds.left + bounds.width / 2.0f), viewMiddle);
        lineStart = -bounds.width / 2.0f;
        widgets::CentreOrigin(caret);
    } else {
        textPosition = widgets::WholePixel(box.left, box.top + box.height / 2.0f);
        if (fits)
            MiddleLeftOrigin(shownText);
        else
            shownText.setOrigin(0.0f, viewMiddle);
        MiddleLeftOrigin(caret);
    }
    const std::size_t caretRow = caretLineInView ? caretLine - inView.first : 0;
    sf::Vector2f caretPosition(std::trunc(textPosition.x + lineStart + lineWidth + 1.0f),
        std::trunc(LineMiddle(textPosition.y, caretRow, std::max<std::size_t>(inView.count, 1), measure.spacing)));
    textPosition += offset;
    caretPosition += offset;
    // Blanks at a broken line's end may carry the caret past the box; it stops at its edge.
    if (room)
        caretPosition.x = std::min(caretPosition.x, std::floor(faceRight - caretReach + caret.getOrigin().x));
    shownText.setPosition(textPosition);
    caret.setPosition(caretPosition);

    MiddleLeftOrigin(label);
    label.setPosition(widgets::WholePixel(box.left, box.top - 8.0f));
}

void TextInput::Draw(Canvas& target)
{
    target.draw(body);
    DrawShownText(target);
    if (focused && caretVisible && caretLineInView)
        target.draw(caret);
    if (showLabel)
        target.draw(label);
}

void TextInput::DrawShownText(Canvas& target)
{
    // Only the lines in the box are drawn, and a note of megabytes would otherwise be laid out
    // whole at every frame: of those, only the lines the target's view can show are drawn, each
    // as far as the view shows it, by a second text placed so that every glyph lands where it
    // stands in the whole text.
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
    // The lines the view can show, of those the box shows.
    LineSpan lines = VisibleLineSpan(lineStarts.size(), lineSpacing, top, bottom);
    lines.first = std::max(lines.first, inView.first);
    lines.last = std::min(lines.last, inView.first + inView.count);
    if (lines.first >= lines.last)
        return;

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

bool TextInput::IsFull() const
{
    return limit && static_cast<long long>(currentText.size()) >= maxLength;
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
    if (IsFull())
        return;
    if (!numericOnly || IsNumericCharacter(code))
        currentText += static_cast<char>(code);
    untouched = false;
}
