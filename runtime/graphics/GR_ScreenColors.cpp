/*
 * Limits a tint and flash to the accepted ranges and hands all eight values to a sheet in one
 * call.
 */
#include "runtime/graphics/GR_ScreenColors.h"

#include <algorithm>

#include "runtime/velin/VelinSheet.h"

int32_t ClampTone(int32_t percent)
{
    return std::clamp(percent, -1000000, 1000000);
}

int32_t ClampFlashColor(int32_t value)
{
    return std::clamp(value, 0, 31);
}

int32_t ClampFlashLevel(int32_t level)
{
    return std::clamp(level, 0, 32);
}

void ApplyScreenColors(TVelinSheet& sheet, const TLcfgScreenColors& c)
{
    // The caller's colours stay unchanged; a flash level of 500, for example, reaches the sheet as
    // 32.
    sheet.SecondaryColor().SetColors(ClampTone(c.Red), ClampTone(c.Green), ClampTone(c.Blue), ClampTone(c.Saturation),
                                     ClampFlashColor(c.FlashRed), ClampFlashColor(c.FlashGreen),
                                     ClampFlashColor(c.FlashBlue), ClampFlashLevel(c.FlashLevel), ColorUpdate::Now);
}
