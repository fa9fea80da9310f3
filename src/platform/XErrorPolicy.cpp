#include "platform/XErrorPolicy.hpp"

namespace platform {

XErrorPolicy::Action XErrorPolicy::Classify(int errorCode, int requestCode)
{
    if (errorCode == BadWindow || errorCode == BadDrawable || vanishedWindowErrors.count(errorCode) > 0)
        return Action::Ignore;
    // Focusing a window that was unmapped or destroyed since it was looked up.
    if (errorCode == BadMatch && requestCode == SetInputFocusRequest)
        return Action::Ignore;
    return reported.insert({errorCode, requestCode}).second ? Action::Report : Action::AlreadyReported;
}

void XErrorPolicy::ExpectFromVanishedWindows(int errorCode)
{
    vanishedWindowErrors.insert(errorCode);
}

} // namespace platform
