// The window's presentation on SDL's software renderer over an offscreen surface: what lands on
// the "screen" is read back pixel by pixel, so no display is needed.
#include "runtime/platform/sdl/SdlPresenter.h"

#include "runtime/platform/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Screen {
    SDL_Surface* surface;
    SDL_Renderer* renderer;

    Screen(int width, int height, uint32_t format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface))
    {
    }
    ~Screen()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t at(int x, int y) const
    {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0x00FFFFFFu;
    }
};

// Red top-left pixel, blue bottom-right one, mid grey elsewhere.
std::vector<uint16_t> picture()
{
    std::vector<uint16_t> pixels(kPictureWidth * kPictureHeight, 0x8410);
    pixels[0] = 0xF800;
    pixels.back() = 0x001F;
    return pixels;
}

} // namespace

TEST(SdlPresenter, UsesTheScreensOwnFormatAndDoublesEveryPixel)
{
    for (uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        Screen screen(640, 480, format);
        ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
        SdlPresenter presenter(screen.renderer, format);
        EXPECT_EQ(presenter.textureFormat(), format);
        std::vector<uint16_t> pixels = picture();
        presenter.present(pixels.data(), kPictureWidth * 2);
        uint32_t red = format == SDL_PIXELFORMAT_ABGR8888 ? 0x0000FF : 0xFF0000;
        uint32_t blue = format == SDL_PIXELFORMAT_ABGR8888 ? 0xFF0000 : 0x0000FF;
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            EXPECT_EQ(screen.at(x, y), red) << x << "," << y;
            EXPECT_EQ(screen.at(638 + x, 478 + y), blue) << x << "," << y;
        }
        EXPECT_EQ(screen.at(2, 0), 0x848284u);
        EXPECT_EQ(screen.at(320, 240), 0x848284u);
    }
}

TEST(SdlPresenter, AFormatItCannotFillFallsBackToRgb565WithTheSamePicture)
{
    Screen screen(640, 480, SDL_PIXELFORMAT_RGB888);
    SdlPresenter presenter(screen.renderer, SDL_PIXELFORMAT_ARGB2101010);
    EXPECT_EQ(presenter.textureFormat(), static_cast<uint32_t>(SDL_PIXELFORMAT_RGB565));
    std::vector<uint16_t> pixels = picture();
    presenter.present(pixels.data(), kPictureWidth * 2);
    EXPECT_EQ(screen.at(1, 1), 0xFF0000u);
    EXPECT_EQ(screen.at(639, 479), 0x0000FFu);
    // SDL widens the fields its own way, at most one step from ours.
    uint32_t grey = screen.at(100, 100);
    for (int shift : {16, 8, 0}) {
        int channel = static_cast<int>((grey >> shift) & 0xFF);
        EXPECT_NEAR(channel, shift == 8 ? 0x82 : 0x84, 1) << shift;
    }
}

TEST(SdlPresenter, AWideScreenKeepsTheShapeWithBlackBars)
{
    // 800 × 480: the picture is 640 wide, 80 pixels of black on each side.
    Screen screen(800, 480, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(screen.surface, nullptr, 0x123456);
    SdlPresenter presenter(screen.renderer, SDL_PIXELFORMAT_RGB888);
    std::vector<uint16_t> pixels = picture();
    presenter.present(pixels.data(), kPictureWidth * 2);
    EXPECT_EQ(screen.at(0, 0), 0u);
    EXPECT_EQ(screen.at(79, 479), 0u);
    EXPECT_EQ(screen.at(80, 0), 0xFF0000u);
    EXPECT_EQ(screen.at(719, 479), 0x0000FFu);
    EXPECT_EQ(screen.at(720, 0), 0u);
}

TEST(SdlPresenter, FullScreenFitsAndTheSharpFilter)
{
    // 800 × 600 is 2.5 times the picture. The integer fit gives 640 × 480 in the middle.
    Screen whole(800, 600, SDL_PIXELFORMAT_RGB888);
    SdlPresenter presenter(whole.renderer, SDL_PIXELFORMAT_RGB888);
    presenter.setFit(PictureFit::Integer);
    std::vector<uint16_t> pixels = picture();
    presenter.present(pixels.data(), kPictureWidth * 2);
    EXPECT_EQ(whole.at(79, 59), 0u);
    EXPECT_EQ(whole.at(80, 60), 0xFF0000u);
    EXPECT_EQ(whole.at(81, 61), 0xFF0000u);
    EXPECT_EQ(whole.at(82, 60), 0x848284u);

    // Aspect fit at 2.5 with the sharp filter: the red pixel is 2.5 output pixels wide, its first
    // two columns pure red, the third a blend with its grey neighbour, the next ones grey again.
    Screen sharp(800, 600, SDL_PIXELFORMAT_RGB888);
    SdlPresenter smooth(sharp.renderer, SDL_PIXELFORMAT_RGB888);
    smooth.setFilter(ScaleFilter::SharpBilinear);
    smooth.present(pixels.data(), kPictureWidth * 2);
    EXPECT_EQ(sharp.at(0, 0), 0xFF0000u);
    EXPECT_EQ(sharp.at(1, 1), 0xFF0000u);
    uint32_t edge = sharp.at(2, 0);
    EXPECT_GT(edge >> 16, 0x84u);
    EXPECT_LT(edge >> 16, 0xFFu);
    EXPECT_EQ(sharp.at(4, 0), 0x848284u);
    EXPECT_EQ(sharp.at(799, 599), 0x0000FFu);

    // The same place with nearest neighbour has no blended pixel at all.
    Screen nearest(800, 600, SDL_PIXELFORMAT_RGB888);
    SdlPresenter plain(nearest.renderer, SDL_PIXELFORMAT_RGB888);
    plain.present(pixels.data(), kPictureWidth * 2);
    for (int x = 0; x < 6; ++x) {
        uint32_t c = nearest.at(x, 0);
        EXPECT_TRUE(c == 0xFF0000u || c == 0x848284u) << x << ": " << std::hex << c;
    }
}
