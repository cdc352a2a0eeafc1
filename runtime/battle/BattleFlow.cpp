/*
 * Keeps the turn order of a battle and decides how it opens, advances and ends. SetUp builds the
 * troop and the first escape chance, StartTurn fills Order by initiative, and each RunNextBattler
 * takes one battler off it until a call finds it empty. The party's actions have to be set before
 * StartTurn, which resolves the automatic ones and has the troop choose. FirstStrike and
 * Actions.FirstStrikeTurn change together. EndCheck only reports a result; the texts and rewards
 * come from Victory and Defeat.
 */
#include "runtime/battle/BattleFlow.h"

#include <algorithm>
#include <cmath>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/PlayerItem.h"

namespace {

const std::string& word(int id)
{
    return BattleDataBase().Vocabulary.Text(static_cast<TLcfVocabulary::Id>(id));
}

} // namespace

// Never returns 0, because EscapeChanceFor divides by the result; an empty party also reads as 1.
int32_t PartyAverageAgility(const std::vector<TLcfgUnitItem*>& party)
{
    if (party.empty()) {
        return 1;
    }
    int64_t sum = 0;
    for (TLcfgUnitItem* member : party) {
        sum += member->EffectiveAgility();
    }
    int32_t average = static_cast<int32_t>(sum / static_cast<int64_t>(party.size()));
    return average == 0 ? 1 : average;
}

int32_t TBattleFlow::EscapeChanceFor(int32_t enemyAverage, int32_t partyAverage)
{
    // Equal averages give 150 - 100 = 50. Enemies at 60 against a party at 80 give a ratio of 75
    // and a chance of 75; from one and a half times the party's agility on, the chance is 0.
    double ratio = 100.0 * enemyAverage / partyAverage;
    return ClampWide(static_cast<int64_t>(150 - std::nearbyint(ratio)), 0, 100);
}

