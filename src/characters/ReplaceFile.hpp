#pragma once

#include <string>

// Writes bytes to a temporary file beside path, then renames it over path, so a failed or
// interrupted write leaves the previous file as it was. False when anything failed; the
// temporary file is then removed.
bool ReplaceFile(const std::string& path, const std::string& bytes);
