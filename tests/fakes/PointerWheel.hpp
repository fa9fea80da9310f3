#pragma once

namespace xtest {

// Turns the mouse wheel one notch at a desktop point through the XTest extension: toward the
// user (as for scrolling down) or away from the user.
void TurnWheel(int x, int y, bool towardUser);

} // namespace xtest
