/*
 * Advances the locker window's widgets each tick and marks which locker slots lie under a pointer.
 * StepLockerWidgets does nothing while the locker is closed. Otherwise it gives each input field
 * the mouse of its own window, then ticks both buttons. UpdateLockerResultsAndHover passes new
 * search results to the result box and re-marks the slot highlights.
 */
#include "app/LockerWindowLayout.hpp"
#include "app/Quenlow.hpp"

void Quenlow::StepLockerWidgets(sf::Time dt)
{
    if (!lockerOpen)
        return;
    lockerSearchInput.Update(lockerMouse);
    lockerNotesInput.Update(lockerMouse);
    separateNotesInput.Update(separateLockerMouse);
    updateButton.Update(dt, lockerMouse.x, lockerMouse.y);
    clearButton.Update(dt, lockerMouse.x, lockerMouse.y);
}

void Quenlow::UpdateLockerResultsAndHover()
{
    // The box re-wraps its lines only when the search gave other results.
    if (searchResultsChanged)
    {
        searchResultBox.SetLines(&searchResults);
        searchResultsChanged = false;
    }

    Locker* locker = SelectedLocker();
    if (!locker)
        return;
    // Every highlight is cleared first so only slots under a pointer this pass stay marked; a
    // pointer off either grid gives a negative index, which is skipped.
    for (ItemSlot& slot : locker->slots)
        slot.highlighted = false;
    const int slotCount = static_cast<int>(locker->slots.size());
    for (int slot : {GridSlotAt(lockerGridOrigin, lockerMouse, slotCount),
             GridSlotAt(SeparateGridOrigin, separateLockerMouse, slotCount)})
        if (slot >= 0)
            locker->slots[static_cast<std::size_t>(slot)].highlighted = true;
}
