/*
 * Drives an OptionsPanel built with a real font and texture, so every test needs an X display and
 * is skipped without one. The fixture makes the panel, routes its three scale inputs to a
 * clipboard member and paints the colour wheel with a known gradient. Helpers turn presses, typed
 * characters and Ctrl+V into SFML events passed to HandleEvent. Tests then compare HandleEvent's
 * return value, which tells whether the panel took the event, with the controls it changed and
 * with what the getters and GetChoices report.
 */
#include "app/OptionsPanel.hpp"

#include "fakes/FakeClipboard.hpp"
#include "widgets/Latin1.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

// SetUp asserts that this font loads, so a machine with a display but without this file fails
// instead of skipping.
const char* const FontPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Only the type and button are set. The pointer position goes to HandleEvent as its own argument,
// so the event's mouseButton coordinates stay 0.
sf::Event LeftPress()
{
    sf::Event event{};
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = sf::Mouse::Left;
    return event;
}

sf::Event RightPress()
{
    sf::Event event = LeftPress();
    event.mouseButton.button = sf::Mouse::Right;
    return event;
}

// Going through unsigned char keeps bytes above 127 as code points 128 to 255; a plain char would
// sign-extend them to huge unicode values where char is signed.
sf::Event Typed(char c)
{
    sf::Event event{};
    event.type = sf::Event::TextEntered;
    event.text.unicode = static_cast<unsigned char>(c);
    return event;
}

// Modifier flags such as event.key.control stay false, so Paste sends control as key events of its
// own around V.
sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

class OptionsPanelDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(font.loadFromFile(FontPath));
        // Made only now: a texture opens the display as soon as it is constructed.
        gui = std::make_unique<sf::Texture>();
        panel = std::make_unique<OptionsPanel>(*gui, font);
        // Every input reads the clipboard member, which lets Paste feed chosen text and lets the
        // paste test count the reads.
        for (TextInput* input : Inputs())
            input->SetClipboard(clipboard);
        // A wheel whose pixel (x, y) is (x, y, 77), so a pick shows where it read.
        panel->textColorPicker.wheelImage.create(128, 128);
        // The image is 128 × 128, so every wheel pixel has distinct red and green values and a
        // picked colour names the pixel it came from.
        for (unsigned x = 0; x < 128; ++x)
            for (unsigned y = 0; y < 128; ++y)
                panel->textColorPicker.wheelImage.setPixel(x, y, sf::Color(x, y, 77));
    }

    std::array<TextInput*, 3> Inputs() { return {&panel->sackScaleInput, &panel->pouchScaleInput, &panel->beltScaleInput}; }

    bool PressAt(int x, int y) { return panel->HandleEvent(LeftPress(), sf::Vector2i(x, y)); }

    // The position is fixed at (0, 0); typed text goes to whichever input has the focus, as
    // KeysReachOnlyTheFocusedInput checks.
    void Type(const std::string& text)
    {
        for (char c : text)
            panel->HandleEvent(Typed(c), sf::Vector2i(0, 0));
    }

    // Control goes down before V, so the V press arrives while control is held; control is
    // released afterwards and V never is. FromLatin1 turns each byte into one character, so the
    // Latin-1 case pastes two characters.
    void Paste(const std::string& text)
    {
        clipboard.text = FromLatin1(text);
        panel->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::LControl), sf::Vector2i(0, 0));
        panel->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::V), sf::Vector2i(0, 0));
        panel->HandleEvent(Key(sf::Event::KeyReleased, sf::Keyboard::LControl), sf::Vector2i(0, 0));
    }

    std::vector<bool> CheckedRows() const
    {
        std::vector<bool> rows;
        for (const ListItem& item : panel->optionList.items)
            rows.push_back(item.checked);
        return rows;
    }

    sf::Font font;
    std::unique_ptr<sf::Texture> gui;
    FakeClipboard clipboard;
    // Declared last, the panel is destroyed before the font, texture and clipboard that were
    // handed to it and to its inputs.
    std::unique_ptr<OptionsPanel> panel;
};

