// How the keyboard focus is handed to a window, from how the window asks to be given it.
#include "platform/FocusHandOver.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::FocusModel;
using platform::FocusModelOf;
using platform::FocusSteps;
using platform::FocusStepsFor;
using platform::TopLevelIndex;

TEST(FocusHandOver, TheModelFollowsTheInputHintAndTakeFocus)
{
    struct Case
    {
        const char* name;
        std::optional<bool> input;
        bool takesFocus;
        FocusModel model;
    };
    const Case cases[] = {
        {"input True", true, false, FocusModel::Passive},
        {"no input hint", std::nullopt, false, FocusModel::Passive},
        {"input True with WM_TAKE_FOCUS", true, true, FocusModel::LocallyActive},
        {"no input hint with WM_TAKE_FOCUS", std::nullopt, true, FocusModel::LocallyActive},
        {"input False with WM_TAKE_FOCUS (Wine)", false, true, FocusModel::GloballyActive},
        {"input False alone", false, false, FocusModel::NoInput},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FocusModelOf(c.input, c.takesFocus), c.model);
    }
}

TEST(FocusHandOver, AWindowThatTakesTheFocusItselfIsOnlyAskedTo)
{
    struct Case
    {
        const char* name;
        FocusModel model;
        bool managerActivates;
        bool askManager, setFocus, sendTakeFocus;
    };
    const Case cases[] = {
        {"passive, manager", FocusModel::Passive, true, true, true, false},
        {"passive, no manager", FocusModel::Passive, false, false, true, false},
        {"locally active, manager", FocusModel::LocallyActive, true, true, true, false},
        {"locally active, no manager", FocusModel::LocallyActive, false, false, true, false},
        {"globally active, manager", FocusModel::GloballyActive, true, true, false, false},
        {"globally active, no manager", FocusModel::GloballyActive, false, false, false, true},
        {"no input, manager", FocusModel::NoInput, true, true, false, false},
        {"no input, no manager", FocusModel::NoInput, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FocusSteps steps = FocusStepsFor(c.model, c.managerActivates);
        EXPECT_EQ(steps.askManager, c.askManager);
        EXPECT_EQ(steps.setFocus, c.setFocus);
        EXPECT_EQ(steps.sendTakeFocus, c.sendTakeFocus);
    }
}

TEST(FocusHandOver, TheTopLevelWindowIsTheFirstManagedOneElseTheChildOfTheRoot)
{
    struct Case
    {
        const char* name;
        std::vector<bool> carriesWmState; // the window first, up to the child of the root
        std::size_t topLevel;
    };
    const Case cases[] = {
        {"a child of the root, no manager", {false}, 0},
        {"a managed window in its frame", {true, false}, 0},
        {"a managed child of the root (a manager that does not reparent)", {true}, 0},
        {"inside a virtual desktop in a frame", {false, true, false}, 1},
        {"inside a virtual desktop, no manager", {false, false}, 1},
        {"deep inside a managed window", {false, false, true, false}, 2},
        {"mapped, not managed yet", {false}, 0},
        {"nothing read", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TopLevelIndex(c.carriesWmState), c.topLevel);
    }
}

} // namespace
