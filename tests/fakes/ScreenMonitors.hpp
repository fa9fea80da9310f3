#pragma once

#include <SFML/Graphics/Rect.hpp>

#include <vector>

namespace xtest {

// Two monitors of different sizes side by side, on the test display's 1920 x 1080 screen: they
// leave a corner of the screen (right of 1280, below 480) that neither shows.
inline const std::vector<sf::IntRect> UnequalMonitors = {{0, 0, 1280, 1080}, {1280, 0, 640, 480}};

// Lays monitors of the test's choosing over the display's screen as RandR 1.5 monitors, so that
// one virtual screen shows as several monitors of different sizes; the display's own monitor
// list comes back when it goes. The first monitor takes the screen's outputs, which hides the
// monitor the server made of them. IsSet() is false when the server cannot do this.
class ScreenMonitors
{
public:
    explicit ScreenMonitors(const std::vector<sf::IntRect>& monitors);
    ~ScreenMonitors();
    ScreenMonitors(const ScreenMonitors&) = delete;
    ScreenMonitors& operator=(const ScreenMonitors&) = delete;

    bool IsSet() const { return set; }

private:
    std::vector<unsigned long> names;
    bool set = false;
};

} // namespace xtest