TEST_F(OptionsPanelDisplayTest, NewPanelHasTheTabledDefaults)
{
    const char* const rows[] = {"Hide experience", "Hide stats", "Hide skills", "Hide maxed skills",
        "Play age related sounds", "Auto YP ON", "Auto YP on very old", "Auto YP on ancient",
        "Go to character when selected", "Use separate locker window", "Save on exit"};
    ASSERT_EQ(panel->optionList.items.size(), std::size(rows));
    for (int n = 0; n < OptionCount; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(panel->optionList.items[n].text, rows[n]);
        EXPECT_EQ(panel->optionList.items[n].checked, OptionTable[n].defaultOn);
        EXPECT_EQ(panel->IsOn(OptionTable[n].index), OptionTable[n].defaultOn);
    }
    // This literal is kept apart from OptionTable, so a changed default in the table fails here
    // even though the loop above would still agree with the table.
    const std::vector<bool> expected = {false, false, false, false, true, false, true, true, false, false, true};
    EXPECT_EQ(CheckedRows(), expected);
    EXPECT_TRUE(panel->PlayAgeSounds());
    EXPECT_TRUE(panel->AutoYpOnVeryOld());
    EXPECT_TRUE(panel->AutoYpOnAncient());
    EXPECT_FALSE(panel->optionList.limit);

    EXPECT_EQ(panel->GetGuiTextColor(), sf::Color(255, 255, 255, 255));
    EXPECT_EQ(panel->textColorPicker.label.getString(), sf::String("Gui Text Color"));
    EXPECT_TRUE(panel->textColorPicker.IsClosed());
    EXPECT_EQ(panel->windowAlphaSlider.GetPickedCell(), 0);
    EXPECT_EQ(panel->companionAlphaSlider.GetPickedCell(), 0);
    EXPECT_TRUE(panel->windowPositionText.getString().isEmpty());
    for (TextInput* input : Inputs())
    {
        // The inputs start at 100, read as a percent, which the getters below turn into a scale of
        // 1.0.
        EXPECT_EQ(input->GetText(), "100");
        EXPECT_FALSE(input->focused);
    }
    EXPECT_FLOAT_EQ(panel->GetSackScale(), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetPouchScale(), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetBeltScale(), 1.0f);
}

// The row label is rewritten only by Update. SetOption changes the state at once but leaves the
// text alone, and the first Update turns the initial ON text into OFF because the option starts
// off.
TEST_F(OptionsPanelDisplayTest, RowFiveFollowsItsStateOnlyFromTheFirstUpdate)
{
    EXPECT_EQ(panel->optionList.items[5].text, "Auto YP ON");
    panel->Update(sf::Vector2i(0, 0), 1.0f, 1.0f);
    EXPECT_EQ(panel->optionList.items[5].text, "Auto YP OFF");
    panel->SetOption(OptionIndex::AutoYpOn, true);
    EXPECT_EQ(panel->optionList.items[5].text, "Auto YP OFF");
    panel->Update(sf::Vector2i(0, 0), 1.0f, 1.0f);
    EXPECT_EQ(panel->optionList.items[5].text, "Auto YP ON");
}

