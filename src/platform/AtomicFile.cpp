#include "platform/AtomicFile.hpp"

#include "platform/FileSync.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

std::string SystemError(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// Writes, flushes, syncs and closes; the file is closed whatever happens.
std::string WriteAndClose(std::FILE* file, std::string_view bytes)
{
    std::string failure;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        failure = SystemError("write failed", errno);
    else if (!platform::SyncFileToDisk(file))
        failure = SystemError("flush to disk failed", errno);
    if (std::fclose(file) != 0 && failure.empty())
        failure = SystemError("close failed", errno);
    return failure;
}

} // namespace

namespace platform {

std::string WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string temporary = path + ".saving";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return SystemError(("cannot create " + temporary).c_str(), errno);

    std::string failure = WriteAndClose(file, bytes);
    if (failure.empty()) {
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        if (error)
            failure = "cannot replace " + path + ": " + error.message();
    }
    if (!failure.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure;
    }
    // The rename itself is made durable; the content is safe already if this fails.
    platform::SyncFolderToDisk(std::filesystem::path(path).parent_path().string());
    return {};
}

std::string WriteNewFile(const std::string& path, std::string_view bytes)
{
    // "x": exclusive creation, so an earlier file of this name is never replaced.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr)
        return SystemError(("cannot create " + path).c_str(), errno);
    std::string failure = WriteAndClose(file, bytes);
    if (!failure.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return failure;
}

} // namespace platform
