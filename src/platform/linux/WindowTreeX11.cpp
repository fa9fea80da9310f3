#include "platform/linux/WindowTreeX11.hpp"

#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::x11 {
namespace {

// Owner of what XCB allocates (replies and errors).
struct FreeDeleter
{
    void operator()(void* data) const { std::free(data); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// Requests made here come back with their errors in their replies, never through Xlib's error
// handler: an error only means the window is gone, and is dropped.
template <typename Reply, typename Cookie>
XcbPtr<Reply> Answer(Reply* (*collect)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                     xcb_connection_t* connection, Cookie cookie)
{
    xcb_generic_error_t* error = nullptr;
    XcbPtr<Reply> reply(collect(connection, cookie, &error));
    XcbPtr<xcb_generic_error_t> dropped(error);
    return reply;
}

// The first 32-bit value of a property of the given type; nullopt when the window lacks it (or
// is gone) or it has another type or format.
std::optional<std::uint32_t> FirstValue(const xcb_get_property_reply_t* reply, xcb_atom_t type)
{
    if (reply == nullptr || reply->type != type || reply->format != 32 || reply->value_len < 1)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
}

xcb_get_property_cookie_t AskFirstValue(xcb_connection_t* connection, ::Window window, xcb_atom_t property,
                                        xcb_atom_t type)
{
    return xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), property, type, 0, 1);
}

} // namespace

WindowTree ReadWindowTree(Display* display, ::Window root, const std::vector<std::uint32_t>& processIds,
                          const std::function<std::optional<std::uint32_t>(::Window)>& ownerFromServer)
{
    xcb_connection_t* connection = XGetXCBConnection(display);
    const xcb_atom_t pidAtom = static_cast<xcb_atom_t>(XInternAtom(display, "_NET_WM_PID", False));
    WindowTree tree{{root, std::nullopt, {}}};
    struct ToRead
    {
        std::size_t node;
        std::vector<std::uint32_t> sought;
    };
    std::vector<ToRead> level{{0, processIds}};
    while (!level.empty())
    {
        std::vector<xcb_query_tree_cookie_t> queries;
        queries.reserve(level.size());
        for (const ToRead& parent : level)
            queries.push_back(xcb_query_tree(connection, static_cast<xcb_window_t>(tree[parent.node].window)));
        struct Found
        {
            std::size_t node;
            std::size_t parent; // in level
        };
        std::vector<Found> found;
        for (std::size_t i = 0; i < level.size(); ++i)
        {
            const XcbPtr<xcb_query_tree_reply_t> reply = Answer(xcb_query_tree_reply, connection, queries[i]);
            if (!reply)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(reply.get());
            // Listed bottom to top.
            for (int k = xcb_query_tree_children_length(reply.get()); k-- > 0;)
            {
                const std::size_t node = tree.size();
                tree.push_back({children[k], ownerFromServer(children[k]), {}});
                tree[level[i].node].children.push_back(node);
                found.push_back({node, i});
            }
        }

        // A client the server can't name a process for (remote, or no X-Resource): the window's
        // own claim.
        std::vector<std::pair<std::size_t, xcb_get_property_cookie_t>> claims;
        for (const Found& window : found)
            if (!tree[window.node].owner)
                claims.push_back({window.node, AskFirstValue(connection, tree[window.node].window, pidAtom,
                                                             XCB_ATOM_CARDINAL)});
        for (const auto& [node, cookie] : claims)
            tree[node].owner = FirstValue(Answer(xcb_get_property_reply, connection, cookie).get(), XCB_ATOM_CARDINAL);

        std::vector<ToRead> next;
        for (const Found& window : found)
        {
            std::vector<std::uint32_t> sought = SoughtBelow(level[window.parent].sought, tree[window.node].owner);
            if (!sought.empty())
                next.push_back({window.node, std::move(sought)});
        }
        level = std::move(next);
    }
    return tree;
}

std::vector<WindowPresence> PresencesOf(Display* display, const std::vector<::Window>& windows)
{
    xcb_connection_t* connection = XGetXCBConnection(display);
    const xcb_atom_t wmState = static_cast<xcb_atom_t>(XInternAtom(display, "WM_STATE", False));
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_property_cookie_t>> asked;
    asked.reserve(windows.size());
    for (::Window window : windows)
        asked.push_back({xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)),
                         AskFirstValue(connection, window, wmState, wmState)});
    std::vector<WindowPresence> presences;
    presences.reserve(windows.size());
    for (const auto& [attributesCookie, stateCookie] : asked)
    {
        const auto attributes = Answer(xcb_get_window_attributes_reply, connection, attributesCookie);
        const auto state = Answer(xcb_get_property_reply, connection, stateCookie);
        if (!attributes)
            presences.push_back(WindowPresence::Gone);
        else if (attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            presences.push_back(WindowPresence::Viewable);
        // A window manager marks the windows it minimised Iconic; a window never shown (a helper,
        // a game window still to come) or withdrawn by its program has no WM_STATE, or Withdrawn.
        else if (FirstValue(state.get(), wmState) == std::optional<std::uint32_t>(IconicState))
            presences.push_back(WindowPresence::Minimised);
        else
            presences.push_back(WindowPresence::Hidden);
    }
    return presences;
}

} // namespace platform::x11
