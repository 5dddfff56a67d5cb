#pragma once
// Enumerations that only the sheet rows use (the shared game enumerations live with the sheet
// reader). Values are the numbers the tables and saves store.

#include "framework/util/EnumNames.h"
#include "game/data/tables/GameEnums.h"

namespace Framework {

// The shared enumerations, under the names the rows use.
using Data::AchievementCategory;
using Data::CharacterType;
using Data::ChargeLevel;
using Data::CurrencyType;
using Data::Difficulty;
using Data::ItemRarity;
using Data::ItemType;
using Data::MaterialType;
using Data::RuneType;
using Data::ShopCategory;
using Data::SlotType;

// How a modifier changes a stat (the stat model's kinds, as sheet cells name them). The number is
// also the modifier's default order, so flat modifiers apply before percentages.
enum class StatModType : int { Flat = 0, PercentAdd = 1, PercentMul = 2 };
TALLOWPINE_ENUM(StatModType, Flat, PercentAdd, PercentMul)

enum class MaterialRarity : int { Common = 0, Uncommon = 1, Rare = 2, ExtremelyRare = 3 };
TALLOWPINE_ENUM(MaterialRarity, Common, Uncommon, Rare, ExtremelyRare)

// How a loot table or chest rolls its options: each on its own chance, or exactly one by weight.
enum class LootRollType : int { Any = 0, OneOf = 1 };
TALLOWPINE_ENUM(LootRollType, Any, OneOf)

enum class MonsterRarity : int { Normal = 0, Magic = 1, Rare = 2, Legendary = 3 };
TALLOWPINE_ENUM(MonsterRarity, Normal, Magic, Rare, Legendary)

// How an AI behaviour row is filed by the behaviour database.
enum class BehaviorType : int { None = 0, BaseBehavior = 1, Skill = 2, Ultimate = 3, BasicAttack = 4 };
TALLOWPINE_ENUM(BehaviorType, None, BaseBehavior, Skill, Ultimate, BasicAttack)

enum class RaidModeType : int { Exp = 0, Gold = 1, Material = 2 };
TALLOWPINE_ENUM(RaidModeType, Exp, Gold, Material)

enum class MasterySkillSet : int { Active = 0, Passive = 1 };
TALLOWPINE_ENUM(MasterySkillSet, Active, Passive)

enum class ArenaRank : int {
    UnRanked = -2, Ranker = -1, Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4, Master = 5,
    GrandMaster = 6,
};
TALLOWPINE_ENUM(ArenaRank, UnRanked, Ranker, Bronze, Silver, Gold, Platinum, Diamond, Master, GrandMaster)

namespace NewData {
// The elite grade of a spawned monster; `Wild` is the mini-elite grade.
enum class EliteId : int { Normal = 0, Wild = 1, Elite = 2 };
TALLOWPINE_ENUM(EliteId, Normal, Wild, Elite)
}  // namespace NewData

}  // namespace Framework
