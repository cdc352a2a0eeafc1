#pragma once

#include <cstdint>

struct TLcfEventScriptLine;
class TLcfgBaseScripter;

// The arithmetic of the variable command.

inline constexpr int32_t kVariableMin = -999999;
inline constexpr int32_t kVariableMax = 999999;

// Operation 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder on v and the operand b,
// in 64 bits, clamped to -999999 ... 999999. Division and remainder by 0 divide by 1; division
// truncates toward zero and the remainder has the sign of v. Other operations give v as it is.
inline int32_t ApplyVariableOperation(int32_t v, int32_t b, int32_t operation)
{
    const int64_t a = v;
    const int64_t o = b;
    int64_t result;
    switch (operation) {
    case 0:
        result = o;
        break;
    case 1:
        result = a + o;
        break;
    case 2:
        result = a - o;
        break;
    case 3:
        result = a * o;
        break;
    case 4:
        result = a / (o == 0 ? 1 : o);
        break;
    case 5:
        result = a % (o == 0 ? 1 : o);
        break;
    default:
        return v;
    }
    return static_cast<int32_t>(result < kVariableMin ? kVariableMin : result > kVariableMax ? kVariableMax : result);
}

// The operand of a variable command line (p4 with p5, p6), evaluated again for every target.
int32_t VariableOperand(const TLcfgBaseScripter& scripter, const TLcfEventScriptLine& line);

// A value that a command takes "from a variable": selector 0 the constant, 1 the value of the
// variable with that id (other selectors: the constant).
int32_t ValueFrom(int32_t selector, int32_t value);
