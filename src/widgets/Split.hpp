#pragma once

#include <string>
#include <vector>

// Cuts `text` at every `delimiter` into `out`, which is emptied first. A delimiter at the
// start or after another one gives an empty piece; one at the very end gives none.
std::vector<std::string>& Split(const std::string& text, char delimiter, std::vector<std::string>& out);
