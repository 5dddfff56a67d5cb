/*
 * Turns tables of products into small classes whose overrides mostly supply data, such as an id, a
 * sale limit or VIP points, while the behaviour stays in the family base classes. A list takes a
 * macro as its argument and applies it to each row: the declaring macros here build the classes,
 * and the registering ones in the .cpp reuse the same rows. The weapon packages are written out by
 * hand because buying one also unlocks a mastery and broadcasts an event. Of the two crafting
 * queues, one keeps a count of its own and the other is an ordinary one-time item.
 */
#pragma once
// Every product of the store families: gem packs, weapon packages, weekly limited sales, daily
// stamina packs, group entries, craft energy, chests, costumes, pets and the crafting queues.
// Real-money products are the deployment's prefix and a suffix (StoreProductId); the others have
// plain ids. Each list below declares its classes here and registers them in the .cpp.

#include "game/features/shop/store/StoreItemBases.h"

// Gem packs: class, suffix, VIP points owed to early buyers.
#define STORE_GEM_PACKS(X) \
    X(Gem100, "gem100", 100) \
    X(Gem300, "gem300", 300) \
    X(Gem500, "gem500", 500) \
    X(Gem1000, "gem1000", 1000) \
    X(Gem1500, "gem1500", 0) \
    X(Gem2000, "gem2000", 2000) \
    X(Gem5000, "gem5000", 0) \
    X(Gem10000, "gem10000", 0)

// Weekly limited sales: class, suffix, sales per week.
#define STORE_LIMIT_SALES(X) \
    X(MaterialReforgeAlterationX20, "material_reforge_alteration_x20", 3) \
    X(MaterialReforgeAlterationX40, "material_reforge_alteration_x40", 3) \
    X(MaterialReforgeChaosX20, "material_reforge_chaos_x20", 3) \
    X(MaterialReforgeChaosX40, "material_reforge_chaos_x40", 3) \
    X(MaterialRerollDivineX20, "material_reroll_divine_x20", 3) \
    X(MaterialRerollDivineX40, "material_reroll_divine_x40", 3) \
    X(MaterialUpgradeRegalX1, "material_upgrade_regal_x1", 3) \
    X(MaterialUpgradeRegalX2, "material_upgrade_regal_x2", 3) \
    X(MaterialUpgradeTransmutationX2, "material_upgrade_transmutation_x2", 3) \
    X(MaterialUpgradeTransmutationX4, "material_upgrade_transmutation_x4", 3) \
    X(Goldpackage2, "goldpackage2", 5) \
    X(Goldpackage5, "goldpackage5", 5) \
    X(Goldpackage10, "goldpackage10", 5) \
    X(Runepackage2, "runepackage2", 5) \
    X(Runepackage5, "runepackage5", 5) \
    X(Runepackage10, "runepackage10", 5) \
    X(Adventurepackage2, "adventurepackage2", 5) \
    X(Adventurepackage5, "adventurepackage5", 5) \
    X(Adventurepackage10, "adventurepackage10", 5) \
    X(Adventurepackage20, "adventurepackage20", 5) \
    X(CraftingPackage_Weapon, "craftingpackage_weapon", 5) \
    X(CraftingPackage_Armor, "craftingpackage_armor", 5) \
    X(CraftingPackage_Accessory, "craftingpackage_accessory", 5) \
    X(CraftingPackage_All, "craftingpackage_all", 3) \
    X(EnhancementPackage_Weapon, "enhancementpackage_weapon", 5) \
    X(EnhancementPackage_Armor, "enhancementpackage_armor", 5) \
    X(EnhancementPackage_Accessory, "enhancementpackage_accessory", 5) \
    X(EnhancementPackage_All, "enhancementpackage_all", 3)

// Daily stamina packs, sold for gems; the class name is the id.
#define STORE_STAMINA_PACKS(X) \
    X(Stamina10) \
    X(Stamina20) \
    X(Stamina40) \
    X(Stamina100) \
    X(Stamina200) \
    X(Stamina500) \
    X(Stamina1000) \
    X(Stamina1500)

// Group entries: class, id.
#define STORE_GROUP_ENTRIES(X) \
    X(GoldPackageGroupStoreItem, "goldpackage") \
    X(GoldTicketGroupStoreItem, "goldticketpackage") \
    X(RunePackageGroupStoreItem, "runepackage") \
    X(AdventurePackageGroupStoreItem, "adventurepackage") \
    X(CraftingPackageGroupStoreItem, "craftingpackage") \
    X(EnhancementPackageGroupStoreItem, "enhancementpackage") \
    X(UpgradeMaterialGroupStoreItem, "material_upgrade_package") \
    X(ReforgeMaterialGroupStoreItem, "material_reforge_package") \
    X(RerollMaterialGroupStoreItem, "material_reroll_package")

