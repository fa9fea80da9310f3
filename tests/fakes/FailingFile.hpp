#pragma once

#include <filesystem>

namespace xtest {

// Puts at `path` what a file on a failing disk looks like to a reader: a regular file whose
// every read fails with an I/O error, for root too. It is a link to the reading process's own
// memory, read from address 0, which is never mapped.
inline void MakeFailingFile(const std::filesystem::path& path)
{
    std::filesystem::create_symlink("/proc/self/mem", path);
}

} // namespace xtest
