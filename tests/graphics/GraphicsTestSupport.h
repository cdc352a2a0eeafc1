#pragma once

#include "runtime/app/StartupSettings.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/platform/SettingsStore.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"
#include "runtime/velin/VelinXyz.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// A game folder of its own for one test, with its own settings file, so that asset lookups find
// only what the test wrote. Removed again at the end.
class TempGame {
public:
    TempGame()
    {
        SettingsStore::openShared((m_root / "settings.ini").string());
        SetGameFolder(m_root.string());
        FileFinder::Shared().clear();
    }
    ~TempGame() { FileFinder::Shared().clear(); }
    TempGame(const TempGame&) = delete;
    TempGame& operator=(const TempGame&) = delete;

    const std::filesystem::path& root() const { return m_root; }

    // Writes an image as folder/name.xyz.
    void writeImage(const std::string& folder, const std::string& name, const TVelinBitmap& bitmap)
    {
        std::filesystem::create_directories(m_root / folder);
        testsupport::writeFileBytes(m_root / folder / (name + ".xyz"), TVelinXyz::SaveToBytes(bitmap));
        FileFinder::Shared().clear();
    }

private:
    testsupport::TempFolder m_folder{"norvale-graphics"};
    std::filesystem::path m_root = m_folder.path();
};

// An 8-bit bitmap whose pixel (x, y) is f(x, y), with palette entry i = (i, 255 - i, 3i).
template <typename F> TVelinBitmap makeBitmap(int width, int height, F f)
{
    TVelinBitmap b(width, height, TPixelFormat::pf8bit);
    for (int i = 0; i < 256; ++i) {
        b.Palette[i] = TVelinRgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(3 * i)};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.ScanLine(y)[x] = static_cast<std::uint8_t>(f(x, y));
        }
    }
    return b;
}

template <typename F> void fillSheet(TVelinSheet& sheet, int width, int height, F f)
{
    sheet.SetSize(width, height);
    for (int i = 0; i < 256; ++i) {
        sheet.SetPaletteEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(3 * i));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sheet.Row(y)[x] = static_cast<std::uint8_t>(f(x, y));
        }
    }
    sheet.UpdateColors();
}