TEST_F(OptionsPanelDisplayTest, PageLayout)
{
    EXPECT_EQ(panel->optionList.title.getString(), sf::String("Options"));
    EXPECT_EQ(panel->optionList.title.getPosition(), sf::Vector2f(7, 0));
    EXPECT_EQ(panel->optionList.textOffsetY, -2);
    for (int n = 0; n < OptionCount; ++n)
    {
        SCOPED_TRACE(n);
        // Rows are 19 pixels high from y 17. Row 5, for example, spans y 112 to 130, and the
        // eleventh row ends at 17 + 19 × 11 = 226.
        EXPECT_EQ(panel->optionList.items[n].hitRect, sf::IntRect(3, 17 + 19 * n, 250, 19));
    }
    const sf::IntRect& last = panel->optionList.items.back().hitRect;
    EXPECT_EQ(last.top + last.height, 226);

    EXPECT_EQ(panel->windowAlphaCaption.getString(), sf::String("Window transparency"));
    EXPECT_EQ(panel->windowAlphaCaption.getPosition(), sf::Vector2f(3, 235));
    EXPECT_EQ(panel->companionAlphaCaption.getString(), sf::String("Companion window transparency"));
    EXPECT_EQ(panel->companionAlphaCaption.getPosition(), sf::Vector2f(3, 280));
    EXPECT_EQ(panel->windowAlphaCaption.getCharacterSize(), 14u);
    EXPECT_EQ(panel->windowAlphaCaption.getOutlineThickness(), 1.0f);
    // hitRect spans x 3 to 204 and y 254 to 275, the area the slider press tests use; trackRect
    // and knobRect are separate drawing positions.
    EXPECT_EQ(panel->windowAlphaSlider.hitRect, sf::IntRect(3, 254, 202, 22));
    EXPECT_EQ(panel->windowAlphaSlider.trackRect.left, -18.0f);
    EXPECT_EQ(panel->windowAlphaSlider.trackRect.top, 233.0f);
    EXPECT_EQ(panel->companionAlphaSlider.hitRect, sf::IntRect(3, 299, 202, 22));
    EXPECT_EQ(panel->companionAlphaSlider.knobRect.top, 278.0f);

    const struct
    {
        TextInput* input;
        int x, y;
        const char* label;
    } inputs[] = {
        {&panel->sackScaleInput, 6, 350, "Sack window scale %.  min 50"},
        {&panel->pouchScaleInput, 6, 390, "Pouch window scale %.  min 50"},
        {&panel->beltScaleInput, 6, 430, "Belt window scale %.  min 50"},
    };
    for (const auto& c : inputs)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.input->x, c.x);
        EXPECT_EQ(c.input->y, c.y);
        EXPECT_EQ(c.input->width, 60);
        EXPECT_EQ(c.input->height, 24);
        // Only the label text is checked here. The "min 50" it shows is not enforced: the "30"
        // case in TypedScalesAreReadAsPercent gives 0.3.
        EXPECT_EQ(c.input->labelString, c.label);
        EXPECT_TRUE(c.input->showLabel);
        EXPECT_TRUE(c.input->numericOnly);
        EXPECT_TRUE(c.input->limit);
        EXPECT_EQ(c.input->maxLength, 4);
        EXPECT_TRUE(c.input->clearOnFocus);
        EXPECT_FALSE(c.input->centreText);
        EXPECT_TRUE(c.input->textOffsetOn);
        EXPECT_EQ(c.input->textOffsetX, 5);
        EXPECT_EQ(c.input->textOffsetY, 0);
        EXPECT_EQ(c.input->label.getOutlineColor(), sf::Color::Black);
        EXPECT_EQ(c.input->shownText.getOutlineThickness(), 1.0f);
        EXPECT_EQ(c.input->caret.getOutlineThickness(), 1.0f);
    }

    EXPECT_EQ(panel->textColorPicker.swatchX, 3);
    EXPECT_EQ(panel->textColorPicker.swatchY, 460);
    EXPECT_EQ(panel->windowPositionText.getPosition(), sf::Vector2f(258, 3));
    EXPECT_EQ(panel->windowPositionText.getOutlineThickness(), 1.0f);
}

