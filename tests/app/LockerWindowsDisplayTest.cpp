#include "LockerWindowDriver.hpp"
#include "app/LockerWindowLayout.hpp"
#include "lockers/LockerFile.hpp"
#include "platform/EndRequest.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

class LockerWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        fixture = std::make_unique<QuenlowFixture>();
        testing::internal::CaptureStdout();
        App().AddCharacterToLockerDatabase("Alice");
        App().AddCharacterToLockerDatabase("Bob");
        testing::internal::GetCapturedStdout();
        driver = std::make_unique<LockerWindowDriver>(*fixture);
    }

    Quenlow& App() { return fixture->App(); }

    void Type(const std::string& keys)
    {
        for (char c : keys)
            xtest::PressKey(std::string(1, c));
    }

    std::unique_ptr<QuenlowFixture> fixture;
    std::unique_ptr<LockerWindowDriver> driver;
};

TEST_F(LockerWindows, ChoosesByClicksAndSavesANoteAtOnce)
{
    Quenlow& app = App();
    ASSERT_EQ(app.lockerDatabase.size(), 2u);
    ASSERT_EQ(app.lockerDatabase[1].lockers.size(), 27u);
    app.lockerDatabase[1].lockers[4].notes = "old note";
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(1, 4));
    EXPECT_EQ(app.lockerNotesInput.GetText(), "old note");
    EXPECT_EQ(app.separateNotesInput.GetText(), "old note");

    // Write a note: the field is focused by a click and left with Enter.
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::NotesField(), [&] { return app.lockerNotesInput.focused; }));
    ASSERT_TRUE(driver->Focus());
    xtest::PressKey("BackSpace");
    Type("hi");
    xtest::PressKey("Return");
    ASSERT_TRUE(fixture->PassUntil([&] { return !app.lockerNotesInput.focused; }));
    EXPECT_EQ(app.lockerDatabase[1].lockers[4].notes, "old nothi");
    EXPECT_NE(LockerWindowDriver::DatabaseFileBytes().find(std::string("\x09\0\0\0old nothi", 13)), std::string::npos)
        << "the note is in the file at once";
    EXPECT_EQ(app.separateNotesInput.GetText(), "old nothi") << "the other window's field shows the stored note";

    // Another character keeps the locker index and shows that locker's notes.
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::CharacterRow(0), [&] { return Checked(app.characterList, 0); }));
    EXPECT_TRUE(Checked(app.lockerList, 4));
    EXPECT_EQ(app.lockerNotesInput.currentText, "");
}

TEST_F(LockerWindows, UpAndDownMoveTheChosenCharacter)
{
    Quenlow& app = App();
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(1, 0));
    ASSERT_TRUE(driver->Focus());
    ASSERT_TRUE(driver->PointAt(LockerWindowDriver::CharacterRow(1)));

    xtest::PressKey("Up");
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerDatabase[0].characterName == "Bob"; }));
    EXPECT_EQ(app.lockerDatabase[1].characterName, "Alice");
    EXPECT_TRUE(Checked(app.characterList, 0));
    EXPECT_EQ(app.characterList.items[0].text, "Bob");

    // Up on the first character changes nothing; Down moves it back.
    ASSERT_TRUE(driver->PointAt(LockerWindowDriver::CharacterRow(0)));
    xtest::PressKey("Up");
    ASSERT_TRUE(fixture->PassUntilHandled(app.LockerWindow));
    EXPECT_EQ(app.lockerDatabase[0].characterName, "Bob");
    EXPECT_TRUE(Checked(app.characterList, 0));
    xtest::PressKey("Down");
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerDatabase[0].characterName == "Alice"; }));
    EXPECT_TRUE(Checked(app.characterList, 1));

    // A search after the move lists the characters in their new order.
    app.itemKeywords = {{"77", "Ring"}};
    app.lockerDatabase[0].lockers[0].slots[0].code = 77;
    app.lockerDatabase[1].lockers[0].slots[0].code = 77;
    app.ClearButtonPressed(); // Bob's locker 0 is chosen: emptied
    app.lockerSearchInput.SetText("ring");
    app.RunLockerSearch();
    EXPECT_EQ(app.searchResults,
        std::vector<std::string>{"Alice:\n  " + app.lockerDatabase[0].lockers[0].name + "\n\n"});
}

