#pragma once
// The loot kinds of crafting and costumes: a costume of a tier, craft energy, and the crafted
// item that the crafting screen previews and the grant gives from the same seed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/actors/stats/ResourceValue.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/stamina/EnergyController.h"

namespace Framework {
struct CostumeData;
}

namespace Framework::Progression {

class CostumeDatabase;
class CostumeFactory;
class CraftingManager;

// Always one costume item.
class CostumeLoot : public ILoot {
public:
    CostumeLoot(const CostumeData& costume, int tier) : Costume(&costume), Tier(tier) {}
    Data::LootType LootType() const override { return Data::LootType::Costume; }
    int Amount() const override { return 1; }
    const CostumeData* Costume;  // a row of the costume database, which outlives its loots
    int Tier;
};

// "Costume;id" or "Costume;id;tier": without a tier, one drawn by the costume's tier weights, or
// 1 to 3 alike when it has none.
class CostumeLootCreator : public ILootCreator {
public:
    explicit CostumeLootCreator(CostumeDatabase& costumeDatabase) : costumeDatabase_(costumeDatabase) {}
    Data::LootType LootType() const override { return Data::LootType::Costume; }
    LootPtr ParseLootData(const LootParams& params) const override;
    CostumeDatabase& costumeDatabase_;
};

class CostumeLootProcessor : public ILootProcessor {
public:
    CostumeLootProcessor(CostumeFactory& costumeFactory, Items::EquipmentBag& equipmentBag)
        : costumeFactory_(costumeFactory), equipmentBag_(equipmentBag) {}
    Data::LootType LootType() const override { return Data::LootType::Costume; }
    void ProcessingLoot(const ILoot& loot) override;
    CostumeFactory& costumeFactory_;
    Items::EquipmentBag& equipmentBag_;
};

// "CustomItem;amount;key": Amount separate items built from an authored item template once it has
// loaded, on a later frame. Keys can come from server replies, so only keys under the item
// template folder ("items/") are loaded; any other is refused with a log and grants nothing.
class CustomItemLootProcessor : public ILootProcessor {
public:
    static constexpr std::string_view kItemTemplateFolder = "items";
    CustomItemLootProcessor(Items::ItemFactory& itemFactory, CostumeFactory& costumeFactory, Items::EquipmentBag& equipmentBag);
    Data::LootType LootType() const override { return Data::LootType::CustomItem; }
    void ProcessingLoot(const ILoot& loot) override;
    Items::ItemFactory& itemFactory_;
    CostumeFactory& costumeFactory_;
    Items::EquipmentBag& equipmentBag_;
};

using CraftEnergyLoot = SimpleLoot<Data::LootType::CraftEnergy>;

// "CraftEnergy;amount"
class CraftEnergyLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::CraftEnergy; }
    LootPtr ParseLootData(const LootParams& params) const override;
};

// The crafting energy gains the amount.
class CraftEnergyLootProcessor : public ILootProcessor {
public:
    explicit CraftEnergyLootProcessor(EnergyController& energyController) : energyController_(energyController) {}
    Data::LootType LootType() const override { return Data::LootType::CraftEnergy; }
    void ProcessingLoot(const ILoot& loot) override { energyController_.AddEnergy(loot.Amount()); }
    EnergyController& energyController_;
};

// A recipe's output, built in code by the crafting database; its seed comes from the shared seed
// generator when made.
class CraftItemLoot : public ILoot {
public:
    CraftItemLoot(Data::ItemType itemType, std::string setId, Data::ItemRarity rarity, int itemLevel, int craftLevel,
                  std::vector<std::string> tags);
    CraftItemLoot(Data::ItemType itemType, std::string setId, Data::ItemRarity rarity, int itemLevel, int craftLevel,
                  std::vector<std::string> tags, int seed);
    Data::LootType LootType() const override { return Data::LootType::CraftItem; }
    int Amount() const override { return 1; }
    Data::ItemType ItemType;
    std::string SetId;
    Data::ItemRarity Rarity;
    int ItemLevel, CraftLevel, Seed;
    std::vector<std::string> Tags;
};

class CraftItemLootProcessor : public ILootProcessor {
public:
    CraftItemLootProcessor(Items::ItemFactory& itemFactory, Items::EquipmentBag& equipmentBag, Items::ItemDatabase& itemDatabase,
                           CraftingManager& craftingManager)
        : itemFactory_(itemFactory), equipmentBag_(equipmentBag), itemDatabase_(itemDatabase), craftingManager_(craftingManager) {}
    Data::LootType LootType() const override { return Data::LootType::CraftItem; }
    void ProcessingLoot(const ILoot& loot) override;
    // The item the loot grants, made under its seed with every affix rolled; null when no base row
    // fits. The crafting screen shows this same item before the grant.
    Items::ItemPtr CreateCraftItem(const CraftItemLoot& loot) const;
    Items::ItemFactory& itemFactory_;
    Items::EquipmentBag& equipmentBag_;
    Items::ItemDatabase& itemDatabase_;
    CraftingManager& craftingManager_;
};

}  // namespace Framework::Progression
