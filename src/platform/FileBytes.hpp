#pragma once

#include <string>

// A data file read whole. A missing file and one that exists but cannot be read are kept
// apart: the second must never be replaced by a fresh default.
namespace platform {

enum class FileState
{
    Missing,
    Unreadable,
    Read,
};

struct FileBytes
{
    FileState state = FileState::Missing;
    std::string bytes;
    std::string reason; // why an unreadable file could not be read, e.g. "Permission denied"
};

// Reads a regular file whole in binary mode. Folders, devices and pipes count as unreadable
// ("not a regular file"), so a stray entry of the file's name can neither hang nor mislead the
// reader; a failed open or read gives the system's reason.
FileBytes ReadWholeFile(const std::string& path);

} // namespace platform
