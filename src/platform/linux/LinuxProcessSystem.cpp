#include "platform/ProcessSystem.hpp"
#include "platform/NamedProcessScan.hpp"
#include "platform/linux/DigitText.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Handles carry the file descriptor of /proc/<pid>/mem plus one, so that 0 stays "none".
int DescriptorOf(ProcessHandle handle) { return static_cast<int>(handle.value - 1); }

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

// The whole of a small /proc file. /proc files report no size, so read until the end.
bool ReadSmallFile(const std::string& path, std::string& out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out.clear();
    char buffer[4096];
    for (;;)
    {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

class LinuxProcessSystem final : public ProcessSystem
{
public:
    bool ListProcesses(std::vector<ProcessEntry>& out, std::uint32_t& error) override
    {
        out.clear();
        DIR* proc = ::opendir("/proc");
        if (proc == nullptr)
        {
            error = static_cast<std::uint32_t>(errno);
            return false;
        }
        std::string stat;
        while (dirent* entry = ::readdir(proc))
        {
            std::uint64_t pid = 0;
            if (!ParseNumber(entry->d_name, pid, 10) || pid > std::numeric_limits<std::uint32_t>::max())
                continue;
            // /proc/<pid>/stat holds the name (comm) and the state in one read: "pid (comm) S ...".
            // The name may itself hold ')' or blanks, so it ends at the last ')'.
            if (!ReadSmallFile("/proc/" + std::string(entry->d_name) + "/stat", stat))
                continue; // the process ended meanwhile
            std::size_t open = stat.find('(');
            std::size_t close = stat.rfind(')');
            if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= stat.size())
                continue;
            char state = stat[close + 2];
            if (state == 'Z' || state == 'X')
                continue; // a zombie has no memory left to read
            out.push_back({static_cast<std::uint32_t>(pid), stat.substr(open + 1, close - open - 1)});
        }
        ::closedir(proc);
        return true;
    }

    bool ListProcessesNamed(std::string_view name, std::vector<ProcessEntry>& out, std::uint32_t& error) override
    {
        // ListProcesses opens and reads every process's stat at every call; the named scan
        // reads the names of new processes and, in turn, a few known ones.
        if (!scan || scan->Name() != name)
            scan.emplace(std::string(name));
        return scan->Scan(SystemProcessDirectory(), NamedProcessScan::Clock::now(), out, error);
    }

    std::optional<std::uint32_t> FindModuleBase(std::uint32_t processId, std::string_view moduleName) override
    {
        std::string maps;
        if (!ReadSmallFile("/proc/" + std::to_string(processId) + "/maps", maps))
            return std::nullopt;
        std::optional<std::uint32_t> lowest;
        std::size_t lineStart = 0;
        while (lineStart < maps.size())
        {
            std::size_t lineEnd = maps.find('\n', lineStart);
            if (lineEnd == std::string::npos)
                lineEnd = maps.size();
            std::string_view line(maps.data() + lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 1;

            // "start-end perms offset dev inode   path"; the path is the rest after five fields.
            std::size_t dash = line.find('-');
            if (dash == std::string_view::npos)
                continue;
            std::uint64_t start = 0;
            if (!ParseNumber(line.substr(0, dash), start, 16) || start > std::numeric_limits<std::uint32_t>::max())
                continue; // a 32-bit client's module lies below 4 GiB
            std::size_t pos = 0;
            for (int field = 0; field < 5 && pos != std::string_view::npos; ++field)
            {
                pos = line.find(' ', pos);
                if (pos != std::string_view::npos)
                    pos = line.find_first_not_of(' ', pos);
            }
            if (pos == std::string_view::npos)
                continue;
            std::string_view path = line.substr(pos);
            constexpr std::string_view deleted = " (deleted)";
            if (path.size() >= deleted.size() && path.substr(path.size() - deleted.size()) == deleted)
                path.remove_suffix(deleted.size());
            std::size_t slash = path.rfind('/');
            std::string_view fileName = slash == std::string_view::npos ? path : path.substr(slash + 1);
            if (EqualIgnoringCase(fileName, moduleName) && (!lowest || start < *lowest))
                lowest = static_cast<std::uint32_t>(start);
        }
        return lowest;
    }

    ProcessHandle Open(std::uint32_t processId, std::uint32_t& error) override
    {
        // Opening mem performs the kernel's ptrace access check once; reads then need none.
        // The descriptor stays bound to this process even if its id is reused later.
        int fd = ::open(("/proc/" + std::to_string(processId) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
        {
            error = static_cast<std::uint32_t>(errno);
            return {};
        }
        return ProcessHandle{static_cast<std::uint64_t>(fd) + 1};
    }

    bool Read(ProcessHandle handle, std::uint32_t address, void* destination, std::size_t size,
              std::uint32_t& error) override
    {
        if (!handle)
        {
            error = EBADF;
            return false;
        }
        // The client's address space ends at 4 GiB: a read past it would wrap in the client.
        if (static_cast<std::uint64_t>(address) + size > (std::uint64_t{1} << 32))
        {
            error = EIO;
            return false;
        }
        ssize_t n;
        do
            n = ::pread(DescriptorOf(handle), destination, size, static_cast<off_t>(address));
        while (n < 0 && errno == EINTR);
        if (n < 0)
        {
            error = static_cast<std::uint32_t>(errno);
            return false;
        }
        if (n == 0 && size != 0)
        {
            // The kernel reads nothing at all, not even an error, once the process's memory is
            // gone: it has ended (a zombie, or still tearing down). An unmapped address fails
            // with EIO instead.
            error = ESRCH;
            return false;
        }
        if (static_cast<std::size_t>(n) != size)
        {
            error = EIO; // a short read: the rest is unmapped
            return false;
        }
        return true;
    }

    void Close(ProcessHandle handle) override
    {
        if (handle)
            ::close(DescriptorOf(handle));
    }

private:
    std::optional<NamedProcessScan> scan; // for the name last asked for
};

} // namespace

ProcessSystem& SystemProcesses()
{
    static LinuxProcessSystem system;
    return system;
}

} // namespace platform
