#include "runtime/database/LD_Vocabulary.h"

namespace {

bool isSingleText(int32_t id)
{
    return (id >= 1 && id <= 37) || id == 92 || id == 93 || id == 95 || (id >= 101 && id <= 108) || id == 110 ||
           id == 112 || id == 114 || id == 115 || id == 117 || (id >= 123 && id <= 140) ||
           (id >= 146 && id <= 148) || (id >= 151 && id <= 153);
}

constexpr int32_t kShopFirstIds[3] = {41, 54, 67};
constexpr int32_t kInnFirstIds[2] = {80, 85};

} // namespace

void TLcfVocabulary::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (isSingleText(id)) {
        d.String(Texts[static_cast<size_t>(id)]);
        return;
    }
    for (size_t set = 0; set < Shops.size(); ++set) {
        const int32_t index = id - kShopFirstIds[set];
        if (index >= 0 && index < TLcfVocabularyShop::kTextCount) {
            d.String(Shops[set].Texts[static_cast<size_t>(index)]);
            return;
        }
    }
    for (size_t set = 0; set < Inns.size(); ++set) {
        const int32_t index = id - kInnFirstIds[set];
        if (index >= 0 && index < TLcfVocabularyInn::kTextCount) {
            d.String(Inns[set].Texts[static_cast<size_t>(index)]);
            return;
        }
    }
}

void TLcfVocabulary::Clear()
{
    for (std::string& text : Texts) {
        text.clear();
    }
    for (TLcfVocabularyShop& shop : Shops) {
        for (std::string& text : shop.Texts) {
            text.clear();
        }
    }
    for (TLcfVocabularyInn& inn : Inns) {
        for (std::string& text : inn.Texts) {
            text.clear();
        }
    }
}

const TLcfVocabularyShop* TLcfVocabulary::ShopSet(int32_t style) const
{
    return style >= 0 && style < 3 ? &Shops[static_cast<size_t>(style)] : nullptr;
}

const TLcfVocabularyInn* TLcfVocabulary::InnSet(int32_t style) const
{
    return style >= 0 && style < 2 ? &Inns[static_cast<size_t>(style)] : nullptr;
}
