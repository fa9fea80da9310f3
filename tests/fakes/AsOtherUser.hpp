#pragma once

#include <functional>
#include <optional>
#include <string>

// Mode bits bind a player but not root, who passes them all: a test of a file the player may
// not read runs its work in a child process that has become the unprivileged user "nobody"
// (uid and gid 65534). Run as another user already, the child keeps it. Returns the exit code
// of `work` (0 to 125), or none when the child could not become that user.
std::optional<int> RunAsNobody(const std::function<int()>& work);

// Opens `path` (a folder) and every folder above it inside the temporary folder to everyone, so
// that "nobody" can reach the files in it; the scratch folders are made for their owner alone.
void OpenFolderToEveryone(const std::string& path);
