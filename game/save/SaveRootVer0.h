#pragma once
// The save root: one record per feature, in the order the file holds them. A fresh root holds an
// empty record of each; reading a file fills what it has, and a record the file lacks (written
// before the record existed, or null) stays empty.

#include "game/save/records/EconomyRecords.h"
#include "game/save/records/EquipmentRecords.h"
#include "game/save/records/ProgressionRecords.h"
#include "game/save/records/QuestRecords.h"

namespace Framework::Save {

class ISaveRoot {
public:
    virtual ~ISaveRoot() = default;
    virtual int SaveRootVersion() const = 0;
    virtual void FixNullSaveContainers() = 0;
};

class SaveRootVer0 : public ISaveRoot {
public:
    int SaveRootVersion() const override { return 0; }
    // Records are values here, never missing: a record absent from the file already reads as a
    // new one. Kept for the loaders' contract.
    void FixNullSaveContainers() override {}

    Save::AccountSave AccountSave;
    Save::RaidModeSave RaidModeSave;
    Save::PlayerInfoSave PlayerInfoSave;
    Save::CurrencySave CurrencySave;
    Save::StorageSave StorageSave;
    Save::WeaponMasterySaveRoot WeaponMasterySaveRoot;
    Save::ChargeMasterySave ChargeMasterySave;
    Save::AdventureSave AdventureSave;
    Save::InventorySave InventorySave;
    Save::RuneBagSave RuneBagSave;
    Save::MaterialBagSave MaterialBagSave;
    Save::DailyQuestSave DailyQuestSave;
    Save::TutorialSave TutorialSave;
    Save::SettingSave SettingSave;
    Save::DailyRewardSaveData DailyRewardSaveData;
    Save::AchievementSave AchievementSave;
    Save::StatisticSave StatisticSave;
    Save::TowerSave TowerSave;
    Save::BoosterDatabaseSave BoosterDatabaseSave;
    Save::AdsGiftSave AdsGiftSave;
    Save::EnergySave EnergySave;
    Save::ArenaSave ArenaSave;
    Save::ShopSave ShopSave;
    Save::UserAnalyticSave UserAnalyticSave;
    Save::CostumeSave CostumeSave;
    Save::BlackMarketSave BlackMarketSave;
    Save::PetRootSave PetRootSave;
    Save::VipSave VipSave;
    Save::CraftingSave CraftingSave;
    Save::XmasSave XmasSave;
};

// All 30 records in declaration order; the storage record is written too, at its place, so
// bought storage expansions last.
FRAMEWORK_SAVE_RECORD(SaveRootVer0, AccountSave, RaidModeSave, PlayerInfoSave, CurrencySave, StorageSave,
                      WeaponMasterySaveRoot, ChargeMasterySave, AdventureSave, InventorySave, RuneBagSave,
                      MaterialBagSave, DailyQuestSave, TutorialSave, SettingSave, DailyRewardSaveData, AchievementSave,
                      StatisticSave, TowerSave, BoosterDatabaseSave, AdsGiftSave, EnergySave, ArenaSave, ShopSave,
                      UserAnalyticSave, CostumeSave, BlackMarketSave, PetRootSave, VipSave, CraftingSave, XmasSave)

}  // namespace Framework::Save
