/*
 * Guards the locker database file across a run. ChooseLayout and Load read it at start and record
 * in guard_ whether it may be replaced, and Save writes the whole database over it only when
 * allowed. A file that could not be read blocks every save. One that loaded only in part keeps its
 * bytes in memory until CopyAside has written them beside it, and each Save retries the copy until
 * it succeeds.
 */
#include "lockers/LockerStore.hpp"

#include "platform/AtomicFile.hpp"
#include "platform/FileBytes.hpp"

#include <filesystem>
#include <utility>
#include <vector>

namespace {

// Copies are named path.incomplete-1 to path.incomplete-100, and past that CopyAside gives up.
constexpr int MaxCopyNames = 100;

} // namespace

LockerStore::LockerStore(std::string path) : path_(std::move(path)) {}

std::optional<LockerLayout> LockerStore::ChooseLayout(std::ostream& console)
{
    const platform::FileBytes file = platform::ReadWholeFile(path_);
    // A missing file leaves the guard Free, so the first save creates it.
    if (file.state == platform::FileState::Missing)
        return std::nullopt;
    if (file.state == platform::FileState::Unreadable) {
        guard_ = FileGuard::Unreadable;
        console << path_ << " exists but cannot be read (" << file.reason << "); it will not be saved over\n";
        return std::nullopt;
    }
    return ChooseLockerLayout(file.bytes);
}

std::int32_t LockerStore::Load(LockerLayout layout, LockerDatabase& database, std::ostream& console)
{
    // The file is read again, so one that turned unreadable since ChooseLayout is also kept from
    // saves, and a missing file loads nothing and returns 0.
    platform::FileBytes file = platform::ReadWholeFile(path_);
    if (file.state == platform::FileState::Unreadable) {
        guard_ = FileGuard::Unreadable;
        console << path_ << " exists but cannot be read (" << file.reason << "); it will not be saved over\n";
    }
    if (file.state != platform::FileState::Read)
        return 0;

    LockerFileRead read = ReadLockerFile(file.bytes, layout);
    console << "Loading " << read.declaredCount << " enteries from the locker database"
            << (layout == LockerLayout::Marked ? ". v1" : "") << "\n";
    for (const CharacterLockers& character : read.characters) {
        console << "\t" << character.characterName;
        if (layout == LockerLayout::Marked)
            console << " with " << character.lockers.size() << " of lockers";
        console << "\n";
    }
    if (!read.complete) {
        console << "Stopped reading " << path_ << " at byte " << read.stopOffset << " of "
                << file.bytes.size() << ": " << read.stopReason << "; kept "
                << read.characters.size() << " complete characters\n";
        guard_ = FileGuard::NeedsCopy;
        // The bytes are kept because the next save would replace the file, and if this copy fails,
        // Save tries again before writing.
        originalBytes_ = std::move(file.bytes);
        CopyAside(console);
    }
    // Characters are appended after any already in the database. The returned count is the one the
    // file declares, which can exceed those kept when reading stopped early.
    for (CharacterLockers& character : read.characters)
        database.push_back(std::move(character));
    return read.declaredCount;
}

bool LockerStore::CopyAside(std::ostream& console)
{
    std::string failure;
    for (int n = 1; n <= MaxCopyNames; ++n) {
        const std::string candidate = path_ + ".incomplete-" + std::to_string(n);
        std::error_code error;
        // symlink_status sees links, dangling ones too, so no existing name is reused or followed.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            continue;
        // A failed write moves on to the next name, and the last failure is what the message
        // reports.
        failure = platform::WriteNewFile(candidate, originalBytes_);
        if (failure.empty()) {
            copyPath_ = candidate;
            guard_ = FileGuard::Free;
            originalBytes_.clear();
            originalBytes_.shrink_to_fit();
            console << "Copied the original " << path_ << " to " << copyPath_ << "\n";
            return true;
        }
    }
    console << "Could not copy " << path_ << " aside (" << (failure.empty() ? "no free name" : failure)
            << "); it will not be saved over\n";
    return false;
}

void LockerStore::NoteExpanded(const std::vector<std::string>& characterNames)
{
    expandedSinceSave_.insert(characterNames.begin(), characterNames.end());
}

bool LockerStore::Save(LockerDatabase& database, std::ostream& console)
{
    if (guard_ == FileGuard::Unreadable) {
        console << "Not saving the locker database: " << path_
                << " could not be read at start and is left as it is\n";
        return false;
    }
    if (guard_ == FileGuard::NeedsCopy && !CopyAside(console))
        return false;

    // Each flag holds ExpandLockersTo27's answer for that character, for the rollback and the
    // report below.
    std::vector<bool> expanded(database.size());
    for (std::size_t i = 0; i < database.size(); ++i)
        expanded[i] = ExpandLockersTo27(database[i]);
    const std::string bytes = WriteLockerFile(database);

    console << "Saving " << database.size() << " enteries to the locker database\n";
    const std::string failure = platform::WriteFileAtomically(path_, bytes);
    if (!failure.empty()) {
        console << "Could not save the locker database (" << failure << "); " << path_
                << " is left as it was\n";
        // Memory stays as it was too; the next save that completes expands and says so.
        for (std::size_t i = 0; i < database.size(); ++i)
            if (expanded[i])
                database[i].lockers.erase(database[i].lockers.begin() + 25, database[i].lockers.end());
        return false;
    }
    for (std::size_t i = 0; i < database.size(); ++i) {
        console << "\tSaved: " << database[i].characterName;
        // The mark shows for characters grown by this save or by the start-up names step since the
        // last completed save.
        if (expanded[i] || expandedSinceSave_.count(database[i].characterName) > 0)
            console << " *Expanded lockers to " << database[i].lockers.size() << "* ";
        console << " with " << database[i].lockers.size() << " of lockers\n";
    }
    // This is cleared only after a completed write, so names noted before a failed save are still
    // reported by the next one.
    expandedSinceSave_.clear();
    return true;
}
