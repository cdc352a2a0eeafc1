#pragma once

#include <cstdint>
#include <vector>

#include "runtime/catalog/Catalog.h"

// Per-condition, per-attribute, per-actor and per-terrain arrays of the database records: a
// byte array with its element count held in the chunk before it. Element n (1-based) of the
// array; outside the array (or beyond the count) the array's default.
inline uint8_t ArrayEntry(const std::vector<uint8_t>& array, int32_t count, int32_t number, uint8_t def)
{
    if (number < 1 || number > count || static_cast<size_t>(number) > array.size()) {
        return def;
    }
    return array[static_cast<size_t>(number - 1)];
}

// The element count a per-condition or per-attribute array is saved with: shortened to its last
// entry that differs from the default (and never beyond what it holds).
inline int32_t TrimmedCount(const std::vector<uint8_t>& array, int32_t count, uint8_t def)
{
    size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    if (n > array.size()) {
        n = array.size();
    }
    while (n > 0 && array[n - 1] == def) {
        --n;
    }
    return static_cast<int32_t>(n);
}

// Describes the count chunk of a per-condition or per-attribute array (`int`, default 0). When
// saving, the count is first shortened as TrimmedCount says, so the array chunk after it is
// written shortened too.
inline TCatalogVarData& DescribeTrimmedCount(TCatalogVarData& d, int32_t& count, const std::vector<uint8_t>& array,
                                             uint8_t def, bool forReading)
{
    if (!forReading) {
        count = TrimmedCount(array, count, def);
    }
    return d.Int(count, 0);
}
