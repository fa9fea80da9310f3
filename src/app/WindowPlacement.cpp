/*
 * Places windows on a desktop of one or more monitors. Rectangles become 64-bit edge spans, so
 * adding a stored position to a size cannot overflow, and each window side counts as at least 1
 * px. MonitorOfWindow picks a monitor, and OnItsMonitor shifts a window onto it. WhollyOnMonitors
 * decides whether a stored place can stay, and BesideMainOnAMonitor tries both sides of the main
 * window through OnItsMonitor before weighing what each covers.
 */
#include "app/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

float ClampWindowScale(float scale)
{
    // std::clamp hands NaN back unchanged, since every comparison with NaN is false, so NaN is
    // caught first.
    if (std::isnan(scale))
        return 1.0f;
    return std::clamp(scale, MinWindowScale, MaxWindowScale);
}

sf::Vector2i BesideMainWindow(sf::Vector2i mainPosition, int mainWidth)
{
    // Example: main window at (100, 50), 502 wide, gives (616, 50).
    return {mainPosition.x + mainWidth + 14, mainPosition.y};
}

sf::Vector2i LeftOfMainWindow(sf::Vector2i mainPosition, int windowWidth)
{
    // In 64 bits: a window far left on a huge screen must not wrap round to the right.
    const std::int64_t x = std::int64_t{mainPosition.x} - 14 - windowWidth;
    // Clamped to the lowest int instead of narrowed: x = INT_MIN + 5 with a 300 px window gives
    // INT_MIN.
    return {static_cast<int>(std::max<std::int64_t>(x, std::numeric_limits<int>::min())), mainPosition.y};
}

bool HasRememberedPosition(sf::Vector2i position)
{
    // A window really saved at (0, 0) therefore counts as having no place.
    return position.x != 0 || position.y != 0;
}

sf::Vector2i DefaultNoticePosition(int desktopRight, int desktopBottom)
{
    // Fixed offsets of 300 left and 410 up, whatever the notice window's actual size.
    return {desktopRight - 300, desktopBottom - 410};
}

namespace {

// A rectangle's edges in 64 bits: a damaged file may hold any 32-bit position.
struct Span
{
    std::int64_t left, top, right, bottom;
};

Span SpanOf(const sf::IntRect& r)
{
    return {r.left, r.top, std::int64_t{r.left} + r.width, std::int64_t{r.top} + r.height};
}

Span WindowSpan(sf::Vector2i position, sf::Vector2i size)
{
    // Sides below 1 become 1, so an empty size still has a pixel to place.
    return SpanOf({position, {std::max(size.x, 1), std::max(size.y, 1)}});
}

std::int64_t Overlap(std::int64_t low1, std::int64_t high1, std::int64_t low2, std::int64_t high2)
{
    // Length shared by two half-open ranges: [0,10) and [5,20) give 5; [0,5) and [5,9) give 0.
    return std::max<std::int64_t>(0, std::min(high1, high2) - std::max(low1, low2));
}

// How far apart two ranges lie; 0 when they touch or overlap.
std::int64_t Gap(std::int64_t low1, std::int64_t high1, std::int64_t low2, std::int64_t high2)
{
    // Example: [0,10) and [15,20) give 5.
    return std::max<std::int64_t>({0, low2 - high1, low1 - high2});
}

// One side of a window moved the least onto a monitor's side of [low, high).
std::int64_t Fit(std::int64_t at, std::int64_t length, std::int64_t low, std::int64_t high)
{
    // A side too long to fit starts at the low edge. Otherwise it is clamped: at 1900 with length
    // 300 on [0,1920) gives 1620.
    if (length >= high - low)
        return low;
    return std::clamp(at, low, high - length);
}

} // namespace

