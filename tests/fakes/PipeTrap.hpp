#pragma once

#include <atomic>
#include <string>
#include <thread>

// A named pipe that tells whether anything opened it for reading. Opening a pipe for reading
// waits until a writer comes; the trap is that writer, the moment a reader arrives, and closes
// again at once, so the reader sees an empty file and goes on. A loader that opens the pipe
// therefore never hangs the test, and once the loader has returned WasOpened is final. A
// regular file put in the pipe's place later (by a save) is not watched.
class PipeTrap
{
public:
    // Makes the pipe at `path` (its folder must exist) and starts watching it.
    explicit PipeTrap(std::string path);
    ~PipeTrap();
    PipeTrap(const PipeTrap&) = delete;
    PipeTrap& operator=(const PipeTrap&) = delete;

    bool IsMade() const { return made; }
    bool WasOpened() const { return opened; }
    const std::string& Path() const { return path; }

private:
    void Watch();

    std::string path;
    bool made = false;
    std::atomic<bool> stopping{false};
    std::atomic<bool> opened{false};
    std::thread watcher;
};
