#include "platform/FolderLock.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// After a creation refused for want of rights: whether that is the folder's doing (nothing can
// be written there by us) rather than the lock file's own.
bool FolderIsWritable(const std::string& folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Why no folder can be reached at the path, where one should stand by now: something else is
// there (a file, or a link to a place that is gone, such as a drive not mounted, which makes
// mkdir find the name taken). Nothing when it is a folder, or when it cannot be told for want
// of rights, which the lock file's opening then meets and tells apart.
std::optional<std::string> WhyNoFolder(const std::string& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? std::nullopt : std::optional<std::string>("it is not a folder");
    const int error = errno;
    if (error == EACCES)
        return std::nullopt;
    struct stat linkStatus {};
    if (::lstat(folder.c_str(), &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode)) {
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(folder.c_str(), target.data(), target.size());
        if (length >= 0) {
            target.resize(static_cast<std::size_t>(length));
            return "it is a link to " + target + ": " + std::strerror(error);
        }
    }
    return std::string(std::strerror(error));
}

} // namespace

FolderLock::FolderLock(State state, std::string reason, int descriptor)
    : state(state), reason(std::move(reason)), descriptor(descriptor)
{
}

FolderLock::~FolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : state(other.state), reason(std::move(other.reason)), descriptor(std::exchange(other.descriptor, -1))
{
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        if (descriptor >= 0)
            ::close(descriptor);
        state = other.state;
        reason = std::move(other.reason);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

FolderLock LockFolder(const std::string& folder)
{
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 && errno == ENOENT) {
        // A first run: the folder is made here so that its saves, too, happen under the lock.
        // Two programs making it at once both go on.
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            const int error = errno;
            const bool unwritable = error == EACCES || error == EROFS;
            return FolderLock(
                unwritable ? FolderLock::State::FolderNotWritable : FolderLock::State::FolderUnreachable,
                std::strerror(error), -1);
        }
    }
    if (std::optional<std::string> why = WhyNoFolder(folder))
        return FolderLock(FolderLock::State::FolderUnreachable, std::move(*why), -1);

    const std::string path = folder + "/" + FolderLockFileName;
    // Read-only: the file is never written or cut, whatever it is. Not followed when a link
    // stands there; not blocking when a pipe does.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        const int error = errno;
        if ((error == EACCES || error == EROFS) && !FolderIsWritable(folder))
            return FolderLock(FolderLock::State::FolderNotWritable, std::strerror(error), -1);
        if (error == ELOOP)
            return FolderLock(FolderLock::State::Failed, "a symbolic link stands in its place", -1);
        return FolderLock(FolderLock::State::Failed, std::strerror(error), -1);
    }
    struct stat fileStatus {};
    if (::fstat(fd, &fileStatus) != 0 || !S_ISREG(fileStatus.st_mode)) {
        ::close(fd);
        return FolderLock(FolderLock::State::Failed, "it is not a regular file", -1);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return FolderLock(FolderLock::State::HeldByAnother, "", -1);
        return FolderLock(FolderLock::State::Failed, std::strerror(error), -1);
    }
    return FolderLock(FolderLock::State::Held, "", fd);
}

} // namespace platform
