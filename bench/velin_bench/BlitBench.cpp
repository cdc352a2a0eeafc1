// Blitting a 320 x 240 indexed sheet onto the 320 x 240 5-6-5 board, side by side with pixman
// compositing an 8-bit indexed image onto r5g6b5: opaque (SRC), keyed (OVER through a mask that
// is 0 where the index is 0) and at half opacity (OVER with a constant mask).
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Times the same picture and palette drawn by two libraries, so that their rates can be compared
// pair by pair. makeIndices and paletteChannel feed both scene types, and each run builds a fresh
// scene before its timed loop. runNorvale selects the kind of blit through the sheet's properties,
// while runPixman selects it through the operator and an optional member function that prepares a
// mask. Both count pixels as items, 76,800 per iteration.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPixels = kWidth * kHeight;

// A picture like a map layer: runs of the same index, a quarter of them index 0.
std::vector<std::uint8_t> makeIndices()
{
    std::vector<std::uint8_t> v(kPixels);
    // The fixed seed makes every call return the same picture, which is what keeps the two
    // libraries' inputs equal.
    std::mt19937 rng(7);
    for (int i = 0; i < kPixels;) {
        const int run = 1 + static_cast<int>(rng() % 8);
        const std::uint8_t index = rng() % 4 == 0 ? 0 : static_cast<std::uint8_t>(1 + rng() % 255);
        // A run is 1 to 8 pixels long and may cross the end of a row; the second test cuts the
        // last run off at the end of the buffer.
        for (int k = 0; k < run && i < kPixels; ++k) {
            v[i++] = index;
        }
    }
    return v;
}

std::uint8_t paletteChannel(int i, int k)
{
    // The factors are 37, 101 and 165 for k = 0, 1 and 2. Index 3 thus gives 111, 303 - 256 = 47
    // and 495 - 256 = 239. As the factors are odd, each channel takes all 256 values once.
    return static_cast<std::uint8_t>((i * (37 + 64 * k)) & 0xFF);
}

struct NorvaleScene {
    TVelinSheet sheet;
    TVelinBoard board;
    NorvaleScene()
    {
        const auto indices = makeIndices();
        sheet.SetSize(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            std::copy_n(indices.begin() + y * kWidth, kWidth, sheet.Row(y));
        }
        for (int i = 0; i < 256; ++i) {
            sheet.SetPaletteEntry(i, paletteChannel(i, 0), paletteChannel(i, 1), paletteChannel(i, 2));
        }
        // Comes after the last palette entry so that the colour table is rebuilt from the complete
        // palette before anything is drawn.
        sheet.UpdateColors();
        board.SetSize(kWidth, kHeight);
    }
};

void runNorvale(benchmark::State& state, bool transparent, int opacity)
{
    NorvaleScene s;
    s.sheet.Transparent = transparent;
    s.sheet.Opacity = opacity;
    for (auto _ : state) {
        s.board.Draw(0, 0, s.sheet, s.sheet.GetBounds());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// The pixman images point at these vectors and at the palette without copying them, so the buffers
// must not be reallocated or moved while an image exists.
struct PixmanScene {
    std::vector<std::uint8_t> indices = makeIndices();
    std::vector<std::uint8_t> keyMask;
    std::vector<std::uint16_t> dest = std::vector<std::uint16_t>(kPixels);
    pixman_indexed_t palette{};
    pixman_image_t* source = nullptr;
    pixman_image_t* mask = nullptr;
    pixman_image_t* target = nullptr;

    PixmanScene()
    {
        for (int i = 0; i < 256; ++i) {
            palette.rgba[i] =
                0xFF000000u | (paletteChannel(i, 0) << 16) | (paletteChannel(i, 1) << 8) | paletteChannel(i, 2);
        }
        // pixman takes the stride in bytes whatever the pointer type: 320 for the 8-bit source,
        // 640 for the 16-bit target.
        source =
            pixman_image_create_bits(PIXMAN_c8, kWidth, kHeight, reinterpret_cast<uint32_t*>(indices.data()), kWidth);
        pixman_image_set_indexed(source, &palette);
        target = pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, reinterpret_cast<uint32_t*>(dest.data()),
                                          kWidth * 2);
    }
    ~PixmanScene()
    {
        // The destructor body runs before the members are destroyed, so the images are released
        // while their buffers still exist. The mask stays null in the opaque case.
        for (pixman_image_t* i : {source, mask, target}) {
            if (i != nullptr) {
                pixman_image_unref(i);
            }
        }
    }
    void keyed()
    {
        // The mask buffer gets its full size before the image takes its address. With an opaque
        // palette, 0 leaves the target pixel as it was and 0xFF replaces it.
        keyMask.resize(kPixels);
        for (int i = 0; i < kPixels; ++i) {
            keyMask[i] = indices[i] == 0 ? 0 : 0xFF;
        }
        mask =
            pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight, reinterpret_cast<uint32_t*>(keyMask.data()), kWidth);
    }
    void halfOpacity()
    {
        // Only the alpha of a mask counts here: 0x8000 of 0xFFFF is about 0.5, close to the 127 of
        // 255 given to the sheet.
        const pixman_color_t half{0, 0, 0, 0x8000};
        mask = pixman_image_create_solid_fill(&half);
    }
};

void runPixman(benchmark::State& state, pixman_op_t op, void (PixmanScene::*setUp)())
{
    PixmanScene s;
    if (setUp != nullptr) {
        (s.*setUp)();
    }
    for (auto _ : state) {
        pixman_image_composite32(op, s.source, s.mask, s.target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        // Makes the compiler treat the target's memory as observed, so the pixel writes count as
        // needed in each iteration.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

void BM_OpaqueBlit_Norvale(benchmark::State& state)
{
    runNorvale(state, false, 255);
}
void BM_OpaqueBlit_Pixman(benchmark::State& state)
{
    runPixman(state, PIXMAN_OP_SRC, nullptr);
}
void BM_KeyedBlit_Norvale(benchmark::State& state)
{
    runNorvale(state, true, 255);
}
void BM_KeyedBlit_Pixman(benchmark::State& state)
{
    runPixman(state, PIXMAN_OP_OVER, &PixmanScene::keyed);
}
void BM_HalfOpacityBlit_Norvale(benchmark::State& state)
{
    runNorvale(state, false, 127);
}
void BM_HalfOpacityBlit_Pixman(benchmark::State& state)
{
    runPixman(state, PIXMAN_OP_OVER, &PixmanScene::halfOpacity);
}

void BM_ColorTable_Norvale(benchmark::State& state)
{
    NorvaleScene s;
    // Tone, saturation, flash and brightness all in play, so every step of the rebuild runs.
    s.sheet.PrimaryColor().SetColors(130, 80, 100, 60, 31, 10, 0, 8, ColorUpdate::Later);
    s.sheet.SecondaryColor().SetColors(100, 120, 90, 130, 0, 31, 31, 4, ColorUpdate::Later);
    s.sheet.ApplyBrightness(80);
    for (auto _ : state) {
        // Only this rebuild is timed; the colour settings are made once and stay the same across
        // iterations.
        s.sheet.UpdateColors();
        benchmark::DoNotOptimize(s.sheet.Colors().data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_OpaqueBlit_Norvale);
BENCHMARK(BM_OpaqueBlit_Pixman);
BENCHMARK(BM_KeyedBlit_Norvale);
BENCHMARK(BM_KeyedBlit_Pixman);
BENCHMARK(BM_HalfOpacityBlit_Norvale);
BENCHMARK(BM_HalfOpacityBlit_Pixman);
BENCHMARK(BM_ColorTable_Norvale);
