/*
 * Every locker starts with SlotCount default slots plus its name and access text; the char-pointer
 * form converts both and delegates.
 */
#include "lockers/LockerRecords.hpp"

#include <utility>

Locker::Locker(std::string lockerName, std::string lockerAccessText)
    : slots(SlotCount), name(std::move(lockerName)), accessText(std::move(lockerAccessText))
{
}

Locker::Locker(const char* lockerName, const char* lockerAccessText)
    : Locker(std::string(lockerName), std::string(lockerAccessText))
{
}
