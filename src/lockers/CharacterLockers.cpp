#include "lockers/LockerNames.hpp"
#include "lockers/LockerRecords.hpp"

#include <utility>

CharacterLockers::CharacterLockers()
{
    for (LockerNameLine& line : ReadLockerNames(LockerNamesPath, NewCharacterLockerNames))
        lockers.emplace_back(std::move(line.name), std::move(line.accessText));
}

CharacterLockers::CharacterLockers(std::string name) : characterName(std::move(name))
{
}
