/*
 * Keeps the locker names file and puts its names on characters' lockers. ReadOrWriteDefault reads
 * the file, or writes the given default text when the file is missing or names nothing, and cuts
 * each used line into a name and access text; ReadLockerNameList, ReadLockerNames and
 * WriteMissingLockerNames are its entry points, the last one quiet about failures. At startup
 * ApplyStartupLockerNames pads each character to the list's length with ExpandLockers, then
 * renames lockers by position.
 */
#include "lockers/LockerNames.hpp"

#include "lockers/TextLines.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/FileBytes.hpp"
#include "widgets/Split.hpp"

#include <algorithm>

// 27 locker lines follow the header, the last two unused, so a character padded to this list ends
// with 27 lockers.
const char* const StartupLockerNames =
    "// File layout\n"
    "// Name, Access location 1, Access location 2, Access location 3, etc\n"
    "//\n"
    "// Maximum of 27 lockers, minimum of 27 required, if not used, leave the line as 'Not used, Not used'\n\n"
    "Nork Town SF, Nork Town, Ratburrow Town, IR downstairs\n"
    "Volcano town basement, Volcano town, Frore, Upper guild hall, IR upstairs\n"
    "Thief Hideout North, Nork thief Hideout, Lower guild hall\n"
    "Thief Hideout South, Nork thief Hideout\n"
    "Aleria, Carrena Town, Upper guild hall\n"
    "Aleria thief locker, Aleria thief hideout\n"
    "Cob Treetown North, Treetown, Desert town, CC\n"
    "Cob Treetown West, Treetown, CC, IR upstairs\n"
    "Cob Treetown South, Treetown, Timmytown\n"
    "Cob Timmytown North, Timmytown, desert town, CC, IR upstairs\n"
    "Cob Timmytown South, Timmytown, Treetown, CC, IR upstairs\n"
    "Cob Doomtown East, Doomtown, IR upstairs\n"
    "Cob Doomtown South, Doomtown, CC, IR upstairs\n"
    "Cob Desert town secret North, Desert town secret locker area\n"
    "Cob Desert town secret South, Desert town secret locker area\n"
    "Nameless Town, Nameless town\n"
    "Gdh, Green Dragon Hatcheries, IR upstairs\n"
    "Sdc3, Silver dragon Consort, IR downstairs\n"
    "Invaders refuge, Invaders refuge\n"
    "NL Homlet, Homlet(NL), IR downstairs, IR upstairs\n"
    "Lower guild hall, Lower Guild Hall\n"
    "Upper guild hall North, Upper Guild Hall\n"
    "Upper guild hall South, Upper Guild Hall\n"
    "Club house west, Club house\n"
    "Club house east, Club house\n"
    "Not used, Not used\n"
    "Not used, Not used\n";

// Also 27 locker lines, the last three unused, after a header that names no minimum.
const char* const NewCharacterLockerNames =
    "// File layout\n"
    "// Name, Access location 1, Access location 2, Access location 3, etc\n"
    "//\n"
    "// Maximum of 27 lockers\n\n"
    "Nork Town SF, Nork Town, Ratburrow Town, IR downstairs\n"
    "Volcano town basement, Volcano town, Frore, Upper guild hall, IR upstairs\n"
    "Thief Hideout North, Nork thief Hideout, Lower guild hall\n"
    "Thief Hideout South, Nork thief Hideout\n"
    "Aleria, Carrena Town, Upper guild hall\n"
    "Cob Treetown North, Treetown, Desert town, CC\n"
    "Cob Treetown West, Treetown, CC, IR upstairs\n"
    "Cob Treetown South, Treetown\n"
    "Cob Timmytown North, Timmytown, desert town, CC, IR upstairs\n"
    "Cob Timmytown South, Timmytown, CC, IR upstairs\n"
    "Cob Doomtown East, Doomtown, IR upstairs\n"
    "Cob Doomtown South, Doomtown, CC, IR upstairs\n"
    "Cob Desert town secret North, Desert town secret locker area\n"
    "Cob Desert town secret South, Desert town secret locker area\n"
    "Nameless Town, Nameless town\n"
    "Gdh, Green Dragon Hatcheries, IR upstairs\n"
    "Sdc3, Silver dragon Consort, IR downstairs\n"
    "Invaders refuge, Invaders refuge\n"
    "Homlet, Homlet, IR downstairs, IR upstairs\n"
    "Lower guild hall, Lower Guild Hall\n"
    "Upper guild hall North, Upper Guild Hall\n"
    "Upper guild hall South, Upper Guild Hall\n"
    "Club house west, Club house\n"
    "Club house east, Club house\n"
    "Not used, Not used\n"
    "Not used, Not used\n"
    "Not used, Not used\n";

