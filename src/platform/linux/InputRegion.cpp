#include "platform/linux/InputRegion.hpp"

#include "platform/linux/X11Common.hpp"

#include <X11/extensions/shape.h>

namespace platform::x11 {

void MakeClickThrough(Display* display, ::Window window)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase))
        return;
    XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
}

bool IsClickThrough(Display* display, ::Window window)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase))
        return false;
    // Xlib leaves the count as it was when the server answers with an error (the window is
    // gone): a window that is not there lets nothing through.
    int count = -1;
    int ordering = 0;
    const XPtr<XRectangle> rectangles(XShapeGetRectangles(display, window, ShapeInput, &count, &ordering));
    return count == 0;
}

} // namespace platform::x11
