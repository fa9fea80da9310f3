// Which of a process's top-level windows a search settles on.
#include "platform/WindowSystem.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PreferredWindow;
using platform::WindowCandidate;
using platform::WindowHandle;
using platform::WindowPresence;

TEST(PreferredWindow, ViewableThenMinimisedThenTheUppermost)
{
    constexpr auto Gone = WindowPresence::Gone;
    constexpr auto Hidden = WindowPresence::Hidden;
    constexpr auto Minimised = WindowPresence::Minimised;
    constexpr auto Viewable = WindowPresence::Viewable;
    struct Case
    {
        const char* name;
        std::vector<WindowCandidate> upperFirst;
        WindowHandle chosen;
    };
    const Case cases[] = {
        {"no window", {}, 0},
        {"one hidden window", {{1, Hidden}}, 1},
        {"a viewable window below a hidden helper", {{1, Hidden}, {2, Viewable}}, 2},
        {"a minimised game below a hidden helper", {{1, Hidden}, {2, Minimised}}, 2},
        {"a minimised window above a hidden one", {{1, Minimised}, {2, Hidden}}, 1},
        {"viewable before minimised, whatever the order", {{1, Minimised}, {2, Hidden}, {3, Viewable}}, 3},
        {"the upper of two viewable windows", {{1, Viewable}, {2, Viewable}}, 1},
        {"the upper of two minimised windows", {{1, Hidden}, {2, Minimised}, {3, Minimised}}, 2},
        {"only hidden windows: the uppermost", {{1, Hidden}, {2, Hidden}}, 1},
        {"a window gone since it was listed is passed over", {{1, Gone}, {2, Hidden}}, 2},
        {"only windows gone", {{1, Gone}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PreferredWindow(c.upperFirst), c.chosen);
    }
}

} // namespace
