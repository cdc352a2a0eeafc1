/*
 * Keeps the state of the screen effects and advances it one game frame per Update. Commands such
 * as StartTint store targets and frame counts; Update counts the frames down, moves the current
 * values and steps a playing map animation, and Colors and the draw methods then read the result.
 * The scroll methods move a wrapped layer offset that places the weather and whole-screen
 * animations. Describe covers the numeric fields but not the animation graphic, which AfterLoad
 * sets again.
 */
#include "runtime/graphics/GR_Screen.h"

#include <algorithm>

#include "runtime/database/LD_Animation.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_ScreenMath.h"
#include "runtime/platform/Exception.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinTrig.h"

namespace {

constexpr const char* kInvalidEvent = "無効なイベントが指定されました。";

// An animation frame lasts two game frames.
constexpr int32_t kFramesPerAnimationFrame = 2;

// How far an animation on a character is raised above the character's feet, by the
// animation's vertical anchor: top, centre, bottom.
int32_t anchorRaise(uint8_t anchor)
{
    switch (anchor) {
    case 0:
        return 24;
    case 1:
        return 12;
    default:
        return 0;
    }
}

int32_t clampToInt(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

TLcfgScreen::TLcfgScreen()
{
    TLcfgScreen::Clear();
}

TLcfgScreen::~TLcfgScreen() = default;

// The ids are chunk numbers in the save, so changing one changes how existing saves are read. The
// second argument repeats the value Clear gives the field; keep the two in step. A field numbered
// past 49 also needs a larger LastChunkId.
void TLcfgScreen::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.Int(TintRed, 100).Named("tintRed"); break;
    case 2: d.Int(TintGreen, 100).Named("tintGreen"); break;
    case 3: d.Int(TintBlue, 100).Named("tintBlue"); break;
    case 4: d.Int(TintSaturation, 100).Named("tintSaturation"); break;
    case 11: d.Real(CurrentRed, 100).Named("currentRed"); break;
    case 12: d.Real(CurrentGreen, 100).Named("currentGreen"); break;
    case 13: d.Real(CurrentBlue, 100).Named("currentBlue"); break;
    case 14: d.Real(CurrentSaturation, 100).Named("currentSaturation"); break;
    case 15: d.Int(TintFrames, 0).Named("tintFrames"); break;
    case 21: d.Int(FlashRed, 0).Named("flashRed"); break;
    case 22: d.Int(FlashGreen, 0).Named("flashGreen"); break;
    case 23: d.Int(FlashBlue, 0).Named("flashBlue"); break;
    case 24: d.Real(FlashLevel, 0).Named("flashLevel"); break;
    case 25: d.Int(FlashFrames, 0).Named("flashFrames"); break;
    case 31: d.Int(ShakeStrength, 0).Named("shakeStrength"); break;
    case 32: d.Int(ShakeSpeed, 0).Named("shakeSpeed"); break;
    case 33: d.Int(ShakeOffsetX, 0).Named("shakeX"); break;
    case 34: d.Int(ShakeOffsetY, 0).Named("shakeY"); break;
    case 35: d.Int(ShakeFrames, 0).Named("shakeFrames"); break;
    case 41: d.Int(EffectX, 0).Named("effectX"); break;
    case 42: d.Int(EffectY, 0).Named("effectY"); break;
    case 43: d.Int(Animation, 0).Named("animation"); break;
    case 44: d.Int(AnimationTarget, 0).Named("animationTarget"); break;
    case 45: d.Int(AnimationCounter, 0).Named("animationCounter"); break;
    case 46: d.ByteDefault(AnimationPlaying, 0).Named("animationPlaying"); break;
    case 47: d.ByteDefault(AnimationWholeScreen, 0).Named("animationWholeScreen"); break;
    case 48: d.Int(WeatherKind, 0).Named("weather"); break;
    case 49: d.Int(WeatherStrength, 0).Named("weatherStrength"); break;
    }
    // clang-format on
}

// m_targets is kept, so a cleared screen stays connected to the map's characters.
void TLcfgScreen::Clear()
{
    TintRed = TintGreen = TintBlue = TintSaturation = 100;
    CurrentRed = CurrentGreen = CurrentBlue = CurrentSaturation = 100;
    TintFrames = 0;
    FlashRed = FlashGreen = FlashBlue = 0;
    FlashLevel = 0;
    FlashFrames = 0;
    ShakeStrength = ShakeSpeed = ShakeOffsetX = ShakeOffsetY = ShakeFrames = 0;
    EffectX = EffectY = 0;
    Animation = AnimationTarget = AnimationCounter = 0;
    AnimationPlaying = AnimationWholeScreen = 0;
    WeatherKind = WeatherStrength = 0;
    m_animationGraphic.SetAnimation(nullptr);
    m_animationGraphic.Unload();
    m_weather.Scatter();
}

void TLcfgScreen::StartTint(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames)
{
    TintRed = red;
    TintGreen = green;
    TintBlue = blue;
    TintSaturation = saturation;
    TintFrames = frames;
    // Set here so that Colors is right even before the next Update. With more frames the tint
    // starts from the current values, even midway through another tint.
    if (frames == 0) {
        CurrentRed = red;
        CurrentGreen = green;
        CurrentBlue = blue;
        CurrentSaturation = saturation;
    }
}

