#pragma once
// The save root: one record per feature, in the order the file holds them. A fresh root holds an
// empty record of each; reading a file fills what it has, and a record the file lacks (written
// before the record existed, or null) stays empty.

#include <string_view>
#include <vector>

#include "game/data/save/EconomyRecords.h"
#include "game/data/save/EquipmentRecords.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/data/save/QuestRecords.h"
#include <nlohmann/json.hpp>

namespace Framework::Save {

class ISaveRoot {
public:
    virtual ~ISaveRoot() = default;
    virtual int SaveRootVersion() const = 0;
    virtual void FixNullSaveContainers() = 0;
};

// The root's records, in the file's order.
#define FRAMEWORK_SAVE_ROOT_RECORDS(X)                                                                        \
    X(AccountSave) X(RaidModeSave) X(PlayerInfoSave) X(CurrencySave) X(StorageSave) X(WeaponMasterySaveRoot)  \
    X(ChargeMasterySave) X(AdventureSave) X(InventorySave) X(RuneBagSave) X(MaterialBagSave) X(DailyQuestSave) \
    X(TutorialSave) X(SettingSave) X(DailyRewardSaveData) X(AchievementSave) X(StatisticSave) X(TowerSave)    \
    X(BoosterDatabaseSave) X(AdsGiftSave) X(EnergySave) X(ArenaSave) X(ShopSave) X(UserAnalyticSave)          \
    X(CostumeSave) X(BlackMarketSave) X(PetRootSave) X(VipSave) X(CraftingSave) X(XmasSave)

class SaveRootVer0 : public ISaveRoot {
public:
    int SaveRootVersion() const override { return 0; }
    // Records are values here, never missing: a record absent from the file already reads as a
    // new one. Kept for the loaders' contract.
    void FixNullSaveContainers() override {}

#define FRAMEWORK_SAVE_ROOT_FIELD(name) Save::name name;
    FRAMEWORK_SAVE_ROOT_RECORDS(FRAMEWORK_SAVE_ROOT_FIELD)
#undef FRAMEWORK_SAVE_ROOT_FIELD

    // Records written exactly as they were read, in place of the typed record of the same key:
    // the records no loader of this build takes, so a file from the server or an older or newer
    // build loses none of them. Keys the root does not declare come after the declared ones.
    // Reading a file puts only undeclared keys here; the savers fill the rest (KeptSaveRecords).
    Json KeptRecords = Json::object();

    // The keys of the 30 records in the file's order.
    static const std::vector<std::string_view>& RecordNames();
    static bool IsRecordName(std::string_view key);
};

// All 30 records in declaration order; the storage record is written too, at its place, so
// bought storage expansions last.
void to_json(Json& j, const SaveRootVer0& root);
void from_json(const Json& j, SaveRootVer0& root);
// The same text as to_json's tree dumps to, written without the tree (SaveText.h).
class SaveTextWriter;
void WriteText(SaveTextWriter& writer, const SaveRootVer0& root);

}  // namespace Framework::Save
