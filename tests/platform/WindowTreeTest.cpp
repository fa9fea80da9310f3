// Which windows of a tree a search lists for a process, in which order, and how far down a
// search for several processes must read.
#include "platform/WindowTree.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

namespace {

using platform::OutermostWindows;
using platform::SoughtBelow;
using platform::WindowHandle;
using platform::WindowTree;

// Builds a tree from (parent window, window, owner) triples, each parent's children given
// upper first; window 1 is the root.
WindowTree Tree(const std::vector<std::tuple<WindowHandle, WindowHandle, std::optional<std::uint32_t>>>& edges)
{
    WindowTree tree{{1, std::nullopt, {}}};
    for (const auto& [parent, window, owner] : edges)
    {
        std::size_t at = 0;
        while (tree[at].window != parent)
            ++at;
        tree[at].children.push_back(tree.size());
        tree.push_back({window, owner, {}});
    }
    return tree;
}

constexpr std::uint32_t Game = 40, Other = 41, Manager = 7;

TEST(OutermostWindows, UpperFirstAndAllTheWayDownEachBeforeTheNext)
{
    struct Case
    {
        const char* name;
        WindowTree tree;
        std::vector<WindowHandle> listed;
    };
    const Case cases[] = {
        {"children of the root, upper first", Tree({{1, 10, Game}, {1, 11, Other}, {1, 12, Game}}), {10, 12}},
        // A window deeper in an upper frame comes before one higher up in a lower place: the
        // order of a walk down each child in turn, not of the levels.
        {"in an upper frame before a lower child of the root",
         Tree({{1, 20, Manager}, {1, 12, Game}, {20, 21, Manager}, {20, 22, Game}}), {22, 12}},
        {"two frames, each with a window of the game",
         Tree({{1, 20, Manager}, {1, 30, Manager}, {20, 22, Game}, {30, 32, Game}}), {22, 32}},
        {"inside another process's virtual desktop",
         Tree({{1, 50, Other}, {50, 51, Game}, {50, 52, Other}, {52, 53, Game}}), {51, 53}},
        {"the game's own windows below its window are not outermost",
         Tree({{1, 10, Game}, {10, 11, Game}, {10, 12, Other}, {12, 13, Game}}), {10}},
        {"a window whose owner no one can tell is walked through",
         Tree({{1, 60, std::nullopt}, {60, 61, Game}}), {61}},
        {"no window of the game", Tree({{1, 10, Other}, {10, 11, Manager}}), {}},
        {"only the root", Tree({}), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutermostWindows(c.tree, Game), c.listed);
    }
    EXPECT_EQ(OutermostWindows(WindowTree{}, Game), std::vector<WindowHandle>{}) << "an empty tree";
}

// Another client may nest its windows as deep as it likes: a chain of a million windows, each
// inside the last, with a window of the game at its end, is walked to that end without running
// out of stack, and in the order of the walk (upper branches first).
TEST(OutermostWindows, AChainOfAMillionWindowsIsWalkedToItsEnd)
{
    constexpr std::size_t Depth = 1'000'000;
    // Below the root, upper first: a frame holding a window of the game, the chain, and another
    // window of the game.
    WindowTree tree{
        {1, std::nullopt, {1, 3, 2}}, {20, Manager, {4}}, {12, Game, {}}, {50, Other, {}}, {11, Game, {}}};
    std::size_t last = 3;
    for (std::size_t level = 0; level < Depth; ++level)
    {
        tree[last].children.push_back(tree.size());
        last = tree.size();
        tree.push_back({1000 + level, Other, {}});
    }
    tree[last].children.push_back(tree.size());
    tree.push_back({10, Game, {}});

    EXPECT_EQ(OutermostWindows(tree, Game), (std::vector<WindowHandle>{11, 10, 12}));
}

TEST(SoughtBelow, AProcessIsNoLongerSoughtBelowItsOwnWindow)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> atParent;
        std::optional<std::uint32_t> owner;
        std::vector<std::uint32_t> below;
    };
    const Case cases[] = {
        {"another process's window", {Game}, Other, {Game}},
        {"the sought process's window", {Game}, Game, {}},
        {"one of several sought processes' window", {Game, Other}, Other, {Game}},
        {"owner unknown", {Game, Other}, std::nullopt, {Game, Other}},
        {"nothing sought", {}, Game, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoughtBelow(c.atParent, c.owner), c.below);
    }
}

} // namespace