// Craft energy, sold for gems in the workshop's quick-buy dialog: class, id.
#define STORE_CRAFT_ENERGY(X) \
    X(CraftEnergyX10, "craft_energy_x10") \
    X(CraftEnergyX50, "craft_energy_x50") \
    X(CraftEnergyX100, "craft_energy_x100")

// Chests, sold for gems: class, id.
#define STORE_CHESTS(X) \
    X(Chest_Weapon_x1, "chest_weapon_x1") \
    X(Chest_Weapon_x10, "chest_weapon_x10") \
    X(Chest_Armor_x1, "chest_armor_x1") \
    X(Chest_Armor_x10, "chest_armor_x10") \
    X(Chest_Accessory_x1, "chest_accessory_x1") \
    X(Chest_Accessory_x10, "chest_accessory_x10") \
    X(Chest_Costume_x1, "chest_costume_x1") \
    X(Chest_Costume_x10, "chest_costume_x10") \
    X(Chest_Costume_x1_witch, "chest_costume_x1_Witch") \
    X(Chest_Costume_x10_witch, "chest_costume_x10_Witch") \
    X(Chest_Rune_x1, "chest_rune_x1") \
    X(Chest_Rune_x10, "chest_rune_x10") \
    X(DesignScroll_Chest_x1, "chest_design_scroll_x1") \
    X(DesignScroll_Chest_x10, "chest_design_scroll_x10") \
    X(Essence_Chest_x1, "chest_essence_x1") \
    X(Essence_Chest_x10, "chest_essence_x10")

// Costumes: class, suffix.
#define STORE_COSTUMES(X) \
    X(CostumeDraculaBowStoreItem, "costume_dracula_bow") \
    X(CostumeDraculaHammerStoreItem, "costume_dracula_hammer") \
    X(CostumeDraculaSwordStoreItem, "costume_dracula_sword") \
    X(CostumeDragonArmorStoreItem, "costume_dragon_armor") \
    X(CostumeDragonBowStoreItem, "costume_dragon_bow") \
    X(CostumeDragonHammerStoreItem, "costume_dragon_hammer") \
    X(CostumeDragonSwordStoreItem, "costume_dragon_sword") \
    X(CostumeDragonWeaponStoreItem, "costume_dragon_weapon") \
    X(CostumeForestKeeperArmorStoreItem, "costume_ent_armor") \
    X(CostumeForestKeeperBowStoreItem, "costume_ent_bow") \
    X(CostumeForestKeeperHammerStoreItem, "costume_ent_hammer") \
    X(CostumeForestKeeperSwordStoreItem, "costume_ent_sword") \
    X(CostumeForestKeeperWeaponStoreItem, "costume_ent_weapon") \
    X(CostumeFrozenArmorStoreItem, "costume_frozen_armor") \
    X(CostumeFrozenBowStoreItem, "costume_frozen_bow") \
    X(CostumeFrozenHammerStoreItem, "costume_frozen_hammer") \
    X(CostumeFrozenSwordStoreItem, "costume_frozen_sword") \
    X(CostumeFrozenWeaponStoreItem, "costume_frozen_weapon") \
    X(CostumeHunterArmorStoreItem, "costume_hunter_armor") \
    X(CostumeHunterBowStoreItem, "costume_hunter_bow") \
    X(CostumeHunterHammerStoreItem, "costume_hunter_hammer") \
    X(CostumeHunterSwordStoreItem, "costume_hunter_sword") \
    X(CostumeHunterWeaponStoreItem, "costume_hunter_weapon") \
    X(CostumeLionArmorStoreItem, "costume_lion_armor") \
    X(CostumeLionBowStoreItem, "costume_lion_bow") \
    X(CostumeLionHammerStoreItem, "costume_lion_hammer") \
    X(CostumeLionSwordStoreItem, "costume_lion_sword") \
    X(CostumeLionWeaponStoreItem, "costume_lion_weapon") \
    X(CostumeSpiritBowStoreItem, "costume_spirit_bow") \
    X(CostumeSpiritHammerStoreItem, "costume_spirit_hammer") \
    X(CostumeSpiritSwordStoreItem, "costume_spirit_sword") \
    X(CostumeVampireArmorStoreItem, "costume_vampire_armor") \
    X(CostumeVampireBowStoreItem, "costume_vampire_bow") \
    X(CostumeVampireHammerStoreItem, "costume_vampire_hammer") \
    X(CostumeVampireSwordStoreItem, "costume_vampire_sword") \
    X(CostumeVampireWeaponStoreItem, "costume_vampire_weapon") \
    X(CostumeXmasArmorStoreItem, "costume_xmas_armor") \
    X(CostumeXmasBowStoreItem, "costume_xmas_bow") \
    X(CostumeXmasHammerStoreItem, "costume_xmas_hammer") \
    X(CostumeXmasSwordStoreItem, "costume_xmas_sword") \
    X(CostumeXmasWeaponStoreItem, "costume_xmas_weapon")

