#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/database/LD_EventScript.h"
#include "runtime/script/ScriptServices.h"

// The switches or variables a command targets: p0 = 0 the one numbered p1, 1 the range p1 ... p2
// (none when p2 < p1), 2 the one whose number is the value of variable p1. Calls each(id).
//
// Numbers below 1 name nothing, so a range starts at 1 at the lowest; and a range covers at most
// kMaxTargetRange numbers: a range to 2^31 would otherwise hold the game for minutes and grow
// the switch array by gigabytes. (The editor offers a few thousand switches and variables.)
inline constexpr int64_t kMaxTargetRange = 100000;

template <class Each> void ForEachTarget(const TLcfEventScriptLine& line, Each&& each)
{
    switch (line.Param(0)) {
    case 0:
        each(line.Param(1));
        break;
    case 1: {
        const int64_t first = std::max<int64_t>(1, line.Param(1));
        const int64_t last = std::min<int64_t>(line.Param(2), first + kMaxTargetRange - 1);
        for (int64_t id = first; id <= last; ++id) {
            each(static_cast<int32_t>(id));
        }
        break;
    }
    case 2:
        each(ScriptServices().Variable(line.Param(1)));
        break;
    }
}