bool KeepsUsableStrip(sf::Vector2i position, sf::Vector2i size, const sf::IntRect& monitor)
{
    const Span window = WindowSpan(position, size);
    const Span area = SpanOf(monitor);
    const std::int64_t width = window.right - window.left;
    const std::int64_t height = window.bottom - window.top;
    // The rows searched for the strip: a 400 px window gives 32 + 16 = 48 rows, and a 20 px window
    // gives all 20.
    const std::int64_t band = std::min<std::int64_t>(height, UsableStripHeight + UsableStripSlack);
    const std::int64_t rows = Overlap(window.top, window.top + band, area.top, area.bottom);
    const std::int64_t columns = Overlap(window.left, window.right, area.left, area.right);
    // Example: a 400 px tall window 10 rows above the monitor top has 38 of its 48 top rows on it,
    // enough; at 17 above, only 31 remain and it fails.
    return rows >= std::min<std::int64_t>(height, UsableStripHeight) &&
           columns >= std::min<std::int64_t>(width, UsableStripWidth);
}

bool KeepsUsableStripOnAMonitor(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors)
{
    return std::any_of(monitors.begin(), monitors.end(),
        [&](const sf::IntRect& monitor) { return KeepsUsableStrip(position, size, monitor); });
}

std::optional<sf::IntRect> MonitorOfWindow(
    sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors)
{
    const Span window = WindowSpan(position, size);
    for (const sf::IntRect& monitor : monitors)
    {
        const Span area = SpanOf(monitor);
        // The first monitor in list order whose half-open rectangle holds the top-left corner
        // wins.
        if (window.left >= area.left && window.left < area.right && window.top >= area.top && window.top < area.bottom)
            return monitor;
    }
    std::optional<sf::IntRect> chosen;
    std::int64_t largest = 0;
    for (const sf::IntRect& monitor : monitors)
    {
        const Span area = SpanOf(monitor);
        const std::int64_t shared = Overlap(window.left, window.right, area.left, area.right) *
                                    Overlap(window.top, window.bottom, area.top, area.bottom);
        // Only a strictly larger overlap replaces, so ties keep the earlier monitor and zero
        // overlap chooses none.
        if (shared > largest)
        {
            largest = shared;
            chosen = monitor;
        }
    }
    if (chosen)
        return chosen;
    // In floating point: a gap may be as wide as 2^33, beyond squaring in 64 bits.
    double nearest = 0;
    for (const sf::IntRect& monitor : monitors)
    {
        const Span area = SpanOf(monitor);
        const double dx = static_cast<double>(Gap(window.left, window.right, area.left, area.right));
        const double dy = static_cast<double>(Gap(window.top, window.bottom, area.top, area.bottom));
        const double distance = dx * dx + dy * dy;
        // The first monitor is always taken, and later ones replace it only when strictly nearer.
        if (!chosen || distance < nearest)
        {
            nearest = distance;
            chosen = monitor;
        }
    }
    return chosen;
}

sf::Vector2i OnItsMonitor(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors)
{
    const std::optional<sf::IntRect> monitor = MonitorOfWindow(position, size, monitors);
    // Only an empty monitor list gives nothing here.
    if (!monitor)
        return position;
    // Each axis is fitted on its own, so a window off the right edge keeps its y.
    const Span window = WindowSpan(position, size);
    const Span area = SpanOf(*monitor);
    // Every result lies between the monitor's edges, so it fits in an int.
    return {static_cast<int>(Fit(window.left, window.right - window.left, area.left, area.right)),
        static_cast<int>(Fit(window.top, window.bottom - window.top, area.top, area.bottom))};
}

