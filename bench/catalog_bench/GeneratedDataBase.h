#pragma once

#include <cstdint>
#include <vector>

// A large database for the loading benchmarks: thousands of items in every table and long
// scripts, about 10 MB, always the same bytes (a fixed pseudo-random sequence fills it).
std::vector<uint8_t> GenerateLargeDataBase();
