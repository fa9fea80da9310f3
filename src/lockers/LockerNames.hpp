#pragma once

#include "lockers/LockerRecords.hpp"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

inline const std::string LockerNamesPath = "Data/LockerNames.txt";

// The names file written at start when none exists (27 lockers, 25 of them named).
extern const char* const StartupLockerNames;
// The names file written when a new character's lockers are made and none exists
// (27 lockers, 24 of them named).
extern const char* const NewCharacterLockerNames;

// A used line of the names file cut into the locker's name and its access text: the name is
// everything before the first comma; every later piece is followed by a comma.
struct LockerNameLine
{
    std::string name;
    std::string accessText;
};

LockerNameLine CutLockerNameLine(const std::string& line);

// The names lockers are made from, and whether they stand in the names file.
struct LockerNameList
{
    std::vector<LockerNameLine> lines;
    // True when the file could not be read, or its missing default could not be written: the
    // lines are then the default's, held in memory only, so that a character new in this run is
    // not left without lockers.
    bool isStandIn = false;
};

// The used lines of the names file at `path`. When no such file exists, or it holds no used
// line, `defaultText` is written there first (with CRLF line ends, through a temporary file, so
// a failed write leaves no empty file behind). A file that exists but cannot be read (a folder,
// a pipe, no permission, an I/O error) is left alone, and so that no character is made without
// lockers the default's names stand in for it; so they do when the default cannot be written.
// What was not as expected is said, with why, in one line on `console`.
LockerNameList ReadLockerNameList(const std::string& path, const char* defaultText, std::ostream& console);

// The lines alone of ReadLockerNameList.
std::vector<LockerNameLine> ReadLockerNames(const std::string& path, const char* defaultText, std::ostream& console);

// Writes `defaultText` to `path` where ReadLockerNames would (no file, or one without a name).
// A file that cannot be read, or a default that cannot be written, is left for the
// ReadLockerNames that follows to report.
void WriteMissingLockerNames(const std::string& path, const char* defaultText, std::ostream& console);

// Gives locker i of every character name i and access text i of `names`, for every i that
// both have; notes, slots and lockers beyond the list are kept.
void ApplyLockerNames(LockerDatabase& database, const std::vector<LockerNameLine>& names);

// The start-up names step on the stored characters. Names from the file rename their lockers
// (ApplyLockerNames) and give each character with fewer lockers than names the rest
// (ExpandLockers). Stand-in names change no stored character: its names, access texts and
// number of lockers stay as the player had them. Returns the names of the characters that got
// lockers added.
std::vector<std::string> ApplyStartupLockerNames(LockerDatabase& database, const LockerNameList& names);

// Appends fresh lockers (no notes, empty slots) to `character` until it has `count`: locker i
// takes name and access text i of `names` where the list has them, else "Not Used". True when
// any was added.
bool ExpandLockers(CharacterLockers& character, std::size_t count, const std::vector<LockerNameLine>& names);