bool WhollyOnMonitors(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors)
{
    const Span window = WindowSpan(position, size);
    // Cut the window along every monitor edge that crosses it: each piece then lies wholly on a
    // monitor or wholly off all of them, which its top-left pixel tells.
    std::vector<std::int64_t> columns{window.left, window.right};
    std::vector<std::int64_t> rows{window.top, window.bottom};
    for (const sf::IntRect& monitor : monitors)
    {
        const Span area = SpanOf(monitor);
        for (const std::int64_t x : {area.left, area.right})
            if (x > window.left && x < window.right)
                columns.push_back(x);
        for (const std::int64_t y : {area.top, area.bottom})
            if (y > window.top && y < window.bottom)
                rows.push_back(y);
    }
    // Sorted cuts mark the pieces; a duplicate cut gives an empty piece that the loop skips.
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    // Example: a window from x 1800 to 2100 over monitors meeting at 1920 gives cuts 1800, 1920,
    // 2100, and so two pieces in each row band.
    for (std::size_t i = 0; i + 1 < columns.size(); ++i)
        for (std::size_t j = 0; j + 1 < rows.size(); ++j)
        {
            if (columns[i] == columns[i + 1] || rows[j] == rows[j + 1])
                continue;
            // Only the piece's top-left pixel is tested, against the same half-open rule as
            // MonitorOfWindow.
            const bool shown = std::any_of(monitors.begin(), monitors.end(), [&](const sf::IntRect& monitor) {
                const Span area = SpanOf(monitor);
                return columns[i] >= area.left && columns[i] < area.right && rows[j] >= area.top &&
                       rows[j] < area.bottom;
            });
            if (!shown)
                return false;
        }
    return true;
}

sf::Vector2i StoredPlaceOnMonitors(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors)
{
    // A place spread over several monitors stays as long as every pixel shows; only then is the
    // shift onto one monitor skipped.
    if (WhollyOnMonitors(position, size, monitors))
        return position;
    return OnItsMonitor(position, size, monitors);
}

namespace {

// How many pixels of `other` a window of `size` at `position` covers.
std::int64_t CoveredArea(sf::Vector2i position, sf::Vector2i size, const sf::IntRect& other)
{
    const Span window = WindowSpan(position, size);
    // The other rectangle also goes through WindowSpan, so an empty one counts as 1 x 1.
    const Span area = WindowSpan({other.left, other.top}, {other.width, other.height});
    return Overlap(window.left, window.right, area.left, area.right) *
           Overlap(window.top, window.bottom, area.top, area.bottom);
}

bool Covers(sf::Vector2i position, sf::Vector2i size, const sf::IntRect& other)
{
    return CoveredArea(position, size, other) > 0;
}

} // namespace

sf::Vector2i BesideMainOnAMonitor(const sf::IntRect& main, const sf::IntRect& mainIcons, sf::Vector2i size,
    const std::vector<sf::IntRect>& monitors)
{
    const sf::Vector2i right = BesideMainWindow({main.left, main.top}, main.width);
    const sf::Vector2i onRight = OnItsMonitor(right, size, monitors);
    // An unchanged spot means it already fits its monitor, or there are no monitors at all.
    if (onRight == right)
        return right;
    const sf::Vector2i left = LeftOfMainWindow({main.left, main.top}, size.x);
    const sf::Vector2i onLeft = OnItsMonitor(left, size, monitors);
    if (onLeft == left)
        return left;
    // Covering some of the main window is then the price; its icons and Exit button matter most.
    const std::int64_t iconsCoveredOnRight = CoveredArea(onRight, size, mainIcons);
    const std::int64_t iconsCoveredOnLeft = CoveredArea(onLeft, size, mainIcons);
    // Less covered icon area wins: 0 on the left against 1200 on the right picks onLeft.
    if (iconsCoveredOnRight != iconsCoveredOnLeft)
        return iconsCoveredOnRight < iconsCoveredOnLeft ? onRight : onLeft;
    // On equal icon cover, the left spot wins only when it alone leaves the main window clear.
    if (Covers(onRight, size, main) && !Covers(onLeft, size, main))
        return onLeft;
    return onRight;
}

std::string VisibleCritsTitle(const std::optional<std::string>& displayName)
{
    // Without a name, the title starts with the separator itself: " - Visible Crits".
    return displayName.value_or(std::string()) + " - Visible Crits";
}