TEST_F(OptionsPanelDisplayTest, CheckListHasNoLimit)
{
    // Every row can be switched on and off by a click, in any combination.
    for (int n = 0; n < OptionCount; ++n)
    {
        // Rows that are already on are skipped so that every row ends checked, since a press on
        // one of them would turn it off.
        if (!panel->optionList.items[n].checked)
        {
            EXPECT_TRUE(PressAt(100, 17 + 19 * n + 5));
        }
    }
    EXPECT_EQ(CheckedRows(), std::vector<bool>(OptionCount, true));
    for (int n = 0; n < OptionCount; ++n)
        EXPECT_TRUE(PressAt(20, 17 + 19 * n));
    EXPECT_EQ(CheckedRows(), std::vector<bool>(OptionCount, false));

    // SetOption reaches the same checked flags as a click. Turning HideMaxedSkills off below
    // leaves HideSkills on, so the two rows are not linked.
    for (const OptionInfo& option : OptionTable)
        panel->SetOption(option.index, true);
    EXPECT_EQ(CheckedRows(), std::vector<bool>(OptionCount, true));
    panel->SetOption(OptionIndex::HideMaxedSkills, false);
    EXPECT_FALSE(panel->IsOn(OptionIndex::HideMaxedSkills));
    EXPECT_TRUE(panel->IsOn(OptionIndex::HideSkills));
}

TEST_F(OptionsPanelDisplayTest, PressOnRowTwoInvertsItAndLeavesTheSlidersAlone)
{
    ASSERT_TRUE(PressAt(92, 260)); // window slider cell 1 first, so a change would show
    ASSERT_EQ(panel->windowAlphaSlider.GetPickedCell(), 1);

    // (60 - 17) / 19 is 2 with a remainder, so y 60 lies in row 2, Hide skills. The slider cells
    // keep their values, which shows the sliders never handled this press.
    EXPECT_TRUE(PressAt(100, 60));
    EXPECT_TRUE(panel->IsOn(OptionIndex::HideSkills));
    EXPECT_EQ(panel->windowAlphaSlider.GetPickedCell(), 1);
    EXPECT_EQ(panel->companionAlphaSlider.GetPickedCell(), 0);
    EXPECT_TRUE(PressAt(100, 60));
    EXPECT_FALSE(panel->IsOn(OptionIndex::HideSkills));

    // Below the last row (y 226) the list takes nothing.
    EXPECT_FALSE(PressAt(100, 226));
    // A right press on a row is not a check.
    EXPECT_FALSE(panel->HandleEvent(RightPress(), sf::Vector2i(100, 60)));
    // The right press changed nothing: HideSkills is still off from the second left press.
    EXPECT_FALSE(panel->IsOn(OptionIndex::HideSkills));
}

TEST_F(OptionsPanelDisplayTest, SliderCellsBecomeLevelsAndAMissClearsBoth)
{
    const struct
    {
        int x, y;
        int windowCell, companionCell;
    } presses[] = {
        {100, 265, 2, 0}, // window strip: taken there, so the companion slider keeps its cell
        {3, 254, 0, 0},
        {204, 275, 4, 0},
        {92, 310, -1, 1}, // companion strip: the window slider saw a miss
        {183, 299, -1, 4},
        {100, 265, 2, 4},
    };
    // Each press goes to the window slider first. When it takes the press the companion keeps its
    // cell; when it misses, its cell drops to -1 before the companion slider picks. GetChoices
    // turns each cell into a level, and -1 into no value.
    for (const auto& p : presses)
    {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_TRUE(PressAt(p.x, p.y));
        EXPECT_EQ(panel->windowAlphaSlider.GetPickedCell(), p.windowCell);
        EXPECT_EQ(panel->companionAlphaSlider.GetPickedCell(), p.companionCell);
        const OptionsPanelChoices choices = panel->GetChoices();
        EXPECT_EQ(choices.windowAlpha, TransparencyLevelOfCell(p.windowCell));
        EXPECT_EQ(choices.companionAlpha, TransparencyLevelOfCell(p.companionCell));
    }

    EXPECT_EQ(panel->GetChoices().windowAlpha, 0.5f);
    // A press on the sack input clears both cells and focuses the input.
    EXPECT_TRUE(PressAt(10, 355));
    EXPECT_EQ(panel->windowAlphaSlider.GetPickedCell(), -1);
    EXPECT_EQ(panel->companionAlphaSlider.GetPickedCell(), -1);
    EXPECT_TRUE(panel->sackScaleInput.focused);
    EXPECT_EQ(panel->GetChoices().windowAlpha, std::nullopt);
    EXPECT_EQ(panel->GetChoices().companionAlpha, std::nullopt);
}

