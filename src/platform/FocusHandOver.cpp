/*
 * Works out how to hand the keyboard focus to a window from its declared model, and which ancestor
 * counts as its top-level.
 */
#include "platform/FocusHandOver.hpp"

namespace platform {

FocusModel FocusModelOf(std::optional<bool> inputHint, bool takesFocus)
{
    const bool input = inputHint.value_or(true);
    if (input)
        return takesFocus ? FocusModel::LocallyActive : FocusModel::Passive;
    return takesFocus ? FocusModel::GloballyActive : FocusModel::NoInput;
}

FocusSteps FocusStepsFor(FocusModel model, bool managerActivates)
{
    FocusSteps steps;
    // A manager raises, restores and switches to a window whatever its model.
    steps.askManager = managerActivates;
    switch (model)
    {
    case FocusModel::Passive:
    case FocusModel::LocallyActive:
        steps.setFocus = true;
        break;
    case FocusModel::GloballyActive:
        // We send WM_TAKE_FOCUS only when no manager activates the window; with one, askManager
        // alone is set.
        steps.sendTakeFocus = !managerActivates;
        break;
    case FocusModel::NoInput:
        break;
    }
    return steps;
}

std::size_t TopLevelIndex(const std::vector<bool>& carriesWmState)
{
    for (std::size_t i = 0; i < carriesWmState.size(); ++i)
        if (carriesWmState[i])
            return i;
    // When no window carries WM_STATE, the last entry, the root's child, is taken; an empty list
    // gives 0.
    return carriesWmState.empty() ? 0 : carriesWmState.size() - 1;
}

} // namespace platform
