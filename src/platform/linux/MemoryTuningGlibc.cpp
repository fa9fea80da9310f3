#include "platform/MemoryTuning.hpp"

#include <malloc.h>

namespace platform {

void KeepFreedMemory()
{
    // Blocks up to this size come from the heap, not from maps of their own that are unmapped
    // on free; the heap's top is trimmed only past the threshold and grows with some slack.
    constexpr int Megabyte = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 4 * Megabyte);
    mallopt(M_TRIM_THRESHOLD, 64 * Megabyte);
    mallopt(M_TOP_PAD, 16 * Megabyte);
}

} // namespace platform
