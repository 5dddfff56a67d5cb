#pragma once
// The loaders and savers of the economy, progression, quest, reward, event and setting records:
// each copies one record of the root to or from its feature's live state through the record owners.

#include <memory>

#include "framework/util/DateTimeExtension.h"
#include "game/data/save/SaveJson.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {
class EnergyController;
}

namespace Framework::Save {

// The records the hub holds live: a load copies into the one the hub has (others may hold it), or
// makes it when there is none; a save copies it out, and leaves the root's as it is without one.
template <class Record>
void LoadLiveRecord(std::shared_ptr<Record>& live, const Record& record) {
    if (live) *live = record;
    else live = std::make_shared<Record>(record);
}
template <class Record>
void SaveLiveRecord(const std::shared_ptr<Record>& live, Record& record) {
    if (live) record = *live;
}

// A record's date: its universal binary text, or the earliest date where the record has none.
inline Tallowpine::Util::DateTime ReadRecordDate(const NullableString& text) {
    return Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(text.value_or(""));
}

#define FRAMEWORK_SAVE_LOADER(Name, Record)                                                            \
    class Name : public ILoadStrategy<SaveRootVer0> {                                                  \
    public:                                                                                            \
        void Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) override;    \
        std::string TypeName() const override { return #Name; }                                        \
        std::string RecordName() const override { return #Record; }                                    \
    };
#define FRAMEWORK_SAVE_SAVER(Name, Record)                                                             \
    class Name : public ISaveStrategy<SaveRootVer0> {                                                  \
    public:                                                                                            \
        void Save(int version, SaveRootVer0& root, RecordOwners& hub) override;                    \
        std::string TypeName() const override { return #Name; }                                        \
        std::string RecordName() const override { return #Record; }                                    \
    };

// ---- economy ----
FRAMEWORK_SAVE_SAVER(CurrencySaverVer0, CurrencySave)
FRAMEWORK_SAVE_LOADER(CurrencyLoaderVer0, CurrencySave)
FRAMEWORK_SAVE_SAVER(MaterialSaverVer0, MaterialBagSave)
FRAMEWORK_SAVE_LOADER(MaterialLoaderVer0, MaterialBagSave)
FRAMEWORK_SAVE_SAVER(RuneSaverVer0, RuneBagSave)
FRAMEWORK_SAVE_LOADER(RuneLoaderVer0, RuneBagSave)
FRAMEWORK_SAVE_SAVER(BoosterSaverVer0, BoosterDatabaseSave)
FRAMEWORK_SAVE_LOADER(BoosterLoaderVer0, BoosterDatabaseSave)
FRAMEWORK_SAVE_SAVER(ShopSaverV0, ShopSave)
FRAMEWORK_SAVE_LOADER(ShopLoaderV0, ShopSave)
FRAMEWORK_SAVE_SAVER(BlackMarketSaverV0, BlackMarketSave)
FRAMEWORK_SAVE_LOADER(BlackMarketLoaderV0, BlackMarketSave)
FRAMEWORK_SAVE_SAVER(VipSaverVer0, VipSave)
FRAMEWORK_SAVE_LOADER(VipLoaderVer0, VipSave)
FRAMEWORK_SAVE_SAVER(AdsGiftSaverVer0, AdsGiftSave)
FRAMEWORK_SAVE_LOADER(AdsGiftLoaderVer0, AdsGiftSave)

class EnergySaverVer0 : public ISaveStrategy<SaveRootVer0> {
public:
    // One energy controller as a record (also the crafting energy).
    static EnergySave CreateEnergySave(const EnergyController& controller);
    void Save(int version, SaveRootVer0& root, RecordOwners& hub) override;
    std::string TypeName() const override { return "EnergySaverVer0"; }
    std::string RecordName() const override { return "EnergySave"; }
};

class EnergyLoaderVer0 : public ILoadStrategy<SaveRootVer0> {
public:
    // One energy controller from a record, with the whole recharge periods since its last recharge.
    static void LoadEnergy(const EnergySave& record, EnergyController& controller);
    void Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) override;
    std::string TypeName() const override { return "EnergyLoaderVer0"; }
    std::string RecordName() const override { return "EnergySave"; }
};

// A new game's stamina bar: the hub's after-load step calls this at its end, once the base
// capacity has come from the player level. On a first load it fills the bar to that capacity;
// otherwise, and on any later call, it does nothing.
void FillNewGameStamina(RecordOwners& hub);

// ---- progression (the profile is in PlayerInfoRecords.h, the pets in PetRecords.h) ----
FRAMEWORK_SAVE_SAVER(AdventureSaverVer0, AdventureSave)
FRAMEWORK_SAVE_LOADER(AdventureLoaderVer0, AdventureSave)
FRAMEWORK_SAVE_SAVER(TowerSaverVer0, TowerSave)
FRAMEWORK_SAVE_LOADER(TowerLoaderVer0, TowerSave)
FRAMEWORK_SAVE_SAVER(RaidModeSaverV0, RaidModeSave)
FRAMEWORK_SAVE_LOADER(RaidModeLoaderV0, RaidModeSave)
FRAMEWORK_SAVE_SAVER(WeaponMasterySaverVer0, WeaponMasterySaveRoot)
FRAMEWORK_SAVE_LOADER(WeaponMasteryLoaderVer0, WeaponMasterySaveRoot)
FRAMEWORK_SAVE_SAVER(ChargeMasterySaverVer0, ChargeMasterySave)
FRAMEWORK_SAVE_LOADER(ChargeMasteryLoaderVer0, ChargeMasterySave)
FRAMEWORK_SAVE_SAVER(CostumeSaverVer0, CostumeSave)
FRAMEWORK_SAVE_LOADER(CostumeLoaderVer0, CostumeSave)
FRAMEWORK_SAVE_SAVER(CraftingSaverVer0, CraftingSave)
FRAMEWORK_SAVE_LOADER(CraftingLoaderVer0, CraftingSave)

// ---- quests, rewards, events, settings and the account ----
FRAMEWORK_SAVE_SAVER(AchievementSaverVer0, AchievementSave)
FRAMEWORK_SAVE_LOADER(AchievementLoaderVer0, AchievementSave)
FRAMEWORK_SAVE_SAVER(DailyQuestSaverVer0, DailyQuestSave)
FRAMEWORK_SAVE_LOADER(DailyQuestLoaderVer0, DailyQuestSave)
FRAMEWORK_SAVE_SAVER(DailyRewardSaverVer0, DailyRewardSaveData)
FRAMEWORK_SAVE_LOADER(DailyRewardLoaderVer0, DailyRewardSaveData)
FRAMEWORK_SAVE_SAVER(StatisticSaverVer0, StatisticSave)
FRAMEWORK_SAVE_LOADER(StatisticLoaderVer0, StatisticSave)
FRAMEWORK_SAVE_SAVER(XmasSaverVer0, XmasSave)
FRAMEWORK_SAVE_LOADER(XmasLoaderVer0, XmasSave)
FRAMEWORK_SAVE_SAVER(TutorialSaverVer0, TutorialSave)
FRAMEWORK_SAVE_LOADER(TutorialLoaderVer0, TutorialSave)
FRAMEWORK_SAVE_SAVER(SettingSaverVer0, SettingSave)
FRAMEWORK_SAVE_LOADER(SettingLoaderVer0, SettingSave)
FRAMEWORK_SAVE_SAVER(UserAnalyticSaverVer0, UserAnalyticSave)
FRAMEWORK_SAVE_LOADER(UserAnalyticLoaderVer0, UserAnalyticSave)
FRAMEWORK_SAVE_SAVER(ArenaSaverVer0, ArenaSave)
FRAMEWORK_SAVE_LOADER(ArenaLoaderVer0, ArenaSave)
FRAMEWORK_SAVE_SAVER(AccountSaverV0, AccountSave)
FRAMEWORK_SAVE_LOADER(AccountLoaderV0, AccountSave)

#undef FRAMEWORK_SAVE_LOADER
#undef FRAMEWORK_SAVE_SAVER

}  // namespace Framework::Save
