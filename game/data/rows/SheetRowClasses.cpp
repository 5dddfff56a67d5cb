/*
 * Gathers the row classes of all the table groups into one list and registers them with the
 * registry the caller passes in. The includes bring in the row definitions, and a single template
 * call walks the list.
 */
#include "game/data/rows/SheetRowClasses.h"

#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/Config.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SkillRows.h"
#include "game/data/rows/StageRows.h"

namespace Framework {

namespace {
// The comma fold calls Register once per type, left to right. The types appear in no parameter, so
// they cannot be deduced and the caller must spell them out.
template <class... T>
void RegisterAll(Data::RowTypeRegistry& registry) {
    (registry.Register<T>(), ...);
}
}  // namespace

// A new row class has to be added to this list, with its header included above, before sheet
// descriptions can name it. The registry is borrowed for the length of the call.
void RegisterSheetRowClasses(Data::RowTypeRegistry& registry) {
    // Classes of the new-generation tables need their NewData qualifier here, since this function
    // sits in the outer namespace.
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
