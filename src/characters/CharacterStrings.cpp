/*
 * Turns a character's raw name, class value and age into the text the interface shows: a short
 * name cut from the full one, and class and age names looked up in the vectors that MakeClassNames
 * and MakeAgeNames build. The lookups check the client index and the value before indexing, then
 * return a reference into the caller's name vector or to errorText, so both must outlive the
 * result.
 */
#include "characters/CharacterStrings.hpp"

#include <ostream>

std::string FirstFieldBeforeCapital(const std::string& name)
{
    // The first piece of a split at "_"; an empty name has no piece and gives an empty name.
    const std::string piece = name.substr(0, name.find('_'));
    // Only plain ASCII capitals count: bytes from 0x80 up are never upper case here, whatever
    // the locale, and the first character is never tested.
    for (std::size_t i = 1; i < piece.size(); ++i)
    {
        // Cuts before the first capital after index 0: "AbcDef_x" gives the piece "AbcDef", whose
        // D at index 3 gives "Abc"; a piece with no later capital comes back whole.
        if (piece[i] >= 'A' && piece[i] <= 'Z')
            return piece.substr(0, i);
    }
    return piece;
}

std::vector<std::string> MakeClassNames()
{
    return {"Barbarian", "Fighter", "Mentalist", "Healer", "Paladin",
            "Fighter/Mentalist", "Thief", "Merchant", "Martial Artist"};
}

std::vector<std::string> MakeAgeNames()
{
    return {"Extremely Young", "Very Young", "Young", "Middle Aged", "Old", "Very Old", "Ancient"};
}

int ClassNameIndex(int classValue)
{
    if (classValue < 0)
        return -1;
    // 64 gives 0 (Barbarian) and 4 gives 8 (Martial Artist), so index 7 (Merchant) is reached only
    // through the default.
    switch (classValue)
    {
    case 64: return 0;
    case 1: return 1;
    case 2: return 2;
    case 8: return 3;
    case 33: return 4;
    case 3: return 5;
    case 16: return 6;
    case 4: return 8;
    default: return 7;
    }
}

const std::string& GetClassString(const std::vector<Client>& clients, int clientIndex,
                                  const std::vector<std::string>& classNames,
                                  const std::string& errorText, std::ostream& console)
{
    if (clientIndex < 0 || static_cast<std::size_t>(clientIndex) >= clients.size())
    {
        console << "index out of range in GetClassString" << std::endl;
        return errorText;
    }
    const int value = clients[static_cast<std::size_t>(clientIndex)].character.classValue;
    if (value < 0)
    {
        console << "index out of range in GetClassString at classIndex: value is " << value
                << std::endl;
        return errorText;
    }
    // value is 0 or more here, so ClassNameIndex gives 0 to 8 and never -1; the size check below
    // guards a classNames vector shorter than nine.
    const int index = ClassNameIndex(value);
    if (static_cast<std::size_t>(index) >= classNames.size())
        return errorText; // the application always holds all nine names
    return classNames[static_cast<std::size_t>(index)];
}

const std::string& GetAgeString(const std::vector<Client>& clients, int selectedCharacter,
                                const std::vector<std::string>& ageNames,
                                const std::string& errorText, std::ostream& console)
{
    if (clients.empty())
        return errorText;
    if (selectedCharacter < 0 || static_cast<std::size_t>(selectedCharacter) >= clients.size())
    {
        console << "index out of range in GetAgeString" << std::endl;
        return errorText;
    }
    // The stored age is the index itself, so with MakeAgeNames only 0 to 6 succeed and -1 gives
    // errorText.
    const int age = clients[static_cast<std::size_t>(selectedCharacter)].character.age;
    if (age < 0 || static_cast<std::size_t>(age) >= ageNames.size())
    {
        console << "index out of range in GetAgeString at ageIndex" << std::endl;
        return errorText;
    }
    return ageNames[static_cast<std::size_t>(age)];
}
