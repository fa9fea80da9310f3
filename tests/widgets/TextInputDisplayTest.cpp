#include "widgets/TextInput.hpp"

#include "fakes/FakeClipboard.hpp"
#include "fakes/FakeKeyboardState.hpp"
#include "widgets/Latin1.hpp"
#include "widgets/WidgetTestUtil.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using widgettest::Key;
using widgettest::MousePress;

sf::Event KeyRelease(sf::Keyboard::Key code)
{
    sf::Event event = Key(code);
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
        input->SetKeyboardState(keyboard);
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

    FakeKeyboardState keyboard;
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
        input->numericOnly = c.numeric;
        input->limit = c.limit;
        input->maxLength = c.maxLength;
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
    struct Case
    {
        const char* name;
        bool focused;
        bool shift;
        sf::Event event;
        bool used;
        std::string text;
        bool focusedAfter;
    };
    const Case cases[] = {
        {"Shift+Enter adds a line break", true, true, Key(sf::Keyboard::Enter), true, "ab\n", true},
        {"Enter key alone is taken", true, false, Key(sf::Keyboard::Enter), true, "ab", true},
        {"Enter key on an unfocused field is taken", false, false, Key(sf::Keyboard::Enter), true, "ab", false},
        {"Shift+Enter on an unfocused field adds nothing", false, true, Key(sf::Keyboard::Enter), true, "ab", false},
        {"typed Enter leaves the field", true, false, Typed(13), true, "ab", false},
        {"typed Enter with Shift stays", true, true, Typed(13), true, "ab", true},
        {"Tab while focused is taken", true, false, Key(sf::Keyboard::Tab), true, "ab", true},
        {"Tab while not focused is not", false, false, Key(sf::Keyboard::Tab), false, "ab", false},
        {"typed tab is taken and ignored", true, false, Typed(9), true, "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        input->SetText("ab");
        input->focused = c.focused;
        if (c.shift)
            keyboard.Press(sf::Keyboard::RShift);
        else
            keyboard.held.clear();
        EXPECT_EQ(input->HandleEvent(c.event, 0, 0), c.used);
        EXPECT_EQ(input->currentText, c.text);
        EXPECT_EQ(input->focused, c.focusedAfter);
    }
}

TEST_F(TextInputFixture, CtrlVPastesTheClipboardWhole)
{
    input->numericOnly = true;
    input->limit = true;
    input->maxLength = 4;
    PressInside();
    Type("12");
    clipboard.text = "abc def 123";
    input->HandleEvent(Key(sf::Keyboard::LControl), 0, 0);
    // The paste does not count as a used event.
    EXPECT_FALSE(input->HandleEvent(Key(sf::Keyboard::V), 0, 0));
    EXPECT_EQ(input->currentText, "12abc def 123");
    // While Ctrl is down, typed characters are refused.
    EXPECT_FALSE(input->HandleEvent(Typed('5'), 0, 0));
    input->HandleEvent(KeyRelease(sf::Keyboard::LControl), 0, 0);
    input->HandleEvent(Key(sf::Keyboard::V), 0, 0);
    EXPECT_EQ(clipboard.reads, 1);
    EXPECT_EQ(input->currentText, "12abc def 123");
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
        input->HandleEvent(Key(sf::Keyboard::RControl), 0, 0);
        input->HandleEvent(Key(sf::Keyboard::V), 0, 0);
        EXPECT_EQ(input->currentText, c.pasted);
        EXPECT_EQ(input->untouched, c.untouchedAfter);
    }
}

TEST_F(TextInputFixture, PasteNeedsTheFocus)
{
    clipboard.text = "abc";
    input->HandleEvent(Key(sf::Keyboard::LControl), 0, 0);
    input->HandleEvent(Key(sf::Keyboard::V), 0, 0);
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