void TBattleFlow::SetUp(int32_t troop, bool firstStrike)
{
    FirstStrike = firstStrike;
    Actions.FirstStrikeTurn = firstStrike;
    Order.clear();
    m_troop.Build(troop);
    BattlerWorld().ResetTurns();
    // Has to follow Build, since the average is taken over the new troop.
    EscapeChance = EscapeChanceFor(m_troop.AverageAgility(), PartyAverageAgility(BattlerWorld().PartyBattlers()));

    m_stage.ResetMessages();
    // The opening lines, four to a page.
    std::vector<std::string> lines;
    for (TLcfgUnitItem* enemy : m_troop.Battlers()) {
        if (enemy->Present) {
            lines.push_back(enemy->DisplayName() + word(TLcfVocabulary::EnemyAppears));
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Slot 0 starts a fresh page. With six enemies the lines fall into slots 0 to 3 and then 0
        // and 1; the long wait comes after the fourth and the sixth, where a page is complete.
        int slot = static_cast<int>(i % TBattleStage::kLines);
        if (slot == 0) {
            m_stage.ResetMessages();
            m_stage.Wait(4, 4);
        }
        m_stage.SetLine(slot, lines[i]);
        bool samePage = slot + 1 < TBattleStage::kLines && i + 1 < lines.size();
        if (samePage) {
            m_stage.Wait(8, 8);
        } else {
            m_stage.Wait(30, 90);
        }
    }
    if (firstStrike) {
        m_stage.ResetMessages();
        m_stage.SetLine(0, word(TLcfVocabulary::FirstStrike));
        m_stage.Wait(30, 90);
    }
}

void TBattleFlow::StartTurn()
{
    BattlerWorld().CountTurn();
    // On a first strike the enemies still enter the order list, but with nothing to do.
    if (FirstStrike) {
        for (TLcfgUnitItem* enemy : m_troop.Battlers()) {
            enemy->Action.ActionKind = TLcfgUnitActItem::Nothing;
        }
    } else {
        m_troop.ChooseActions();
    }
    m_stage.ResetMessages();
    Order = BattlerWorld().PartyBattlers();
    for (TLcfgUnitItem* enemy : m_troop.Battlers()) {
        if (enemy->Present) {
            Order.push_back(enemy);
        }
    }
    for (TLcfgUnitItem* battler : Order) {
        if (battler->Action.ActionKind == TLcfgUnitActItem::Automatic) {
            battler->ChooseActionAutomatically();
        }
    }
    // Initiative is rolled once for each battler before sorting, so the comparison sees fixed
    // values; rolling inside it would break the consistent ordering that the sort requires.
    for (TLcfgUnitItem* battler : Order) {
        battler->RollInitiative();
    }
    // Equal initiatives keep the list's order: the party before the troop, each in its order.
    std::stable_sort(Order.begin(), Order.end(),
                     [](const TLcfgUnitItem* a, const TLcfgUnitItem* b) { return a->Initiative > b->Initiative; });
}

bool TBattleFlow::RunNextBattler()
{
    // The call that finds the list empty closes the turn, so a first strike lasts until every
    // battler of the first turn has been run.
    if (Order.empty()) {
        FirstStrike = false;
        Actions.FirstStrikeTurn = false;
        return false;
    }
    TLcfgUnitItem* battler = Order.front();
    Order.erase(Order.begin());
    Actions.ExecuteTurn(*battler);
    return true;
}

std::optional<BattleResult> TBattleFlow::EndCheck() const
{
    auto party = BattlerWorld().PartyBattlers();
    // Tested before the victory, so a battle in which both sides have fallen is a defeat. An empty
    // party counts as defeated too, since all_of is true for an empty range.
    if (std::all_of(party.begin(), party.end(), [](TLcfgUnitItem* m) { return m->PermanentlyDisabled(); })) {
        return BattleResult::Defeat;
    }
    if (m_troop.LivingCount() == 0) {
        return BattleResult::Victory;
    }
    return std::nullopt;
}

bool TBattleFlow::TryEscape()
{
    for (TLcfgUnitItem* member : BattlerWorld().PartyBattlers()) {
        // Done before the draw, so a failed attempt also leaves the party without actions for the
        // turn.
        member->Action.ActionKind = TLcfgUnitActItem::Nothing;
    }
    m_stage.ResetMessages();
    // A first strike makes the escape certain, though the draw is still made.
    if (BattleRandom(100) < EscapeChance || FirstStrike) {
        m_stage.SetLine(0, word(TLcfVocabulary::EscapeSuccess));
        m_stage.Wait(10, 40);
        m_stage.PlaySound(BattleSound::Escape);
        return true;
    }
    m_stage.SetLine(0, word(TLcfVocabulary::EscapeFailure));
    m_stage.Wait(10, 40);
    // Failures add up over the battle: 45 becomes 55, then 65. There is no cap, and from 100 on
    // the escape always succeeds.
    EscapeChance += 10;
    return false;
}

BattleRewards TBattleFlow::CollectRewards() const
{
    BattleRewards rewards;
    int64_t experience = 0;
    int64_t gold = 0;
    for (int32_t i = 0; i < m_troop.Count(); ++i) {
        const TLcfgMonsterItem& enemy = *m_troop.ItemAt(i);
        // Enemies that are not present give no experience, gold or items.
        if (!enemy.Present) {
            continue;
        }
        const TLcfMonsterItem& record = enemy.Record();
        experience += record.Exp;
        gold += record.Money;
        if (record.DropItem > 0 && record.DropChance >= BattleRandom(100)) {
            rewards.Items.push_back(record.DropItem);
        }
    }
    // The sums run in 64 bits and are narrowed only here, so large rewards stop at the limit
    // instead of wrapping.
    rewards.Experience = ClampWide(experience, INT32_MIN, INT32_MAX);
    rewards.Gold = ClampWide(gold, INT32_MIN, INT32_MAX);
    return rewards;
}

void TBattleFlow::Victory()
{
    // Collected once, because the drops are drawn at random: a second call could give other items
    // than the ones announced.
    BattleRewards rewards = CollectRewards();
    // One pool line each, so that a page holds them one under another (in the game's own
    // language the three would never fit one line); "\|" and "\." are the message window's
    // pauses, code 1 draws as a narrow gap.
    std::vector<std::string> lines{word(TLcfVocabulary::Victory) + "\\|"};
    if (rewards.Experience > 0) {
        lines.push_back(std::to_string(rewards.Experience) + "\x01" + word(TLcfVocabulary::ExpGained) + "\\.");
    }
    if (rewards.Gold > 0) {
        lines.push_back(word(TLcfVocabulary::MoneyPrefix) + "\x01" + std::to_string(rewards.Gold) +
                        word(TLcfVocabulary::MoneyUnit) + word(TLcfVocabulary::MoneySuffix) + "\\.");
    }
    for (int32_t item : rewards.Items) {
        // An item id without a record still gets its line, only without a name.
        const TLcfItemItem* record = FindItem(item);
        lines.push_back((record ? record->Name : std::string()) + word(TLcfVocabulary::ItemFound) + "\\.");
    }
    m_stage.ShowMessages(lines);

    // Each actor with HP left gets the full experience, not a share: 120 points give three
    // survivors 120 each.
    for (TLcfgUnitItem* member : BattlerWorld().PartyBattlers()) {
        if (auto* actor = dynamic_cast<TLcfgPlayerItem*>(member); actor && actor->Hp > 0) {
            actor->GainExperience(rewards.Experience, TLcfgPlayerItem::ShowMessages::Yes);
        }
    }
    BattlerWorld().AddGold(rewards.Gold);
    for (int32_t item : rewards.Items) {
        BattlerWorld().AddItems(item, 1);
    }
    // The level-up lines the actors put into the message pool.
    m_stage.ShowMessages({});
    m_stage.ResetMessages();
}

void TBattleFlow::Defeat()
{
    m_stage.ShowMessages({word(TLcfVocabulary::Defeat)});
}
