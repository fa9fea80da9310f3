#include "platform/XErrorPolicy.hpp"

namespace platform {

XErrorPolicy::Action XErrorPolicy::Classify(int errorCode, int requestCode)
{
    if (errorCode == BadWindow)
        return Action::Ignore;
    // Focusing a window that was unmapped or destroyed since it was looked up.
    if (errorCode == BadMatch && requestCode == SetInputFocusRequest)
        return Action::Ignore;
    return reported.insert({errorCode, requestCode}).second ? Action::Report : Action::AlreadyReported;
}

} // namespace platform
