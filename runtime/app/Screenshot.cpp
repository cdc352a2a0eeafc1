/*
 * Converts a 16-bit board to a 24-bit bitmap and writes it as a PNG, either to a given path or to
 * a time-stamped name in a folder. SaveScreenshot only settles the folder and the name, and leaves
 * pixels and write errors to WriteBoardPng.
 */
#include "runtime/app/Screenshot.h"

#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinPng.h"

#include <filesystem>
#include <fstream>

void WriteBoardPng(const TVelinBoard& board, const std::string& path)
{
    TVelinBitmap bitmap(board.Width(), board.Height(), TPixelFormat::pf24bit);
    for (int y = 0; y < board.Height(); ++y) {
        const uint16_t* source = board.Row(y);
        uint8_t* target = bitmap.ScanLine(y);
        for (int x = 0; x < board.Width(); ++x) {
            uint16_t c = source[x];
            // Red has the top 5 bits, green the middle 6 and blue the low 5. Widened below, red 31
            // becomes 248 | 7 = 255 and red 16 becomes 128 | 4 = 132, so the full range of 0 to
            // 255 is reached.
            unsigned r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
            // 24-bit bitmaps keep blue, green, red; the fields are widened with their top bits.
            target[3 * x + 0] = static_cast<uint8_t>((b << 3) | (b >> 2));
            target[3 * x + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
            target[3 * x + 2] = static_cast<uint8_t>((r << 3) | (r >> 2));
        }
    }
    std::vector<uint8_t> png = TVelinPng::SaveToBytes(bitmap);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also ends here, since it leaves the stream in a failed state.
    if (!out) {
        throw EFOpenError("ファイル " + path + " を作成できません");
    }
}

std::string SaveScreenshot(const TVelinBoard& board, const std::string& folder, const std::string& gameName,
                           std::time_t when)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // An error is not reported here; without the folder, the write in WriteBoardPng fails and
    // raises.
    fs::create_directories(folder, ec);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string base =
        (fs::path(folder) / (gameName.empty() ? std::string("Norvale") : gameName)).string() + " " + stamp;
    std::string path = base + ".png";
    for (int n = 2; fs::exists(path, ec); ++n) {
        path = base + " " + std::to_string(n) + ".png";
    }
    WriteBoardPng(board, path);
    return path;
}
