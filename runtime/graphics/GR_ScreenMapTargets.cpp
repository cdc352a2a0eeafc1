#include "runtime/graphics/GR_ScreenMapTargets.h"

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
