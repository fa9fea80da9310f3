#include "app/LockerWindowLayout.hpp"
#include "app/Quenlow.hpp"
#include "app/WindowDrag.hpp"
#include "app/WindowEvents.hpp"
#include "lockers/LockerSearch.hpp"
#include "widgets/WidgetCommon.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <utility>

namespace {

bool IsKey(const sf::Event& event, sf::Keyboard::Key key)
{
    return event.type == sf::Event::KeyPressed && event.key.code == key;
}

// The pointer in the window's drawing coordinates: a scaled locker window keeps drawing at its
// base size, so its pixels are mapped back through its view.
sf::Vector2i PointerIn(const sf::RenderWindow& window)
{
    return PointerPixel(window.mapPixelToCoords(sf::Mouse::getPosition(window)));
}

// The index of the first checked row, or -1.
int FirstChecked(ListBox& list)
{
    const std::vector<int>& checked = list.GetSelected();
    return checked.empty() ? -1 : checked.front();
}

} // namespace

Locker* Quenlow::SelectedLocker()
{
    return LockerAt(FirstChecked(characterList), FirstChecked(lockerList));
}

Locker* Quenlow::LockerAt(int c, int l)
{
    if (c < 0 || l < 0 || c >= static_cast<int>(lockerDatabase.size()))
        return nullptr;
    std::vector<Locker>& lockers = lockerDatabase[static_cast<std::size_t>(c)].lockers;
    if (l >= static_cast<int>(lockers.size()))
        return nullptr;
    return &lockers[static_cast<std::size_t>(l)];
}

bool Quenlow::CommitNotes(TextInput& field, Locker* locker)
{
    if (!locker)
        return false;
    // The text the field shows: GetText would give its "EMPTY STR" marker for an emptied field.
    locker->notes = field.currentText;
    // The other window's field shows the stored text, so it can never commit an older copy.
    TextInput& other = &field == &lockerNotesInput ? separateNotesInput : lockerNotesInput;
    other.SetText(locker->notes);
    return true;
}

bool Quenlow::CommitFocusedNotes(TextInput& field, Locker* locker)
{
    if (!field.focused)
        return false;
    const bool stored = CommitNotes(field, locker);
    // As if the field had been left: the focus ends, the stored text shows.
    field.SetText(locker ? locker->notes : field.currentText);
    return stored;
}

bool Quenlow::CommitFocusedNotes(Locker* locker)
{
    bool stored = false;
    for (TextInput* field : {&lockerNotesInput, &separateNotesInput})
        stored = CommitFocusedNotes(*field, locker) || stored;
    return stored;
}

void Quenlow::CloseSeparateLockerWindow()
{
    // A note being typed there is stored, as when the locker window closes.
    if (CommitFocusedNotes(separateNotesInput, SelectedLocker()))
        SaveLockers();
    CreateSeparateLockerWindow(false);
}

void Quenlow::ShowSelectedNotes()
{
    if (Locker* locker = SelectedLocker())
    {
        lockerNotesInput.SetText(locker->notes);
        separateNotesInput.SetText(locker->notes);
    }
}

bool Quenlow::OfferToNotes(TextInput& field, int mx, int my)
{
    // Both windows' fields show one note, and each sees only its own window's clicks. A field
    // that takes the focus while the other is still being edited would show the older note and
    // store it when left, over what was typed in the other: that one is left and stored first.
    TextInput& other = &field == &lockerNotesInput ? separateNotesInput : lockerNotesInput;
    if (other.focused && !field.focused && widgets::IsLeftPress(event) &&
        widgets::Contains(field.x, field.y, field.width, field.height, mx, my) &&
        CommitFocusedNotes(SelectedLocker()))
        SaveLockers();

    const bool wasFocused = field.focused;
    const bool used = field.HandleEvent(event, mx, my);
    // Leaving the field stores it, also by a second press inside, which the field hands on.
    if (wasFocused && !field.focused && CommitNotes(field, SelectedLocker()))
        SaveLockers();
    return used;
}

void Quenlow::OfferToLockerButtons(sf::Vector2i updateAt, sf::Vector2i clearAt, int mx, int my)
{
    // The two windows share one pair of buttons: each window puts them at its own place
    // before it offers them a click, so a click never hits where the other window drew them.
    updateButton.SetPosition(updateAt.x, updateAt.y);
    clearButton.SetPosition(clearAt.x, clearAt.y);
    updateButton.HandleEvent(event, mx, my);
    clearButton.HandleEvent(event, mx, my);
}

void Quenlow::RunLockerSearch()
{
    lockerSearchIndex.Refresh(lockerDatabase);
    LockerSearchOutcome outcome =
        SearchLockers(lockerSearchInput.GetText(), itemKeywords, lockerDatabase, lockerSearchIndex);
    if (outcome.label)
        lockerSearchInput.SetLabel(*outcome.label);
    if (outcome.entries != searchResults)
    {
        searchResults = std::move(outcome.entries);
        searchResultsChanged = true;
    }
}

