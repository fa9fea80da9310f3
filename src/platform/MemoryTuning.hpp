#pragma once

namespace platform {

// Keeps freed memory in the process instead of handing it back to the system at once. The
// software renderer allocates and frees large blocks for every draw, and returning them each
// frame costs thousands of page faults a second. Call once at start.
void KeepFreedMemory();

} // namespace platform
