#pragma once

#include "widgets/Canvas.hpp"
#include "widgets/FieldLines.hpp"
#include "widgets/RoundedRectangleShape.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Clipboard;
} // namespace platform

// A one-field text editor: a left press focuses it, typed ASCII characters are appended,
// Backspace erases with its own repeat, Shift+Enter adds a line break and Ctrl+V pastes
// the clipboard (like typing, only up to the length limit). The owner sets the options
// (numericOnly, clearOnFocus, wrap, wrapWidth, limit, maxLength, the text offset) directly
// after construction. It draws itself.
//
// A text of more lines than the box has room for shows as many as fit, scrolled so that the
// caret's line is in view while the field is focused, and by the wheel over the box; a box
// with room for more than one line also breaks a wrapped line that is too wide for it. So no
// text is drawn outside the box, and none is left out of reach.
class TextInput
{
public:
    TextInput(int x, int y, int width, int height, sf::Color base, const sf::Font& font);

    // Replaces the text and ends the focus.
    void SetText(const std::string& text);
    // The value: "" while untouched, else the text, else "0" (numeric) or "EMPTY STR".
    std::string GetText() const;
    // The caption above the field; shown exactly when not empty.
    void SetLabel(const std::string& text);
    // Moves the field; the texts follow at the next RefreshText.
    void SetPosition(int newX, int newY);
    void SetTextLeftAligned();
    // Fill of the shown text and the caret.
    void SetTextColor(sf::Color color);
    // Outline of the shown text and the caret.
    void SetTextOutline(sf::Color color, float thickness);
    // Outline of the label, 1 px thick.
    void SetLabelOutline(sf::Color color);
    // Where Ctrl+V pastes from; the system clipboard until set. Must outlive the field.
    void SetClipboard(platform::Clipboard& source);

    // Focus by left press, typing, Backspace, Enter, Tab and paste; true when used.
    bool HandleEvent(const sf::Event& event, int mouseX, int mouseY);
    // One fixed step: caret blink, Backspace repeat, then RefreshText. The pointer is
    // not needed.
    void Update(const sf::Vector2i& mouse);
    // Lays out the shown text, the caret and the label from the current text.
    void RefreshText();
    // How many lines the shown text has, and which of them the box shows.
    std::size_t LineCount() const { return lineStarts.size(); }
    ShownLines LinesInView() const { return inView; }
    // Whether the caret's line is among those shown.
    bool IsCaretLineInView() const { return caretLineInView; }
    // Box, text, caret and label; of a long text only the part the target's view can show.
    void Draw(Canvas& target);

    sf::RoundedRectangleShape body;
    int x;
    int y;
    int width;
    int height;
    sf::Text shownText;
    std::string currentText;
    sf::Text caret;
    sf::Time caretTimer;
    bool caretVisible = false;
    int textOffsetX = 0;
    int textOffsetY = 0;
    bool textOffsetOn = false;
    sf::Text label;
    std::string labelString;
    bool showLabel = false;
    bool centreText = true;
    bool focused = false;
    bool numericOnly = false;
    bool untouched = true;
    bool clearOnFocus = false;
    bool wrap = true;
    int wrapWidth = 60;
    bool limit = false;
    int maxLength = 200;
    bool backspaceHeld = false;
    sf::Time backspaceRepeatTimer;
    sf::Time backspaceHeldTimer;
    bool ctrlHeld = false;
    // A Shift key is down, as the last key event said.
    bool shiftHeld = false;
    // How often the shown string was made again from the current text; RefreshText runs at
    // every step, and a long note must not be wrapped again while nothing changed.
    int shownTextRebuilds = 0;
    // What Draw draws in place of the shown text when the view or the box shows only part of
    // it.
    sf::Text visibleText;
    // The first line the box shows of a text longer than it has room for.
    std::size_t firstShownLine = 0;

private:
    // What the shown text's lines depend on of its look.
    struct TextLook
    {
        const sf::Font* font = nullptr;
        unsigned int characterSize = 0;
        bool bold = false;
        float outline = 0.0f;
        float lineSpacingFactor = 1.0f;
        float letterSpacingFactor = 1.0f;
        bool operator==(const TextLook&) const = default;
    };
    // The font's lines in that look: how far apart they stand, and how far the glyphs of every
    // character the field can show reach above and below a baseline.
    struct LineMetrics
    {
        TextLook look;
        float spacing = 0.0f;
        float above = 0.0f;
        float below = 0.0f;
        // Per byte of the shown text: how far it moves the pen, and how far right of the pen
        // its glyph reaches (outline included; nothing for blanks and control bytes).
        std::vector<float> advance;
        std::vector<float> reach;
    };

    // The length limit is on and reached.
    bool IsFull() const;
    void Leave();
    void EraseLast();
    void Paste();
    void TypeCharacter(sf::Uint32 code);
    void DrawShownText(Canvas& target);
    const LineMetrics& Metrics();
    // The shown string from the current text: wrapped, and broken where too wide for `room`
    // pixels (none: not broken).
    void MakeShownLines(std::optional<float> room);

    platform::Clipboard* clipboard;
    // The shown string as bytes, and where each of its lines starts.
    std::string shownLines;
    std::vector<std::size_t> lineStarts;
    // What the shown string was last made from.
    bool shownMade = false;
    std::string shownSource;
    bool shownWrapped = false;
    int shownWrapWidth = 0;
    std::optional<float> shownRoom;
    // The look the broken lines were measured in.
    TextLook shownLook;
    LineMetrics metrics;
    // The lines in the box, and whether the caret's line is among them.
    ShownLines inView;
    bool caretLineInView = true;
    // Whether the field was focused at the last RefreshText: the caret's line is brought into
    // view when the field takes the focus and whenever its text changes while focused.
    bool focusedAtRefresh = false;
    // Measures the caret's line alone.
    sf::Text caretLineText;
};
