/*
 * Ties the vocabulary's chunk ids to its texts. Describe tries three groups in turn: single texts,
 * stored in Texts under the chunk id itself, then the shop sets, then the inn sets, where the id
 * is turned into a set and a position within it. An id that fits no group is ignored. The name
 * tables run parallel to the text arrays, so a change to the ids or the order of one has to be
 * made in the other.
 */
#include "runtime/database/LD_Vocabulary.h"

namespace {

// Accepts the ids that singleTextName has a name for, and the two lists must stay in step. The
// highest, 153, is also the last index of Texts, so an accepted id can index that array directly.
bool isSingleText(int32_t id)
{
    return (id >= 1 && id <= 37) || id == 92 || id == 93 || id == 95 || (id >= 101 && id <= 108) || id == 110 ||
           id == 112 || id == 114 || id == 115 || id == 117 || (id >= 123 && id <= 140) || (id >= 146 && id <= 148) ||
           (id >= 151 && id <= 153);
}

// Names for tools, by chunk id.
const char* singleTextName(int32_t id)
{
    // Position is id minus 1, so the order must follow the Id enum: id 36 reads kBattle[35],
    // levelUp.
    static const char* const kBattle[37] = {
        "enemyAppears",     "firstStrike",       "escapeSuccess",   "escapeFailure",    "victory",
        "defeat",           "expGained",         "moneyPrefix",     "moneySuffix",      "itemFound",
        "normalAttack",     "criticalOnEnemy",   "criticalOnActor", "enemyDefends",     "enemyObserves",
        "enemyCharges",     "enemySelfDestruct", "enemyEscapes",    "enemyTransforms",  "enemyDamaged",
        "enemyUndamaged",   "actorDamaged",      "actorUndamaged",  "skillFailure0",    "skillFailure1",
        "skillFailure2",    "skillFailure3",     "itemUsed",        "recovery",         "parameterRaised",
        "parameterLowered", "absorbFromEnemy",   "absorbFromActor", "resistanceRaised", "resistanceLowered",
        "levelUp",          "skillLearned"};
    // Position is id minus 123: id 136 reads entry 13, weaponSlot.
    static const char* const kFrom123[18] = {"levelLong",  "hpLong",       "spLong",       "normalStatus", "expShort",
                                             "levelShort", "hpShort",      "spShort",      "spCost",       "attack",
                                             "defence",    "intelligence", "agility",      "weaponSlot",   "shieldSlot",
                                             "armourSlot", "helmetSlot",   "accessorySlot"};
    if (id >= 1 && id <= 37) {
        return kBattle[id - 1];
    }
    if (id >= 123 && id <= 140) {
        return kFrom123[id - 123];
    }
    // clang-format off
    switch (id) {
    case 92: return "possessed";
    case 93: return "equipped";
    case 95: return "moneyUnit";
    case 101: return "fightCommand";
    case 102: return "autoCommand";
    case 103: return "escapeCommand";
    case 104: return "attackCommand";
    case 105: return "defendCommand";
    case 106: return "itemCommand";
    case 107: return "skillCommand";
    case 108: return "equipCommand";
    case 110: return "saveCommand";
    case 112: return "endGameCommand";
    case 114: return "newGame";
    case 115: return "continue";
    case 117: return "quit";
    case 146: return "savePrompt";
    case 147: return "loadPrompt";
    case 148: return "slotLabel";
    case 151: return "endGameQuestion";
    case 152: return "yes";
    case 153: return "no";
    // Describe does not get here, because it asks isSingleText first and each id accepted there is
    // named above.
    default: return nullptr;
    }
    // clang-format on
}

// The row is the shop set and the column the text's place in it, the same indices Describe uses
// for Shops and Texts.
constexpr const char* kShopNames[3][TLcfVocabularyShop::kTextCount] = {
    {"shop1Greeting", "shop1GreetingAgain", "shop1Buy", "shop1Sell", "shop1Leave", "shop1Text6", "shop1Text7",
     "shop1Text8", "shop1Text9", "shop1Text10", "shop1Text11"},
    {"shop2Greeting", "shop2GreetingAgain", "shop2Buy", "shop2Sell", "shop2Leave", "shop2Text6", "shop2Text7",
     "shop2Text8", "shop2Text9", "shop2Text10", "shop2Text11"},
    {"shop3Greeting", "shop3GreetingAgain", "shop3Buy", "shop3Sell", "shop3Leave", "shop3Text6", "shop3Text7",
     "shop3Text8", "shop3Text9", "shop3Text10", "shop3Text11"}};
constexpr const char* kInnNames[2][TLcfVocabularyInn::kTextCount] = {
    {"inn1Text1", "inn1Text2", "inn1Text3", "inn1Text4", "inn1Text5"},
    {"inn2Text1", "inn2Text2", "inn2Text3", "inn2Text4", "inn2Text5"}};

// Shop sets start 13 ids apart but hold eleven texts, so ids 52, 53, 65 and 66 belong to no set.
// The two inn sets follow each other without a gap.
constexpr int32_t kShopFirstIds[3] = {41, 54, 67};
constexpr int32_t kInnFirstIds[2] = {80, 85};

} // namespace

void TLcfVocabulary::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (isSingleText(id)) {
        d.String(Texts[static_cast<size_t>(id)]).Named(singleTextName(id));
        return;
    }
    for (size_t set = 0; set < Shops.size(); ++set) {
        // Id 56 is 15 past the first set's start, too far for eleven texts, but 2 past the
        // second's, so it is Shops[1].Texts[2], shop2Buy. For a set that starts after the id the
        // index is negative, hence the lower bound.
        const int32_t index = id - kShopFirstIds[set];
        if (index >= 0 && index < TLcfVocabularyShop::kTextCount) {
            d.String(Shops[set].Texts[static_cast<size_t>(index)]).Named(kShopNames[set][index]);
            return;
        }
    }
    for (size_t set = 0; set < Inns.size(); ++set) {
        // Id 87 is 7 past the first set and 2 past the second, giving Inns[1].Texts[2], inn2Text3.
        const int32_t index = id - kInnFirstIds[set];
        if (index >= 0 && index < TLcfVocabularyInn::kTextCount) {
            d.String(Inns[set].Texts[static_cast<size_t>(index)]).Named(kInnNames[set][index]);
            return;
        }
    }
}

// Empties the strings in place, so pointers handed out by ShopSet and InnSet still point to the
// same sets afterwards.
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

// The result points into this object and must not outlive it. Style 2 is the set of chunks 67-77.
const TLcfVocabularyShop* TLcfVocabulary::ShopSet(int32_t style) const
{
    return style >= 0 && style < 3 ? &Shops[static_cast<size_t>(style)] : nullptr;
}

// There is one style fewer than for shops: style 2 gives null here, so callers need their own
// check.
const TLcfVocabularyInn* TLcfVocabulary::InnSet(int32_t style) const
{
    return style >= 0 && style < 2 ? &Inns[static_cast<size_t>(style)] : nullptr;
}
