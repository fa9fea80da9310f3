/*
 * Runs test work as an unprivileged user and opens scratch folders to it. RunAsNobody forks; a
 * child running as root drops its groups, gid and uid to 65534 before the work, and the parent
 * returns the work's exit code. OpenFolderToEveryone adds others' read and search bits up through
 * the temporary folder.
 */
#include "fakes/AsOtherUser.hpp"

#include <filesystem>
#include <iostream>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int CouldNotChange = 126;

} // namespace

std::optional<int> RunAsNobody(const std::function<int()>& work)
{
    // Flushed so that buffered output is not written by both processes after the fork.
    std::cout.flush();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // Groups and gid are dropped before uid, since after setuid the process may no longer
        // change them.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(CouldNotChange);
        const int result = work();
        std::cout.flush();
        ::_exit(result);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == CouldNotChange)
        return std::nullopt;
    return WEXITSTATUS(status);
}

void OpenFolderToEveryone(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path temporary = fs::weakly_canonical(fs::temp_directory_path(), ignored);
    fs::path folder = fs::weakly_canonical(fs::absolute(path), ignored);
    do {
        fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add, ignored);
        folder = folder.parent_path();
    } while (folder.string().rfind(temporary.string() + "/", 0) == 0);
}
