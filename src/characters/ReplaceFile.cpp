#include "characters/ReplaceFile.hpp"

#include "platform/FileSync.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Writes, syncs to disk and closes; the file is closed whatever happens.
bool WriteAndClose(std::FILE* file, const std::string& bytes)
{
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = written && platform::SyncFileToDisk(file);
    return std::fclose(file) == 0 && written;
}

} // namespace

bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::error_code error;
    // Synced before the rename, so a crash leaves either the old file or the whole new one.
    if (WriteAndClose(file, bytes))
        std::filesystem::rename(temporary, path, error);
    else
        error = std::make_error_code(std::errc::io_error);
    if (error)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    platform::SyncFolderToDisk(std::filesystem::path(path).parent_path().string());
    return true;
}
