#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tonvex {
// Reads a whole file of at most maxBytes; on failure returns nothing and sets error to the reason.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t maxBytes,
                                                       std::string& error);
} // namespace tonvex
