#include "runtime/app/AssetLookup.h"

#include "runtime/app/AssetPaths.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/platform/IniFile.h"
#include "runtime/platform/SettingsStore.h"

#include <optional>

namespace {

std::optional<std::string> findIn(const std::string& base, std::string_view folder, std::string_view name,
                                  ExtensionList extensions)
{
    for (std::string_view extension : extensions) {
        std::string file = std::string(name) + "." + std::string(extension);
        if (auto found = FileFinder::Shared().find(base, {folder, file}, FileFinder::Kind::File)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::string ResolveAsset(std::string_view name, std::string_view folder, ExtensionList extensions)
{
    if (name.empty()) {
        return "";
    }
    if (auto found = findIn(GameFolder, folder, name, extensions)) {
        return *found;
    }
    // An empty package path looks in the current folder, as the relative paths did on Windows.
    if (auto found = findIn(RuntimePackagePath(), folder, name, extensions)) {
        return *found;
    }
    return std::string(name);
}

std::string RuntimePackagePath()
{
    // Read on every call, as the registry value was: the setting may change while the game runs.
    SettingsStore& settings = SettingsStore::Shared();
    settings.reloadIfChanged();
    std::string path = settings.readString("RuntimePackagePath");
    return path.empty() ? path : IncludeDelimiter(path);
}

bool FullPackage()
{
    return IniFile::Load(FindGameFile("NORVALE_RT.ini")).ReadInteger("NORVALE_RT", "FullPackageFlag", 0) != 0;
}

std::string FindGameFile(std::string_view name)
{
    if (auto found = FileFinder::Shared().findPath(GameFolder, name)) {
        return *found;
    }
    return GameFolder + std::string(name);
}
