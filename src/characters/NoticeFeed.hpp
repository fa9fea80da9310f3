#pragma once

#include <cstdint>
#include <deque>
#include <string>

// One line of the notice window.
struct NoticeLine
{
    std::string text; // display name, then the message
    bool active = true; // cleared once no client with processId is left
    std::uint32_t processId = 0;
};

// The notice window's lines, oldest at the front; at most six.
using NoticeFeed = std::deque<NoticeLine>;