TEST_F(LockerWindows, ClearEmptiesTheChosenLockerOnly)
{
    Quenlow& app = App();
    for (ItemSlot& slot : app.lockerDatabase[0].lockers[2].slots)
        slot.code = 55;
    app.lockerDatabase[0].lockers[3].slots[0].code = 56;
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(0, 2));
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::ClearButton(),
        [&] { return app.lockerDatabase[0].lockers[2].slots[19].code == EmptyItemCode; }));
    for (const ItemSlot& slot : app.lockerDatabase[0].lockers[2].slots)
        EXPECT_EQ(slot.code, EmptyItemCode);
    EXPECT_EQ(app.lockerDatabase[0].lockers[3].slots[0].code, 56);
}

// The shared buttons stand where the separate window drew them; a click on the locker window's
// first character row must not reach them there.
TEST_F(LockerWindows, AClickOnTheCharacterListNeverPressesTheSeparateWindowsButtons)
{
    Quenlow& app = App();
    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    for (ItemSlot& slot : app.lockerDatabase[0].lockers[0].slots)
        slot.code = 90;
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(1, 0));
    ASSERT_TRUE(driver->OpenSeparate());
    fixture->Pass();
    ASSERT_EQ(app.clearButton.x, 75) << "the separate window drew the buttons last";

    // (100, 30) is on the first character row and inside the Clear button's place in the
    // separate window.
    ASSERT_TRUE(driver->ClickUntil({100, 30}, [&] { return Checked(app.characterList, 0); }));
    fixture->Pass();
    EXPECT_TRUE(Checked(app.lockerList, 0));
    EXPECT_EQ(app.lockerDatabase[0].lockers[0].slots[0].code, 90) << "Clear was pressed invisibly";

    // The separate window's own Clear button works.
    bool cleared = false;
    for (int attempt = 0; attempt < 3 && !cleared; ++attempt)
    {
        driver->ClickSeparate({100, 30});
        cleared = fixture->PassUntilHandled(app.SeparateLockerWindow) &&
            app.lockerDatabase[0].lockers[0].slots[0].code == EmptyItemCode;
    }
    EXPECT_TRUE(cleared);
}

// Both locker windows shown, a locker chosen; the separate window's place on the desktop.
sf::Vector2i OpenBothWindows(Quenlow& app, LockerWindowDriver& driver)
{
    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    EXPECT_TRUE(driver.Open());
    EXPECT_TRUE(driver.Choose(0, 2));
    EXPECT_TRUE(driver.OpenSeparate());
    return app.SeparateLockerWindow.getPosition();
}

// Turned off, the option closes the separate window, which keeps its place; turned on again,
// the window comes back there with the next locker chosen, as it first came.
TEST_F(LockerWindows, TurningTheSeparateWindowOffClosesIt)
{
    Quenlow& app = App();
    const sf::Vector2i place = OpenBothWindows(app, *driver);
    ASSERT_TRUE(app.SeparateLockerWindow.isOpen());

    ASSERT_TRUE(driver->ClickOption(OptionIndex::UseSeparateLockerWindow, false));
    EXPECT_TRUE(fixture->PassUntil([&] { return !app.SeparateLockerWindow.isOpen(); }));
    EXPECT_EQ(app.separateLockerPosition, place);
    EXPECT_TRUE(app.lockerOpen);
    EXPECT_TRUE(app.LockerWindow.isOpen());

    ASSERT_TRUE(driver->ClickOption(OptionIndex::UseSeparateLockerWindow, true));
    ASSERT_TRUE(fixture->PassUntilHandled(app.MainWindow));
    EXPECT_FALSE(app.SeparateLockerWindow.isOpen()) << "opened before a locker was chosen";
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::LockerRow(3), [&] { return Checked(app.lockerList, 3); }));
    ASSERT_TRUE(app.SeparateLockerWindow.isOpen());
    EXPECT_TRUE(fixture->PassUntil([&] { return app.SeparateLockerWindow.getPosition() == place; }))
        << app.SeparateLockerWindow.getPosition().x << ", " << app.SeparateLockerWindow.getPosition().y;
}

