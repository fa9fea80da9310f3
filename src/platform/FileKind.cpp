/*
 * Sorts a path into missing, regular or other; loaders open only regular files.
 */
#include "platform/FileKind.hpp"

#include <filesystem>

namespace platform {

FileKind KindOfFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before the error: a missing path also sets it, yet must stay Missing, not Other.
    if (status.type() == std::filesystem::file_type::not_found)
        return FileKind::Missing;
    if (error || status.type() != std::filesystem::file_type::regular)
        return FileKind::Other;
    return FileKind::Regular;
}

bool IsRegularFileToLoad(const std::string& path, std::ostream& console)
{
    const FileKind kind = KindOfFile(path);
    if (kind == FileKind::Other)
        console << "Skipped " << path << ": not a regular file" << std::endl;
    return kind == FileKind::Regular;
}

} // namespace platform
