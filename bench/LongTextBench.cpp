// Very long texts in the widgets, each naive way beside the one the widgets take, in one run:
// - a locker note of 100 KB or 1 MB, refreshed at every step: wrapped and handed to SFML
//   again each time, against TextInput::Update, which does so only when the text changed;
// - a locker list of 1,000 or 100,000 rows, or one row holding a 5 MB name, drawn into the
//   locker window's 715 x 620: every row and whole texts, against ListBox::Draw, which draws
//   the rows and the part of each text the window shows;
// - filling that list with its rows, as choosing a character does: every row compared and the
//   longest text laid out whole at each AddItem, against AddItem.
// Text layout needs an OpenGL context: run it inside an X display (xvfb-run -a).
#include "widgets/Latin1.hpp"
#include "widgets/ListBox.hpp"
#include "widgets/TextInput.hpp"
#include "widgets/WidgetCommon.hpp"
#include "widgets/WordWrap.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char* const FontPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

bool HasDisplay(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
        return true;
    state.SkipWithError("no X display (run under xvfb-run -a)");
    return false;
}

const sf::Font& Font()
{
    static sf::Font font;
    static const bool loaded = font.loadFromFile(FontPath);
    (void)loaded;
    return font;
}

std::string Note(std::size_t length)
{
    std::string note;
    while (note.size() < length)
        note += "Rune blade, two healing potions and the key to the upper hall ";
    note.resize(length);
    return note;
}

// A locker note as the locker window sets it up: wrapped at 25 characters, left-aligned.
std::unique_ptr<TextInput> NoteField(const std::string& note)
{
    auto field = std::make_unique<TextInput>(450, 450, 260, 150, sf::Color(150, 150, 150), Font());
    field->wrapWidth = 25;
    field->limit = true;
    field->maxLength = 220;
    field->SetTextLeftAligned();
    field->SetText(note);
    return field;
}

