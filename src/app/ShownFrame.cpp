/*
 * Any one reason is enough to redraw, and a frame exactly one interval old already counts as
 * stale.
 */
#include "app/ShownFrame.hpp"

bool MustDrawFrame(const ShownFrame& shown, const NextFrame& next, sf::Time interval)
{
    return shown.systemWindow == 0 || next.systemWindow != shown.systemWindow || next.signature != shown.signature ||
        next.hasUnknownDrawing || next.exposed || next.now - shown.shownAt >= interval;
}
