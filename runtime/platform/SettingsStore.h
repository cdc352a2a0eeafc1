#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/platform/IniFile.h"

// The user settings that Windows kept under the registry key "Software\KESTRAL\NORVALE2000":
// the file $XDG_CONFIG_HOME/KESTRAL/NORVALE2000.ini (~/.config/... when unset), section
// [NORVALE2000]. The file (and its folder) is created empty when missing, as the key was.
class SettingsStore {
public:
    static constexpr std::string_view kSection = "NORVALE2000";

    static std::string defaultPath();
    // The process-wide store, opened on the default path at first use.
    static SettingsStore& Shared();
    // Replaces the process-wide store (the program at start-up; tests with their own file).
    static void openShared(const std::string& path);

    explicit SettingsStore(std::string path);

    // Reads the file again: another program (a setup tool) may have changed it.
    void reload();
    // Reads it again only when its modification time changed (one status query).
    void reloadIfChanged();
    std::string readString(std::string_view key) const;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    IniFile m_ini;
    std::filesystem::file_time_type m_loadedTime{};
};
