/*
 * Supplies the defaults that do real work: map loading, random numbers and input. Without an input
 * object, no direction or button is reported.
 */
#include "runtime/state/LGD_MapServices.h"

#include "runtime/database/LD_Map.h"
#include "runtime/input/MultiInput.h"
#include "runtime/state/GameRandom.h"

void MapServices::LoadMapFile(TLcfMap& file, int32_t id)
{
    file.LoadMap(id);
}

int32_t MapServices::Random(int32_t n)
{
    return GameRandom(n);
}

int MapServices::InputDirection() const
{
    return MultiInput != nullptr ? MultiInput->Direction() : 0;
}

bool MapServices::Triggered(uint16_t buttons) const
{
    // Any one of the requested button bits is enough for true.
    return MultiInput != nullptr && (MultiInput->Triggered() & buttons) != 0;
}

bool MapServices::Pressed(uint16_t buttons) const
{
    return MultiInput != nullptr && (MultiInput->Pressed() & buttons) != 0;
}
