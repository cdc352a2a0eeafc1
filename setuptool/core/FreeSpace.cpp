/*
 * Reports how many bytes can still be written in a folder and which mount point it lies on, found
 * by climbing its parents.
 */
#include "setuptool/core/FreeSpace.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace tunecask {

namespace {

// The topmost folder above path that is still on the same device.
std::string mountPointOf(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::path current = std::filesystem::weakly_canonical(path, ec);
    if (ec || current.empty()) {
        return path.string();
    }
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0) {
        return current.string();
    }
    // With /home on its own device, /home/a/b climbs to /home and stops, as / has another st_dev.
    while (current.has_parent_path() && current.parent_path() != current) {
        struct stat parent {};
        if (::stat(current.parent_path().c_str(), &parent) != 0 || parent.st_dev != st.st_dev) {
            break;
        }
        current = current.parent_path();
    }
    return current.string();
}

} // namespace

FreeSpace queryFreeSpace(const std::filesystem::path& folder)
{
    FreeSpace result;
    result.mountPoint = mountPointOf(folder);
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) == 0) {
        // Widened before multiplying, since 2,000,000 blocks of 4096 bytes give 8,192,000,000,
        // more than 32 bits hold.
        result.freeBytes = static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
    }
    return result;
}

} // namespace tunecask
