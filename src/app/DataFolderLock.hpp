#pragma once

#include "platform/FolderLock.hpp"

#include <iosfwd>
#include <string>

// The folder of the player's files, relative to the working folder.
inline const std::string DataFolder = "Data";

// What start-up does after asking for the lock on the data folder.
struct DataFolderStart
{
    bool runsOn = false;         // false: the program ends at once, with status 1
    bool sweepsLeftovers = false; // whether unfinished saves' temporary files may be removed
    std::string line;            // what the player is told; empty: nothing
};

// Decides from the lock's state (and the system's reason when it was not taken) for the folder
// shown as `shownFolder`. Only the holder of the lock may write: a second copy ends, and so does
// one that cannot tell whether another holds it, unless nothing can be written there at all;
// one whose folder cannot be made or reached ends too, having nothing to show or save.
DataFolderStart PlanDataFolderStart(platform::FolderLock::State state, const std::string& reason,
    const std::string& shownFolder);

// The folder as the player best recognises it: its absolute path (not resolving links).
std::string ShownFolderPath(const std::string& folder);

// Removes the temporary files that saves cut short left in `folder`, one console line each.
// Only the holder of the folder's lock may call it: any other copy's live saves are there too.
void SweepUnfinishedSaves(const std::string& folder, std::ostream& console);
