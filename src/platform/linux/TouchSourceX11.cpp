#include "platform/TouchSource.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/Window.hpp>

#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/linux/X11Common.hpp"

#include <X11/extensions/XInput2.h>

namespace platform {

namespace {

class TouchSourceX11;

// The touch state belongs to the process, as the slots are shared by all windows. One
// connection of our own receives the XInput 2.2 touch events of every registered window
// (SFML's connection is private to SFML) and hands each to its window's queue.
class TouchHub
{
public:
    static TouchHub& Get()
    {
        static TouchHub hub;
        return hub;
    }

    bool Select(unsigned long window)
    {
        if (!LookUp())
            return false;
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_TouchBegin);
        XISetMask(bits, XI_TouchUpdate);
        XISetMask(bits, XI_TouchEnd);
        XIEventMask mask;
        mask.deviceid = XIAllMasterDevices;
        mask.mask_len = sizeof(bits);
        mask.mask = bits;

        // Fails with BadAccess when another client already takes the window's touches.
        if (!x11::WithoutErrorReports(display.get(), [&] { XISelectEvents(display.get(), window, &mask, 1); }))
        {
            sf::err() << "Failed to register the window for touch input" << std::endl;
            return false;
        }
        return true;
    }

    void Attach(unsigned long window, TouchSourceX11* source) { sources[window] = source; }

    void Detach(TouchSourceX11* source)
    {
        for (auto it = sources.begin(); it != sources.end();)
            it = it->second == source ? sources.erase(it) : std::next(it);
    }

    // Reads every event waiting on our connection and routes the touches.
    void Pump();

    const TouchTracker& Tracker() const { return tracker; }

private:
    // The extension is probed once per process, on the first registration.
    bool LookUp()
    {
        if (lookedUp)
            return available;
        lookedUp = true;
        display.reset(XOpenDisplay(nullptr));
        if (!display)
            return false;
        int event = 0;
        int error = 0;
        if (!XQueryExtension(display.get(), "XInputExtension", &opcode, &event, &error))
        {
            sf::err() << "No XInput extension: windows get no touch input" << std::endl;
            return false;
        }
        // Announcing 2.2 is what lets the server send touch events to this connection.
        int major = 2;
        int minor = 2;
        if (XIQueryVersion(display.get(), &major, &minor) != Success || major < 2 || (major == 2 && minor < 2))
        {
            sf::err() << "XInput older than 2.2: windows get no touch input" << std::endl;
            return false;
        }
        available = true;
        return true;
    }

    x11::DisplayPtr display;
    bool lookedUp = false;
    bool available = false;
    int opcode = 0;
    TouchTracker tracker;
    std::unordered_map<unsigned long, TouchSourceX11*> sources;
    std::vector<TouchEvent> scratch;
};

class TouchSourceX11 final : public TouchSource
{
public:
    ~TouchSourceX11() override { TouchHub::Get().Detach(this); }

    void Register(const sf::Window& window) override
    {
        TouchHub& hub = TouchHub::Get();
        hub.Detach(this);
        queue.clear();
        if (!window.isOpen())
            return;
        const unsigned long handle = window.getSystemHandle();
        if (hub.Select(handle))
            hub.Attach(handle, this);
    }

    bool PollEvent(sf::Event& event) override
    {
        TouchHub::Get().Pump();
        if (queue.empty())
            return false;
        event = ToSfEvent(queue.front());
        queue.pop_front();
        return true;
    }

    sf::Vector2i GetTouchPosition(unsigned finger) const override
    {
        return TouchHub::Get().Tracker().GetTouchPosition(finger);
    }

    void Push(const TouchEvent& event) { queue.push_back(event); }

private:
    std::deque<TouchEvent> queue;
};

void TouchHub::Pump()
{
    if (!available)
        return;
    Display* d = display.get();
    while (XPending(d) > 0)
    {
        XEvent event;
        XNextEvent(d, &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != opcode || !XGetEventData(d, &cookie))
            continue;

        TouchRecord record;
        bool isTouch = true;
        switch (cookie.evtype)
        {
        case XI_TouchBegin: record.flags = TouchRecord::Down; break;
        case XI_TouchUpdate: record.flags = TouchRecord::Move; break;
        case XI_TouchEnd: record.flags = TouchRecord::Up; break;
        default: isTouch = false; break;
        }
        if (isTouch)
        {
            const auto* device = static_cast<const XIDeviceEvent*>(cookie.data);
            record.id = static_cast<std::uint32_t>(device->detail);
            // The tracker takes hundredths of a pixel, the finest unit a touch screen
            // reports on the other system; X gives fractional pixels.
            record.rawX = static_cast<std::int32_t>(std::lround(device->root_x * 100.0));
            record.rawY = static_cast<std::int32_t>(std::lround(device->root_y * 100.0));
            const sf::Vector2i origin(static_cast<int>(std::lround(device->root_x - device->event_x)),
                                      static_cast<int>(std::lround(device->root_y - device->event_y)));
            scratch.clear();
            // Fed even when no source waits for the window, so that slots are freed.
            tracker.Feed(record, origin, scratch);
            auto it = sources.find(device->event);
            if (it != sources.end())
                for (const TouchEvent& touch : scratch)
                    it->second->Push(touch);
        }
        XFreeEventData(d, &cookie);
    }
}

} // namespace

std::unique_ptr<TouchSource> CreateTouchSource()
{
    return std::make_unique<TouchSourceX11>();
}

} // namespace platform