void Quenlow::HandleLockerWindowEvents()
{
    if (!lockerOpen)
        return;
    lockerPreviousMouse = lockerMouse;
    lockerMouse = PointerIn(LockerWindow);
    const int mx = lockerMouse.x;
    const int my = lockerMouse.y;

    while (PollWindowEvent(LockerWindow, event))
    {
        if (event.type == sf::Event::Closed)
            return; // a close request is dropped; the window stays open

        // 1. Notes: leaving the field commits it.
        if (OfferToNotes(lockerNotesInput, mx, my))
            return;

        // 2. The wheel over the result box scrolls it; the event goes on.
        if (event.type == sf::Event::MouseWheelMoved && searchResultBox.IsScrollBarShown())
        {
            const sf::FloatRect box = searchResultBox.GetGlobalBounds();
            const float fx = static_cast<float>(mx);
            const float fy = static_cast<float>(my);
            if (box.left <= fx && fx < box.left + box.width && box.top <= fy && fy < box.top + box.height)
                searchResultBox.ScrollBy(event.mouseWheel.delta * (sf::Keyboard::isKeyPressed(sf::Keyboard::LShift) ? 40 : 3));
        }

        // 3. The search runs on every change of the focused field.
        if (lockerSearchInput.HandleEvent(event, mx, my))
        {
            if (lockerSearchInput.focused)
                RunLockerSearch();
            return;
        }

        // 4. Dragging; a left press that no field took starts a drag.
        FollowDrag(LockerWindow, event, lockerDragging, lockerDragOffset);

        // 5. Character list: choose, or move the chosen character with Up and Down.
        const int characterBefore = FirstChecked(characterList);
        const int lockerBefore = FirstChecked(lockerList);
        if (characterList.HandleEvent(event, mx, my))
        {
            const int c = FirstChecked(characterList);
            const bool up = IsKey(event, sf::Keyboard::Up);
            const bool reorder = c >= 0 && (up || IsKey(event, sf::Keyboard::Down));
            // A note being edited belongs to the locker shown until now.
            if (!reorder && CommitFocusedNotes(LockerAt(characterBefore, lockerBefore)))
                SaveLockers();
            if (c >= 0)
            {
                if (reorder)
                {
                    const int last = static_cast<int>(lockerDatabase.size()) - 1;
                    const int n = up ? std::max(c - 1, 0) : std::min(c + 1, last);
                    if (n == c || n < 0)
                        return;
                    std::swap(lockerDatabase[static_cast<std::size_t>(c)], lockerDatabase[static_cast<std::size_t>(n)]);
                    lockerSearchIndex.Invalidate();
                    RefillCharacterList();
                    characterList.SetSelected(n, true);
                    return;
                }
                const int k = lockerBefore;
                lockerList.items.clear();
                lockerList.checkedIndices.clear();
                const std::vector<Locker>& lockers = lockerDatabase[static_cast<std::size_t>(c)].lockers;
                for (const Locker& locker : lockers)
                    lockerList.AddItem(locker.name);
                if (k >= 0 && k < static_cast<int>(lockers.size()))
                {
                    lockerList.SetSelected(k, true);
                    ShowSelectedNotes();
                }
            }
        }

        // 6. Locker list, once a character is chosen.
        const int c = FirstChecked(characterList);
        if (c >= 0)
        {
            const int before = FirstChecked(lockerList);
            if (lockerList.HandleEvent(event, mx, my))
            {
                if (CommitFocusedNotes(LockerAt(c, before)))
                    SaveLockers();
                // Made again on every click it would flicker and jump back from where it was dragged.
                if (!SeparateLockerWindow.isOpen())
                    CreateSeparateLockerWindow(true);
                const int count = static_cast<int>(lockerList.items.size());
                int step = 0;
                if (IsKey(event, sf::Keyboard::Up))
                    step = -1;
                else if (IsKey(event, sf::Keyboard::Down))
                    step = 1;
                else if (event.type == sf::Event::MouseWheelMoved)
                    step = event.mouseWheel.delta < 0 ? 1 : (event.mouseWheel.delta > 0 ? -1 : 0);
                if (step != 0 && before >= 0 && count > 0)
                    lockerList.SetSelected((before + step + count) % count, true);
                if (FirstChecked(lockerList) >= 0)
                    ShowSelectedNotes();
            }
        }

        // 7. The buttons, once a character and a locker are chosen.
        if (FirstChecked(characterList) >= 0 && FirstChecked(lockerList) >= 0)
            OfferToLockerButtons(LockerUpdateButtonAt(lockerGridOrigin), LockerClearButtonAt(lockerGridOrigin), mx, my);
    }
}

void Quenlow::HandleSeparateLockerWindowEvents()
{
    if (!lockerOpen || !OptionOn(OptionIndex::UseSeparateLockerWindow))
        return;
    separateLockerPreviousMouse = separateLockerMouse;
    separateLockerMouse = PointerIn(SeparateLockerWindow);
    const int mx = separateLockerMouse.x;
    const int my = separateLockerMouse.y;

    while (PollWindowEvent(SeparateLockerWindow, event))
    {
        if (event.type == sf::Event::Closed)
            return;

        if (OfferToNotes(separateNotesInput, mx, my))
            return;

        FollowDrag(SeparateLockerWindow, event, separateLockerDragging, separateLockerDragOffset);

        if (FirstChecked(characterList) >= 0 && FirstChecked(lockerList) >= 0)
            OfferToLockerButtons(SeparateUpdateButtonAt, SeparateClearButtonAt, mx, my);
    }
}
