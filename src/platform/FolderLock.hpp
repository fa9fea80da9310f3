#pragma once

#include <string>

namespace platform {

// The file in a folder whose exclusive lock says which running program owns the folder.
inline const char* const FolderLockFileName = "Quenlow.lock";

// An exclusive advisory lock on `<folder>/Quenlow.lock`, held until the object goes away (or
// the process ends, however it ends). The lock belongs to the open file, not to a process id,
// so it holds against programs in any PID namespace, and a second lock on the same file from
// another open fails even within one process. Move-only.
class FolderLock
{
public:
    enum class State
    {
        Held,              // this object holds the lock
        HeldByAnother,     // someone else holds it
        FolderNotWritable, // no lock file there and none can be made: nothing can be written there
        FolderUnreachable, // the folder cannot be made or reached: a file or a link to nowhere in its place
        Failed,            // the lock could not be taken for another reason (see reason)
    };

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state; }
    // Why the lock was not taken (the system's words); empty when held or held by another.
    const std::string& Reason() const { return reason; }

private:
    friend FolderLock LockFolder(const std::string& folder);
    FolderLock(State state, std::string reason, int descriptor);

    State state = State::Failed;
    std::string reason;
    int descriptor = -1;
};

// Takes the lock of `folder` without waiting, making the folder (one level) and its lock file
// when they are missing. The lock file is opened for reading only, never followed when it is a
// link and never written, so it can be taken in a folder of read-only files and nothing can
// be redirected through it.
FolderLock LockFolder(const std::string& folder);

} // namespace platform
