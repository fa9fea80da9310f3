#include "widgets/TextInput.hpp"

#include "fakes/FakeClipboard.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/WidgetTestUtil.hpp"
#include "widgets/WordWrap.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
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

// A note of 100 KB cost a quarter of a core in drawing alone, every line of it at every frame,
// though the window shows a few dozen. Only the lines the window can show are drawn, each as far
// as it reaches, and the window shows exactly what the whole text showed: also lines made of one
// word far wider than the window, and a text centred on the box.
TEST_F(TextInputFixture, ALongNoteIsDrawnOnlyWhereTheWindowShowsIt)
{
    std::string filler;
    for (int i = 0; filler.size() < 30'000; ++i)
        filler += "Ty Wave " + std::to_string(i % 10) + " and \xe9t\xe9 AVATAR ";
    // Words of 400 letters in the middle of the note, which the box's middle shows.
    std::string note = filler;
    for (int i = 0; i < 30; ++i)
        note += std::string(400, static_cast<char>('a' + i % 26)) + " ";
    note += filler;

    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "left-aligned");
        SetUp();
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

        sf::RenderTexture target;
        TargetCanvas canvas(target);
        ASSERT_TRUE(target.create(300, 200));
        target.clear(sf::Color::Transparent);
        input->Draw(canvas);
        target.display();
        const sf::Image drawn = target.getTexture().copyToImage();
        // A centred text's long lines start left of the window; only their ends are cut.
        const std::size_t shown = input->shownText.getString().getSize();
        EXPECT_GT(shown, 70'000u);
        EXPECT_LT(input->visibleText.getString().getSize(), shown / 10);
        // Some of the long words are in sight, cut where the window ends.
        int cutWords = 0;
        std::istringstream lines(ToLatin1(input->visibleText.getString()));
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 10 && line.size() < 400 && line.find_first_not_of(line[0]) == std::string::npos)
                ++cutWords;
        EXPECT_GT(cutWords, 3);

        target.clear(sf::Color::Transparent);
        target.draw(input->body);
        target.draw(input->shownText);
        target.display();
        const sf::Image whole = target.getTexture().copyToImage();
        EXPECT_EQ(std::memcmp(drawn.getPixelsPtr(), whole.getPixelsPtr(), 300 * 200 * 4), 0);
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