// Closing the locker window closes the separate one, also when the option no longer says to use it.
TEST_F(LockerWindows, ClosingTheLockerWindowClosesTheSeparateOneWhateverTheOption)
{
    Quenlow& app = App();
    const sf::Vector2i place = OpenBothWindows(app, *driver);
    ASSERT_TRUE(app.SeparateLockerWindow.isOpen());
    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, false);

    testing::internal::CaptureStdout();
    driver->ClickLockerIcon();
    const bool closed = fixture->PassUntil([&] { return !app.lockerOpen; });
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(app.SeparateLockerWindow.isOpen());
    EXPECT_EQ(app.separateLockerPosition, place);
}

// With the option on, the separate window opens only once a locker is chosen; until then the
// pointer is read in a window that is closed and maps to no place: it must stay far outside
// every grid, as a number that sums can take.
TEST_F(LockerWindows, ThePointerInTheClosedSeparateWindowIsNowhere)
{
    Quenlow& app = App();
    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    ASSERT_TRUE(driver->Open());
    ASSERT_FALSE(app.SeparateLockerWindow.isOpen());
    fixture->Pass();
    const sf::Vector2i at = app.separateLockerMouse;
    for (const int coordinate : {at.x, at.y})
    {
        EXPECT_GE(coordinate, -PointerLimit);
        EXPECT_LE(coordinate, PointerLimit);
    }
    EXPECT_EQ(GridSlotAt(SeparateGridOrigin, at, 20), -1);
}

TEST_F(LockerWindows, AnEditedNoteIsCommittedBeforeKeysChangeTheLocker)
{
    Quenlow& app = App();
    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(0, 2));
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::NotesField(), [&] { return app.lockerNotesInput.focused; }));
    ASSERT_TRUE(driver->Focus());
    Type("abc");
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerNotesInput.currentText == "abc"; }));

    // Down over the locker list, the note still focused.
    ASSERT_TRUE(driver->PointAt(LockerWindowDriver::LockerRow(5)));
    xtest::PressKey("Down");
    ASSERT_TRUE(fixture->PassUntil([&] { return Checked(app.lockerList, 3); }));
    EXPECT_EQ(app.lockerDatabase[0].lockers[2].notes, "abc");
    EXPECT_NE(LockerWindowDriver::DatabaseFileBytes().find(std::string("\x03\0\0\0abc", 7)), std::string::npos);
    EXPECT_EQ(app.lockerNotesInput.currentText, "");
    EXPECT_EQ(app.separateNotesInput.currentText, "");
    EXPECT_FALSE(app.lockerNotesInput.focused);

    // Up on the first locker wraps to the last.
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::LockerRow(0), [&] { return Checked(app.lockerList, 0); }));
    ASSERT_TRUE(driver->PointAt(LockerWindowDriver::LockerRow(0)));
    xtest::PressKey("Up");
    ASSERT_TRUE(fixture->PassUntil([&] { return Checked(app.lockerList, 26); }));
}

// A Shift+Enter sent at once, as a key sender or a fast typist does, is handled when Shift is
// up again: the note goes on on a new line.
TEST_F(LockerWindows, AQuickShiftEnterStartsANewLineInTheNote)
{
    Quenlow& app = App();
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(0, 2));
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::NotesField(), [&] { return app.lockerNotesInput.focused; }));
    ASSERT_TRUE(driver->Focus());
    Type("ab");
    xtest::PressChord({"Shift_L", "Return"});
    Type("cd");
    EXPECT_TRUE(fixture->PassUntil([&] { return app.lockerNotesInput.currentText == "ab\ncd"; }))
        << app.lockerNotesInput.currentText;
    EXPECT_TRUE(app.lockerNotesInput.focused);
}

