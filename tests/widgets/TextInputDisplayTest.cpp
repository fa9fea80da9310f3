#include "widgets/TextInput.hpp"

#include "fakes/FakeClipboard.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/WidgetTestUtil.hpp"
#include "widgets/WordWrap.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using widgettest::Key;
using widgettest::MousePress;

sf::Event ShiftKey(sf::Keyboard::Key code)
{
    sf::Event event = Key(code);
    event.key.shift = true;
    return event;
}

sf::Event KeyRelease(sf::Keyboard::Key code)
{
    sf::Event event = Key(code);
    event.type = sf::Event::KeyReleased;
    return event;
}

sf::Event ShiftKeyRelease(sf::Keyboard::Key code)
{
    sf::Event event = ShiftKey(code);
    event.type = sf::Event::KeyReleased;
    return event;
}

sf::Event Typed(sf::Uint32 code)
{
    sf::Event event{};
    event.type = sf::Event::TextEntered;
    event.text.unicode = code;
    return event;
}

sf::String Points(std::initializer_list<sf::Uint32> points)
{
    return sf::String(std::basic_string<sf::Uint32>(points));
}

sf::Event LostFocus()
{
    sf::Event event{};
    event.type = sf::Event::LostFocus;
    return event;
}

// Measuring the caret and the text needs an OpenGL context, hence a display.
struct TextInputFixture : testing::Test
{
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        input = std::make_unique<TextInput>(10, 20, 100, 30, sf::Color(90, 90, 90), widgettest::TestFont());
        input->SetClipboard(clipboard);
    }

    // A left press with the pointer in the middle of the field.
    bool PressInside() { return input->HandleEvent(MousePress(sf::Mouse::Left), 50, 30); }
    bool PressOutside() { return input->HandleEvent(MousePress(sf::Mouse::Left), 500, 30); }

    void Type(const std::string& text)
    {
        for (unsigned char c : text)
            input->HandleEvent(Typed(c), 0, 0);
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            input->Update(sf::Vector2i(0, 0));
    }

    // The character filter and the length limit, as a window sets them up.
    void Limits(bool numeric, bool limit, int maxLength)
    {
        input->numericOnly = numeric;
        input->limit = limit;
        input->maxLength = maxLength;
    }

    // A paste: the Ctrl key (the left or the right one) pressed, then V.
    void Paste(sf::Keyboard::Key ctrl = sf::Keyboard::LControl)
    {
        input->HandleEvent(Key(ctrl), 0, 0);
        input->HandleEvent(Key(sf::Keyboard::V), 0, 0);
    }

    FakeClipboard clipboard;
    std::unique_ptr<TextInput> input;
};

