#pragma once

#include "client/Client.hpp"

#include <ostream>
#include <vector>

// Writes "Data/<name> stats.txt" for each client in list order, stopping at the first client
// missing from the last process scan. A name that cannot safely be a file name is skipped
// without a message; a file that cannot be written keeps what it held, and one line on
// `console` says which and why. Returns how many files were written.
int WriteStatsFiles(const std::vector<Client>& clients, std::ostream& console);
