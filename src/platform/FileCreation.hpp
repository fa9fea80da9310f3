#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Creates a new file at `path` and opens it for binary writing. Fails (null, errno set) when
// anything of that name exists, a symbolic link included, so a link planted there is never
// followed and nobody else's file is ever written through it.
std::FILE* CreateNewFile(const std::string& path);

// The id of this running program's process (asked afresh, so a forked child has its own).
long CurrentProcessId();

// Whether a process of this id is running; one of another user counts as running.
bool IsProcessRunning(long processId);

} // namespace platform
