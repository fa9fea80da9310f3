// Tells which library runs each thread of a process, for bench/idle-cost.sh: libraries start
// threads without naming them (they carry the program's name), so the name alone does not say
// whose they are. A thread waiting in a system call has its stack pointer in
// /proc/<pid>/task/<tid>/syscall; the first return address above it that lies in the code of a
// library other than the C and C++ runtimes (whose waits and thread starts stand on every
// stack) belongs to the library that runs the thread. Reading another process's stack needs
// the right to trace it (root, or its parent).
//
//   ThreadOwners PID      prints one line per thread: "<tid> <library file name or ->"
//                         ("-" when the stack could not be read or held no such address)
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Mapping
{
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool executable = false;
    std::string path;
};

std::vector<Mapping> ReadMaps(const std::string& pid)
{
    std::vector<Mapping> maps;
    std::ifstream in("/proc/" + pid + "/maps");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode;
        std::getline(fields >> std::ws, path);
        const auto dash = range.find('-');
        if (dash == std::string::npos)
            continue;
        Mapping m;
        m.start = std::stoull(range.substr(0, dash), nullptr, 16);
        m.end = std::stoull(range.substr(dash + 1), nullptr, 16);
        m.executable = perms.size() > 2 && perms[2] == 'x';
        m.path = path;
        maps.push_back(m);
    }
    return maps;
}

const Mapping* Find(const std::vector<Mapping>& maps, std::uint64_t address)
{
    for (const Mapping& m : maps)
        if (address >= m.start && address < m.end)
            return &m;
    return nullptr;
}

// The runtimes every thread's stack passes through.
bool IsRuntime(const std::string& name)
{
    for (const char* prefix : {"libc.so", "libc-", "ld-linux", "libpthread", "libstdc++", "libgcc_s"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// The stack pointer of a thread waiting in a system call; 0 while it runs (then it is asked
// again) or when it can't be read.
std::uint64_t StackPointer(const std::string& task)
{
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        std::ifstream in(task + "/syscall");
        std::vector<std::string> fields;
        for (std::string f; in >> f;)
            fields.push_back(f);
        // "nr arg1 .. arg6 sp pc" while waiting; "-1 sp pc" in a page fault; "running".
        if (fields.size() >= 3 && fields[0] != "running")
            return std::stoull(fields[fields.size() - 2], nullptr, 16);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

std::string Owner(const std::string& pid, const std::string& task, const std::vector<Mapping>& maps)
{
    const std::uint64_t sp = StackPointer(task);
    const Mapping* stack = Find(maps, sp);
    if (sp == 0 || stack == nullptr)
        return "-";
    std::ifstream memory("/proc/" + pid + "/mem", std::ios::binary);
    const std::uint64_t length = std::min<std::uint64_t>(stack->end - sp, 64 * 1024);
    std::vector<std::uint64_t> words(length / 8);
    memory.seekg(static_cast<std::streamoff>(sp));
    if (!memory.read(reinterpret_cast<char*>(words.data()), static_cast<std::streamsize>(words.size() * 8)))
        return "-";
    for (std::uint64_t word : words)
    {
        const Mapping* code = Find(maps, word);
        if (code == nullptr || !code->executable || code->path.empty() || code->path.front() != '/')
            continue;
        const std::string name = std::filesystem::path(code->path).filename().string();
        if (!IsRuntime(name))
            return name;
    }
    return "-";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ThreadOwners PID" << std::endl;
        return 2;
    }
    const std::string pid = argv[1];
    const std::vector<Mapping> maps = ReadMaps(pid);
    if (maps.empty())
    {
        std::cerr << "ThreadOwners: no process " << pid << std::endl;
        return 1;
    }
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error))
        std::cout << task.path().filename().string() << ' ' << Owner(pid, task.path().string(), maps) << '\n';
    return 0;
}
