#pragma once

#include "fakes/ProgramRun.hpp"
#include "lockers/LockerRecords.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lockertest {

// Bytes from hex text: "fe ff 03 00" (blanks ignored).
inline std::string Hex(const std::string& text)
{
    std::string bytes;
    int high = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            continue;
        if (high < 0) {
            high = v;
        } else {
            bytes += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    return bytes;
}

inline std::string Int32(std::int32_t value)
{
    std::string out;
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

inline std::string Text(const std::string& text)
{
    return Int32(static_cast<std::int32_t>(text.size())) + text;
}

// `count` empty 12-byte slot records.
inline std::string EmptySlots(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += Hex("20 20 00 00 00000000 00000000");
    return out;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A scratch folder with an empty Data/ that is the working folder while the object lives.
class InScratchFolder
{
public:
    InScratchFolder() : folder(false), previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.Path());
    }
    ~InScratchFolder() { std::filesystem::current_path(previous); }
    std::filesystem::path Data() const { return std::filesystem::path(folder.Path()) / "Data"; }

private:
    ScratchFolder folder;
    std::filesystem::path previous;
};

// A character with `lockers` lockers named "L<i>", each with 20 empty slots.
inline CharacterLockers MakeCharacter(const std::string& name, int lockers)
{
    CharacterLockers character(name);
    for (int i = 0; i < lockers; ++i) {
        std::string lockerName = "L";
        lockerName += std::to_string(i);
        character.lockers.emplace_back(std::move(lockerName), " Town,");
    }
    return character;
}

// The locker saves of a run of the program, read from its output. The program adds the character
// of every game client it reads to the locker database and saves at once; clients that other
// programs on the machine run count as well as a test's own, so a test tells its own saves from
// theirs by these.
struct ProgramSaves
{
    std::vector<std::string> added; // the characters added, in order
    int count = 0;                  // the saves ("Saving N enteries ..." lines)
    // Each "Saving N" named the database's size at that point: the characters loaded at start
    // and those added before it.
    bool sizesFollow = true;

    int NotForAdditions() const { return count - static_cast<int>(added.size()); }
};

inline ProgramSaves ReadProgramSaves(const std::vector<std::string>& lines, std::size_t loaded)
{
    const std::string addition = "Added new character to locker database: ";
    ProgramSaves saves;
    for (const std::string& line : lines) {
        if (line.rfind(addition, 0) == 0)
            saves.added.push_back(line.substr(addition.size()));
        else if (line.rfind("Saving ", 0) == 0) {
            ++saves.count;
            saves.sizesFollow = saves.sizesFollow &&
                line == "Saving " + std::to_string(loaded + saves.added.size()) + " enteries to the locker database";
        }
    }
    return saves;
}

// The names of the characters in a locker file, in order.
inline std::vector<std::string> NamesOf(const std::vector<CharacterLockers>& characters)
{
    std::vector<std::string> names;
    for (const CharacterLockers& character : characters)
        names.push_back(character.characterName);
    return names;
}

} // namespace lockertest
