#include "platform/WindowTree.hpp"

#include <algorithm>

namespace platform {

std::vector<std::uint32_t> SoughtBelow(const std::vector<std::uint32_t>& soughtAtParent,
                                       std::optional<std::uint32_t> owner)
{
    std::vector<std::uint32_t> sought = soughtAtParent;
    if (owner)
        sought.erase(std::remove(sought.begin(), sought.end(), *owner), sought.end());
    return sought;
}

std::vector<WindowHandle> OutermostWindows(const WindowTree& tree, std::uint32_t processId)
{
    std::vector<WindowHandle> out;
    if (tree.empty())
        return out;
    // Another client may nest windows as deep as it likes: the walk keeps its own list of the
    // windows still to visit instead of a call per level. Each window's children go on it lower
    // first, so the upper one is taken next and walked all the way down before its siblings.
    std::vector<std::size_t> toVisit(tree[0].children.rbegin(), tree[0].children.rend());
    while (!toVisit.empty())
    {
        const std::size_t node = toVisit.back();
        toVisit.pop_back();
        if (tree[node].owner == processId)
            out.push_back(tree[node].window);
        else
            toVisit.insert(toVisit.end(), tree[node].children.rbegin(), tree[node].children.rend());
    }
    return out;
}

} // namespace platform