TEST_F(OptionsPanelDisplayTest, ChoicesCarryAutoYpAndTheTextColour)
{
    EXPECT_FALSE(panel->GetChoices().autoYpOn);
    // 17 + 19 × 5 + 3 = 115 lies in row 5, Auto YP, which starts off, so one press turns autoYpOn
    // on.
    EXPECT_TRUE(PressAt(100, 17 + 19 * 5 + 3));
    const OptionsPanelChoices choices = panel->GetChoices();
    EXPECT_TRUE(choices.autoYpOn);
    EXPECT_EQ(choices.guiTextColor, sf::Color::White);
}

TEST_F(OptionsPanelDisplayTest, UpdateMovesTheKnobsToTheCurrentLevels)
{
    panel->Update(sf::Vector2i(0, 0), 0.25f, 0.0f);
    // The second and third Update arguments go to the window and companion knobs. The offsets fit
    // (1 - level) × 180, so level 0.25 gives 135 and level 0 gives 180.
    EXPECT_FLOAT_EQ(panel->windowAlphaSlider.knobOffset, 135.0f);
    EXPECT_FLOAT_EQ(panel->companionAlphaSlider.knobOffset, 180.0f);
    panel->Update(sf::Vector2i(0, 0), 1.0f, 0.75f);
    EXPECT_FLOAT_EQ(panel->windowAlphaSlider.knobOffset, 0.0f);
    EXPECT_FLOAT_EQ(panel->companionAlphaSlider.knobOffset, 45.0f);
}

TEST_F(OptionsPanelDisplayTest, TypedScalesAreReadAsPercent)
{
    const struct
    {
        const char* typed;
        float factor;
    } cases[] = {
        {"150", 1.5f},
        {"30", 0.3f},
        {"12-3", 0.12f},
        {"50", 0.5f},
        {"1a5", 0.15f},    // the numeric filter drops the letter
        {"99999", 99.99f}, // the length limit keeps four characters
        {"-", 1.0f},       // no number: base size
        {".", 1.0f},
        {"0", 0.0f},       // as computed; the window size clamp keeps one pixel
    };
    // Each case focuses, types and leaves, in that order. Only the sack input is touched, so the
    // other two getters stay at the base size 1.0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(PressAt(10, 355)); // focus; clear on focus empties it
        ASSERT_TRUE(panel->sackScaleInput.focused);
        Type(c.typed);
        ASSERT_TRUE(PressAt(200, 340)); // leave it
        // For "12-3" the text reads as 12, because the parser stops at the second sign, so the
        // factor is 12 / 100 = 0.12.
        EXPECT_FLOAT_EQ(panel->GetSackScale(), c.factor);
        EXPECT_FLOAT_EQ(panel->GetPouchScale(), 1.0f);
        EXPECT_FLOAT_EQ(panel->GetBeltScale(), 1.0f);
    }
}

TEST_F(OptionsPanelDisplayTest, EachInputFeedsItsOwnGetter)
{
    // (10, 395) and (10, 435) land in the pouch and belt inputs, which stand at y 390 and 430.
    ASSERT_TRUE(PressAt(10, 395));
    Type("80");
    ASSERT_TRUE(PressAt(200, 340));
    ASSERT_TRUE(PressAt(10, 435));
    Type("250");
    ASSERT_TRUE(PressAt(200, 340));
    EXPECT_FLOAT_EQ(panel->GetSackScale(), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetPouchScale(), 0.8f);
    EXPECT_FLOAT_EQ(panel->GetBeltScale(), 2.5f);
}

