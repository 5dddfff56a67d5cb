#pragma once
// The bus events the statistics count, with the argument types their broadcasters send; both
// sides name these aliases so the types always agree.

#include "game/battle/actors/states/CharacterEvents.h"
#include "game/data/tables/GameEnums.h"
#include "host/events/Callback.h"

namespace Framework {
class RuneRuntime;
struct AdventureLevelData;
struct CraftingRecipeData;
struct RaidModeData;
namespace Items {
class EquipableItem;
}
namespace Progression {
class WeaponSkillRuntime;
class ChargeSkillRuntime;
}  // namespace Progression
namespace Quests {
struct AchievementSeries;
class IAchievement;
}  // namespace Quests
}  // namespace Framework

namespace Framework::Quests::StatisticEvents {

// "acceptachieve": the series and the tier whose reward was accepted.
using AcceptAchievementCallback = Host::Callback<AchievementSeries*, IAchievement*>;
// "addCucLoot": currency looted in a stage.
using CurrencyLootCallback = Host::Callback<Data::CurrencyType, float>;
// "cadstage": difficulty, map id, stage id of the adventure stage won.
using CompleteStageCallback = Host::Callback<int, int, int>;
// "losead": hero id, the stage's level data, and the time played.
using LoseAdventureCallback = Host::Callback<int, const AdventureLevelData*, float>;
// "reforgeItem", "rerollItem", "upgradeItem", "enhItem", "coiflobag".
using ItemCallback = Host::Callback<Items::EquipableItem*>;
// "combineRune".
using RuneCallback = Host::Callback<RuneRuntime*>;
// "winTower": the floor id; "newArenaRank": the rank.
using TowerFloorCallback = Host::Callback<int>;
using ArenaRankCallback = Host::Callback<float>;
// "TakeCraftItem": the recipe of the crafted item taken.
using CraftItemCallback = Host::Callback<const CraftingRecipeData*>;
// "levelupSkill", "leupcharge".
using WeaponSkillCallback = Host::Callback<Progression::WeaponSkillRuntime*>;
using ChargeSkillCallback = Host::Callback<Progression::ChargeSkillRuntime*>;
// "playraid": the raid entered.
using PlayRaidCallback = Host::Callback<const RaidModeData*>;

}  // namespace Framework::Quests::StatisticEvents