// Pets: class, pet id.
#define STORE_PETS(X) \
    X(Pet0StoreItem, "0") \
    X(Pet1StoreItem, "1") \
    X(Pet2StoreItem, "2") \
    X(Pet3StoreItem, "3") \
    X(Pet4StoreItem, "4") \
    X(Pet5StoreItem, "5") \
    X(Pet6StoreItem, "6") \
    X(Pet7StoreItem, "7")

namespace Framework::Shop {

// X(Gem100, "gem100", 100) becomes class Gem100 with ItemID() returning StoreProductId("gem100")
// and CompensateVipPoints() returning 100. Families under BaseDefaultStoreItem override ItemID,
// which that base leaves pure and forwards to from ItemId.
#define STORE_DECLARE_GEM_PACK(Name, suffix, points)                                  \
    class Name : public BaseGemFirstBuyStoreItem {                                     \
    public:                                                                            \
        std::string ItemID() const override { return StoreProductId(suffix); }        \
        int CompensateVipPoints() const override { return points; }                   \
    };
// This family comes straight from IStoreItem, so the id is given through ItemId, not ItemID. The
// row's limit replaces the base default of 5: Goldpackage2 allows 5 sales and CraftingPackage_All
// 3. SaleLeft() answers with this limit once the period is over, and with the stored remainder
// while it runs. NextResetTime is not overridden, which keeps the weekly period.
#define STORE_DECLARE_LIMIT_SALE(Name, suffix, limit)                                 \
    class Name : public LimitSaleStoreItemBase {                                       \
    public:                                                                            \
        std::string ItemId() const override { return StoreProductId(suffix); }        \
        int SaleLimit() const override { return limit; }                              \
    };
// #Name turns the class name into the id, so Stamina10 gets the id "Stamina10" and renaming the
// class changes the id with it. The limit of one sale and the daily reset come from
// BaseStaminaStoreItem.
#define STORE_DECLARE_STAMINA_PACK(Name)                                              \
    class Name : public BaseStaminaStoreItem {                                         \
    public:                                                                            \
        std::string ItemId() const override { return #Name; }                         \
    };
// The id is returned as written, without the StoreProductId prefix. Base has to descend from
// BaseDefaultStoreItem: the override of ItemID does not compile on a family that lacks that
// method.
#define STORE_DECLARE_PLAIN_ITEM(Name, id, Base)                                      \
    class Name : public Base {                                                         \
    public:                                                                            \
        std::string ItemID() const override { return id; }                            \
    };
// Takes its behaviour from GroupStoreItemBase, which is never owned and writes no save. The id
// "goldpackage" names the group; the sales "goldpackage2" to "goldpackage10" are separate products
// with prefixed ids.
#define STORE_DECLARE_GROUP_ENTRY(Name, id) STORE_DECLARE_PLAIN_ITEM(Name, id, GroupStoreItemBase)
// The purchase count and its save text come from the base, leaving the id as the one thing to
// declare.
#define STORE_DECLARE_CRAFT_ENERGY(Name, id) STORE_DECLARE_PLAIN_ITEM(Name, id, BaseCountBoughtStoreItem)
// Chests cannot use STORE_DECLARE_PLAIN_ITEM, since ChestItemBase has ItemId and no ItemID. The id
// is the second column letter for letter: Chest_Costume_x1_witch returns "chest_costume_x1_Witch"
// with its capital W.
#define STORE_DECLARE_CHEST(Name, id)                                                 \
    class Name : public ChestItemBase {                                                \
    public:                                                                            \
        std::string ItemId() const override { return id; }                            \
    };
// Class name and suffix are independent, so both have to be looked up in the list:
// CostumeForestKeeperBowStoreItem returns StoreProductId("costume_ent_bow").
#define STORE_DECLARE_COSTUME(Name, suffix)                                           \
    class Name : public BaseCostumeDefault {                                           \
    public:                                                                            \
        std::string ItemID() const override { return StoreProductId(suffix); }        \
    };
// Gives the bare pet id, and the base builds the product id from it: for Pet3StoreItem, PetId() is
// "3" and ItemId() is StoreProductId("pet3"). Writing "pet3" in the list would double the word.
#define STORE_DECLARE_PET(Name, petId)                                                \
    class Name : public BasePetStoreItem {                                             \
    public:                                                                            \
        std::string PetId() const override { return petId; }                          \
    };

// Expanded inside the namespace, so the classes land in Framework::Shop and the .cpp registers
// them under that qualified name. A declaring macro must take as many parameters as its list has
// columns, even where it ignores one; a new column therefore means changing the declaring and the
// registering macro together.
STORE_GEM_PACKS(STORE_DECLARE_GEM_PACK)
STORE_LIMIT_SALES(STORE_DECLARE_LIMIT_SALE)
STORE_STAMINA_PACKS(STORE_DECLARE_STAMINA_PACK)
STORE_GROUP_ENTRIES(STORE_DECLARE_GROUP_ENTRY)
STORE_CRAFT_ENERGY(STORE_DECLARE_CRAFT_ENERGY)
STORE_CHESTS(STORE_DECLARE_CHEST)
STORE_COSTUMES(STORE_DECLARE_COSTUME)
STORE_PETS(STORE_DECLARE_PET)

// Weapon packages: one-time, owed 300 VIP points; buying unlocks the weapon's mastery.
class BaseWeaponPackageStoreItem : public BaseDefaultStoreItemWithVipPoints {
public:
    // Shared by the packages below; being virtual, it can still be overridden by a package that
    // owes a different amount.
    int CompensateVipPoints() const override { return 300; }
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;

protected:
    // Read by OnBuyItem after the base purchase to choose which mastery to unlock.
    virtual Data::ItemType WeaponType() const = 0;
    // Broadcast as the last step of OnBuyItem, even when the unlock has failed. The packages
    // return string literals, so the pointer stays valid for the whole run.
    virtual const char* BoughtEvent() const = 0;
};
// Offered to the Warrior only.
class HammerPackageStoreItem : public BaseWeaponPackageStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("hammerpackage"); }
    // Adds the character check in front of the inherited conditions. It governs showing only;
    // OnBuyItem does not test the character.
    bool CanShow() const override;

protected:
    Data::ItemType WeaponType() const override { return Data::ItemType::Hammer; }
    const char* BoughtEvent() const override { return "userbuyhammer"; }
};
// Leaves CanShow as inherited, so unlike the hammer package it adds no character check of its own.
class BowPackageStoreItem : public BaseWeaponPackageStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("bowpackage"); }

