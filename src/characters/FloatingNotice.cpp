/*
 * Creates, files and moves the rising notices of the companion windows. MakeFloatingNotice sets a
 * notice's starting place. AppendFloatingNotice puts it in a numbered queue.
 * AdvanceFloatingNotices, run once per update step on a queue, raises each live notice and removes
 * at most one from the front.
 */
#include "characters/FloatingNotice.hpp"

#include <algorithm>

int FloatingNoticeQueueFor(int clientIndex)
{
    return clientIndex >= 1 && clientIndex <= 9 ? clientIndex : 0;
}

FloatingNotice MakeFloatingNotice(const std::string& text, bool hasIcon, int icon, int line, int companionHeight)
{
    FloatingNotice notice;
    notice.text = text;
    notice.x = 3.0f;
    notice.y = static_cast<float>(companionHeight - 22 * line - 20);
    notice.hasIcon = hasIcon;
    notice.icon = icon;
    return notice;
}

void AppendFloatingNotice(FloatingNoticeQueues& queues, int queueIndex, const FloatingNotice& notice)
{
    if (queueIndex < 0 || queueIndex >= FloatingNoticeQueueCount)
        return;
    FloatingNoticeQueue& queue = queues[static_cast<std::size_t>(queueIndex)];
    queue.push_back(notice);
    // Only queues from ShownFloatingNoticeQueues up are capped; in them, the 33rd notice pushes
    // out the oldest.
    if (queueIndex >= ShownFloatingNoticeQueues && queue.size() > UnshownQueueLimit)
        queue.pop_front();
}

void AdvanceFloatingNotices(FloatingNoticeQueue& queue)
{
    for (FloatingNotice& notice : queue)
    {
        if (notice.expired)
            continue;
        // At 3 per step, a notice starting at y 180 reaches 0 after 60 steps and expires on the
        // 61st, at y -3.
        notice.y -= FloatingNoticeRise;
        if (notice.y < 0.0f)
            notice.expired = true;
    }
    if (std::any_of(queue.begin(), queue.end(), [](const FloatingNotice& n) { return n.expired; }))
        queue.pop_front();
}
