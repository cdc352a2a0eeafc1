#pragma once

#include "runtime/velin/VelinTypes.h"

class TVelinSheet;

// One set of colour adjustments of a sheet: tone per channel and saturation in percent (100 =
// unchanged, 0 ... 200), and a flash colour (each channel 0 ... 31) mixed in by FlashLevel
// (0 = none ... 32 = the flash colour alone). A sheet has two; their effects add up.
class TVelinColorControl {
public:
    explicit TVelinColorControl(TVelinSheet& owner) : m_owner(owner) {}
    TVelinColorControl(const TVelinColorControl&) = delete;
    TVelinColorControl& operator=(const TVelinColorControl&) = delete;

    int Red() const { return m_red; }
    int Green() const { return m_green; }
    int Blue() const { return m_blue; }
    int Saturation() const { return m_saturation; }
    int FlashRed() const { return m_flashRed; }
    int FlashGreen() const { return m_flashGreen; }
    int FlashBlue() const { return m_flashBlue; }
    int FlashLevel() const { return m_flashLevel; }

    // Each setter does nothing when every value is already stored; otherwise it stores them and,
    // with ColorUpdate::Now, rebuilds the owning sheet's colour table.
    void SetTone(int red, int green, int blue, int saturation, ColorUpdate update);
    void SetFlash(int red, int green, int blue, int level, ColorUpdate update);
    void SetColors(int red, int green, int blue, int saturation, int flashRed, int flashGreen, int flashBlue,
                   int flashLevel, ColorUpdate update);
    // Back to 100, 100, 100, 100 and no flash.
    void ResetColors(ColorUpdate update);

private:
    TVelinSheet& m_owner;
    int m_red = 100;
    int m_green = 100;
    int m_blue = 100;
    int m_saturation = 100;
    int m_flashRed = 0;
    int m_flashGreen = 0;
    int m_flashBlue = 0;
    int m_flashLevel = 0;
};
