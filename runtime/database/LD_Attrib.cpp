/*
 * Stores an attribute's kind and its five damage rates, with one table of defaults serving both
 * the record description and Clear.
 */
#include "runtime/database/LD_Attrib.h"

namespace {
constexpr std::array<int32_t, 5> kDefaultRates = {300, 200, 100, 50, 0};
constexpr const char* kRateNames[5] = {"rateA", "rateB", "rateC", "rateD", "rateE"};
} // namespace

void TLcfAttribItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (id >= 11 && id <= 15) {
        // Chunks 11 to 15 are ranks 0 to 4: id 13 gives rank 2, named rateC, default 100.
        const size_t rank = static_cast<size_t>(id - 11);
        d.Int(Rates[rank], kDefaultRates[rank]).Named(kRateNames[rank]);
        return;
    }
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.Byte(Kind).Named("kind"); break;
    }
    // clang-format on
}

void TLcfAttribItem::Clear()
{
    TCatalogItem::Clear();
    Kind = 0;
    Rates = kDefaultRates;
}

int32_t TLcfAttribItem::Rate(int32_t rank) const
{
    // The range test comes before the cast, which would turn -1 into a huge index.
    return rank >= 0 && rank < 5 ? Rates[static_cast<size_t>(rank)] : 0;
}