TEST_F(LockerWindows, TypingInTheSearchFieldSearches)
{
    Quenlow& app = App();
    app.itemKeywords = {{"1234", "Short Sword"}, {"1235", "Long sword"}, {"9", "Shield"}};
    app.lockerDatabase[1].lockers[3].slots[4].code = 1234;
    app.lockerDatabase[1].lockers[7].slots[0].code = 1234;
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::SearchField(), [&] { return app.lockerSearchInput.focused; }));
    ASSERT_TRUE(driver->Focus());
    Type("s");
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerSearchInput.currentText == "s"; }));
    EXPECT_EQ(app.lockerSearchInput.labelString, "Search Lockers");
    EXPECT_TRUE(app.searchResults.empty());

    Type("wo");
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerSearchInput.currentText == "swo"; }));
    EXPECT_EQ(app.lockerSearchInput.labelString, "Search Lockers: 2 DB matches");
    const std::vector<Locker>& bobs = app.lockerDatabase[1].lockers;
    EXPECT_EQ(app.searchResults, std::vector<std::string>{"Bob:\n  " + bobs[3].name + "\n  " + bobs[7].name + "\n\n"});
    fixture->Pass();
    ASSERT_FALSE(app.searchResultBox.lines.empty()) << "the box takes the results at the next step";
    EXPECT_EQ(app.searchResultBox.lines.front(), "Bob:");
}

// A flat-colour picture for code 1234 and one that fails to load for code 999, which the grid
// meets first.
TEST_F(LockerWindows, GridShowsPicturesAndAFailedPictureBlanksNoOther)
{
    Quenlow& app = App();
    std::filesystem::create_directories("Data/QuenlowData/Items");
    sf::Image flat;
    flat.create(64, 64, sf::Color(255, 0, 255));
    ASSERT_TRUE(flat.saveToFile("Data/QuenlowData/Items/1234.png"));
    std::ofstream("Data/QuenlowData/Items/999.png") << "not a picture";
    app.ScanItemImages();
    Locker& locker = app.lockerDatabase[0].lockers[0];
    locker.slots[0].code = 999;
    locker.slots[5].code = 1234;
    app.LoadItemImagesInUse();

    app.characterList.SetSelected(0, true);
    for (const Locker& l : app.lockerDatabase[0].lockers)
        app.lockerList.AddItem(l.name);
    app.lockerList.SetSelected(0, true);

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(715, 620));
    TargetCanvas canvas(target);
    app.PaintLockerWindow(canvas, false);
    target.display();
    const sf::Image shot = target.getTexture().copyToImage();
    const sf::Color cell5 = shot.getPixel(516 + 8, 109 + 40);
    EXPECT_EQ(cell5, sf::Color(255, 0, 255)) << "slot 5's picture at (516, 109)";
    EXPECT_NE(shot.getPixel(450 + 8, 43 + 40), sf::Color(255, 0, 255)) << "no picture for the failed one";
    EXPECT_NE(shot.getPixel(582 + 8, 109 + 40), sf::Color(255, 0, 255)) << "an empty slot shows no picture";
}

sf::Event LeftPress()
{
    sf::Event event{};
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = sf::Mouse::Left;
    return event;
}

