/*
 * Answers reads from a copy of the ini file held in memory, so changes on disk show only after a
 * reload. The constructor creates a missing file before loading it. The process-wide store is
 * built on first use or by openShared, with a mutex around the pointer.
 */
#include "runtime/platform/SettingsStore.h"

#include "runtime/platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

std::mutex g_sharedMutex;
std::unique_ptr<SettingsStore> g_shared;

} // namespace

std::string SettingsStore::defaultPath()
{
    return userConfigFolder() + "KESTRAL/NORVALE2000.ini";
}

SettingsStore& SettingsStore::Shared()
{
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared) {
        g_shared = std::make_unique<SettingsStore>(defaultPath());
    }
    return *g_shared;
}

void SettingsStore::openShared(const std::string& path)
{
    std::lock_guard lock(g_sharedMutex);
    // This destroys the previous store, so references obtained earlier from Shared() must no
    // longer be used.
    g_shared = std::make_unique<SettingsStore>(path);
}

SettingsStore::SettingsStore(std::string path) : m_path(std::move(path))
{
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) {
        std::filesystem::path file(m_path);
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        // A settings file that cannot be created reads as empty, like an unreadable key.
        std::ofstream created(m_path, std::ios::binary);
    }
    reload();
}

void SettingsStore::reload()
{
    std::error_code ec;
    // The time is taken before the contents: a write between the two steps leaves an older time
    // here, and the next reloadIfChanged reads again.
    m_loadedTime = std::filesystem::last_write_time(m_path, ec);
    m_ini = IniFile::Load(m_path);
}

void SettingsStore::reloadIfChanged()
{
    std::error_code ec;
    std::filesystem::file_time_type time = std::filesystem::last_write_time(m_path, ec);
    // A failed status query also counts as a change.
    if (ec || time != m_loadedTime) {
        reload();
    }
}

std::string SettingsStore::readString(std::string_view key) const
{
    return m_ini.ReadString(kSection, key, "");
}
