#pragma once

#include <ostream>
#include <string>

// What stands at a data file's path. Only a regular file is ever opened by a loader: opening a
// pipe waits for a writer for good, and a folder or a device holds no data of ours.
namespace platform {

enum class FileKind
{
    Missing,
    Regular,   // a regular file, or a link to one
    Other,     // a folder, pipe, device, socket, or something that cannot be looked at
};

FileKind KindOfFile(const std::string& path);

// True when `path` is a regular file that a loader may open. Anything else standing there gets
// one line on `console` and is skipped; a missing file is left to the caller to report.
bool IsRegularFileToLoad(const std::string& path, std::ostream& console);

} // namespace platform
