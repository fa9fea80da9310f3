#pragma once

#include "client/Client.hpp"

#include <vector>

// Writes "Data/<name> stats.txt" for each client in list order, stopping at the first client
// missing from the last process scan. A name that cannot safely be a file name, or a file that
// cannot be written, is skipped without a message. Returns how many files were written.
int WriteStatsFiles(const std::vector<Client>& clients);