// A long note read from the locker file painted over the item grid, the Update and Clear
// buttons and the "Locker Notes" label, and ran past the window's edge. In both windows it now
// stays inside its field, focused or not; typing shows the caret's line.
TEST_F(LockerWindows, ALongNoteStaysInsideItsFieldInBothWindows)
{
    Quenlow& app = App();
    std::string note;
    for (int i = 0; note.size() < 3000; ++i)
        note += i % 9 == 8 ? "Nork Town SF WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n" : "sword of the guard, ring of power; ";
    app.characterList.SetSelected(0, true);
    for (const Locker& l : app.lockerDatabase[0].lockers)
        app.lockerList.AddItem(l.name);
    app.lockerList.SetSelected(0, true);

    struct Window
    {
        const char* name;
        TextInput& field;
        sf::Vector2u size;
        std::function<void(Canvas&)> paint;
    };
    const Window windows[] = {
        {"locker window", app.lockerNotesInput, {715, 620}, [&](Canvas& c) { app.PaintLockerWindow(c, false); }},
        {"separate locker window", app.separateNotesInput, {266, 620},
            [&](Canvas& c) { app.PaintSeparateLockerWindow(c, false); }},
    };
    for (const Window& w : windows) {
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (focused ? ", typing" : ", shown"));
            const auto shot = [&](const std::string& stored) {
                app.lockerDatabase[0].lockers[0].notes = stored;
                w.field.SetText(stored);
                if (focused) {
                    const sf::Vector2f face = w.field.body.getPosition();
                    EXPECT_TRUE(w.field.HandleEvent(LeftPress(),
                        static_cast<int>(face.x) + 20, static_cast<int>(face.y) + 20));
                    sf::Event typed{};
                    typed.type = sf::Event::TextEntered;
                    typed.text.unicode = 'q';
                    w.field.HandleEvent(typed, 0, 0);
                }
                w.field.Update(sf::Vector2i());
                w.field.caretVisible = focused;
                sf::RenderTexture target;
                EXPECT_TRUE(target.create(w.size.x, w.size.y));
                TargetCanvas canvas(target);
                w.paint(canvas);
                target.display();
                w.field.SetText("");
                return target.getTexture().copyToImage();
            };
            const sf::Image empty = shot("");
            const sf::Image drawn = shot(note);
            const sf::Vector2f at = w.field.body.getPosition();
            const sf::Vector2f size = w.field.body.getSize();
            const sf::FloatRect face(at, size);
            int inside = 0;
            for (unsigned y = 0; y < w.size.y; ++y)
                for (unsigned x = 0; x < w.size.x; ++x) {
                    const bool changed = drawn.getPixel(x, y) != empty.getPixel(x, y);
                    if (face.contains(static_cast<float>(x), static_cast<float>(y)))
                        inside += changed;
                    else
                        ASSERT_FALSE(changed) << "the note reaches (" << x << ", " << y << ")";
                }
            EXPECT_GT(inside, 500) << "the note is shown";
        }
    }
    // Typing, the field shows the caret's line: the last, where the typed letter went.
    app.lockerNotesInput.SetText(note);
    const sf::Vector2f face = app.lockerNotesInput.body.getPosition();
    app.lockerNotesInput.HandleEvent(LeftPress(), static_cast<int>(face.x) + 20,
        static_cast<int>(face.y) + 20);
    app.lockerNotesInput.Update(sf::Vector2i());
    EXPECT_TRUE(app.lockerNotesInput.IsCaretLineInView());
    const ShownLines shown = app.lockerNotesInput.LinesInView();
    EXPECT_EQ(shown.first + shown.count, app.lockerNotesInput.LineCount());
    EXPECT_GT(shown.first, 0u);
}

TEST_F(LockerWindows, TheWheelStepsThroughLockersAndScrollsTheResults)
{
    Quenlow& app = App();
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(0, 26));
    driver->Wheel(LockerWindowDriver::LockerRow(4), true);
    ASSERT_TRUE(fixture->PassUntil([&] { return Checked(app.lockerList, 0); })) << "toward the user: the next, wrapping";
    driver->Wheel(LockerWindowDriver::LockerRow(4), false);
    ASSERT_TRUE(fixture->PassUntil([&] { return Checked(app.lockerList, 26); }));

    // Forty results fill more than the box's seven rows; the wheel over the box scrolls it.
    app.itemKeywords = {{"5", "Gem"}};
    for (Locker& locker : app.lockerDatabase[1].lockers)
        locker.slots[0].code = 5;
    app.lockerSearchInput.SetText("gem");
    app.RunLockerSearch();
    fixture->Pass();
    ASSERT_TRUE(app.searchResultBox.IsScrollBarShown());
    const int top = app.searchResultBox.firstVisibleLine;
    const sf::FloatRect box = app.searchResultBox.GetGlobalBounds();
    driver->Wheel({static_cast<int>(box.left + 40), static_cast<int>(box.top + 40)}, true);
    ASSERT_TRUE(fixture->PassUntil([&] { return app.searchResultBox.firstVisibleLine != top; }));
    EXPECT_EQ(app.searchResultBox.firstVisibleLine, top + 3);
}

