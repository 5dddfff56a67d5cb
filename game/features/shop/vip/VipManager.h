#pragma once
// VIP ranks: points come through the loot pipeline, the rank is read from the VIP table by points
// and only rises, inside RecalculateRank. A rank pays its instant rewards once (every rank jumped
// over too), a daily reward from each UTC midnight, and holds eight player-stat bonuses and the
// automatic-play switches. Built once by the hub; its modifiers stay on the player's stats.

#include <array>
#include <memory>
#include <vector>

#include "framework/stat/StatModifier.h"
#include "framework/util/DateTimeExtension.h"
#include "game/core/AutoPlayRights.h"
#include "game/battle/actors/stats/ResourceValue.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/Loot.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class PlayerStat;

class VipManager : public IAutoPlayRights {
public:
    using Row = std::shared_ptr<VipPlayerData>;

    VipManager(const std::vector<Row>& rows, LootFactory& lootFactory, LootHandler& lootHandler, PlayerStat& playerStat);
    VipManager(const VipManager&) = delete;
    VipManager& operator=(const VipManager&) = delete;

    // The table rows in rising Point; the lookups walk them in this order.
    std::vector<Row> VipDataList;

    // The first row of that rank; past the table's end the last row; else none.
    Row GetVipRankData(int rank) const;
    // The last row whose Point is at most the points; none when the first row is already above.
    Row GetVipData(int points) const;

    // From the save: the points without notification, the row of that rank and its bonuses.
    void ApplyVipRank(int points, int rank);
    // The eight bonuses from the row; nothing for none.
    void ApplyRankData(const VipPlayerData* row);
    void RecalculateRank() { RecalculateRank(VipPoints()); }
    void RecalculateRank(int points);
    // Both notify the points' listeners and leave the rank alone.
    void AddVipPoints(int points);
    void SetVipPoints(int points);

    bool CanClaimDailyReward() const;
    // The current row's daily rewards, granted, and the next claim at the coming UTC midnight;
    // empty (nothing granted) when not claimable.
    std::vector<LootPtr> TryClaimDailyReward();

    int MaxVipLevel() const { return static_cast<int>(VipDataList.size()); }
    const Row& CurrentVipData() const { return _currentVipData; }
    Row NextVipData() const;
    int CurrentRank() const { return _currentVipData ? _currentVipData->Rank : 0; }
    bool IsHighestVipRank() const { return _currentVipData && !VipDataList.empty() && _currentVipData == VipDataList.back(); }
    int VipPoints() const { return VipPoint.TotalAmount(); }
    bool CanAutoPlay() const override { return _currentVipData && _currentVipData->AutoPlay; }
    bool CanAutoRetry() const { return _currentVipData && _currentVipData->AutoRepeat; }
    bool CanAutoNextRound() const { return _currentVipData && _currentVipData->AutoNextStage; }
    int RaidBonusTicket() const { return _currentVipData ? _currentVipData->RaidBonusTicket : 0; }

    ResourceValue VipPoint;
    Tallowpine::Util::DateTime NextDailyRewardTime{};
    // What the last rank-up granted, until a screen has announced it.
    std::vector<LootPtr> CacheVipRewardsForShow;
    // Points owed to players who bought before purchases paid VIP points (in memory only): the
    // store items add them during start-up, the hub's after-load step pays them.
    bool CompensatedVipPointsForOldPlayer = false;
    int TotalPointCompensatedForOldPlayer = 0;
    // Pays the owed points once.
    void PayCompensationForOldPlayer();

    // (the row before, or none; the row reached)
    Host::MulticastEvent<const VipPlayerData*, const VipPlayerData*> OnReceivingNewRank;

    // PetExpGain, StaminaCap, InventoryCap, StorageCap, EnhanceCostReduction, GoldFindMul,
    // CharacterExpGain, MasteryExpGain: the order they were added to the player's stats.
    const std::array<Tallowpine::Stat::StatModifierPtr, 8>& Modifiers() const { return _modifiers; }

private:
    LootFactory& _lootFactory;
    LootHandler& _lootHandler;
    Row _currentVipData;
    std::array<Tallowpine::Stat::StatModifierPtr, 8> _modifiers;
};

// VIP points as loot: "VipPoint;<amount>".
class VipPointLoot : public ILoot {
public:
    explicit VipPointLoot(int amount) : amount(amount) {}
    Data::LootType LootType() const override { return Data::LootType::VipPoint; }
    int Amount() const override { return amount; }
    std::optional<std::string> Description() const override { return std::string(); }
    int amount;
};

class VipPointLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::VipPoint; }
    LootPtr ParseLootData(const LootParams& params) const override;
};

class VipPointLootProcessor : public ILootProcessor {
public:
    explicit VipPointLootProcessor(VipManager& vipManager) : _vipManager(vipManager) {}
    Data::LootType LootType() const override { return Data::LootType::VipPoint; }
    void ProcessingLoot(const ILoot& loot) override { _vipManager.AddVipPoints(loot.Amount()); }

private:
    VipManager& _vipManager;
};

}  // namespace Framework
