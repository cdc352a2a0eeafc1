#pragma once

#include "runtime/platform/PictureFit.h"
#include "runtime/platform/PixelConvert.h"

#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

// Shows the 320 × 240 5-6-5 picture through an SDL renderer at the cost of one texture upload a
// frame: a streaming texture in the renderer's own pixel format is filled directly (converting
// each pixel once), and the renderer scales it onto the output. A texture in another format than
// the output's would have the renderer convert while it scales, which a software renderer does
// pixel by pixel at many times the cost. Nothing is allocated per frame (the sharp filter's
// enlarged picture only when the place's whole multiple changes).
class SdlPresenter {
public:
    // nativeFormat: the SDL pixel format the renderer draws in without converting. A 32-bit format
    // of 8-bit channels or RGB565 is used as it is; any other falls back to an RGB565 texture.
    // Throws std::runtime_error when the texture cannot be made.
    SdlPresenter(SDL_Renderer* renderer, uint32_t nativeFormat);
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    void setFit(PictureFit fit) { m_fit = fit; }
    void setFilter(ScaleFilter filter) { m_filter = filter; }
    // The picture's rows lie pitchBytes apart (negative for a bottom-up bitmap).
    void present(const uint16_t* firstRow, std::ptrdiff_t pitchBytes);
    uint32_t textureFormat() const { return m_format; }

private:
    // The picture enlarged k times for the sharp filter (null when the renderer cannot draw into
    // textures, so the filter falls back to nearest).
    SDL_Texture* enlarged(int k);

    SDL_Renderer* m_renderer; // borrowed
    SDL_Texture* m_texture = nullptr;
    SDL_Texture* m_enlarged = nullptr;
    int m_enlargedScale = 0;
    uint32_t m_format = 0;
    bool m_convert = false; // false: the texture is RGB565 and rows are copied as they are
    PixelLayout32 m_layout;
    PictureFit m_fit = PictureFit::Aspect;
    ScaleFilter m_filter = ScaleFilter::Nearest;
};

// The format a renderer draws in without converting: the window's own for SDL's software
// renderer, else the renderer's first texture format.
uint32_t NativeTextureFormat(SDL_Renderer* renderer, uint32_t windowFormat);
