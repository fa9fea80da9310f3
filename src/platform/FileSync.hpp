#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Pushes everything written to an open file down to the disk, so that a rename after it
// cannot leave an empty or half-written file behind after a crash. False when it failed.
bool SyncFileToDisk(std::FILE* file);

// Makes a rename inside `folder` durable. False when it failed.
bool SyncFolderToDisk(const std::string& folder);

} // namespace platform
