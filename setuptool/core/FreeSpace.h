#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tunecask {

struct FreeSpace {
    uint64_t freeBytes = 0; // what an unprivileged user may still write
    std::string mountPoint; // where Windows showed the drive letter
};

// Free space of the file system that holds folder (statvfs); 0 bytes when it cannot be asked.
FreeSpace queryFreeSpace(const std::filesystem::path& folder);

} // namespace tunecask