// The name is the first comma piece and every later piece is appended with a comma after it, so
// pieces "A", " B", " C" give name "A" and access text " B, C,"; with no pieces both stay empty.
LockerNameLine CutLockerNameLine(const std::string& line)
{
    std::vector<std::string> pieces;
    Split(line, ',', pieces);
    LockerNameLine cut;
    if (!pieces.empty())
        cut.name = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        cut.accessText += pieces[i];
        cut.accessText += ',';
    }
    return cut;
}

namespace {

std::vector<LockerNameLine> CutLockerNameLines(const std::vector<std::string>& lines)
{
    std::vector<LockerNameLine> names;
    names.reserve(lines.size());
    for (const std::string& line : lines)
        names.push_back(CutLockerNameLine(line));
    return names;
}

LockerNameList ReadOrWriteDefault(const std::string& path, const char* defaultText, std::ostream& console,
    bool sayFailures)
{
    // The default is converted once with WithCrLf, and that same text is both written and cut into
    // lines.
    const std::string defaultFile = WithCrLf(defaultText);
    const platform::FileBytes file = platform::ReadWholeFile(path);
    if (file.state == platform::FileState::Unreadable) {
        // It may still hold the player's own list: it is neither replaced nor emptied.
        if (sayFailures)
            console << path << " exists but cannot be read (" << file.reason
                    << "); using the default locker names and leaving the file as it is" << std::endl;
        // The default lines come back with the flag ApplyStartupLockerNames checks set, so every
        // character's lockers stay as stored.
        return {CutLockerNameLines(UsedLines(defaultFile)), true};
    }

    const std::vector<std::string> lines = UsedLines(file.bytes);
    // Any used line wins, even fewer than 27, and the flag stays clear.
    if (!lines.empty())
        return {CutLockerNameLines(lines), false};
    // No file, or one without a single name (a default cut short by a full disk leaves an empty
    // one): every character would get no lockers, so the default takes its place.
    if (file.state == platform::FileState::Read)
        console << path << " holds no locker name; writing the default names" << std::endl;
    // Reached for a read file with no used lines, reported above whatever sayFailures says, and
    // for any other state, which is written without a message.
    const std::string failure = platform::WriteFileAtomically(path, defaultFile);
    if (!failure.empty() && sayFailures)
        console << "Could not write the default " << path << " (" << failure << "); using the default locker names"
                << std::endl;
    // The flag is set only when the write failed; a written default counts as the real list.
    return {CutLockerNameLines(UsedLines(defaultFile)), !failure.empty()};
}

} // namespace

LockerNameList ReadLockerNameList(const std::string& path, const char* defaultText, std::ostream& console)
{
    return ReadOrWriteDefault(path, defaultText, console, true);
}

std::vector<LockerNameLine> ReadLockerNames(const std::string& path, const char* defaultText, std::ostream& console)
{
    return ReadLockerNameList(path, defaultText, console).lines;
}

void WriteMissingLockerNames(const std::string& path, const char* defaultText, std::ostream& console)
{
    // Only makes sure the file exists with names: the list is dropped, and failures to read or
    // write go unreported.
    ReadOrWriteDefault(path, defaultText, console, false);
}

void ApplyLockerNames(LockerDatabase& database, const std::vector<LockerNameLine>& names)
{
    for (CharacterLockers& character : database) {
        // Lockers past the list keep their names, and lines past a character's lockers go unused:
        // a character with 25 lockers and 27 lines gets the first 25 names.
        const std::size_t count = std::min(character.lockers.size(), names.size());
        for (std::size_t i = 0; i < count; ++i) {
            character.lockers[i].name = names[i].name;
            character.lockers[i].accessText = names[i].accessText;
        }
    }
}

std::vector<std::string> ApplyStartupLockerNames(LockerDatabase& database, const LockerNameList& names)
{
    std::vector<std::string> expanded;
    // A list taken from the default because the file could not be read or written pads and renames
    // nothing.
    if (names.isStandIn)
        return expanded;
    // Padding comes first, so the lockers it adds are renamed by position along with the rest.
    for (CharacterLockers& character : database)
        if (ExpandLockers(character, names.lines.size(), names.lines))
            expanded.push_back(character.characterName);
    ApplyLockerNames(database, names.lines);
    return expanded;
}

bool ExpandLockers(CharacterLockers& character, std::size_t count, const std::vector<LockerNameLine>& names)
{
    const std::size_t had = character.lockers.size();
    // Never removes lockers: when count is at most what the character has, nothing is added and
    // the result is false. Lockers past the name list are called "Not Used", and ExpandLockersTo27
    // passes no names, so both lockers it adds get that name.
    for (std::size_t i = had; i < count; ++i) {
        if (i < names.size())
            character.lockers.emplace_back(names[i].name, names[i].accessText);
        else
            character.lockers.emplace_back("Not Used", "Not Used");
    }
    return character.lockers.size() > had;
}
