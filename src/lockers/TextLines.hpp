#pragma once

#include <string>
#include <vector>

// The lines of a data text file that carry data: each loses one trailing carriage return
// (files may come with either line end), then empty lines and lines starting with "/" are
// dropped. Order is kept.
std::vector<std::string> UsedLines(const std::string& text);

// Text files are written with carriage return and line feed whatever the platform.
std::string WithCrLf(const std::string& text);
