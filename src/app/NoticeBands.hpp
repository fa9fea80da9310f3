#pragma once

#include <optional>

// The notice window shows at most six lines in fixed bands of 62 px counted from its top, the
// newest at the bottom. Returns which held line (0 = oldest) a point at height y falls on.
std::optional<int> NoticeBandAt(int y, int lineCount);
