#pragma once

#include <cstdint>

struct TLcfEventScriptLine;
class TLcfgBaseScripter;
class TLcfgScriptData;

// The condition of a conditional branch line (12010): kind p0 and its parameters.
bool EvaluateCondition(const TLcfgBaseScripter& scripter, const TLcfgScriptData& frame,
                       const TLcfEventScriptLine& line);

// a compared with b by comparison 0 equal, 1 >=, 2 <=, 3 >, 4 <, 5 not equal (others false).
bool CompareValues(int32_t a, int32_t b, int32_t comparison);