TEST_F(TextInputFixture, FocusRulesOfTheFourPressCases)
{
    struct Case
    {
        const char* name;
        bool focusedBefore;
        int mouseX;
        bool used;
        bool focusedAfter;
    };
    // The hit rectangle is (10, 20) to (110, 50), half-open.
    const Case cases[] = {
        {"inside, not focused", false, 10, true, true},
        {"inside, focused", true, 109, false, false},
        {"outside, focused", true, 110, true, false},
        {"outside, not focused", false, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->focused = c.focusedBefore;
        EXPECT_EQ(input->HandleEvent(MousePress(sf::Mouse::Left), c.mouseX, 30), c.used);
        EXPECT_EQ(input->focused, c.focusedAfter);
    }
}

TEST_F(TextInputFixture, OtherPressesNeitherFocusNorAreTaken)
{
    EXPECT_FALSE(input->HandleEvent(MousePress(sf::Mouse::Right), 50, 30));
    EXPECT_FALSE(input->HandleEvent(widgettest::Touch(0, 50, 30), 50, 30));
    EXPECT_FALSE(input->focused);
}

TEST_F(TextInputFixture, FocusEmptiesAnUntouchedFieldOrOneThatClearsOnFocus)
{
    struct Case
    {
        const char* name;
        bool setTextFirst;
        bool clearOnFocus;
        std::string textAfterFocus;
        std::string valueAfterFocus;
    };
    const Case cases[] = {
        {"untouched", false, false, "", ""},
        {"set text kept", true, false, "12", "12"},
        {"set text cleared on focus", true, true, "", "EMPTY STR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        input->clearOnFocus = c.clearOnFocus;
        if (c.setTextFirst)
            input->SetText("12");
        EXPECT_TRUE(PressInside());
        EXPECT_EQ(input->currentText, c.textAfterFocus);
        EXPECT_EQ(input->GetText(), c.valueAfterFocus);
    }
}

TEST_F(TextInputFixture, LeavingAnEmptyFieldMakesItUntouchedAgain)
{
    input->SetText("x");
    PressInside();
    input->HandleEvent(Key(sf::Keyboard::Backspace), 0, 0);
    EXPECT_EQ(input->GetText(), "EMPTY STR");
    PressOutside();
    EXPECT_TRUE(input->untouched);
    EXPECT_EQ(input->GetText(), "");
}

TEST_F(TextInputFixture, GetTextOfEmptyNumericAndPlainFields)
{
    struct Case
    {
        const char* name;
        bool numeric;
        bool setText;
        std::string text;
        std::string value;
    };
    const Case cases[] = {
        {"new plain field", false, false, "", ""},
        {"new numeric field", true, false, "", ""},
        {"plain field set empty", false, true, "", "EMPTY STR"},
        {"numeric field set empty", true, true, "", "0"},
        {"plain field with text", false, true, "abc", "abc"},
        {"numeric field with text", true, true, "1.5", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        input->numericOnly = c.numeric;
        if (c.setText)
            input->SetText(c.text);
        EXPECT_EQ(input->GetText(), c.value);
    }
}

TEST_F(TextInputFixture, SetTextEndsTheFocus)
{
    PressInside();
    input->SetText("note");
    EXPECT_FALSE(input->focused);
    EXPECT_FALSE(input->caretVisible);
    EXPECT_EQ(input->GetText(), "note");
}

TEST_F(TextInputFixture, NumericFilterAndLimit)
{
    struct Case
    {
        const char* name;
        bool numeric;
        bool limit;
        int maxLength;
        std::string typed;
        std::string text;
        std::string value;
    };
    const Case cases[] = {
        {"numeric, limit 4", true, true, 4, "1a2.3-4", "12.3", "12.3"},
        {"refused character still touches", true, false, 200, "a", "", "0"},
        {"numeric keeps minus and point", true, false, 200, "-1.5x", "-1.5", "-1.5"},
        {"plain, limit 3", false, true, 3, "abcdef", "abc", "abc"},
        {"plain, no limit", false, false, 3, "abcdef", "abcdef", "abcdef"},
        {"codes from 128 up are ignored", false, false, 200, "\xe9\xff", "", ""},
        {"tab and backspace codes are ignored", false, false, 200, "a\t\bb", "ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Limits(c.numeric, c.limit, c.maxLength);
        PressInside();
        Type(c.typed);
        EXPECT_EQ(input->currentText, c.text);
        EXPECT_EQ(input->GetText(), c.value);
    }
}

TEST_F(TextInputFixture, TypingIsTakenOnlyWhileFocused)
{
    EXPECT_FALSE(input->HandleEvent(Typed('a'), 0, 0));
    EXPECT_EQ(input->currentText, "");
    PressInside();
    EXPECT_TRUE(input->HandleEvent(Typed('a'), 0, 0));
    EXPECT_FALSE(input->HandleEvent(Typed(0xe9), 0, 0));
    EXPECT_EQ(input->currentText, "a");
}

// X11 reports the Delete key as a typed character 127; it must not enter the text.
TEST_F(TextInputFixture, RegressionDeleteKeyCharacterIsIgnored)
{
    PressInside();
    Type("ab");
    EXPECT_TRUE(input->HandleEvent(Typed(127), 0, 0));
    EXPECT_EQ(input->currentText, "ab");
}

TEST_F(TextInputFixture, BackspaceRepeatsAtTheSeventhStepThenEveryStep)
{
    PressInside();
    Type("abcdefghij");
    EXPECT_TRUE(input->HandleEvent(Key(sf::Keyboard::Backspace), 0, 0));
    EXPECT_EQ(input->currentText, "abcdefghi");

    // Characters left after each step while the key stays down.
    const std::size_t expected[] = {9, 9, 9, 9, 9, 9, 8, 7, 6, 5};
    for (std::size_t step = 0; step < std::size(expected); ++step) {
        SCOPED_TRACE(step + 1);
        Steps(1);
        EXPECT_EQ(input->currentText.size(), expected[step]);
    }

    input->HandleEvent(KeyRelease(sf::Keyboard::Backspace), 0, 0);
    EXPECT_FALSE(input->backspaceHeld);
    EXPECT_EQ(input->backspaceHeldTimer, sf::Time::Zero);
    Steps(10);
    EXPECT_EQ(input->currentText, "abcde");
}

TEST_F(TextInputFixture, BackspaceOnAnUnfocusedFieldErasesNothingAndIsNotTaken)
{
    input->SetText("abc");
    EXPECT_FALSE(input->HandleEvent(Key(sf::Keyboard::Backspace), 0, 0));
    Steps(20);
    EXPECT_EQ(input->currentText, "abc");
}

// A window that loses the focus never reports the release of a key held at that moment.
TEST_F(TextInputFixture, RegressionLostFocusReleasesBackspaceAndCtrl)
{
    PressInside();
    Type("abcdefghij");
    input->HandleEvent(Key(sf::Keyboard::Backspace), 0, 0);
    input->HandleEvent(Key(sf::Keyboard::LControl), 0, 0);
    EXPECT_FALSE(input->HandleEvent(LostFocus(), 0, 0));
    EXPECT_FALSE(input->backspaceHeld);
    EXPECT_FALSE(input->ctrlHeld);

    Steps(40);
    EXPECT_EQ(input->currentText, "abcdefghi");
    Type("k");
    EXPECT_EQ(input->currentText, "abcdefghik");
}

TEST_F(TextInputFixture, EnterShiftEnterAndTab)
{
    // X reports a key as its press, then the character it types (Enter types code 13), then its
    // release; each key event carries the modifiers held before it.
    const sf::Event shiftDown = Key(sf::Keyboard::LShift);
    const sf::Event shiftUp = KeyRelease(sf::Keyboard::LShift);
    const sf::Event enter = Key(sf::Keyboard::Enter);
    const sf::Event shiftEnter = ShiftKey(sf::Keyboard::Enter);
    const sf::Event enterUp = KeyRelease(sf::Keyboard::Enter);
    struct Case
    {
        const char* name;
        bool focused;
        std::vector<sf::Event> events;
        bool used; // by the last event
        std::string text;
        bool focusedAfter;
    };
    const Case cases[] = {
        {"Shift+Enter adds a line break", true, {shiftDown, shiftEnter, Typed(13)}, true, "ab\n", true},
        {"Shift+Enter key alone", true, {shiftEnter}, true, "ab\n", true},
        {"Enter leaves the field", true, {enter, Typed(13)}, true, "ab", false},
        {"Enter key alone is taken", true, {enter}, true, "ab", true},
        {"typed Enter with no key seen leaves the field", true, {Typed(13)}, true, "ab", false},
        // The key press went to another field, which ended the window's handling for the pass.
        {"typed Enter after a Shift press stays", true, {shiftDown, Typed(13)}, true, "ab", true},
        {"Enter after Shift was let go leaves the field", true,
            {shiftDown, shiftEnter, Typed(13), enterUp, shiftUp, enter, Typed(13)}, true, "ab\n", false},
        {"Enter key on an unfocused field is taken", false, {enter}, true, "ab", false},
        {"Shift+Enter on an unfocused field adds nothing", false, {shiftDown, shiftEnter, Typed(13)}, false, "ab",
            false},
        {"Tab while focused is taken", true, {Key(sf::Keyboard::Tab)}, true, "ab", true},
        {"Tab while not focused is not", false, {Key(sf::Keyboard::Tab)}, false, "ab", false},
        {"typed tab is taken and ignored", true, {Typed(9)}, true, "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        input->SetText("ab");
        input->focused = c.focused;
        bool used = false;
        for (const sf::Event& event : c.events)
            used = input->HandleEvent(event, 0, 0);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(input->currentText, c.text);
        EXPECT_EQ(input->focused, c.focusedAfter);
    }
}

// A quick Shift+Enter (a fast typist, a key sender) reaches the program as a whole sequence
// of events, handled when Shift is up again: the events' own Shift decides, so the field stays
// and the words after it stay in it, on the new line.
TEST_F(TextInputFixture, AQuickShiftEnterKeepsTheFieldAndTheWordsAfterIt)
{
    PressInside();
    Type("first");
    for (const sf::Event& event : {Key(sf::Keyboard::LShift), ShiftKey(sf::Keyboard::Enter), Typed(13),
             ShiftKeyRelease(sf::Keyboard::Enter), KeyRelease(sf::Keyboard::LShift)})
        input->HandleEvent(event, 0, 0);
    Type("second");
    EXPECT_TRUE(input->focused);
    EXPECT_EQ(input->GetText(), "first\nsecond");
}

// A Shift held while the window lost the focus is never seen released there.
TEST_F(TextInputFixture, LostFocusForgetsShift)
{
    PressInside();
    input->HandleEvent(Key(sf::Keyboard::LShift), 0, 0);
    input->HandleEvent(LostFocus(), 0, 0);
    input->HandleEvent(Typed(13), 0, 0);
    EXPECT_FALSE(input->focused);
}

TEST_F(TextInputFixture, CtrlVPastesWhileCtrlIsHeld)
{
    PressInside();
    Type("12");
    clipboard.text = "abc";
    input->HandleEvent(Key(sf::Keyboard::LControl), 0, 0);
    // The paste does not count as a used event.
    EXPECT_FALSE(input->HandleEvent(Key(sf::Keyboard::V), 0, 0));
    EXPECT_EQ(input->currentText, "12abc");
    // While Ctrl is down, typed characters are refused.
    EXPECT_FALSE(input->HandleEvent(Typed('5'), 0, 0));
    input->HandleEvent(KeyRelease(sf::Keyboard::LControl), 0, 0);
    input->HandleEvent(Key(sf::Keyboard::V), 0, 0);
    EXPECT_EQ(clipboard.reads, 1);
    EXPECT_EQ(input->currentText, "12abc");
}

// A paste of megabytes went into a note whole, and the field then wrapped and drew all of it.
// Like typing, a paste now stops at the length limit; the numeric filter still does not apply.
TEST_F(TextInputFixture, PasteStopsAtTheLengthLimitLikeTyping)
{
    const std::string huge(2'000'000, 'x');
    struct Case
    {
        const char* name;
        bool numeric;
        bool limit;
        int maxLength;
        std::string before;
        std::string pasted;
        std::string after;
    };
    const Case cases[] = {
        {"numeric, limit 4: cut after two", true, true, 4, "12", "abc def 123", "12ab"},
        {"fits whole", false, true, 10, "ab", "cdef", "abcdef"},
        {"ends exactly at the limit", false, true, 6, "ab", "cdef", "abcdef"},
        {"field already full", false, true, 4, "1234", "5", "1234"},
        {"field set beyond its limit keeps its text", false, true, 4, "123456", "7", "123456"},
        {"a limit of 0 takes nothing", false, true, 0, "", "abc", ""},
        {"a negative limit takes nothing", false, true, -3, "", "abc", ""},
        {"no limit pastes whole", false, false, 4, "12", "abc def 123", "12abc def 123"},
        {"a note's limit of 220 against two megabytes", false, true, 220, "", huge, std::string(220, 'x')},
        {"line breaks count like any character", false, true, 5, "a", "b\nc\nd", "ab\nc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Limits(c.numeric, c.limit, c.maxLength);
        if (!c.before.empty())
            input->SetText(c.before);
        PressInside();
        clipboard.text = FromLatin1(c.pasted);
        Paste();
        EXPECT_EQ(input->currentText, c.after);
        // A paste that adds nothing to an empty field leaves it untouched.
        EXPECT_EQ(input->GetText(), c.after);
    }
}

TEST_F(TextInputFixture, PastedTextIsLatin1CutAtTheFirstZero)
{
    struct Case
    {
        const char* name;
        sf::String clipboard;
        std::string pasted;
        bool untouchedAfter;
    };
    const Case cases[] = {
        {"Latin-1 letters stay single bytes", Points({'c', 'a', 'f', 0xe9}), "caf\xe9", false},
        {"others become a question mark", Points({0x20ac, '1'}), "?1", false},
        {"cut at the first zero", Points({'a', 'b', 0, 'c', 'd'}), "ab", false},
        {"empty clipboard leaves the field untouched", sf::String(), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PressInside();
        clipboard.text = c.clipboard;
        Paste(sf::Keyboard::RControl);
        EXPECT_EQ(input->currentText, c.pasted);
        EXPECT_EQ(input->untouched, c.untouchedAfter);
    }
}

TEST_F(TextInputFixture, PasteNeedsTheFocus)
{
    clipboard.text = "abc";
    Paste();
    EXPECT_EQ(clipboard.reads, 0);
    EXPECT_EQ(input->currentText, "");
}

TEST_F(TextInputFixture, CaretBlinksEvery16Steps)
{
    PressInside();
    // Visibility after each step, counted from the focus.
    for (int step = 1; step <= 48; ++step) {
        SCOPED_TRACE(step);
        Steps(1);
        const bool visible = (step / 16) % 2 == 1;
        EXPECT_EQ(input->caretVisible, visible);
    }
}

TEST_F(TextInputFixture, UnfocusedFieldShowsNoCaretAndKeepsItsTimer)
{
    PressInside();
    Steps(10);
    PressOutside();
    EXPECT_FALSE(input->caretVisible);
    Steps(40);
    EXPECT_FALSE(input->caretVisible);
    PressInside();
    // Ten steps were already counted before the field was left.
    Steps(5);
    EXPECT_FALSE(input->caretVisible);
    Steps(1);
    EXPECT_TRUE(input->caretVisible);
}

TEST_F(TextInputFixture, WrappedTextIsShownBrokenButReturnedWhole)
{
    const std::string note = "the quick brown fox jumps over the lazy dog again and again";
    input->wrapWidth = 25;
    input->SetText(note);
    EXPECT_EQ(input->GetText(), note);
    EXPECT_EQ(ToLatin1(input->shownText.getString()), "the quick brown fox jumps over\nthe lazy dog again and again");

    input->wrap = false;
    input->RefreshText();
    EXPECT_EQ(ToLatin1(input->shownText.getString()), note);
}

// The field refreshes its text at every step; a long note used to be wrapped and handed to
// SFML again each time (a 100 KB note cost half a core), though nothing had changed.
TEST_F(TextInputFixture, ShownTextIsMadeAgainOnlyWhenWhatItShowsChanged)
{
    std::string note;
    while (note.size() < 100'000)
        note += "a locker note that goes on and on ";
    input->SetText(note);
    input->wrapWidth = 25;
    input->RefreshText();
    const sf::String wrapped = input->shownText.getString();
    ASSERT_EQ(ToLatin1(wrapped), WordWrap(25, note));

    struct Case
    {
        const char* name;
        std::function<void(TextInput&)> change;
        int rebuilds;
        std::function<std::string()> shown;
    };
    const Case cases[] = {
        {"nothing changed", [](TextInput&) {}, 0, [&] { return WordWrap(25, note); }},
        {"focused, caret blinking", [&](TextInput&) { PressInside(); }, 0, [&] { return WordWrap(25, note); }},
        {"moved", [](TextInput& field) { field.SetPosition(40, 60); }, 0, [&] { return WordWrap(25, note); }},
        {"recoloured", [](TextInput& field) { field.SetTextColor(sf::Color::Red); }, 0, [&] { return WordWrap(25, note); }},
        {"a character typed", [&](TextInput&) { PressInside(); Type("z"); }, 1, [&] { return WordWrap(25, note + "z"); }},
        {"the text set again", [](TextInput& field) { field.SetText("short note"); }, 1, [] { return std::string("short note"); }},
        {"the text changed directly", [](TextInput& field) { field.currentText = "other"; }, 1, [] { return std::string("other"); }},
        {"the wrap width changed", [](TextInput& field) { field.wrapWidth = 60; }, 1, [&] { return WordWrap(60, note); }},
        {"wrapping switched off", [](TextInput& field) { field.wrap = false; }, 1, [&] { return note; }},
        {"emptied", [](TextInput& field) { field.SetText(""); }, 1, [] { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        input->wrapWidth = 25;
        input->SetText(note);
        Steps(1);
        const int before = input->shownTextRebuilds;
        c.change(*input);
        Steps(40);
        EXPECT_EQ(input->shownTextRebuilds - before, c.rebuilds);
        EXPECT_EQ(ToLatin1(input->shownText.getString()), c.shown());
    }
}

// SFML lays the glyphs out again itself when the character size changes: the shown text keeps
// its string, and the caret follows the text's new width at the next step.
TEST_F(TextInputFixture, CaretFollowsANewCharacterSize)
{
    input->SetTextLeftAligned();
    input->SetText("abcdef");
    Steps(1);
    const float caretBefore = input->caret.getPosition().x;
    const int rebuilds = input->shownTextRebuilds;
    input->shownText.setCharacterSize(28);
    Steps(1);
    EXPECT_EQ(input->shownTextRebuilds, rebuilds);
    const float width = input->shownText.getLocalBounds().width;
    EXPECT_EQ(input->caret.getPosition().x, std::trunc(7 + width + 1));
    EXPECT_GT(input->caret.getPosition().x, caretBefore);
}

// A note of 100 KB cost a quarter of a core in drawing alone, every line of it at every frame.
// Only the lines in the box are drawn, and of those only what the window shows, each line as
// far as it reaches: here the box is far larger than the window, and the window shows exactly
// what it shows of the box drawn on a target that holds it all. Also for lines of one word far
// wider than the window, and for a text centred on the box.
TEST_F(TextInputFixture, ALongNoteIsDrawnOnlyWhereTheWindowShowsIt)
{
    std::string filler;
    for (int i = 0; filler.size() < 30'000; ++i)
        filler += "Ty Wave " + std::to_string(i % 10) + " and \xe9t\xe9 AVATAR ";
    // Words of 400 letters at the note's start, which the box shows.
    std::string note;
    for (int i = 0; i < 30; ++i)
        note += std::string(400, static_cast<char>('a' + i % 26)) + " ";
    note += filler;

    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "left-aligned");
        input = std::make_unique<TextInput>(10, 20, 900, 600, sf::Color(90, 90, 90), widgettest::TestFont());
        input->wrapWidth = 25;
        input->SetTextColor(sf::Color::White);
        input->SetTextOutline(sf::Color::Black, 1.0f);
        if (!centred) {
            input->SetTextLeftAligned();
            input->textOffsetOn = true;
            input->textOffsetX = 5;
        }
        input->SetText(note);
        Steps(1);
        ASSERT_GT(input->LineCount(), input->LinesInView().count);

        const auto draw = [&](unsigned width, unsigned height) {
            sf::RenderTexture target;
            EXPECT_TRUE(target.create(width, height));
            TargetCanvas canvas(target);
            target.clear(sf::Color::Transparent);
            input->Draw(canvas);
            target.display();
            return target.getTexture().copyToImage();
        };
        const sf::Image all = draw(1000, 700);
        const std::string boxLines = ToLatin1(input->visibleText.getString());
        const sf::Image drawn = draw(300, 200);
        const std::string windowLines = ToLatin1(input->visibleText.getString());
        EXPECT_GT(input->shownText.getString().getSize(), 40'000u);
        EXPECT_LT(windowLines.size(), boxLines.size() / 2);
        // Some of the long words are in sight, cut where the window ends.
        std::set<std::string> wholeLines;
        std::istringstream inBox(boxLines);
        for (std::string line; std::getline(inBox, line);)
            wholeLines.insert(line);
        int cutWords = 0;
        std::istringstream inWindow(windowLines);
        for (std::string line; std::getline(inWindow, line);)
            if (line.size() > 10 && line.find_first_not_of(line[0]) == std::string::npos && wholeLines.count(line) == 0)
                ++cutWords;
        EXPECT_GT(cutWords, 3);
        for (unsigned y = 0; y < 200; ++y)
            for (unsigned x = 0; x < 300; ++x)
                ASSERT_EQ(drawn.getPixel(x, y), all.getPixel(x, y)) << "at (" << x << ", " << y << ")";
    }
}

// The locker notes field as the locker windows set it up: 266 x 100 at (450, 520), wrapped at
// 25 characters, at most 220 typed, left-aligned 5 px in, white text with a black outline.
struct NotesFieldFixture : TextInputFixture
{
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        input = std::make_unique<TextInput>(450, 520, 266, 100, sf::Color(150, 150, 150), widgettest::TestFont());
        input->SetClipboard(clipboard);
        input->SetLabel("Locker Notes: (Shift + Enter for new line)");
        input->SetLabelOutline(sf::Color::Black);
        input->SetTextColor(sf::Color::White);
        input->SetTextLeftAligned();
        input->textOffsetX = 5;
        input->textOffsetOn = true;
        input->SetTextOutline(sf::Color::Black, 1.0f);
        input->wrapWidth = 25;
        input->limit = true;
        input->maxLength = 220;
        input->RefreshText();
    }

    bool PressInside() { return input->HandleEvent(MousePress(sf::Mouse::Left), 580, 570); }

    void ShiftEnter()
    {
        input->HandleEvent(ShiftKey(sf::Keyboard::Enter), 0, 0);
        input->HandleEvent(Typed(13), 0, 0);
    }

    // Types the text, a line break as Shift+Enter.
    void TypeLines(const std::string& text)
    {
        for (unsigned char c : text) {
            if (c == '\n')
                ShiftEnter();
            else
                input->HandleEvent(Typed(c), 0, 0);
        }
    }

    // A turn of the wheel with the pointer at (x, y); toward the user scrolls on.
    bool Wheel(int delta, int atX = 580, int atY = 570)
    {
        sf::Event event = widgettest::Wheel();
        event.mouseWheel.delta = delta;
        return input->HandleEvent(event, atX, atY);
    }

    // The window the field stands in, drawn with the field alone.
    sf::Image Drawn()
    {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(715, 620));
        TargetCanvas canvas(target);
        target.clear(sf::Color::Transparent);
        input->Draw(canvas);
        target.display();
        return target.getTexture().copyToImage();
    }

    // The box's face, where the text belongs.
    sf::IntRect Face() const
    {
        const sf::Vector2f at = input->body.getPosition();
        const sf::Vector2f size = input->body.getSize();
        return sf::IntRect(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(size.x),
            static_cast<int>(size.y));
    }

    // The lines the field shows, as it draws them: the shown text whole when it fits, else the
    // lines the drawing picked.
    std::vector<std::string> LinesDrawn()
    {
        Drawn();
        if (input->LinesInView().count == input->LineCount())
            return AllLines();
        std::vector<std::string> lines;
        std::istringstream in(ToLatin1(input->visibleText.getString()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Every line of the shown text.
    std::vector<std::string> AllLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ToLatin1(input->shownText.getString()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// Words of a note, to the given length.
std::string Words(std::size_t length)
{
    const char* const words[] = {"sword", "of", "the", "Nork", "guard", "WWWW", "shield", "bow", "quiver", "ring"};
    std::string text;
    for (int i = 0; text.size() < length; ++i) {
        if (!text.empty())
            text += ' ';
        text += words[i % 10];
    }
    text.resize(length);
    return text;
}

std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += '\n';
        text += "line ";
        text += std::to_string(i + 1);
    }
    return text;
}

// A note longer than its field covered the "Locker Notes" label, ran past the window's edge,
// and read from the locker file painted over the item grid and the buttons. However long the
// note and however it came there, no pixel of it lies outside the box's face, and the caret
// stands inside it too.
TEST_F(NotesFieldFixture, ALongNoteDrawsNothingOutsideItsField)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool typed; // typed into the focused field, else stored
    };
    const Case cases[] = {
        {"220 characters typed, about 8 lines", Words(220), true},
        {"12 lines typed", Lines(12), true},
        {"a note that fits", Lines(3), true},
        {"a stored note of 3,000 characters", Words(3000), false},
        {"a stored word of 300 letters", std::string(300, 'W'), false},
        {"stored lines of wide letters", "WWWWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWW\n" + std::string(40, 'M') + " " + Lines(20), false},
        {"stored runs of blanks", "ab" + std::string(200, ' ') + "cd" + std::string(60, ' '), false},
    };
    const sf::IntRect face = Face();
    for (const Case& c : cases) {
        for (const bool focused : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (focused ? ", focused" : ", not focused"));
            SetUp();
            input->SetText("");
            const sf::Image empty = Drawn();
            if (c.typed) {
                PressInside();
                TypeLines(c.text);
            } else {
                input->SetText(c.text);
                PressInside();
            }
            EXPECT_EQ(input->currentText, c.text);
            if (!focused)
                input->HandleEvent(MousePress(sf::Mouse::Left), 10, 10);
            input->caretVisible = focused;
            input->RefreshText();
            const sf::Image drawn = Drawn();
            int inside = 0;
            for (unsigned y = 0; y < 620; ++y)
                for (unsigned x = 0; x < 715; ++x) {
                    const bool changed = drawn.getPixel(x, y) != empty.getPixel(x, y);
                    if (face.contains(static_cast<int>(x), static_cast<int>(y)))
                        inside += changed;
                    else
                        ASSERT_FALSE(changed) << "a pixel outside the field at (" << x << ", " << y << ")";
                }
            EXPECT_GT(inside, 100) << "the note is shown";
            if (focused) {
                const sf::FloatRect caret = input->caret.getGlobalBounds();
                EXPECT_TRUE(face.contains(static_cast<int>(caret.left), static_cast<int>(caret.top)) &&
                    face.contains(static_cast<int>(caret.left + caret.width - 1), static_cast<int>(caret.top + caret.height - 1)))
                    << "caret at " << caret.left << ", " << caret.top;
            }
        }
    }
}

// Where the caret stands: where the glyph of the next typed character lands, on its line. It
// stood on the middle of the whole text, after its widest line.
TEST_F(NotesFieldFixture, TheCaretStandsWhereTheNextCharacterGoes)
{
    struct Case
    {
        const char* name;
        std::string typed;
    };
    const Case cases[] = {
        {"one word", "hello"},
        {"after a blank", "hello "},
        {"after a line break: a new line's start", "hello\n"},
        {"two lines", "hello\nworld"},
        {"a word moved to the next line by the wrap", "the quick brown fox jumps over the lazy"},
        {"after the blank that ends a wrapped line", "the quick brown fox jumps over "},
        {"8 lines, scrolled", Words(200)},
        {"12 lines, scrolled", Lines(12)},
        {"12 lines and a line break", Lines(12) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PressInside();
        TypeLines(c.typed);
        input->RefreshText();
        ASSERT_TRUE(input->IsCaretLineInView());
        const sf::Vector2f caret = input->caret.getPosition();
        // The caret's line is the last the field shows, and the last of the text.
        const ShownLines shown = input->LinesInView();
        EXPECT_EQ(shown.first + shown.count, input->LineCount());
        const std::vector<std::string> drawn = LinesDrawn();
        const std::vector<std::string> all = AllLines();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back(), all.back());
        // Every line in view is drawn; an empty last one draws nothing.
        const std::string shownString = ToLatin1(input->shownText.getString());
        const bool endsWithBreak = !shownString.empty() && shownString.back() == '\n';
        EXPECT_EQ(drawn.size() + (endsWithBreak ? 1 : 0), shown.count);

        // A character typed now lands at the caret: its pen within the caret's few pixels, on
        // the caret's line.
        TypeLines("x");
        input->RefreshText();
        const std::size_t at = input->shownText.getString().getSize() - 1;
        ASSERT_EQ(input->shownText.getString()[at], U'x');
        const sf::Vector2f pen = input->shownText.findCharacterPos(at);
        // The caret stands a pixel after its line's width, as after a text of one line; the
        // width counts the outline and the first glyph's overhang, a few pixels at most.
        EXPECT_NEAR(pen.x, caret.x, 4.5f);
        const float spacing = widgettest::TestFont().getLineSpacing(14);
        // findCharacterPos gives the top of the glyph's line; the caret hangs from its middle.
        EXPECT_GT(caret.y, pen.y);
        EXPECT_LT(caret.y, pen.y + spacing);
    }
}

// Shift+Enter added a line break past the 220-character limit (250 typed: 250 stored).
TEST_F(NotesFieldFixture, ALineBreakCountsTowardTheLengthLimit)
{
    struct Case
    {
        const char* name;
        std::size_t before;
        bool limit;
        std::size_t after;
    };
    const Case cases[] = {
        {"room for one more", 219, true, 220},
        {"at the limit", 220, true, 220},
        {"a stored note beyond the limit", 300, true, 300},
        {"no limit", 220, false, 221},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        input->limit = c.limit;
        input->SetText(std::string(c.before, 'a'));
        PressInside();
        EXPECT_TRUE(input->HandleEvent(ShiftKey(sf::Keyboard::Enter), 0, 0));
        EXPECT_EQ(input->currentText.size(), c.after);
        EXPECT_TRUE(input->focused);
    }
    // 250 typed, a line break after every fourth character.
    SetUp();
    PressInside();
    std::string typed;
    for (int i = 0; typed.size() < 250; ++i)
        typed += i % 5 == 4 ? '\n' : 'a';
    TypeLines(typed);
    EXPECT_EQ(input->currentText, typed.substr(0, 220));
}

// A stored note longer than the field (or than the limit) is kept whole: the wheel over the
// field reads it from its first line to its last, and focusing the field shows the caret's.
TEST_F(NotesFieldFixture, AStoredLongerNoteIsKeptWholeAndScrolled)
{
    const std::string note = Words(600) + "\nlast line";
    input->SetText(note);
    EXPECT_EQ(input->GetText(), note);
    input->RefreshText();
    const std::vector<std::string> all = AllLines();
    ASSERT_GT(all.size(), 20u);
    EXPECT_EQ(all.back(), "last line");
    const std::size_t rows = input->LinesInView().count;
    ASSERT_GE(rows, 4u);
    EXPECT_EQ(input->LinesInView().first, 0u) << "a note shown anew starts at its top";

    // Not taken outside the field; nothing scrolls.
    EXPECT_FALSE(Wheel(-1, 300, 570));
    EXPECT_EQ(input->firstShownLine, 0u);
    // A turn toward the user reads on, a line a notch, to the last line and no further.
    std::vector<std::string> read = LinesDrawn();
    for (std::size_t turn = 1; turn <= all.size(); ++turn) {
        EXPECT_TRUE(Wheel(-1));
        const std::vector<std::string> shown = LinesDrawn();
        ASSERT_EQ(shown.size(), rows);
        const std::size_t first = std::min(turn, all.size() - rows);
        EXPECT_EQ(input->firstShownLine, first);
        EXPECT_EQ(shown, std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(first),
                             all.begin() + static_cast<std::ptrdiff_t>(first + rows)));
        read.push_back(shown.back());
    }
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(all.size())), all)
        << "every line was shown";
    Wheel(3);
    EXPECT_EQ(input->firstShownLine, all.size() - rows - 3);
    Wheel(1000);
    EXPECT_EQ(input->firstShownLine, 0u);

    // Focused, the field shows the caret's line, the last; typing is refused at the limit.
    PressInside();
    input->RefreshText();
    EXPECT_EQ(LinesDrawn().back(), "last line");
    EXPECT_TRUE(input->IsCaretLineInView());
    // Scrolled away from the caret while typing, the next character brings it back.
    Wheel(5);
    EXPECT_FALSE(input->IsCaretLineInView());
    input->HandleEvent(Key(sf::Keyboard::Backspace), 0, 0);
    EXPECT_TRUE(input->IsCaretLineInView());
    EXPECT_EQ(LinesDrawn().back(), "last lin");
    EXPECT_EQ(input->GetText(), note.substr(0, note.size() - 1));
}

// A note that fits stands as it always did: centred on the box, drawn whole; the wheel over it
// is not taken.
TEST_F(NotesFieldFixture, ANoteThatFitsLooksAsBefore)
{
    for (const std::string& note : {std::string("a short note"), Lines(3), Words(90)}) {
        SCOPED_TRACE(note);
        SetUp();
        input->SetText(note);
        input->RefreshText();
        ASSERT_EQ(input->LinesInView().count, input->LineCount());
        EXPECT_EQ(ToLatin1(input->shownText.getString()), WordWrap(25, note));
        const sf::FloatRect bounds = input->shownText.getLocalBounds();
        EXPECT_EQ(input->shownText.getOrigin(), sf::Vector2f(0, std::floor(bounds.top + bounds.height / 2)));
        EXPECT_EQ(input->shownText.getPosition(), sf::Vector2f(447 + 5, 567));
        EXPECT_FALSE(Wheel(-1));

        const sf::Image drawn = Drawn();
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(715, 620));
        target.clear(sf::Color::Transparent);
        target.draw(input->body);
        target.draw(input->shownText);
        target.draw(input->label);
        target.display();
        const sf::Image whole = target.getTexture().copyToImage();
        EXPECT_EQ(std::memcmp(drawn.getPixelsPtr(), whole.getPixelsPtr(), 715 * 620 * 4), 0);
    }
}

// A text the window shows whole is drawn as it stands.
TEST_F(TextInputFixture, AShortNoteIsDrawnWhole)
{
    input->SetText("a short note");
    Steps(1);
    sf::RenderTexture target;
    TargetCanvas canvas(target);
    ASSERT_TRUE(target.create(300, 200));
    input->visibleText.setString("");
    input->Draw(canvas);
    EXPECT_TRUE(input->visibleText.getString().isEmpty());
}

TEST_F(TextInputFixture, LayoutOfTextCaretAndLabel)
{
    // The box spans 94 x 24 with a 3 px outline around it: outer bounds (7, 17, 100, 30).
    input->SetText("abc");
    input->SetLabel("Notes");
    EXPECT_TRUE(input->showLabel);
    input->RefreshText();
    EXPECT_EQ(input->shownText.getPosition(), sf::Vector2f(57, 32));
    const float width = input->shownText.getLocalBounds().width;
    EXPECT_EQ(input->caret.getPosition(), sf::Vector2f(std::trunc(57 + width / 2 + 1), 32));
    EXPECT_EQ(input->label.getPosition(), sf::Vector2f(7, 9));

    input->SetTextLeftAligned();
    input->textOffsetOn = true;
    input->textOffsetX = 5;
    input->RefreshText();
    EXPECT_EQ(input->shownText.getPosition(), sf::Vector2f(12, 32));
    EXPECT_EQ(input->shownText.getOrigin().x, 0.0f);
    EXPECT_EQ(input->caret.getPosition(), sf::Vector2f(std::trunc(7 + width + 1) + 5, 32));

    input->SetPosition(100, 200);
    input->RefreshText();
    EXPECT_EQ(input->label.getPosition(), sf::Vector2f(97, 189));
    input->SetLabel("");
    EXPECT_FALSE(input->showLabel);
}

TEST_F(TextInputFixture, ConstructionAndColours)
{
    EXPECT_EQ(input->body.getSize(), sf::Vector2f(94, 24));
    EXPECT_EQ(input->body.getOutlineColor(), sf::Color(20, 20, 20, 255));
    EXPECT_EQ(input->caret.getString(), "|");
    input->SetTextColor(sf::Color::Red);
    input->SetTextOutline(sf::Color::Blue, 2.0f);
    input->SetLabelOutline(sf::Color::Green);
    EXPECT_EQ(input->caret.getFillColor(), sf::Color::Red);
    EXPECT_EQ(input->shownText.getOutlineColor(), sf::Color::Blue);
    EXPECT_EQ(input->caret.getOutlineThickness(), 2.0f);
    EXPECT_EQ(input->label.getOutlineThickness(), 1.0f);
}

TEST_F(TextInputFixture, DrawShowsTheCaretOnlyWhileFocusedAndVisible)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(140, 70));
    TargetCanvas canvas(target);
    input->SetTextColor(sf::Color::White);
    // Looks for a bright pixel where the caret stands; the body and its outline are dark.
    auto caretDrawn = [&] {
        target.clear(sf::Color::Black);
        input->Draw(canvas);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        const unsigned column = static_cast<unsigned>(input->caret.getGlobalBounds().left + 1);
        for (unsigned row = 20; row < 50; ++row)
            for (unsigned dx = 0; dx < 3; ++dx) {
                const sf::Color pixel = image.getPixel(column + dx, row);
                if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200)
                    return true;
            }
        return false;
    };
    PressInside();
    input->caretVisible = true;
    input->RefreshText();
    EXPECT_TRUE(caretDrawn());
    input->caretVisible = false;
    EXPECT_FALSE(caretDrawn());
    PressOutside();
    input->caretVisible = true;
    EXPECT_FALSE(caretDrawn());
}

} // namespace
