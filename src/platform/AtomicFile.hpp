#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` by `bytes` so that it holds either the old or the new content
// whatever happens meanwhile: the bytes go to `path` + ".saving", are checked and synced to
// disk, and only then renamed over the file. Empty on success, else what went wrong (the old
// file is then untouched).
namespace platform {

std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

// Writes `bytes` to a new file at `path`; fails, leaving everything alone, when anything of
// that name exists already. Empty on success, else what went wrong.
std::string WriteNewFile(const std::string& path, std::string_view bytes);

} // namespace platform
