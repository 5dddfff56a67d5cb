/*
 * Keeps the player's VIP rank and turns it into stat bonuses, rank-up rewards and a daily reward.
 * Points and rank move separately: adding points only changes VipPoint, and RecalculateRank later
 * compares them with the table, raises the rank, updates the modifiers and pays the rewards.
 * ApplyVipRank restores a saved state without paying anything. The rows must be sorted by rising
 * Point, since the lookups stop early or take the last row as the top.
 */
#include "game/features/shop/vip/VipManager.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"

namespace Framework {

namespace VipManagerDetail {
using Tallowpine::Stat::StatModType;
struct ModifierSlot {
    const char* stat;
    StatModType type;
};
// The order they join the player's stats.
constexpr ModifierSlot kSlots[8] = {
    {"PetExpGain", StatModType::PercentAdd},       {"StaminaCap", StatModType::Flat},
    {"InventoryCap", StatModType::Flat},           {"StorageCap", StatModType::Flat},
    {"EnhanceCostReduction", StatModType::PercentAdd}, {"GoldFindMul", StatModType::PercentAdd},
    {"CharacterExpGain", StatModType::PercentAdd}, {"MasteryExpGain", StatModType::PercentAdd},
};
// These values index _modifiers, which is filled in kSlots order, so both lists must keep the same
// order; a swap would put one bonus on another stat.
enum Slot { PetExp, StaminaCap, InventoryCap, StorageCap, EnhanceCost, GoldFind, CharacterExp, MasteryExp };
}  // namespace VipManagerDetail

VipManager::VipManager(const std::vector<Row>& rows, LootFactory& lootFactory, LootHandler& lootHandler, PlayerStat& playerStat)
    : VipDataList(rows),
      VipPoint(std::numeric_limits<float>::max()),
      _lootFactory(lootFactory),
      _lootHandler(lootHandler) {
    using namespace VipManagerDetail;
    // The modifiers join the stats once, with value 0, and later rank changes only call SetValue
    // on them, so no rank-up adds a second set.
    for (std::size_t i = 0; i < _modifiers.size(); ++i) {
        _modifiers[i] = std::make_shared<Tallowpine::Stat::StatModifier>(0.f, kSlots[i].type, this);
        playerStat.AddModifier(kSlots[i].stat, _modifiers[i], this);
    }
}

// With ranks 1 to 10, rank 11 gives the row of rank 10, while rank 0 matches nothing and gives
// none.
VipManager::Row VipManager::GetVipRankData(int rank) const {
    for (const Row& row : VipDataList)
        if (row->Rank == rank) return row;
    if (!VipDataList.empty() && rank >= VipDataList.back()->Rank) return VipDataList.back();
    return nullptr;
}

// With rows at 0, 100 and 300 points, 150 points stop the walk at 300 and return the row at 100.
VipManager::Row VipManager::GetVipData(int points) const {
    Row before;
    for (const Row& row : VipDataList) {
        if (row->Point > points) break;
        before = row;
    }
    return before;
}

// Without a current row the first row is next. At the top rank the lookup falls back to the last
// row, so this returns the current row again; IsHighestVipRank tells that case apart.
VipManager::Row VipManager::NextVipData() const {
    if (!_currentVipData) return VipDataList.empty() ? nullptr : VipDataList.front();
    return GetVipRankData(_currentVipData->Rank + 1);
}

// The rank is taken as saved, not derived from the points; a later RecalculateRank raises it if
// the points allow more.
void VipManager::ApplyVipRank(int points, int rank) {
    VipPoint.SetAmount(static_cast<float>(points), false);
    _currentVipData = GetVipRankData(rank);
    ApplyRankData(_currentVipData.get());
}

void VipManager::ApplyRankData(const VipPlayerData* row) {
    if (!row) return;
    using namespace VipManagerDetail;
    _modifiers[PetExp]->SetValue(row->PetExp);
    _modifiers[StaminaCap]->SetValue(row->StaminaBonus);
    _modifiers[InventoryCap]->SetValue(row->InventoryBonus);
    _modifiers[StorageCap]->SetValue(row->StorageBonus);
    _modifiers[EnhanceCost]->SetValue(row->EnhanceCostReduction);
    _modifiers[GoldFind]->SetValue(row->GoldExp);
    _modifiers[CharacterExp]->SetValue(row->PlayerExp);
    _modifiers[MasteryExp]->SetValue(row->MasteryExp);
}

void VipManager::RecalculateRank(int points) {
    const Row candidate = GetVipData(points);
    if (!candidate) {
        _currentVipData = nullptr;
        return;
    }
    const int currentRank = CurrentRank();
    if (currentRank >= candidate->Rank) return;  // ranks never go down

    // Every rank jumped over pays out too.
    std::vector<LootParams> rewards;
    // Going from rank 1 to rank 3 collects the instant rewards of ranks 2 and 3, in table order.
    for (const Row& row : VipDataList)
        if (row->Rank > currentRank && row->Rank <= candidate->Rank)
            rewards.insert(rewards.end(), row->InstantRewards.begin(), row->InstantRewards.end());

    // The new row is in place before any reward is handled, so code that runs during the payout
    // already sees the new rank. The old row is held here to keep its pointer valid for the event
    // below.
    const Row previous = std::exchange(_currentVipData, candidate);
    ApplyRankData(candidate.get());

    CacheVipRewardsForShow.clear();
    for (const LootParams& params : rewards) {
        LootPtr loot = _lootFactory.CreateLoot(params);
        _lootHandler.HandleLoot(*loot);
        CacheVipRewardsForShow.push_back(std::move(loot));
    }
    // Opens the daily reward of the new rank at once, even if the previous rank's was claimed
    // earlier the same day.
    NextDailyRewardTime = Tallowpine::Util::DateTimeExtension::UtcNow();
    OnReceivingNewRank.Invoke(previous.get(), candidate.get());
}

void VipManager::AddVipPoints(int points) { VipPoint.Add(static_cast<float>(points), true); }

void VipManager::SetVipPoints(int points) { VipPoint.SetAmount(static_cast<float>(points), true); }

bool VipManager::CanClaimDailyReward() const {
    return _currentVipData && NextDailyRewardTime < Tallowpine::Util::DateTimeExtension::UtcNow();
}

std::vector<LootPtr> VipManager::TryClaimDailyReward() {
    std::vector<LootPtr> granted;
    if (!CanClaimDailyReward()) return granted;
    const auto now = Tallowpine::Util::DateTimeExtension::UtcNow();
    // Rounds down to the start of the UTC day and adds one: a claim at 15:20 moves the next one to
    // the coming midnight, not 24 hours ahead. It is set before the rewards are handled, so a
    // second claim made meanwhile is refused.
    NextDailyRewardTime = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
    for (const LootParams& params : _currentVipData->DailyRewards) {
        LootPtr loot = _lootFactory.CreateLoot(params);
        if (loot->LootType() == Data::LootType::Currency) {
            loot->LocationId = "Vip";
            loot->ProductId = " VipDaily";
        }
        _lootHandler.HandleLoot(*loot);
        granted.push_back(std::move(loot));
    }
    return granted;
}

// Clearing the flag makes a second call do nothing. The points alone change here; the rank follows
// at the next RecalculateRank.
void VipManager::PayCompensationForOldPlayer() {
    if (!CompensatedVipPointsForOldPlayer) return;
    AddVipPoints(TotalPointCompensatedForOldPlayer);
    CompensatedVipPointsForOldPlayer = false;
}

LootPtr VipPointLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<VipPointLoot>(LootIntParam(params, 0));
}

}  // namespace Framework
