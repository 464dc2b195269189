// What a program that runs the store cases on one backend outside the game shares: the game's calls it never makes
// for real, and its report.
#pragma once

#include <string>
#include <vector>

#include "tests/support/store_conformance.h"

// Prints each failure of `result` and of the seeder's `problems`, and a closing line naming `where` the cases ran;
// the program's exit code: 1 when anything failed.
int ReportStoreConformance(const StoreConformance& result, const std::vector<std::string>& problems, const char* where);