void NoteStepsWrappingEveryStep(benchmark::State& state)
{
    if (!HasDisplay(state))
        return;
    const std::string note = Note(static_cast<std::size_t>(state.range(0)));
    const std::unique_ptr<TextInput> field = NoteField(note);
    for (auto _ : state) {
        // What each step did before: the whole note wrapped, converted and laid out again.
        field->shownText.setString(FromLatin1(WordWrap(field->wrapWidth, field->currentText)));
        benchmark::DoNotOptimize(field->shownText.getLocalBounds());
        field->Update(sf::Vector2i(0, 0));
    }
}
BENCHMARK(NoteStepsWrappingEveryStep)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void NoteStepsTextInputUpdate(benchmark::State& state)
{
    if (!HasDisplay(state))
        return;
    const std::unique_ptr<TextInput> field = NoteField(Note(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        field->Update(sf::Vector2i(0, 0));
}
BENCHMARK(NoteStepsTextInputUpdate)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Drawing the note as the locker window does, at every frame.
template <bool Naive>
void NoteDraw(benchmark::State& state)
{
    if (!HasDisplay(state))
        return;
    sf::RenderTexture target;
    if (!target.create(715, 620)) {
        state.SkipWithError("no render texture");
        return;
    }
    const std::unique_ptr<TextInput> field = NoteField(Note(static_cast<std::size_t>(state.range(0))));
    field->Update(sf::Vector2i(0, 0));
    for (auto _ : state) {
        target.clear(sf::Color::Transparent);
        if (Naive) {
            // What TextInput::Draw did before: the whole text.
            target.draw(field->body);
            target.draw(field->shownText);
        } else {
            TargetCanvas canvas(target);
            field->Draw(canvas);
        }
        target.display();
    }
}

void NoteDrawWholeText(benchmark::State& state) { NoteDraw<true>(state); }
void NoteDrawVisibleLines(benchmark::State& state) { NoteDraw<false>(state); }
BENCHMARK(NoteDrawWholeText)->Arg(220)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(NoteDrawVisibleLines)->Arg(220)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The locker list: rows of 180 x 22 from (234, 18).
std::unique_ptr<ListBox> LockerList(int rows, std::size_t nameLength)
{
    auto list = std::make_unique<ListBox>(234, 18, 180, 22, sf::Color(150, 150, 150), 1.0f, Font());
    list->limit = true;
    list->SetTitle("Lockers");
    for (int i = 0; i < rows; ++i)
        list->items.push_back(ListItem{"Locker " + std::to_string(i), false, {}});
    if (nameLength > 0)
        list->items[0].text = Note(nameLength);
    return list;
}

// What ListBox::Draw did before: every row, every text whole.
void DrawEveryRow(ListBox& list, sf::RenderTarget& target)
{
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const int rowY = list.y + list.itemHeight * static_cast<int>(i);
        const sf::Vector2f position(static_cast<float>(list.x), static_cast<float>(rowY));
        list.rowBackground.setPosition(position);
        target.draw(list.rowBackground);
        list.checkSquare.setPosition(position);
        list.checkSquare.setFillColor(list.items[i].checked ? widgets::Darker(list.baseColor, 100) : list.baseColor);
        target.draw(list.checkSquare);
        list.itemText.setString(FromLatin1(list.items[i].text));
        list.itemText.setPosition(static_cast<float>(list.x + list.itemWidth / 6 + 6 + list.textOffsetX),
            static_cast<float>(rowY + 1 + list.textOffsetY));
        target.draw(list.itemText);
    }
    if (list.showTitle)
        target.draw(list.title);
}

template <bool Naive>
void ListDraw(benchmark::State& state)
{
    if (!HasDisplay(state))
        return;
    sf::RenderTexture target;
    if (!target.create(715, 620)) {
        state.SkipWithError("no render texture");
        return;
    }
    const std::unique_ptr<ListBox> list = LockerList(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        target.clear(sf::Color::Transparent);
        if (Naive)
            DrawEveryRow(*list, target);
        else {
            TargetCanvas canvas(target);
            list->Draw(canvas);
        }
        target.display();
    }
}

void ListDrawEveryRow(benchmark::State& state) { ListDraw<true>(state); }
void ListDrawVisibleRows(benchmark::State& state) { ListDraw<false>(state); }
// Rows, and the length of one long name among them (0: none).
BENCHMARK(ListDrawEveryRow)->Args({1'000, 0})->Args({100'000, 0})->Args({27, 5'000'000})->Unit(benchmark::kMillisecond);
BENCHMARK(ListDrawVisibleRows)->Args({1'000, 0})->Args({100'000, 0})->Args({27, 5'000'000})->Unit(benchmark::kMillisecond);

// What AddItem did before: every row compared to find the longest text, which was then laid
// out whole to measure it.
void AddItemMeasuringWhole(ListBox& list, const std::string& text)
{
    const int n = static_cast<int>(list.items.size());
    list.items.push_back(ListItem{text, false, sf::IntRect(list.x, list.y + list.itemHeight * n, list.itemWidth, list.itemHeight)});
    const ListItem* longest = nullptr;
    for (const ListItem& item : list.items)
        if (longest == nullptr || item.text.size() > longest->text.size())
            longest = &item;
    sf::Text measure(FromLatin1(longest->text), *list.itemText.getFont(), list.itemText.getCharacterSize());
    const int width = static_cast<int>(std::trunc(measure.getLocalBounds().width + 12.0f));
    const int widened = width + width / 6;
    if (widened <= list.itemWidth)
        return;
    list.itemWidth = widened;
    list.rowBackground.setSize(sf::Vector2f(static_cast<float>(widened - 6), static_cast<float>(list.itemHeight - 6)));
    list.checkSquare.setSize(sf::Vector2f(static_cast<float>(widened / 6), static_cast<float>(list.itemHeight - 6)));
    for (ListItem& item : list.items)
        item.hitRect.width = widened;
}

// Choosing a character fills the locker list with its lockers, one AddItem each.
template <bool Naive>
void ListFill(benchmark::State& state)
{
    if (!HasDisplay(state))
        return;
    const std::unique_ptr<ListBox> source = LockerList(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    ListBox list(234, 18, 180, 22, sf::Color(150, 150, 150), 1.0f, Font());
    for (auto _ : state) {
        list.items.clear();
        for (const ListItem& item : source->items) {
            if (Naive)
                AddItemMeasuringWhole(list, item.text);
            else
                list.AddItem(item.text);
        }
    }
}

void ListFillMeasuringWhole(benchmark::State& state) { ListFill<true>(state); }
void ListFillAddItem(benchmark::State& state) { ListFill<false>(state); }
BENCHMARK(ListFillMeasuringWhole)->Args({1'000, 0})->Args({10'000, 0})->Args({27, 100'000})->Unit(benchmark::kMillisecond);
BENCHMARK(ListFillAddItem)->Args({1'000, 0})->Args({10'000, 0})->Args({27, 100'000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
