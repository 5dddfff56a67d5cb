#pragma once
// The economy's save records: wallet, materials, runes, boosters, store, black market, VIP,
// stamina (also the crafting energy) and the ads gift. Their loaders and savers come with their
// managers; the root holds them already.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/data/save/SaveJson.h"

namespace Framework::Save {

struct CurrencySave {
    float Gold = 0;
    float Gem = 0;
    float GoldDungeonTicket = 0;
};
FRAMEWORK_SAVE_RECORD(CurrencySave, Gold, Gem, GoldDungeonTicket)

struct MaterialItemSave {
    Data::MaterialType MaterialType = static_cast<Data::MaterialType>(0);
    int Amount = 0;
};
FRAMEWORK_SAVE_RECORD(MaterialItemSave, MaterialType, Amount)

struct MaterialBagSave {
    std::vector<MaterialItemSave> MaterialItemSaves;
};
FRAMEWORK_SAVE_RECORD(MaterialBagSave, MaterialItemSaves)

struct RuneItemSave {
    Data::RuneType RuneType = Data::RuneType::Power;
    int Level = 0;
    int Amount = 0;
};
FRAMEWORK_SAVE_RECORD(RuneItemSave, RuneType, Level, Amount)

struct RuneBagSave {
    std::vector<RuneItemSave> RuneItemSaves;
};
FRAMEWORK_SAVE_RECORD(RuneBagSave, RuneItemSaves)

struct BoosterSave {
    NullableString Id;
    int Amount = 0;
    bool IsSelected = false;
};
FRAMEWORK_SAVE_RECORD(BoosterSave, Id, Amount, IsSelected)

struct BoosterDatabaseSave {
    std::vector<BoosterSave> BoosterSaves;
};
FRAMEWORK_SAVE_RECORD(BoosterDatabaseSave, BoosterSaves)

struct ShopSave {
    std::map<std::string, std::string> ShopItems;
    int FreeGoldCount = 0;
    // The store transactions already granted, so a delivery again grants nothing (older saves: none).
    // Written as a list of ids.
    std::optional<std::set<std::string>> GrantedTransactions;
};
FRAMEWORK_SAVE_RECORD(ShopSave, ShopItems, FreeGoldCount, GrantedTransactions)

struct BlackMarketSave {
    int adRefreshCount = 0;
    NullableString nextTimeRefreshAdsCount;
    int randomSeed = 0;
    int unlockedSlot = 0;
    NullableString lastRefreshTime;
    std::vector<int> purchasedArray;
    // The seed the shown list was rolled from and the start of the shown window, so a restart
    // shows the same offers with the same bought marks (older saves: none, the list of randomSeed
    // from its start).
    std::optional<int> rolledSeed;
    std::optional<int> windowStart;
};
FRAMEWORK_SAVE_RECORD(BlackMarketSave, adRefreshCount, nextTimeRefreshAdsCount, randomSeed, unlockedSlot,
                      lastRefreshTime, purchasedArray, rolledSeed, windowStart)

struct VipSave {
    int vipRank = 0;
    int point = 0;
    NullableString lastDateDailyReward;
};
FRAMEWORK_SAVE_RECORD(VipSave, vipRank, point, lastDateDailyReward)

struct EnergySave {
    int CurrentEnergy = 0;
    int CurrentCapacity = 0;
    NullableString LastRechargeTime;
};
FRAMEWORK_SAVE_RECORD(EnergySave, CurrentEnergy, CurrentCapacity, LastRechargeTime)

struct AdsGiftSave {
    NullableString NextRefreshTime;
    int CurrentGiftIndex = 0;
};
FRAMEWORK_SAVE_RECORD(AdsGiftSave, NextRefreshTime, CurrentGiftIndex)

}  // namespace Framework::Save