TEST_F(LockerWindows, TheTextColourReachesEveryLockerText)
{
    Quenlow& app = App();
    const sf::Color red(255, 0, 0, 255);
    app.ApplyGuiTextColor(red);
    for (ListBox* list : {&app.characterList, &app.lockerList})
    {
        EXPECT_EQ(list->itemText.getFillColor(), red);
        EXPECT_EQ(list->title.getFillColor(), red);
    }
    for (TextInput* input : {&app.lockerNotesInput, &app.separateNotesInput, &app.lockerSearchInput})
    {
        EXPECT_EQ(input->shownText.getFillColor(), red);
        EXPECT_EQ(input->caret.getFillColor(), red);
        EXPECT_EQ(input->label.getFillColor(), red);
    }
    EXPECT_EQ(app.updateButton.label.getFillColor(), red);
    EXPECT_EQ(app.clearButton.label.getFillColor(), red);
    EXPECT_EQ(app.searchResultBox.textColor, red);
}

// A new character empties the character list's choice; the note being written keeps its locker.
TEST_F(LockerWindows, ANewCharacterWhileANoteIsWrittenStoresTheNote)
{
    Quenlow& app = App();
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(0, 2));
    ASSERT_TRUE(driver->ClickUntil(LockerWindowDriver::NotesField(), [&] { return app.lockerNotesInput.focused; }));
    ASSERT_TRUE(driver->Focus());
    // Two different keys: the same key twice within a millisecond reads as an auto-repeat.
    Type("zq");
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerNotesInput.currentText == "zq"; }));

    testing::internal::CaptureStdout();
    app.AddCharacterToLockerDatabase("Carol");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(app.lockerDatabase[0].lockers[2].notes, "zq");
    EXPECT_NE(LockerWindowDriver::DatabaseFileBytes().find(std::string("\x02\0\0\0zq", 6)), std::string::npos);
    EXPECT_TRUE(app.characterList.GetSelected().empty());
    ASSERT_EQ(app.characterList.items.size(), 3u);
    EXPECT_EQ(app.characterList.items[2].text, "Carol");
}

// A note as the player leaves it in the focused field: the locker's stored note, then what was
// done to it after the click that focused the field.
struct NoteEdit
{
    const char* name;
    const char* stored;
    int backspaces;
    const char* typed;
    const char* expected;
};

void PrintTo(const NoteEdit& edit, std::ostream* out)
{
    *out << edit.name;
}

const NoteEdit NoteEdits[] = {
    {"Emptied", "hello world", 11, "", ""},
    {"NeverTyped", "", 0, "", ""},
    {"Typed", "ab", 0, "cd", "abcd"},
};

// Every way a focused notes field stops being edited.
enum class NoteEnding
{
    Enter,
    SecondClickInside,
    ClickOutside,
    DownOnTheLockerList,
    WheelOverTheLockerList,
    WheelOverTheCharacterList,
    NewCharacter,
    LockerIconClosesTheWindow,
    SeparateFieldSecondClickInside,
    SeparateWindowClosesWithTheLockerWindow,
    SeparateWindowOptionTurnedOff,
    SeparateFieldClickedIntoAndLeft,
    LockerWindowFieldClickedIntoAndLeft,
    MainWindowClosed,
    Exit,
    EndRequestedBySignal,
    DisplayLost,
};

struct NamedEnding
{
    NoteEnding ending;
    const char* name;
};

void PrintTo(const NamedEnding& ending, std::ostream* out)
{
    *out << ending.name;
}

const NamedEnding NoteEndings[] = {
    {NoteEnding::Enter, "Enter"},
    {NoteEnding::SecondClickInside, "SecondClickInside"},
    {NoteEnding::ClickOutside, "ClickOutside"},
    {NoteEnding::DownOnTheLockerList, "DownOnTheLockerList"},
    {NoteEnding::WheelOverTheLockerList, "WheelOverTheLockerList"},
    {NoteEnding::WheelOverTheCharacterList, "WheelOverTheCharacterList"},
    {NoteEnding::NewCharacter, "NewCharacter"},
    {NoteEnding::LockerIconClosesTheWindow, "LockerIconClosesTheWindow"},
    {NoteEnding::SeparateFieldSecondClickInside, "SeparateFieldSecondClickInside"},
    {NoteEnding::SeparateWindowClosesWithTheLockerWindow, "SeparateWindowClosesWithTheLockerWindow"},
    {NoteEnding::SeparateWindowOptionTurnedOff, "SeparateWindowOptionTurnedOff"},
    {NoteEnding::SeparateFieldClickedIntoAndLeft, "SeparateFieldClickedIntoAndLeft"},
    {NoteEnding::LockerWindowFieldClickedIntoAndLeft, "LockerWindowFieldClickedIntoAndLeft"},
    {NoteEnding::MainWindowClosed, "MainWindowClosed"},
    {NoteEnding::Exit, "Exit"},
    {NoteEnding::EndRequestedBySignal, "EndRequestedBySignal"},
    {NoteEnding::DisplayLost, "DisplayLost"},
};

