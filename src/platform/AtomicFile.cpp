#include "platform/AtomicFile.hpp"

#include "platform/FileCreation.hpp"
#include "platform/FileSync.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string TemporaryMark = ".saving.";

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

// Removes the entry itself (a link, never what it points to); a folder is left standing.
// Whether something was removed.
bool RemoveUnlessFolder(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory)
        return false;
    return fs::remove(path, error);
}

} // namespace

namespace platform {

std::string TemporaryPathFor(const std::string& path, long processId)
{
    return path + TemporaryMark + std::to_string(processId);
}

std::string TemporaryPathFor(const std::string& path)
{
    return TemporaryPathFor(path, CurrentProcessId());
}

std::optional<long> TemporaryFileOwner(const std::string& fileName)
{
    const std::size_t mark = fileName.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0)
        return std::nullopt;
    const std::string digits = fileName.substr(mark + TemporaryMark.size());
    if (digits.empty() || digits.size() > 10 || digits.front() == '0')
        return std::nullopt;
    long id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        id = id * 10 + (c - '0');
    }
    if (id > INT_MAX)
        return std::nullopt;
    return id;
}

std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder)
{
    std::vector<std::string> removed;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return removed;
    const long own = CurrentProcessId();
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::optional<long> owner = TemporaryFileOwner(it->path().filename().string());
        if (!owner || (*owner != own && IsProcessRunning(*owner)))
            continue;
        if (RemoveUnlessFolder(it->path().string()))
            removed.push_back(it->path().string());
    }
    return removed;
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string temporary = TemporaryPathFor(path);
    // Only this process writes a file of this name (in the data folder, only the holder of its
    // lock saves at all); one standing there was left by an earlier program of the same id, or
    // planted. Whatever stands there now, the creation below
    // neither follows nor reuses it.
    RemoveUnlessFolder(temporary);
    std::FILE* file = CreateNewFile(temporary);
    if (file == nullptr)
        return SystemError(("cannot create " + temporary).c_str(), errno);

    std::string failure = WriteAndClose(file, bytes);
    if (failure.empty()) {
        std::error_code error;
        fs::rename(temporary, path, error);
        if (error)
            failure = "cannot replace " + path + ": " + error.message();
    }
    if (!failure.empty()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failure;
    }
    // The rename itself is made durable; the content is safe already if this fails.
    platform::SyncFolderToDisk(fs::path(path).parent_path().string());
    return {};
}

std::string WriteNewFile(const std::string& path, std::string_view bytes)
{
    // Exclusive creation: an earlier file (or link) of this name is never replaced or followed.
    std::FILE* file = CreateNewFile(path);
    if (file == nullptr)
        return SystemError(("cannot create " + path).c_str(), errno);
    std::string failure = WriteAndClose(file, bytes);
    if (!failure.empty()) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    return failure;
}

} // namespace platform
