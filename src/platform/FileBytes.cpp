/*
 * Reads a data file whole, reporting a missing path as Missing and any other failure as Unreadable
 * with the system's reason.
 */
#include "platform/FileBytes.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace {

FileBytes Unreadable(std::string reason)
{
    return {FileState::Unreadable, {}, std::move(reason)};
}

} // namespace

FileBytes ReadWholeFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Checked before the error: a missing path also sets the error code, yet must stay Missing,
    // the default FileBytes.
    if (status.type() == fs::file_type::not_found)
        return {};
    if (error)
        return Unreadable(error.message());
    if (status.type() == fs::file_type::directory)
        return Unreadable(std::strerror(EISDIR));
    if (status.type() != fs::file_type::regular)
        return Unreadable("not a regular file");

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return Unreadable(std::strerror(errno));
    FileBytes result;
    char buffer[65536];
    std::size_t got = 0;
    // Reads in 64 KiB chunks until fread returns 0, which it does both at the end of the file and
    // on an error.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        result.bytes.append(buffer, got);
    // An I/O error part way is not the end of the file: what came before it is not all there is.
    const bool failed = std::ferror(file) != 0;
    // errno is taken before fclose, which may change it; a zero falls back to EIO.
    const int readError = errno;
    std::fclose(file);
    if (failed)
        return Unreadable(std::strerror(readError != 0 ? readError : EIO));
    result.state = FileState::Read;
    return result;
}

} // namespace platform
