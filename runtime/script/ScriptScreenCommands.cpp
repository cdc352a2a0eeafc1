/*
 * Turns event lines into calls on the save data's screen and picture objects and, when the line
 * asks for it, makes the interpreter wait. Each handler fetches its object anew and returns before
 * any wait when there is no save data. The effect and the wait get their lengths separately: the
 * effect through framesOf(), the wait through WaitTenths() or, for animations, straight into
 * WaitFrames.
 */
#include <algorithm>

#include "runtime/database/LD_Animation.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/script/ScriptCommandFamilies.h"
#include "runtime/script/ScriptOperands.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/SaveData.h"

// Tint, flash, shake, weather, pictures and battle animations on the map.

namespace {

using Scripter = TLcfgBaseScripter;
using Frame = TLcfgScriptData;
using Line = TLcfEventScriptLine;

// Durations are tenths of a second, six frames each. A negative duration (no editor writes one)
// counts as 0, at once, as it does for a character's flash: a negative frame count would step the
// effect away from its target every frame.
int32_t framesOf(int32_t tenths)
{
    // 15 tenths give 90 frames. The product is formed in 64 bits, since 400000000 tenths would
    // already overflow 32 bits, and is then cut to INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{tenths} * 6, 0, INT32_MAX));
}

// The save data's screen objects; without save data (tools) the commands do nothing.
TLcfgScreen* screen()
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data ? &data->Screen() : nullptr;
}

TLcfgPicture* pictures()
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data ? &data->Picture() : nullptr;
}

void tintScreen(Scripter& s, Frame&, const Line& line)
{
    TLcfgScreen* sc = screen();
    if (!sc) {
        return;
    }
    sc->StartTint(line.Param(0), line.Param(1), line.Param(2), line.Param(3), framesOf(line.Param(4)));
    if (line.Param(5)) {
        // WaitTenths() sets at least one frame, so a tint of 0 tenths is immediate but still holds
        // the script for a frame.
        s.WaitTenths(line.Param(4));
    }
}

void flashScreen(Scripter& s, Frame&, const Line& line)
{
    TLcfgScreen* sc = screen();
    if (!sc) {
        return;
    }
    sc->StartFlash(line.Param(0), line.Param(1), line.Param(2), line.Param(3), framesOf(line.Param(4)));
    if (line.Param(5)) {
        s.WaitTenths(line.Param(4));
    }
}

void shakeScreen(Scripter& s, Frame&, const Line& line)
{
    TLcfgScreen* sc = screen();
    if (!sc) {
        return;
    }
    sc->StartShake(line.Param(0), line.Param(1), framesOf(line.Param(2)));
    if (line.Param(3)) {
        s.WaitTenths(line.Param(2));
    }
}

void weather(Scripter&, Frame&, const Line& line)
{
    TLcfgScreen* sc = screen();
    if (!sc) {
        return;
    }
    sc->SetWeather(line.Param(0), line.Param(1));
}

void showPicture(Scripter&, Frame&, const Line& line)
{
    TLcfgPicture* pics = pictures();
    if (!pics) {
        return;
    }
    // Parameter 1 is the shared mode of the position: it tells ValueFrom how to take both
    // parameter 2 and parameter 3, so the two cannot use different modes.
    pics->ShowPicture(line.Param(0), line.Text, ValueFrom(line.Param(1), line.Param(2)),
                      ValueFrom(line.Param(1), line.Param(3)), line.Param(4) != 0, line.Param(5), line.Param(6),
                      line.Param(7) != 0, line.Param(8), line.Param(9), line.Param(10), line.Param(11), line.Param(12),
                      line.Param(13));
}

void movePicture(Scripter& s, Frame&, const Line& line)
{
    TLcfgPicture* pics = pictures();
    if (!pics) {
        return;
    }
    // The line layout follows showPicture, but parameters 4 and 7, which are flags there, are not
    // read here.
    pics->MovePicture(line.Param(0), ValueFrom(line.Param(1), line.Param(2)), ValueFrom(line.Param(1), line.Param(3)),
                      line.Param(5), line.Param(6), line.Param(8), line.Param(9), line.Param(10), line.Param(11),
                      line.Param(12), line.Param(13), framesOf(line.Param(14)));
    if (line.Param(15)) {
        s.WaitTenths(line.Param(14));
    }
}

void erasePicture(Scripter&, Frame&, const Line& line)
{
    TLcfgPicture* pics = pictures();
    if (!pics) {
        return;
    }
    pics->ErasePicture(line.Param(0));
}

void showAnimation(Scripter& s, Frame&, const Line& line)
{
    // A reference to this event becomes the running frame's event id; whether such a character
    // exists is not checked here.
    const int32_t target = s.ReferencedId(line.Param(1));
    TLcfgScreen* sc = screen();
    if (!sc) {
        return;
    }
    sc->ShowMapAnimation(line.Param(0), target, line.Param(3) != 0);
    if (line.Param(2) && TLcfDataBase::Current()) {
        // Each animation frame counts as two wait frames, so 20 of them hold the script for 40.
        // Unlike in WaitTenths(), 0 is allowed, so an animation without frames causes no wait.
        const int64_t frames = int64_t{TLcfDataBase::Current()->Animation.Get(line.Param(0)).FrameCount()} * 2;
        s.WaitFrames = static_cast<int32_t>(std::clamp<int64_t>(frames, 0, INT32_MAX));
    }
}

} // namespace

void RegisterScreenCommands(TLcfScriptCommandTable& table)
{
    table.Register(11030, tintScreen);
    table.Register(11040, flashScreen);
    table.Register(11050, shakeScreen);
    table.Register(11070, weather);
    table.Register(11110, showPicture);
    table.Register(11120, movePicture);
    table.Register(11130, erasePicture);
    table.Register(11210, showAnimation);
}
