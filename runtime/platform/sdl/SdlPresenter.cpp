/*
 * Uploads each picture into one streaming texture and has the renderer scale it to the place
 * FitPicture chooses. The constructor settles the texture's format, and with it whether present
 * converts pixels or copies rows. For the sharp filter, present goes through a second texture,
 * enlarged by a whole factor and kept until that factor changes. Both textures belong to the
 * renderer passed in, which therefore has to outlive this object.
 */
#include "runtime/platform/sdl/SdlPresenter.h"

#include "runtime/platform/Display.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Accepts packed formats of four bytes a pixel whose colour masks PixelLayoutFromMasks can
// express. A false result makes the constructor choose RGB565.
bool layoutOf(uint32_t format, PixelLayout32& layout)
{
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4) {
        return false;
    }
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) != SDL_TRUE) {
        return false;
    }
    return PixelLayoutFromMasks(r, g, b, layout);
}

} // namespace

uint32_t NativeTextureFormat(SDL_Renderer* renderer, uint32_t windowFormat)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return static_cast<uint32_t>(SDL_PIXELFORMAT_RGB565);
    }
    // The software renderer draws straight into the window's surface, so the window's format
    // counts there and not the renderer's own list.
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 && windowFormat != SDL_PIXELFORMAT_UNKNOWN) {
        return windowFormat;
    }
    return info.num_texture_formats > 0 ? info.texture_formats[0] : static_cast<uint32_t>(SDL_PIXELFORMAT_RGB565);
}

SdlPresenter::SdlPresenter(SDL_Renderer* renderer, uint32_t nativeFormat) : m_renderer(renderer)
{
    m_convert = layoutOf(nativeFormat, m_layout);
    m_format = m_convert ? nativeFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_RGB565);
    m_texture = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
    // A renderer may refuse its native format for streaming; RGB565 is tried before giving up,
    // with m_convert cleared so that present copies rows instead.
    if (m_texture == nullptr && m_convert) {
        m_convert = false;
        m_format = SDL_PIXELFORMAT_RGB565;
        m_texture = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
    }
    if (m_texture == nullptr) {
        throw std::runtime_error(std::string("Cannot create the picture texture: ") + SDL_GetError());
    }
    // The picture is opaque: the copy replaces what is below, whatever the texture's alpha holds,
    // and a software renderer takes its plain stretching copy.
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
}

SdlPresenter::~SdlPresenter()
{
    if (m_enlarged != nullptr) {
        SDL_DestroyTexture(m_enlarged);
    }
    if (m_texture != nullptr) {
        SDL_DestroyTexture(m_texture);
    }
}

SDL_Texture* SdlPresenter::enlarged(int k)
{
    if (k == m_enlargedScale) {
        return m_enlarged;
    }
    if (m_enlarged != nullptr) {
        SDL_DestroyTexture(m_enlarged);
        m_enlarged = nullptr;
    }
    // Recorded before the creation is tried, so a failure is remembered as null and not retried
    // each frame for the same k.
    m_enlargedScale = k;
    if (SDL_RenderTargetSupported(m_renderer) == SDL_TRUE) {
        m_enlarged =
            SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_TARGET, kPictureWidth * k, kPictureHeight * k);
    }
    if (m_enlarged != nullptr) {
        SDL_SetTextureBlendMode(m_enlarged, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_enlarged, SDL_ScaleModeLinear);
    }
    return m_enlarged;
}

void SdlPresenter::present(const uint16_t* firstRow, std::ptrdiff_t pitchBytes)
{
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0) {
        return; // a lost frame, the next one comes in 17 ms
    }
    if (m_convert) {
        ConvertPicture(firstRow, pitchBytes, pixels, pitch, m_layout);
    } else {
        const auto* source = reinterpret_cast<const unsigned char*>(firstRow);
        auto* target = static_cast<unsigned char*>(pixels);
        // Copied row by row because the texture's pitch may exceed the 640 bytes of a row, and the
        // source pitch may be negative.
        for (int y = 0; y < kPictureHeight; ++y) {
            std::memcpy(target + static_cast<std::ptrdiff_t>(y) * pitch, source + y * pitchBytes,
                        kPictureWidth * sizeof(uint16_t));
        }
    }
    SDL_UnlockTexture(m_texture);

    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0) {
        return;
    }
    PictureRect place = FitPicture(width, height, m_fit);
    // Only the bars need black: a picture that covers the output replaces every pixel anyway.
    if (!CoversOutput(place, width, height)) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    SDL_Rect target{place.x, place.y, place.width, place.height};
    int k = WholeScaleBelow(place);
    // A 1280 × 960 place with k = 4 is an exact multiple and needs no smoothing. A 1440 × 1080
    // place with k = 4 is not: the picture is enlarged to 1280 × 960 with hard edges, then
    // stretched linearly by 1.125.
    bool whole = place.width == kPictureWidth * k && place.height == kPictureHeight * k;
    SDL_Texture* big = m_filter == ScaleFilter::SharpBilinear && !whole ? enlarged(k) : nullptr;
    if (big != nullptr && SDL_SetRenderTarget(m_renderer, big) == 0) {
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        // The target goes back to the window before the second copy, which would otherwise draw
        // the enlarged texture into itself.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, big, nullptr, &target);
    } else {
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    }
    SDL_RenderPresent(m_renderer);
}