// With 0 frames the level holds until the next Update, whose fade then divides by 1 and removes
// all of it.
void TLcfgScreen::StartFlash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames)
{
    FlashRed = red;
    FlashGreen = green;
    FlashBlue = blue;
    FlashLevel = level;
    FlashFrames = frames;
}

void TLcfgScreen::StartShake(int32_t strength, int32_t speed, int32_t frames)
{
    ShakeStrength = strength;
    ShakeSpeed = speed;
    ShakeFrames = frames;
}

void TLcfgScreen::SetWeather(int32_t kind, int32_t strength)
{
    WeatherKind = kind;
    WeatherStrength = strength;
}

void TLcfgScreen::ShowMapAnimation(int32_t animation, int32_t target, bool wholeScreen)
{
    const TLcfDataBase* database = TLcfDataBase::Current();
    if (!database) {
        return;
    }
    // Checked before anything changes, so that a failed command leaves the screen as it was.
    const TLcfAnimationItem& item = database->Animation.Get(animation);
    if (m_targets && !m_targets->Exists(target)) {
        RaiseCatalogError(kInvalidEvent);
    }
    Animation = animation;
    AnimationTarget = target;
    AnimationWholeScreen = wholeScreen ? 1 : 0;
    AnimationCounter = 0;
    AnimationPlaying = 1;
    m_animationGraphic.SetAnimation(&item);
}

void TLcfgScreen::ResetForNewMap()
{
    StartTint(100, 100, 100, 100, 0);
    StartFlash(0, 0, 0, 0, 0);
    StartShake(0, 0, 0);
    // StartShake leaves the offsets alone, so without this the new map could be drawn displaced
    // until the next Update.
    ShakeOffsetX = ShakeOffsetY = 0;
    SetWeather(TLcfgWeather::None, 0);
}

// The fields stay fractional and are rounded only on the way out, so rounding errors don't add up
// over a long tint.
TLcfgScreenColors TLcfgScreen::Colors() const
{
    return TLcfgScreenColors{RoundToInt(CurrentRed),
                             RoundToInt(CurrentGreen),
                             RoundToInt(CurrentBlue),
                             RoundToInt(CurrentSaturation),
                             FlashRed,
                             FlashGreen,
                             FlashBlue,
                             RoundToInt(FlashLevel)};
}

void TLcfgScreen::Update()
{
    // The counters drop before they are used: a tint from 100 to 200 over 4 frames divides by 4,
    // 3, 2 and 1, passing 125, 150 and 175 and landing on 200 in the fourth update.
    if (TintFrames > 0) {
        --TintFrames;
    }
    if (FlashFrames > 0) {
        --FlashFrames;
    }
    if (ShakeFrames > 0) {
        --ShakeFrames;
    }

    // A linear step toward the target: the remaining distance shared over the frames left. The
    // divisor is taken wide, so a negative frame count from a damaged save never divides by 0.
    const double tintDivisor = static_cast<double>(int64_t{TintFrames} + 1);
    CurrentRed += (TintRed - CurrentRed) / tintDivisor;
    CurrentGreen += (TintGreen - CurrentGreen) / tintDivisor;
    CurrentBlue += (TintBlue - CurrentBlue) / tintDivisor;
    CurrentSaturation += (TintSaturation - CurrentSaturation) / tintDivisor;

    FlashLevel -= FlashLevel / static_cast<double>(int64_t{FlashFrames} + 1);

    if (ShakeFrames <= 0) {
        ShakeOffsetX = 0;
    } else {
        // Only the angle modulo 256 matters, so each factor is reduced first and nothing overflows.
        const int32_t angle =
            FloorMod(int64_t{FloorMod(ShakeFrames, 256)} * FloorMod(int64_t{ShakeSpeed} + 2, 256) * 4, 256);
        const int32_t d = TruncToInt(Sin256(angle) * (2.0 * ShakeStrength + 1));
        // With strength 4 and speed 4 the sine swings within 9 pixels and f is 4, so from offset 0
        // a wanted -9 gets only to -5 this frame.
        const int64_t f = int64_t{ShakeStrength} * ShakeSpeed / 4;
        // The offset follows the sine but moves at most f + 1 pixels a frame.
        const int64_t low = int64_t{ShakeOffsetX} - f - 1;
        const int64_t high = int64_t{ShakeOffsetX} + f + 1;
        // std::clamp needs its lower bound first, and a negative strength or speed can swap low
        // and high. The bounds are 64-bit because a saved offset may lie near the integer limit.
        ShakeOffsetX = clampToInt(std::clamp<int64_t>(d, std::min(low, high), std::max(low, high)));
    }
    ShakeOffsetY = 0;

    if (AnimationPlaying) {
        ++AnimationCounter;
        const TLcfAnimationItem* item = m_animationGraphic.Animation();
        // Three animation frames give a length of 6: counters 1 to 5 show frames 0, 1, 1, 2 and 2,
        // and 6 ends the animation.
        const int64_t length = item ? int64_t{item->FrameCount()} * kFramesPerAnimationFrame : 0;
        if (AnimationCounter < length) {
            const int32_t n = AnimationCounter / kFramesPerAnimationFrame;
            const TLcfAnimationGraphic::Flash screen = m_animationGraphic.ScreenFlash(n);
            // This comes after the fade above, so the level is at full strength when this frame is
            // drawn; the next Update replaces or clears it. It also overwrites a flash started by
            // a command.
            StartFlash(screen.Red, screen.Green, screen.Blue, screen.Level, 0);
            if (m_targets && m_targets->Exists(AnimationTarget)) {
                const TLcfAnimationGraphic::Flash target = m_animationGraphic.TargetFlash(n);
                m_targets->Flash(AnimationTarget, target.Red, target.Green, target.Blue, target.Level, 0);
            }
            // Frame n covers counters 2n and 2n + 1; taking only the odd one plays its sounds
            // once.
            if (AnimationCounter % 2 == 1) {
                m_animationGraphic.PlayFrameSounds(n);
            }
        } else {
            AnimationPlaying = 0;
        }
    }

    m_weather.Update(WeatherKind);
}

