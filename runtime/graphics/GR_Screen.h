#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/catalog/Catalog.h"
#include "runtime/graphics/GR_AnimationGraphic.h"
#include "runtime/graphics/GR_ScreenColors.h"
#include "runtime/graphics/GR_Weather.h"
#include "runtime/velin/VelinGeometry.h"

class TVelinBoard;

// How the screen reaches the character a map animation plays on. The map state answers (the
// player character 10001, the vehicles 10002 ... 10004, else a map event number); tests give
// their own. Every call names the character by its reference, so nothing is kept across a map
// change.
class TLcfgScreenTargets {
public:
    virtual ~TLcfgScreenTargets() = default;
    // False when the reference names no character on the map.
    virtual bool Exists(int32_t target) const = 0;
    // The character's screen position (the bottom centre of its sprite), in pixels.
    virtual TPoint ScreenPosition(int32_t target) const = 0;
    // Starts a flash of the character (StartFlash with the colour, level and frames).
    virtual void Flash(int32_t target, int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) = 0;
};

// The effects over the whole picture: tint, flash, shake, weather and a battle animation shown on
// the map, with the effect layer offsets that keep weather and whole-screen animations fixed to
// the map. Saved as chunk 102 of a save file.
//
// For the field scene (and the battle), once per frame:
//   Update()                                      the update step, after the pictures' turn
//   Colors()                                      the tint and flash for every sheet's SecondaryColor
//                                                 (ApplyScreenColors in GR_ScreenColors.h)
//   ShakeX() / ShakeY()                           the offsets everything on the map is drawn at
//   DrawWeather(board), DrawMapAnimation(board)   the draw steps, before the pictures
// and, from the map state, ScrollDown/Up/Left/Right(amount) whenever the map scrolls, and
// ResetForNewMap() when a transfer changes the map.
class TLcfgScreen : public TCatalogBaseItem {
public:
    TLcfgScreen();
    ~TLcfgScreen() override;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 49; }
    void Clear() override;

    // Starts a tint toward the target colour; with 0 frames the colour is there at once.
    void StartTint(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames);
    // A flash of the colour (0 ... 31) that fades from level (0 ... 31) to nothing over frames.
    void StartFlash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames);
    void StartShake(int32_t strength, int32_t speed, int32_t frames);
    // Kind as TLcfgWeather::Kind, strength 0 ... 2.
    void SetWeather(int32_t kind, int32_t strength);
    // Plays a battle animation of the database on a character (a reference as for
    // TLcfgScreenTargets), or over the whole screen. A target that names no character raises
    // "無効なイベントが指定されました。"; an unknown animation the database's message.
    void ShowMapAnimation(int32_t animation, int32_t target, bool wholeScreen);
    // Back to no tint, flash, shake and weather: a transfer to another map does this.
    void ResetForNewMap();

    // The current tint (rounded), flash colour and flash level (rounded).
    TLcfgScreenColors Colors() const;
    // The shake offsets, held within kMaxShake so that a damaged save cannot push drawing
    // positions past the integer range.
    int32_t ShakeX() const { return std::clamp(ShakeOffsetX, -kMaxShake, kMaxShake); }
    int32_t ShakeY() const { return std::clamp(ShakeOffsetY, -kMaxShake, kMaxShake); }
    static constexpr int32_t kMaxShake = 4096;

    void Update();
    void DrawWeather(TVelinBoard& board);
    void DrawMapAnimation(TVelinBoard& board);
    // After a save is loaded: a playing animation gets its graphic and target again (an
    // animation or target that is gone ends it).
    void AfterLoad();

    // The map scrolled by amount (1/16 pixel) in that direction: the effect layer follows.
    void ScrollDown(int32_t amount);
    void ScrollUp(int32_t amount);
    void ScrollRight(int32_t amount);
    void ScrollLeft(int32_t amount);
    // The same for a scroll by (dx, dy), right and down positive: what the map state reports.
    void Scroll(int32_t dx, int32_t dy);

    // Where map animations find their target; null until the map state gives its own (then
    // animations on a character show nothing and flash no one).
    void SetTargets(TLcfgScreenTargets* targets) { m_targets = targets; }
    TLcfgScreenTargets* Targets() const { return m_targets; }

    TLcfgWeather& Weather() { return m_weather; }
    TLcfAnimationGraphic& AnimationGraphic() { return m_animationGraphic; }

    // The effect layer wraps at these (1/16 pixel): twice the screen width, a screen height's
    // worth of the 160-pixel particle field.
    static constexpr int32_t kEffectWidth = 5120;
    static constexpr int32_t kEffectHeight = 2560;

    // Saved fields, in chunk order.
    int32_t TintRed = 100;            // 1
    int32_t TintGreen = 100;          // 2
    int32_t TintBlue = 100;           // 3
    int32_t TintSaturation = 100;     // 4
    double CurrentRed = 100;          // 11
    double CurrentGreen = 100;        // 12
    double CurrentBlue = 100;         // 13
    double CurrentSaturation = 100;   // 14
    int32_t TintFrames = 0;           // 15
    int32_t FlashRed = 0;             // 21
    int32_t FlashGreen = 0;           // 22
    int32_t FlashBlue = 0;            // 23
    double FlashLevel = 0;            // 24
    int32_t FlashFrames = 0;          // 25
    int32_t ShakeStrength = 0;        // 31
    int32_t ShakeSpeed = 0;           // 32
    int32_t ShakeOffsetX = 0;         // 33, pixels
    int32_t ShakeOffsetY = 0;         // 34, always 0
    int32_t ShakeFrames = 0;          // 35
    int32_t EffectX = 0;              // 41, 1/16 pixel, 0 ... 5119
    int32_t EffectY = 0;              // 42, 1/16 pixel, 0 ... 2559
    int32_t Animation = 0;            // 43
    int32_t AnimationTarget = 0;      // 44
    int32_t AnimationCounter = 0;     // 45, game frames
    uint8_t AnimationPlaying = 0;     // 46
    uint8_t AnimationWholeScreen = 0; // 47
    int32_t WeatherKind = 0;          // 48
    int32_t WeatherStrength = 0;      // 49

private:
    void setUpAnimation();
    TLcfgWeather::Placement placement() const;

    TLcfAnimationGraphic m_animationGraphic;
    TLcfgWeather m_weather;
    TLcfgScreenTargets* m_targets = nullptr;
};
