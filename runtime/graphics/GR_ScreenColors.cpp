#include "runtime/graphics/GR_ScreenColors.h"

#include "runtime/velin/VelinSheet.h"

void ApplyScreenColors(TVelinSheet& sheet, const TLcfgScreenColors& c)
{
    sheet.SecondaryColor().SetColors(c.Red, c.Green, c.Blue, c.Saturation, c.FlashRed, c.FlashGreen, c.FlashBlue,
                                     c.FlashLevel, ColorUpdate::Now);
}
