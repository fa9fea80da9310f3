#include "platform/WindowTree.hpp"

#include <algorithm>

namespace platform {
namespace {

void CollectOutermost(const WindowTree& tree, std::size_t node, std::uint32_t processId,
                      std::vector<WindowHandle>& out)
{
    for (std::size_t child : tree[node].children)
    {
        if (tree[child].owner == processId)
            out.push_back(tree[child].window);
        else
            CollectOutermost(tree, child, processId, out);
    }
}

} // namespace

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
    if (!tree.empty())
        CollectOutermost(tree, 0, processId, out);
    return out;
}

} // namespace platform
