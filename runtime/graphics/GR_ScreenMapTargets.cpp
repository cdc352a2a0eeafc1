#include "runtime/graphics/GR_ScreenMapTargets.h"

#include "runtime/database/LD_Map.h"
#include "runtime/state/LGD_Character.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"

namespace {

constexpr int32_t kPlayer = 10001;
constexpr int32_t kFirstVehicle = 10002;
constexpr int32_t kLastVehicle = 10004;

} // namespace

TLcfgCharacter* TLcfgScreenMapTargets::character(int32_t target) const
{
    if (target == kPlayer) {
        return m_map.Party();
    }
    if (target >= kFirstVehicle && target <= kLastVehicle) {
        return m_map.Vehicle(target - kFirstVehicle + TLcfgShip::kBoat);
    }
    return m_map.Events.Find(target);
}

bool TLcfgScreenMapTargets::Exists(int32_t target) const
{
    return character(target) != nullptr;
}

TPoint TLcfgScreenMapTargets::ScreenPosition(int32_t target) const
{
    const TLcfgCharacter* c = character(target);
    return c ? TPoint{c->ScreenX(), c->ScreenY()} : TPoint{};
}

void TLcfgScreenMapTargets::Flash(int32_t target, int32_t red, int32_t green, int32_t blue, int32_t level,
                                  int32_t frames)
{
    if (TLcfgCharacter* c = character(target)) {
        c->StartFlash(red, green, blue, level, frames);
    }
}

TLcfgPanoramaMap TLcfgScreenMapTargets::PanoramaMap() const
{
    TLcfgPanoramaMap m;
    if (!m_map.PanoramaName.empty()) {
        m.Used = true;
        m.Name = m_map.PanoramaName;
        m.LoopX = m_map.PanoramaLoopX != 0;
        m.LoopY = m_map.PanoramaLoopY != 0;
        m.AutoScrollX = m_map.PanoramaAutoScrollX != 0;
        m.SpeedX = m_map.PanoramaSpeedX;
        m.AutoScrollY = m_map.PanoramaAutoScrollY != 0;
        m.SpeedY = m_map.PanoramaSpeedY;
    } else if (const TLcfMap* file = m_map.File()) {
        m.Used = file->PanoramaUsed != 0;
        m.Name = file->PanoramaName;
        m.LoopX = file->PanoramaLoopX != 0;
        m.LoopY = file->PanoramaLoopY != 0;
        m.AutoScrollX = file->PanoramaAutoX != 0;
        m.SpeedX = file->PanoramaSpeedX;
        m.AutoScrollY = file->PanoramaAutoY != 0;
        m.SpeedY = file->PanoramaSpeedY;
    }
    m.Width = m_map.Width();
    m.Height = m_map.Height();
    m.WrapsX = m_map.LoopsX();
    m.WrapsY = m_map.LoopsY();
    m.ScrollX = m_map.ScrollX;
    m.ScrollY = m_map.ScrollY;
    return m;
}
