/*
 * The default form gives a character one locker per locker-names line, with the new-character
 * names as default; the named form sets only the name.
 */
#include "lockers/LockerNames.hpp"
#include "lockers/LockerRecords.hpp"

#include <iostream>
#include <utility>

CharacterLockers::CharacterLockers()
{
    for (LockerNameLine& line : ReadLockerNames(LockerNamesPath, NewCharacterLockerNames, std::cout))
        lockers.emplace_back(std::move(line.name), std::move(line.accessText));
}

CharacterLockers::CharacterLockers(std::string name) : characterName(std::move(name))
{
}
