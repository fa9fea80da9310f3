#pragma once

#include "lockers/LockerFile.hpp"
#include "lockers/LockerRecords.hpp"

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

inline const std::string LockerDatabasePath = "Data/Lockers.db";

// The locker database file and what is known about it since start: a file that could not be
// read is never saved over, and one that did not load fully is copied aside before it is.
// Console lines go to the stream given to each call.
class LockerStore
{
public:
    explicit LockerStore(std::string path = LockerDatabasePath);

    const std::string& Path() const { return path_; }

    // The layout to read at start, or none when there is no file to read. A file that exists
    // but cannot be read is reported and kept from every save.
    std::optional<LockerLayout> ChooseLayout(std::ostream& console);

    // Reads the file in `layout` and appends its complete characters to `database`. Returns
    // the stored character count (0 when the file has none).
    std::int32_t Load(LockerLayout layout, LockerDatabase& database, std::ostream& console);

    // Notes the characters that the start-up names step gave more lockers
    // (ApplyStartupLockerNames). Like the expansion of 25-locker characters, it reaches the file
    // with the next save, whose line for the character says so.
    void NoteExpanded(const std::vector<std::string>& characterNames);

    // Writes the whole database (after expanding 25-locker characters in memory). True when
    // the file now holds it.
    bool Save(LockerDatabase& database, std::ostream& console);

    // The name of the copy of a file that did not load fully; empty when none was made.
    const std::string& CopyPath() const { return copyPath_; }

private:
    enum class FileGuard
    {
        Free,          // saves may replace the file
        Unreadable,    // the file exists but could not be read: never replaced
        NeedsCopy,     // the file did not load fully and has not been copied aside yet
    };

    // Copies the file's original bytes beside it under a name not used before.
    bool CopyAside(std::ostream& console);

    std::string path_;
    FileGuard guard_ = FileGuard::Free;
    std::string originalBytes_; // held only until the copy exists
    std::string copyPath_;
    std::set<std::string> expandedSinceSave_; // character names, for the next save's lines
};