TEST_F(OptionsPanelDisplayTest, PastedTextNeverGivesNanInfOrAnException)
{
    const struct
    {
        const char* pasted;
        float factor;
    } cases[] = {
        {"Hello", 1.0f},
        {"nan", 1.0f},
        {"inf", 1.0f},
        {"-infinity", 1.0f},
        {"0x1p10", 0.0f},      // reads the 0 only
        {"1e999", 1.0f},
        {"1e41", 1.0f},        // beyond single precision once divided
        {"  75 px", 0.75f},
        {"125\n", 1.25f},
        {"\xe9\xff", 1.0f},    // Latin-1 bytes
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(PressAt(10, 355));
        // Focusing cleared the input, so after the paste it holds only what the paste inserted.
        Paste(c.pasted);
        // The factor is checked while the input still has the focus and again after the focus
        // ends, since the two states can read differently, as the empty-input test shows.
        const float whileFocused = panel->GetSackScale();
        EXPECT_TRUE(std::isfinite(whileFocused));
        ASSERT_TRUE(PressAt(200, 340));
        const float factor = panel->GetSackScale();
        EXPECT_TRUE(std::isfinite(factor));
        EXPECT_FLOAT_EQ(factor, c.factor);
    }
    EXPECT_EQ(clipboard.reads, static_cast<int>(std::size(cases)));
}

TEST_F(OptionsPanelDisplayTest, EmptyFocusedInputReadsZeroAndLeftEmptyReadsBaseSize)
{
    EXPECT_TRUE(PressAt(10, 355));
    EXPECT_TRUE(panel->sackScaleInput.focused);
    // While focused, the cleared input reports "0", so the scale reads 0 until the focus ends;
    // after the press elsewhere the scale reads the base size 1.0.
    EXPECT_EQ(panel->sackScaleInput.GetText(), "0");
    EXPECT_FLOAT_EQ(panel->GetSackScale(), 0.0f);
    EXPECT_TRUE(PressAt(200, 340));
    EXPECT_FALSE(panel->sackScaleInput.focused);
    EXPECT_FLOAT_EQ(panel->GetSackScale(), 1.0f);
}

TEST_F(OptionsPanelDisplayTest, ClickThatOnlyUnfocusesAnInput)
{
    // Nothing is focused: a press on an empty spot of the page is not taken.
    EXPECT_FALSE(PressAt(200, 340));

    // A press elsewhere while an input is focused only ends the focus, and is taken.
    ASSERT_TRUE(PressAt(10, 395));
    Type("70");
    EXPECT_TRUE(PressAt(200, 340));
    EXPECT_FALSE(panel->pouchScaleInput.focused);
    EXPECT_FLOAT_EQ(panel->GetPouchScale(), 0.7f);
    EXPECT_EQ(CheckedRows(), std::vector<bool>({false, false, false, false, true, false, true, true, false, false, true}));
    EXPECT_TRUE(panel->textColorPicker.IsClosed());

    // A second press inside the focused input ends the focus but is not taken: the main window
    // offers it on, so nothing that the page hides may take it there.
    ASSERT_TRUE(PressAt(10, 395));
    EXPECT_FALSE(PressAt(10, 395));
    EXPECT_FALSE(panel->pouchScaleInput.focused);
    // Leaving the input right after focusing it leaves it empty, which reads as the base size 1.0,
    // not as the 70 typed before.
    EXPECT_FLOAT_EQ(panel->GetPouchScale(), 1.0f);

    // While one input is focused, a press on another only unfocuses the first.
    ASSERT_TRUE(PressAt(10, 355));
    EXPECT_TRUE(PressAt(10, 435));
    EXPECT_FALSE(panel->sackScaleInput.focused);
    EXPECT_FALSE(panel->beltScaleInput.focused);
}

