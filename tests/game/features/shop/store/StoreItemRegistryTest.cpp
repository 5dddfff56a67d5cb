// The store-item registry holds every product class of the shop, and nothing else: a class left
// out is never created, loaded or sold, so its purchases would reach no item.

#include "game/features/shop/store/StoreItemRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Framework::Shop {
namespace {

TEST(StoreItemRegistryTest, HoldsExactlyTheShopsProductClasses) {
    // Gem packs, weapon packages, weekly sales, stamina packs, groups, craft energy, chests,
    // costumes, pets, crafting queues, free gifts, then the offers, heroes, piggy banks and ad-free.
    const std::set<std::string> expected = {
        "Gem100", "Gem300", "Gem500", "Gem1000", "Gem1500", "Gem2000", "Gem5000", "Gem10000",
        "HammerPackageStoreItem", "BowPackageStoreItem", "MaterialReforgeAlterationX20",
        "MaterialReforgeAlterationX40", "MaterialReforgeChaosX20", "MaterialReforgeChaosX40",
        "MaterialRerollDivineX20", "MaterialRerollDivineX40", "MaterialUpgradeRegalX1",
        "MaterialUpgradeRegalX2", "MaterialUpgradeTransmutationX2", "MaterialUpgradeTransmutationX4",
        "Goldpackage2", "Goldpackage5", "Goldpackage10", "Runepackage2", "Runepackage5", "Runepackage10",
        "Adventurepackage2", "Adventurepackage5", "Adventurepackage10", "Adventurepackage20",
        "CraftingPackage_Weapon", "CraftingPackage_Armor", "CraftingPackage_Accessory", "CraftingPackage_All",
        "EnhancementPackage_Weapon", "EnhancementPackage_Armor", "EnhancementPackage_Accessory",
        "EnhancementPackage_All", "Stamina10", "Stamina20", "Stamina40", "Stamina100", "Stamina200",
        "Stamina500", "Stamina1000", "Stamina1500", "GoldPackageGroupStoreItem", "GoldTicketGroupStoreItem",
        "RunePackageGroupStoreItem", "AdventurePackageGroupStoreItem", "CraftingPackageGroupStoreItem",
        "EnhancementPackageGroupStoreItem", "UpgradeMaterialGroupStoreItem", "ReforgeMaterialGroupStoreItem",
        "RerollMaterialGroupStoreItem", "CraftEnergyX10", "CraftEnergyX50", "CraftEnergyX100",
        "Chest_Weapon_x1", "Chest_Weapon_x10", "Chest_Armor_x1", "Chest_Armor_x10", "Chest_Accessory_x1",
        "Chest_Accessory_x10", "Chest_Costume_x1", "Chest_Costume_x10", "Chest_Costume_x1_witch",
        "Chest_Costume_x10_witch", "Chest_Rune_x1", "Chest_Rune_x10", "DesignScroll_Chest_x1",
        "DesignScroll_Chest_x10", "Essence_Chest_x1", "Essence_Chest_x10", "CostumeDraculaBowStoreItem",
        "CostumeDraculaHammerStoreItem", "CostumeDraculaSwordStoreItem", "CostumeDragonArmorStoreItem",
        "CostumeDragonBowStoreItem", "CostumeDragonHammerStoreItem", "CostumeDragonSwordStoreItem",
        "CostumeDragonWeaponStoreItem", "CostumeForestKeeperArmorStoreItem", "CostumeForestKeeperBowStoreItem",
        "CostumeForestKeeperHammerStoreItem", "CostumeForestKeeperSwordStoreItem",
        "CostumeForestKeeperWeaponStoreItem", "CostumeFrozenArmorStoreItem", "CostumeFrozenBowStoreItem",
        "CostumeFrozenHammerStoreItem", "CostumeFrozenSwordStoreItem", "CostumeFrozenWeaponStoreItem",
        "CostumeHunterArmorStoreItem", "CostumeHunterBowStoreItem", "CostumeHunterHammerStoreItem",
        "CostumeHunterSwordStoreItem", "CostumeHunterWeaponStoreItem", "CostumeLionArmorStoreItem",
        "CostumeLionBowStoreItem", "CostumeLionHammerStoreItem", "CostumeLionSwordStoreItem",
        "CostumeLionWeaponStoreItem", "CostumeSpiritBowStoreItem", "CostumeSpiritHammerStoreItem",
        "CostumeSpiritSwordStoreItem", "CostumeVampireArmorStoreItem", "CostumeVampireBowStoreItem",
        "CostumeVampireHammerStoreItem", "CostumeVampireSwordStoreItem", "CostumeVampireWeaponStoreItem",
        "CostumeXmasArmorStoreItem", "CostumeXmasBowStoreItem", "CostumeXmasHammerStoreItem",
        "CostumeXmasSwordStoreItem", "CostumeXmasWeaponStoreItem", "Pet0StoreItem", "Pet1StoreItem",
        "Pet2StoreItem", "Pet3StoreItem", "Pet4StoreItem", "Pet5StoreItem", "Pet6StoreItem", "Pet7StoreItem",
        "OwnedCraftingQueueStoreItem", "OwnedSecondCraftingQueueStoreItem", "FreeLoginGift", "FreeChestWeapon",
        "FreeChestArmor", "FreeChestAccessory", "FreeGoldItem", "FreeGoldPackage", "FreeGemItem",
        "FreeStaminaItem", "FreeWatchAdsGiftStoreItem", "LevelPackageStoreItem", "LevelPackageStoreItemWitch",
        "LevelPackageStoreItemFighter", "FirstPurchaseStoreItem", "BeginnerPackageStoreItem",
        "StarterPackageStoreItem", "DailyGemPackageStoreItem", "NoelBundle1StoreItem", "NoelBundle2StoreItem",
        "CostumeFirstPurchaseTierIII", "LimitSaleMenuOfferGroup", "LimitSaleIntelligent", "LimitSaleExpert",
        "LimitSaleMaster", "WitchCharacterStoreItem", "FighterCharacterStoreItem",
        "WitchCostumeUnlockStoreItem", "FighterCostumeUnlockStoreItem", "PiggyBankGoldStoreItem",
        "PiggyBankGemStoreItem", "SkipInterstitialAdsStoreItem1", "SkipInterstitialAdsStoreItem2"
    };
    ASSERT_EQ(expected.size(), 156u);
    std::set<std::string> registered;
    for (const StoreItemClass& entry : StoreItemRegistry::Classes()) {
        EXPECT_TRUE(StoreItemRegistry::InStoreNamespace(entry.name)) << entry.name;
        EXPECT_TRUE(registered.insert(entry.name.substr(entry.name.rfind('.') + 1)).second) << entry.name << " twice";
    }
    for (const std::string& name : expected) EXPECT_TRUE(registered.count(name)) << "missing " << name;
    for (const std::string& name : registered) EXPECT_TRUE(expected.count(name)) << "extra " << name;
}

}  // namespace
}  // namespace Framework::Shop
