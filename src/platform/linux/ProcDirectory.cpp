#include "platform/ProcessDirectory.hpp"
#include "platform/linux/DigitText.hpp"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// /proc, opened once and rewound for every list: the names of single processes are then
// opened relative to it, without resolving "/proc" again.
class ProcDirectory final : public ProcessDirectory
{
public:
    ~ProcDirectory() override
    {
        if (proc != nullptr)
            ::closedir(proc);
    }

    std::optional<std::uint64_t> NewestProcessId() override
    {
        // "0.52 0.58 0.59 3/271 34502": the last field, counted in the reader's PID namespace.
        // A /proc of another namespace (a program started in a PID namespace of its own without
        // its own /proc) lists processes whose start that number does not show.
        if (!ListsOwnNamespace())
            return std::nullopt;
        char text[128];
        const ssize_t n = ReadAt("loadavg", text, sizeof text);
        if (n <= 0)
            return std::nullopt;
        std::string_view line(text, static_cast<std::size_t>(n));
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        const std::size_t blank = line.rfind(' ');
        if (blank == std::string_view::npos)
            return std::nullopt;
        std::uint64_t id = 0;
        if (!ParsePid(line.substr(blank + 1), id))
            return std::nullopt;
        return id;
    }

    bool List(std::vector<ListedProcess>& out, std::uint32_t& error) override
    {
        out.clear();
        if (!Open(error))
            return false;
        ::rewinddir(proc);
        while (const dirent* entry = ::readdir(proc))
        {
            std::uint64_t pid = 0;
            if (!ParsePid(entry->d_name, pid))
                continue;
            // The kernel numbers the entry anew for each process, so a reused id shows up
            // with another number.
            out.push_back({static_cast<std::uint32_t>(pid), static_cast<std::uint64_t>(entry->d_ino)});
        }
        return true;
    }

    std::optional<std::size_t> ReadName(std::uint32_t processId, char* buffer, std::size_t size) override
    {
        char path[32];
        std::snprintf(path, sizeof path, "%u/comm", processId);
        const ssize_t n = ReadAt(path, buffer, size);
        if (n < 0)
            return std::nullopt;
        std::size_t length = static_cast<std::size_t>(n);
        if (length > 0 && buffer[length - 1] == '\n')
            --length;
        return length;
    }

    std::optional<bool> IsZombie(std::uint32_t processId) override
    {
        char path[32];
        std::snprintf(path, sizeof path, "%u/stat", processId);
        // "pid (comm) S ...": the name is at most 15 bytes, so the state lies well inside.
        char stat[256];
        const ssize_t n = ReadAt(path, stat, sizeof stat);
        if (n < 0)
            return std::nullopt;
        // The name may itself hold ')' or blanks; the numbers after it hold neither.
        const std::string_view text(stat, static_cast<std::size_t>(n));
        const std::size_t close = text.rfind(')');
        if (close == std::string_view::npos || close + 2 >= text.size())
            return std::nullopt;
        const char state = text[close + 2];
        return state == 'Z' || state == 'X';
    }

private:
    bool Open(std::uint32_t& error)
    {
        if (proc == nullptr)
        {
            proc = ::opendir("/proc");
            if (proc == nullptr)
            {
                error = static_cast<std::uint32_t>(errno);
                return false;
            }
        }
        return true;
    }

    // Whether /proc shows the reader's own PID namespace: there, "self" names the reader by the
    // id it has in its own namespace. Asked at every call: a forked child may have moved.
    bool ListsOwnNamespace()
    {
        std::uint32_t error = 0;
        if (!Open(error))
            return false;
        char self[32];
        const ssize_t n = ::readlinkat(::dirfd(proc), "self", self, sizeof self - 1);
        if (n <= 0)
            return false;
        self[n] = 0;
        std::uint64_t id = 0;
        return ParsePid(self, id) && id == static_cast<std::uint64_t>(::getpid());
    }

    static bool ParsePid(std::string_view name, std::uint64_t& pid)
    {
        return ParseNumber(name, pid, 10) && pid <= std::numeric_limits<std::uint32_t>::max();
    }

    // One open, one read and one close of a small file under /proc; -1 when it can't be
    // opened (the process has ended) or read.
    ssize_t ReadAt(const char* path, char* buffer, std::size_t size)
    {
        std::uint32_t error = 0;
        if (!Open(error))
            return -1;
        const int fd = ::openat(::dirfd(proc), path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        ssize_t n;
        do
            n = ::read(fd, buffer, size);
        while (n < 0 && errno == EINTR);
        ::close(fd);
        return n;
    }

    DIR* proc = nullptr;
};

} // namespace

ProcessDirectory& SystemProcessDirectory()
{
    static ProcDirectory directory;
    return directory;
}

} // namespace platform
