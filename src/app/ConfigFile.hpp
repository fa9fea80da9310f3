#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The whole file as bytes; nothing when it cannot be opened or reading it fails before its end.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file beside `path`, checking every step, and renames it over
// `path`. When anything fails the temporary file is removed, the old file is left as it was and
// false is returned.
bool ReplaceFileContents(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
