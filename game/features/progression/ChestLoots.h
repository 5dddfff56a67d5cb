#pragma once
// The chest loot's creator: "Chest;<kind>;<count | rarity | set id>;<tags or random type...>"
// makes a chest of equipment or costume loots whose types, levels, rarities and costume tiers are
// fixed now; the items are rolled when the chest is granted.

#include <memory>
#include <string>
#include <vector>

#include "game/features/items/ChestRandomDatabase.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootCreators.h"

namespace Framework {

struct CostumeData;
namespace Progression {
class CostumeDatabase;
}  // namespace Progression

class ChestLootCreator : public ILootCreator {
public:
    // The player data is read for its level only.
    ChestLootCreator(Items::IPlayerLevel& playerData, Items::ItemDatabase& itemDatabase,
                     Progression::CostumeDatabase& costumeDatabase);
    Data::LootType LootType() const override { return Data::LootType::Chest; }
    LootPtr ParseLootData(const LootParams& params) const override;

    // The highest item level the player's level allows in the slot, within 1..MaxItemLevel.
    int GetAcceptableItemLevel(Data::SlotType slot) const;

    std::vector<LootPtr> CreateSameLevelWeaponLoot(int count) const;
    LootPtr CreateSameLevelWeaponLoot(Data::ItemRarity rarity) const;
    std::vector<LootPtr> CreateSameLevelArmorLoot(int count) const;
    LootPtr CreateSameLevelArmorLoot(Data::ItemRarity rarity) const;
    std::vector<LootPtr> CreateSameLevelAccessoryLoot(int count) const;
    LootPtr CreateSameLevelAccessoryLoot(Data::ItemRarity rarity) const;
    // Costume loots of the costumes whose set is among the tags (all costumes without tags).
    std::vector<LootPtr> CreateChestCostumeLoots(int count, const std::vector<std::string>& chestTags) const;
    LootPtr CreateChestCostumeLoots(Data::ItemRarity rarity, const std::vector<std::string>& chestTags) const;
    // randomType: "Weapon", "Armor" or an item type's name; the null loot (and a logged error)
    // otherwise, or when the set has no such costume.
    LootPtr CreateCostumeLoot(const std::string& setId, const std::string& randomType) const;

    // The rarity weights; none: the random-settings asset's.
    const Items::ChestRandomDatabase* randomDatabase = nullptr;

private:
    const Items::ChestRandomDatabase& Weights() const;
    LootPtr MakeItemLoot(Data::ItemType type, Data::ItemRarity rarity, int itemLevel) const;
    LootPtr WeaponLoot(Data::ItemRarity rarity) const;
    LootPtr ArmorLoot(Data::ItemRarity rarity) const;
    LootPtr AccessoryLoot(Data::ItemRarity rarity) const;
    std::vector<LootPtr> BalancedLoots(int count,
                                       LootPtr (ChestLootCreator::*make)(Data::ItemRarity) const) const;
    std::vector<const Framework::CostumeData*> CostumeCandidates(
        const std::vector<std::string>& chestTags) const;

    Items::IPlayerLevel& playerData_;
    Items::ItemDatabase& itemDatabase_;
    Progression::CostumeDatabase& costumeDatabase_;
};

}  // namespace Framework
