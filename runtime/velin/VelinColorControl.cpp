/*
 * Keeps one set of tone and flash values for a sheet and has the sheet recompute its colours when
 * they change. SetTone, SetFlash and ResetColors all go through SetColors, passing the stored
 * values for the half they leave alone, so the change test and the update call exist once.
 */
#include "runtime/velin/VelinColorControl.h"

#include "runtime/velin/VelinSheet.h"

void TVelinColorControl::SetTone(int red, int green, int blue, int saturation, ColorUpdate update)
{
    SetColors(red, green, blue, saturation, m_flashRed, m_flashGreen, m_flashBlue, m_flashLevel, update);
}

void TVelinColorControl::SetFlash(int red, int green, int blue, int level, ColorUpdate update)
{
    SetColors(m_red, m_green, m_blue, m_saturation, red, green, blue, level, update);
}

void TVelinColorControl::SetColors(int red, int green, int blue, int saturation, int flashRed, int flashGreen,
                                   int flashBlue, int flashLevel, ColorUpdate update)
{
    // The test is against the stored values, not the sheet's colour table: a call that repeats
    // them returns here even with ColorUpdate::Now.
    if (red == m_red && green == m_green && blue == m_blue && saturation == m_saturation && flashRed == m_flashRed &&
        flashGreen == m_flashGreen && flashBlue == m_flashBlue && flashLevel == m_flashLevel) {
        return;
    }
    m_red = red;
    m_green = green;
    m_blue = blue;
    m_saturation = saturation;
    m_flashRed = flashRed;
    m_flashGreen = flashGreen;
    m_flashBlue = flashBlue;
    m_flashLevel = flashLevel;
    if (update == ColorUpdate::Now) {
        m_owner.UpdateColors();
    }
}

void TVelinColorControl::ResetColors(ColorUpdate update)
{
    SetColors(100, 100, 100, 100, 0, 0, 0, 0, update);
}
