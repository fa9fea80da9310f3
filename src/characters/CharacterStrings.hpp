#pragma once

#include "client/Client.hpp"

#include <iosfwd>
#include <string>
#include <vector>

// The short name shown in tabs, notices and window titles: the first "_"-separated piece of
// the name, cut before its first capital letter ("A" to "Z") after the first character.
std::string FirstFieldBeforeCapital(const std::string& name);

// The nine class names in the order the application keeps them.
std::vector<std::string> MakeClassNames();

// The seven age names in AgeIndex order.
std::vector<std::string> MakeAgeNames();

// The text the lookups give back when they fail.
inline constexpr const char* ErrorText = "Error";

// Position in MakeClassNames() of a class value of 0 or more; every value the game does not
// name (combinations included) is a merchant. -1 for a negative value.
int ClassNameIndex(int classValue);

// The class name of a client's character, or errorText after one console line when the index
// names no client or the class value is negative.
const std::string& GetClassString(const std::vector<Client>& clients, int clientIndex,
                                  const std::vector<std::string>& classNames,
                                  const std::string& errorText, std::ostream& console);

// The age name of the selected character, or errorText: silently when there is no client,
// after one console line when the selection or the age is out of range.
const std::string& GetAgeString(const std::vector<Client>& clients, int selectedCharacter,
                                const std::vector<std::string>& ageNames,
                                const std::string& errorText, std::ostream& console);
