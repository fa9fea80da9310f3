#include "fakes/PipeTrap.hpp"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

PipeTrap::PipeTrap(std::string pipePath) : path(std::move(pipePath))
{
    made = ::mkfifo(path.c_str(), 0600) == 0;
    if (made)
        watcher = std::thread([this] { Watch(); });
}

PipeTrap::~PipeTrap()
{
    stopping = true;
    if (watcher.joinable())
        watcher.join();
}

void PipeTrap::Watch()
{
    while (!stopping) {
        // Without a reader this fails at once (ENXIO); with one it succeeds and frees it.
        // Once a save has put a regular file in the pipe's place there is nothing to watch.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            struct stat status{};
            if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode))
                opened = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
