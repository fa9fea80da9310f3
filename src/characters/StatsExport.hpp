#pragma once

#include "client/Character.hpp"

#include <string>

// The statistics report the Save button writes for each character, as plain text the player
// reads; the program never reads it back.

// The report's bytes: 39 lines, each ending in "\r\n". timeText is the C library's ctime text
// for the moment of the save (its own trailing line feed is optional here).
std::string BuildStatsText(const Character& character, const std::string& timeText);

// The caption of the last line, chosen by class: "Mentalist skill: ", "Healer skill: " or
// "Psi skill: ".
const char* ClassSkillCaption(int classValue);

// True when a name read from the game can be put into a file name inside the data folder:
// not empty, and holding no '/', no ".." and no NUL byte, so the file can never land elsewhere.
bool IsSafeStatsName(const std::string& name);

// "Data/<name> stats.txt".
std::string StatsFilePath(const std::string& name);

// The local date and time now, in the C library's ctime form (ending in a line feed).
std::string CurrentTimeText();