TEST_F(OptionsPanelDisplayTest, KeysReachOnlyTheFocusedInput)
{
    ASSERT_TRUE(PressAt(10, 435));
    Type("40");
    EXPECT_EQ(panel->beltScaleInput.GetText(), "40");
    EXPECT_EQ(panel->sackScaleInput.GetText(), "100");
    EXPECT_EQ(panel->pouchScaleInput.GetText(), "100");
    // Enter as a typed character ends the focus.
    EXPECT_TRUE(panel->HandleEvent(Typed('\r'), sf::Vector2i(0, 0)));
    EXPECT_FALSE(panel->beltScaleInput.focused);
    // Ending the focus with Enter commits the text just as a press elsewhere does: 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(panel->GetBeltScale(), 0.4f);
    // Typing with no input focused is not taken.
    EXPECT_FALSE(panel->HandleEvent(Typed('5'), sf::Vector2i(0, 0)));
}

TEST_F(OptionsPanelDisplayTest, PickedColourGoesToThePanelTextsOnly)
{
    const sf::Color labelBefore = panel->textColorPicker.label.getFillColor();
    const sf::Color reportBefore = panel->windowPositionText.getFillColor();

    EXPECT_FALSE(PressAt(1, 458)); // opens the picker, not taken
    ASSERT_FALSE(panel->textColorPicker.IsClosed());
    // The open wheel sits above the swatch: 460 - 128 = 332, since the wheel image is 128 pixels
    // tall.
    EXPECT_EQ(panel->textColorPicker.wheelY, 332);

    // Over the belt input but on the wheel: a pick, and the belt input stays unfocused.
    EXPECT_TRUE(PressAt(10, 440));
    // The press at (10, 440) is 7 right of and 108 below the wheel's corner (3, 332), so it reads
    // pixel (7, 108).
    const sf::Color picked(7, 108, 77, 255);
    EXPECT_EQ(panel->GetGuiTextColor(), picked);
    EXPECT_EQ(panel->GetChoices().guiTextColor, picked);
    EXPECT_FALSE(panel->beltScaleInput.focused);
    EXPECT_FALSE(panel->textColorPicker.IsClosed());

    EXPECT_EQ(panel->optionList.itemText.getFillColor(), picked);
    EXPECT_EQ(panel->optionList.itemText.getOutlineColor(), sf::Color::Black);
    EXPECT_EQ(panel->optionList.title.getFillColor(), picked);
    for (TextInput* input : Inputs())
    {
        EXPECT_EQ(input->shownText.getFillColor(), picked);
        EXPECT_EQ(input->caret.getFillColor(), picked);
        EXPECT_EQ(input->label.getFillColor(), picked);
    }
    EXPECT_EQ(panel->windowAlphaCaption.getFillColor(), picked);
    EXPECT_EQ(panel->companionAlphaCaption.getFillColor(), picked);
    // The picker's own label and the position report keep their colours; a loaded colour, by
    // contrast, also reaches the report.
    EXPECT_EQ(panel->textColorPicker.label.getFillColor(), labelBefore);
    EXPECT_EQ(panel->windowPositionText.getFillColor(), reportBefore);
}

TEST_F(OptionsPanelDisplayTest, OpenPickerClosesOnAPressOutsideUnlessTheListTakesIt)
{
    ASSERT_FALSE(PressAt(1, 458));
    // The check list is offered the press first, so the picker stays open.
    EXPECT_TRUE(PressAt(100, 60));
    EXPECT_TRUE(panel->IsOn(OptionIndex::HideSkills));
    EXPECT_FALSE(panel->textColorPicker.IsClosed());
    // Outside every control and outside the wheel: closes, not taken.
    EXPECT_FALSE(PressAt(200, 340));
    EXPECT_TRUE(panel->textColorPicker.IsClosed());
    EXPECT_EQ(panel->GetGuiTextColor(), sf::Color::White);
    // A press beside the closed swatch does not open it.
    EXPECT_FALSE(PressAt(25, 460));
    EXPECT_TRUE(panel->textColorPicker.IsClosed());
}

