/*
 * Fills a registry with the row classes that sheet tabs can be read into. The serializer looks up
 * a tab's target class in a registry of this type and throws SheetDataError when a tab with rows
 * names a class that was not registered. Registration therefore has to come before the sheets are
 * deserialized.
 */
#include "game/boot/rows/SheetRowClasses.h"

#include "game/boot/rows/CostumeRows.h"
#include "game/boot/rows/EconomyRows.h"
#include "game/boot/tables/Config.h"
#include "game/boot/rows/ItemRows.h"
#include "game/boot/rows/MonsterRows.h"
#include "game/boot/rows/PetRows.h"
#include "game/boot/rows/SkillRows.h"
#include "game/boot/rows/StageRows.h"

namespace Framework {

namespace {
// The fold over the comma operator makes one Register call per type, from left to right: given
// PetData and PetRarityData, it registers PetData first.
template <class... T>
void RegisterAll(Data::RowTypeRegistry& registry) {
    (registry.Register<T>(), ...);
}
}  // namespace

// A new row class needs its header included above and its name in this list. A tab whose class is
// left out loads only while it has no rows.
void RegisterSheetRowClasses(Data::RowTypeRegistry& registry) {
    RegisterAll<Data::GeneralConfig,
                // items
                BaseEquipmentData, AffixData, RarityData, SocketData, TierData, EquipmentSetData, SetBonusData,
                SetDistributionData, RuneData, MaterialData, LootTableData, BoosterData, ChestGameplayData,
                UpgradeRarityCostData, BlackSmithLegendSetting, CostumeData, CostumeAffixData,
                CostumeSystemSetting, CraftingRecipeData, CraftingSettingData,
                // monsters
                MonsterData, MonsterAffixData, MonsterExpData, AIBehaviorData, NewData::MonsterPrefabData,
                NewData::NewMonsterData, NewData::EliteSettingData, NewData::DifficultyModifierData,
                NewData::MonsterMapData,
                // stages and modes
                AdventureLevelData, AdventureRewardData, MapModData, DifficultyData, SafeZoneData, TowerFloorData,
                RaidModeData, RaidMonsterData, NewData::AdventureMapData, NewData::TowerMapData,
                // skills and levels
                SkillModel, WeaponMasteryModel, ChargeSkillModel, ExpData,
                // economy and events
                VipPlayerData, ShopItemData, PiggyBankSettingData, BlackMarketItemData, DailyQuestData,
                PointRewardData, AchievementSeriesData, AchievementRankData, DailyRewardRSData, ArenaRankData,
                ArenaDailyReward, ArenaRankRewardData, GiftcodeRewardData, ChristmasLoginRewards, SockRewards,
                ChargePointRewards,
                // pets
                PetData, PetRarityData, PetAffixData>(registry);
}

}  // namespace Framework
