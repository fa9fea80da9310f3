#pragma once

#include <array>
#include <deque>
#include <string>

// One text rising through a client's companion window.
struct FloatingNotice
{
    std::string text;
    bool expired = false; // has left the top of the window; no longer drawn
    float x = 0.0f;
    float y = 0.0f;       // top edge; falls by FloatingNoticeRise each update step
    int icon = 0;         // icon cell: 1 or 2
    bool hasIcon = false;
};

// First in, first out.
using FloatingNoticeQueue = std::deque<FloatingNotice>;

inline constexpr int FloatingNoticeQueueCount = 10;
// Companion windows exist for queues 0 to 7 only; the others are never advanced.
inline constexpr int ShownFloatingNoticeQueues = 8;
// A queue that is never advanced keeps at most this many notices.
inline constexpr std::size_t UnshownQueueLimit = 32;
inline constexpr float FloatingNoticeRise = 3.0f;

using FloatingNoticeQueues = std::array<FloatingNoticeQueue, FloatingNoticeQueueCount>;

// The queue of a client: its own index for 1 to 9, queue 0 for 0 and for 10 or more (and for
// a negative index).
int FloatingNoticeQueueFor(int clientIndex);

// The notice as it starts: at the left edge, line lines above the bottom of a window of
// companionHeight.
FloatingNotice MakeFloatingNotice(const std::string& text, bool hasIcon, int icon, int line, int companionHeight);

// Appends the notice to queue number queueIndex; an unshown queue drops its oldest notice
// beyond UnshownQueueLimit. Out-of-range queue numbers are ignored.
void AppendFloatingNotice(FloatingNoticeQueues& queues, int queueIndex, const FloatingNotice& notice);

// One update step: every live notice rises; one that leaves the top expires. Then, when any
// notice of the queue has expired, the front one goes (expired or not): at most one per step.
void AdvanceFloatingNotices(FloatingNoticeQueue& queue);
