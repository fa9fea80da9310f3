#include "app/DataFolderLock.hpp"

#include "platform/AtomicFile.hpp"

#include <filesystem>
#include <ostream>

DataFolderStart PlanDataFolderStart(platform::FolderLock::State state, const std::string& reason,
    const std::string& shownFolder)
{
    using State = platform::FolderLock::State;
    const std::string lockFile = shownFolder + "/" + platform::FolderLockFileName;
    switch (state)
    {
    case State::Held:
        return {true, true, ""};
    case State::HeldByAnother:
        return {false, false, "Another copy of Quenlow is running on " + shownFolder + "; this one ends"};
    case State::FolderNotWritable:
        // No copy can lose anything by this one: it cannot write there either.
        return {true, false,
            "Cannot lock " + lockFile + " (" + reason + "): the folder cannot be written, so nothing will be saved"};
    case State::FolderUnreachable:
        // No copy can be running on a folder that is not there; nor can this one read or save
        // anything of the player's.
        return {false, false, "Cannot make or reach the folder " + shownFolder + " (" + reason + "); this one ends"};
    case State::Failed:
        break;
    }
    return {false, false,
        "Cannot lock " + lockFile + " (" + reason + "); this one ends, as another copy may be running on " +
            shownFolder};
}

std::string ShownFolderPath(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute.lexically_normal().string();
}

void SweepUnfinishedSaves(const std::string& folder, std::ostream& console)
{
    for (const std::string& path : platform::RemoveStaleTemporaryFiles(folder))
        console << "Removed " << path << ", left by a save that did not finish" << std::endl;
}