TEST_F(OptionsPanelDisplayTest, InputsUnderTheOpenWheelAreOutOfReach)
{
    ASSERT_FALSE(PressAt(1, 458));
    // The sack input at (6, 350) lies under the open wheel (3, 332)-(131, 460): a pick.
    EXPECT_TRUE(PressAt(10, 355));
    EXPECT_FALSE(panel->sackScaleInput.focused);
    // Below the wheel's bottom edge the press closes the picker and goes on to nothing else.
    EXPECT_FALSE(PressAt(40, 465));
    EXPECT_TRUE(panel->textColorPicker.IsClosed());
}

TEST_F(OptionsPanelDisplayTest, LoadedColourReachesThePositionReportToo)
{
    const sf::Color stored(26, 26, 26, 255);
    // LoadGuiTextColor colours the same texts as a pick and, unlike a pick, the position report
    // too; the picker label keeps its own colour.
    panel->LoadGuiTextColor(stored);
    EXPECT_EQ(panel->GetGuiTextColor(), stored);
    EXPECT_EQ(panel->windowPositionText.getFillColor(), stored);
    EXPECT_EQ(panel->optionList.title.getFillColor(), stored);
    EXPECT_EQ(panel->beltScaleInput.label.getFillColor(), stored);
    EXPECT_NE(panel->textColorPicker.label.getFillColor(), stored);
}

// The report's wording is tested on its own; here only that both forms show it.
TEST_F(OptionsPanelDisplayTest, PositionReportIsSetOnTheText)
{
    const WindowPositions positions{sf::Vector2i(1, 2), sf::Vector2i(), sf::Vector2i(), sf::Vector2i(),
        sf::Vector2i(616, 50), sf::Vector2i(), sf::Vector2i(), sf::Vector2i(-5, 7)};
    // The WindowPositions form and the form with sixteen ints in x, y pairs must give the same
    // text, whose wording comes from WindowPositionReport.
    panel->SetWindowPositionText(positions);
    EXPECT_EQ(ToLatin1(panel->windowPositionText.getString()), WindowPositionReport(positions));
    // An all-zero call in between makes the next check depend on the last call alone, not on text
    // left over from the first.
    panel->SetWindowPositionText(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    panel->SetWindowPositionText(1, 2, 0, 0, 0, 0, 0, 0, 616, 50, 0, 0, 0, 0, -5, 7);
    EXPECT_EQ(ToLatin1(panel->windowPositionText.getString()), WindowPositionReport(positions));
}

TEST_F(OptionsPanelDisplayTest, WheelAndArrowKeysOverTheListAreSwallowed)
{
    sf::Event wheel{};
    wheel.type = sf::Event::MouseWheelMoved;
    wheel.mouseWheel.delta = 1;
    // The wheel event is taken only over the list: x 100 lies inside its rows, and x 300 lies
    // right of their span of 3 to 252.
    EXPECT_TRUE(panel->HandleEvent(wheel, sf::Vector2i(100, 60)));
    EXPECT_FALSE(panel->HandleEvent(wheel, sf::Vector2i(300, 60)));
    EXPECT_TRUE(panel->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Down), sf::Vector2i(100, 60)));
    EXPECT_EQ(CheckedRows(), std::vector<bool>({false, false, false, false, true, false, true, true, false, false, true}));
}

TEST_F(OptionsPanelDisplayTest, TouchOnAStripPicksACell)
{
    sf::Event touch{};
    touch.type = sf::Event::TouchBegan;
    touch.touch.finger = 0;
    touch.touch.x = 140;
    touch.touch.y = 300;
    // The touch position comes from the event itself: HandleEvent gets (0, 0), yet the companion
    // slider picks cell 3 at (140, 300).
    EXPECT_TRUE(panel->HandleEvent(touch, sf::Vector2i(0, 0)));
    EXPECT_EQ(panel->companionAlphaSlider.GetPickedCell(), 3);
    EXPECT_EQ(panel->windowAlphaSlider.GetPickedCell(), -1);
}

} // namespace