protected:
    Data::ItemType WeaponType() const override { return Data::ItemType::Bow; }
    const char* BoughtEvent() const override { return "userbuybow"; }
};

// Extra crafting queues bought with gems; an old-save merge adds two counts, so the text stays a
// plain decimal integer.
class OwnedCraftingQueueStoreItem : public IStoreItem {
public:
    // Written out by hand rather than derived from the class, and without the product prefix. The
    // second queue's id has no "StoreItem" ending, so the two do not follow one pattern.
    std::string ItemId() const override { return "OwnedCraftingQueueStoreItem"; }
    bool CanShow() const override { return !Owned(); }
    // A count of 1 and a count of 2 are both simply owned, and CanShow turns false from the first
    // purchase on.
    bool Owned() const override { return OwnedQueue > 0; }
    // Writes a text even before the first purchase, namely "0", where other families may return no
    // save at all.
    std::optional<std::string> WriteSave() override { return std::to_string(OwnedQueue); }
    void ReadSave(const std::optional<std::string>& save) override;
    void Init(GameSceneManager&) override {}
    // Neither the row nor the hub is used, so a null row is counted as well. Starting from 0, two
    // calls give 2, which WriteSave then returns as "2".
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override { ++OwnedQueue; }

    // Raised by OnBuyItem and replaced by ReadSave when the save holds text; without one it keeps
    // its value, 0 in a new item.
    int OwnedQueue = 0;
};
// Keeps the owned flag and save handling of BaseDefaultStoreItem instead of a count, so its save
// text is not interchangeable with the first queue's.
class OwnedSecondCraftingQueueStoreItem : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return "OwnedSecondCraftingQueue"; }
};

}  // namespace Framework::Shop