bool InSeparateWindow(NoteEnding ending)
{
    return ending == NoteEnding::SeparateFieldSecondClickInside ||
           ending == NoteEnding::SeparateWindowClosesWithTheLockerWindow ||
           ending == NoteEnding::SeparateWindowOptionTurnedOff ||
           ending == NoteEnding::LockerWindowFieldClickedIntoAndLeft;
}

// Endings that need both locker windows shown.
bool WithSeparateWindow(NoteEnding ending)
{
    return InSeparateWindow(ending) || ending == NoteEnding::SeparateFieldClickedIntoAndLeft;
}

class LockerNotes : public LockerWindows,
                    public testing::WithParamInterface<std::tuple<NamedEnding, NoteEdit>>
{
protected:
    // Focuses the field and edits it through its own handler, as the player's click and keys do.
    static void Edit(TextInput& field, const NoteEdit& edit)
    {
        sf::Event event{};
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = {sf::Mouse::Left, field.x + 5, field.y + 5};
        field.HandleEvent(event, field.x + 5, field.y + 5);
        for (int i = 0; i < edit.backspaces; ++i)
        {
            event.type = sf::Event::KeyPressed;
            event.key = {};
            event.key.code = sf::Keyboard::Backspace;
            field.HandleEvent(event, 0, 0);
            event.type = sf::Event::KeyReleased;
            field.HandleEvent(event, 0, 0);
        }
        for (const char* c = edit.typed; *c; ++c)
        {
            event.type = sf::Event::TextEntered;
            event.text.unicode = static_cast<sf::Uint32>(*c);
            field.HandleEvent(event, 0, 0);
        }
    }

    // Ends the editing the given way and waits until the program has acted on it.
    bool End(NoteEnding ending, TextInput& field)
    {
        Quenlow& app = App();
        const auto left = [&] { return !field.focused; };
        switch (ending)
        {
        case NoteEnding::Enter:
            if (!driver->Focus())
                return false;
            xtest::PressKey("Return");
            return fixture->PassUntil(left);
        case NoteEnding::SecondClickInside:
            return driver->ClickUntil(LockerWindowDriver::NotesField(), left);
        case NoteEnding::ClickOutside:
            // Below the two character rows, above the result box.
            return driver->ClickUntil({100, 300}, left);
        case NoteEnding::DownOnTheLockerList:
            if (!driver->Focus())
                return false;
            driver->PointAt(LockerWindowDriver::LockerRow(5));
            fixture->Pass();
            xtest::PressKey("Down");
            return fixture->PassUntil([&] { return Checked(app.lockerList, 3); });
        case NoteEnding::WheelOverTheLockerList:
            driver->Wheel(LockerWindowDriver::LockerRow(5), true);
            return fixture->PassUntil([&] { return Checked(app.lockerList, 3); });
        case NoteEnding::WheelOverTheCharacterList:
            driver->Wheel(LockerWindowDriver::CharacterRow(1), true);
            return fixture->PassUntil(left);
        case NoteEnding::NewCharacter:
            app.AddCharacterToLockerDatabase("Carol");
            return app.lockerDatabase.size() == 3;
        case NoteEnding::LockerIconClosesTheWindow:
        case NoteEnding::SeparateWindowClosesWithTheLockerWindow:
            driver->ClickLockerIcon();
            return fixture->PassUntil([&] { return !app.lockerOpen && !app.SeparateLockerWindow.isOpen(); });
        case NoteEnding::SeparateWindowOptionTurnedOff:
            return driver->ClickOption(OptionIndex::UseSeparateLockerWindow, false) &&
                fixture->PassUntil([&] { return !app.SeparateLockerWindow.isOpen(); });
        case NoteEnding::SeparateFieldSecondClickInside:
            return driver->ClickSeparateUntil(LockerWindowDriver::SeparateNotesField(), left);
        case NoteEnding::SeparateFieldClickedIntoAndLeft:
        {
            // The player goes on in the other window's field, then leaves that one.
            TextInput& other = app.separateNotesInput;
            return driver->ClickSeparateUntil(LockerWindowDriver::SeparateNotesField(), [&] { return other.focused; }) &&
                driver->ClickSeparateUntil(LockerWindowDriver::SeparateNotesField(), [&] { return !other.focused; });
        }
        case NoteEnding::LockerWindowFieldClickedIntoAndLeft:
        {
            TextInput& other = app.lockerNotesInput;
            return driver->ClickUntil(LockerWindowDriver::NotesField(), [&] { return other.focused; }) &&
                driver->ClickUntil(LockerWindowDriver::NotesField(), [&] { return !other.focused; });
        }
        case NoteEnding::MainWindowClosed:
            xtest::RequestClose(app.MainWindow.getSystemHandle());
            return fixture->PassUntil([&] { return !app.running; });
        case NoteEnding::Exit:
            app.ExitButtonPressed();
            if (app.running)
                return false;
            app.EndRun();
            return true;
        case NoteEnding::EndRequestedBySignal:
            // As the system asks a program to end (a shutdown, a kill without -9).
            platform::CatchEndRequests();
            std::raise(SIGTERM);
            std::signal(SIGINT, SIG_DFL); // Ctrl+C ends the test program again
            if (!fixture->PassUntil([&] { return !app.running; }))
                return false;
            app.EndRun();
            return true;
        case NoteEnding::DisplayLost:
            // What runs when the X server goes away (an end-to-end test takes one away).
            app.SaveLockersWithoutDisplay();
            return true;
        }
        return false;
    }

    // The note of the character's locker as Data/Lockers.db holds it; none without the file.
    static std::optional<std::string> SavedNote(const std::string& character, std::size_t locker)
    {
        const std::string bytes = LockerWindowDriver::DatabaseFileBytes();
        if (bytes.empty())
            return std::nullopt;
        const LockerFileRead read = ReadLockerFile(bytes, ChooseLockerLayout(bytes));
        for (const CharacterLockers& c : read.characters)
            if (c.characterName == character && locker < c.lockers.size())
                return c.lockers[locker].notes;
        return std::nullopt;
    }
};

