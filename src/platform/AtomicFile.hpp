#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Replaces the file at `path` by `bytes` so that it holds either the old or the new content
// whatever happens meanwhile: the bytes go to a temporary file of this running program's own
// (TemporaryPathFor), are checked and synced to disk, and only then renamed over the file.
// Empty on success, else what went wrong (the old file is then untouched).
namespace platform {

std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

// Writes `bytes` to a new file at `path`; fails, leaving everything alone, when anything of
// that name exists already. Empty on success, else what went wrong.
std::string WriteNewFile(const std::string& path, std::string_view bytes);

// The temporary file a save of `path` goes through: `path` + ".saving." + the saving process's
// id, so two copies of the program saving into one folder never write into one file.
std::string TemporaryPathFor(const std::string& path, long processId);
std::string TemporaryPathFor(const std::string& path);

// The process id in the name of a temporary file made by TemporaryPathFor; none for any other
// name.
std::optional<long> TemporaryFileOwner(const std::string& fileName);

// Removes the temporary files in `folder` that a save which never finished left behind (the
// program was killed during it): those of processes no longer running, and those bearing this
// process's own id, which an earlier program of that id left. A running copy's are kept, and
// so are folders. Call it at start, before the first save, and only while holding the
// folder's lock (FolderLock): a copy in another PID namespace runs under an id that looks
// ended here, or under this very one. Returns the paths removed.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder);

} // namespace platform
