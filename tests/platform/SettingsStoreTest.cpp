/*
 * Checks where the settings file is looked for and when it is read. Constructing a store creates
 * the file and its folder if missing; values then come from the last read, and changes on disk
 * show only after a reload, forced or triggered by a later modification time.
 */
#include "runtime/platform/SettingsStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(SettingsStore, DefaultPathFollowsXdgConfigHome)
{
    // Copied into a string, because the pointer from getenv may not survive the setenv calls
    // below.
    std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", "/some/where", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/some/where/KESTRAL/NORVALE2000.ini");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/player/.config/KESTRAL/NORVALE2000.ini");
    if (!saved.empty()) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    }
}

TEST(SettingsStore, CreatesAnEmptyFileWhenMissingAndReadsValues)
{
    testsupport::TempFolder folder{"norvale-settings"};
    const fs::path dir = folder.path();
    std::string path = (dir / "KESTRAL" / "NORVALE2000.ini").string();
    SettingsStore store(path);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(store.readString("RuntimePackagePath"), "");

    std::ofstream(path) << "[NORVALE2000]\r\nruntimepackagepath=/opt/package\r\n";
    EXPECT_EQ(store.readString("RuntimePackagePath"), ""); // read once, until reloaded
    store.reload();
    EXPECT_EQ(store.readString("RuntimePackagePath"), "/opt/package");

    // Changed behind its back: a later modification time makes it read again.
    std::ofstream(path) << "[NORVALE2000]\r\nRuntimePackagePath=/opt/other\r\n";
    // Two writes in quick succession can carry the same timestamp, so it is pushed two seconds
    // ahead to make the change visible to reloadIfChanged.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    store.reloadIfChanged();
    EXPECT_EQ(store.readString("RuntimePackagePath"), "/opt/other");
}