// However the player stops editing a note, the locker keeps what the field showed, in memory and
// in the file, and an empty note is stored empty.
TEST_P(LockerNotes, KeepWhatTheFieldShowedHoweverTheEditingEnds)
{
    const auto& [ending, edit] = GetParam();
    Quenlow& app = App();
    const bool separate = InSeparateWindow(ending.ending);
    app.lockerDatabase[0].lockers[2].notes = edit.stored;
    ASSERT_TRUE(driver->Open());
    ASSERT_TRUE(driver->Choose(0, 2));
    if (WithSeparateWindow(ending.ending))
    {
        app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
        ASSERT_TRUE(driver->OpenSeparate());
    }
    TextInput& field = separate ? app.separateNotesInput : app.lockerNotesInput;
    ASSERT_EQ(field.currentText, edit.stored);
    Edit(field, edit);
    ASSERT_TRUE(field.focused);
    ASSERT_EQ(field.currentText, edit.expected);

    std::filesystem::remove("Data/Lockers.db");
    testing::internal::CaptureStdout();
    const bool ended = End(ending.ending, field);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended);
    // Without a display the field is left as it is: the program ends at once.
    if (ending.ending != NoteEnding::DisplayLost)
    {
        EXPECT_FALSE(field.focused);
    }
    EXPECT_EQ(app.lockerDatabase[0].lockers[2].notes, edit.expected);
    const std::optional<std::string> saved = SavedNote("Alice", 2);
    ASSERT_TRUE(saved) << "Data/Lockers.db was not written";
    EXPECT_EQ(*saved, edit.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, LockerNotes,
    testing::Combine(testing::ValuesIn(NoteEndings), testing::ValuesIn(NoteEdits)),
    [](const testing::TestParamInfo<LockerNotes::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