TLcfgWeather::Placement TLcfgScreen::placement() const
{
    return TLcfgWeather::Placement{EffectX, EffectY, ShakeX(), ShakeY()};
}

void TLcfgScreen::DrawWeather(TVelinBoard& board)
{
    m_weather.Draw(board, WeatherKind, WeatherStrength, Colors(), placement());
}

void TLcfgScreen::DrawMapAnimation(TVelinBoard& board)
{
    const TLcfAnimationItem* item = m_animationGraphic.Animation();
    if (!AnimationPlaying || !item) {
        return;
    }
    const int32_t n = AnimationCounter / kFramesPerAnimationFrame;
    if (AnimationWholeScreen) {
        const TLcfgWeather::Placement at = placement();
        // The offset is in 1/16 pixel, so 800 means 50 pixels. Copies one field apart start one
        // field before the offset, so the pattern carries on when the offset wraps.
        // DrawAnimationFrame takes the frame number between x and y.
        for (int k = -1; k <= 1; ++k) {
            for (int j = -1; j <= 2; ++j) {
                m_animationGraphic.DrawAnimationFrame(board,
                                                      at.OffsetX / 16 + TLcfgWeather::kFieldWidth * k + at.ShakeX, n,
                                                      at.OffsetY / 16 + TLcfgWeather::kFieldHeight * j + at.ShakeY);
            }
        }
    } else if (item->Scope == 1) {
        m_animationGraphic.DrawAnimationFrame(board, 160 + ShakeX(), n, 120 + ShakeY());
    } else if (m_targets && m_targets->Exists(AnimationTarget)) {
        const TPoint at = m_targets->ScreenPosition(AnimationTarget);
        // The position is at the character's feet, so anchor 0 with y 100 draws at 76, plus the
        // shake.
        m_animationGraphic.DrawAnimationFrame(board, at.X + ShakeX(), n, at.Y + ShakeY() - anchorRaise(item->Anchor));
    }
}

void TLcfgScreen::AfterLoad()
{
    if (!AnimationPlaying || Animation <= 0) {
        return;
    }
    // A save outlives edits of the game: an animation or a map event that is gone ends the
    // animation instead of making the save unloadable.
    const TLcfDataBase* database = TLcfDataBase::Current();
    const TLcfAnimationItem* item = database ? database->Animation.Find(Animation) : nullptr;
    // Whole-screen animations and those of scope 1 are drawn without a character, so they go on
    // without a target. The check needs SetTargets to have been called first.
    if (!item || (m_targets && !AnimationWholeScreen && !m_targets->Exists(AnimationTarget) && item->Scope != 1)) {
        AnimationPlaying = 0;
        return;
    }
    // AnimationCounter keeps its saved value, so the animation resumes where it was.
    m_animationGraphic.SetAnimation(item);
}

void TLcfgScreen::ScrollDown(int32_t amount)
{
    // The layer moves against the scroll. From 10, a scroll of 16 gives -6, which wraps to 2554;
    // the 64-bit difference can't overflow before that.
    EffectY = FloorMod(int64_t{EffectY} - amount, kEffectHeight);
}

void TLcfgScreen::ScrollUp(int32_t amount)
{
    EffectY = FloorMod(int64_t{EffectY} + amount, kEffectHeight);
}

void TLcfgScreen::ScrollRight(int32_t amount)
{
    // Wraps at 5120 in the same way: from 0, a scroll of 16 gives 5104.
    EffectX = FloorMod(int64_t{EffectX} - amount, kEffectWidth);
}

void TLcfgScreen::ScrollLeft(int32_t amount)
{
    EffectX = FloorMod(int64_t{EffectX} + amount, kEffectWidth);
}

void TLcfgScreen::Scroll(int32_t dx, int32_t dy)
{
    ScrollByDelta(*this, dx, dy);
}
