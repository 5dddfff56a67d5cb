/*
 * Carries out what follows the purchase of a hero or of a costume pack. A hero item works on
 * mastery, skill, weapon and save in turn. A pack looks up its hero's item in the store and either
 * pays gems or takes that item, then prepares the hero record and may jump to the hero selection.
 * Both run the base class's OnBuyItem first and reach the rest of the game through service hooks.
 */
#include "game/features/shop/heroes/HeroStoreItems.h"

#include "game/data/rows/EconomyRows.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"

namespace Framework::Shop {

// ---- the heroes ----

std::string BaseHeroStoreItem::PriceTag() const {
    const StoreDatabase* store = Services().storeDatabase;
    const auto row = store ? store->GetItem(ItemId()) : nullptr;
    return row ? ShopHelper::GetPriceTag(*row) : std::string();
}

bool BaseHeroStoreItem::OwnedAndCreated() const {
    // Without the hook a hero counts as not created, even when owned.
    const auto& created = Services().heroCreated;
    return Owned() && created && created(Hero());
}

void BaseHeroStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItem::OnBuyItem(hub, row);
    const StoreItemServices& services = Services();
    // A failed mastery unlock is only logged and the purchase goes on, unlike a failed skill
    // below, which ends it.
    if (!services.unlockMastery || !services.unlockMastery(MasteryType()))
        Host::Log::Error("The hero " + ItemId() + " found no weapon mastery to unlock");
    const HeroUnlockServices& heroes = services.heroes;
    if (!heroes.learnActiveSkill || !heroes.learnActiveSkill(MasteryType(), 0)) {
        Host::Log::Warning("The hero " + ItemId() + " has no first active skill: no skill, starting weapon or upload");
        return;
    }
    GiveStartingWeapon();
    // Comes last so that the uploaded save can include the new weapon. Failing to arm the hero
    // does not stop the upload.
    if (services.isLoggedIn && services.isLoggedIn() && heroes.uploadSaveAfterPurchase) heroes.uploadSaveAfterPurchase();
}

// Works all or nothing on its three sources: worn equipment, bag and factory are checked together
// before anything is made.
void BaseHeroStoreItem::GiveStartingWeapon() const {
    const HeroUnlockServices& heroes = Services().heroes;
    Items::EquipmentHandler* worn = heroes.equipmentOf ? heroes.equipmentOf(Hero()) : nullptr;
    Items::EquipmentBag* bag = heroes.equipmentBag ? heroes.equipmentBag() : nullptr;
    const Items::ItemFactory* factory = heroes.itemFactory ? heroes.itemFactory() : nullptr;
    if (!worn || !bag || !factory) {
        Host::Log::Error("The hero " + ItemId() + " cannot be armed: no equipment, bag or item factory");
        return;
    }
    // A hero who already has a weapon keeps it, and no spare goes into the bag.
    if (worn->HasEquippedItem(Data::SlotType::Weapon)) return;
    Items::ItemPtr weapon = factory->CreateEquipmentNoSocket(MasteryType(), Data::ItemRarity::Normal, 1, 1, "Set1");
    if (!weapon) {
        Host::Log::Error("No level-1 base row to make the starting weapon of " + ItemId());
        return;
    }
    // Socket and affix are added before the weapon is handed over, so the bag and the equipment
    // handler receive it complete.
    weapon->AddSocket();
    weapon->AddHiddenAffix(Items::ReduceLevelRequireAffix::Create("ReduceLevelRequirement", "", "Affix_ReduceLevelRequire", 10));
    bag->AddItemToInventory(weapon, false);
    worn->Equip(weapon);
}

// ---- the costume packs ----

void BaseCostumeUnlockStoreItem::Init(GameSceneManager& hub) {
    BaseDefaultStoreItem::Init(hub);
    // May stay null when the store manager is not available yet; OnBuyItem then looks again.
    heroItem = FindHeroItem();
}

void BaseCostumeUnlockStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItem::OnBuyItem(hub, row);
    const StoreItemServices& services = Services();
    const HeroUnlockServices& heroes = services.heroes;
    if (!heroItem) heroItem = FindHeroItem();  // bought before Init (a purchase delivered at start)
    // Ownership is read before the hero is taken below, so a hero granted by this very pack does
    // not also pay gems. An owned hero gives 300 gems, an unowned one goes through TakeItem, and
    // without a hero item neither happens.
    if (heroItem && heroItem->Owned()) {
        auto gems = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, kOwnedHeroGems);
        gems->LocationId = "Shop";
        gems->ProductId = ItemId();
        if (services.storeDatabase) services.storeDatabase->lootHandler_.HandleLoot(*gems);
        services.queueReward(gems);
    } else if (heroItem && services.storeManager) {
        if (!services.storeManager->TakeItem(heroItem->ItemId()))
            Host::Log::Error("The pack " + ItemId() + " found no store row to grant " + heroItem->ItemId());
    }
    // Runs in both cases, and before the costumes are put on at the end, so the hero's record is
    // ensured by then. These hooks are called unchecked and must be set before a pack is bought.
    services.ensureHeroRecord(Hero());
    services.unlockGameMode(GameMode::Heroes);
    // With the shop screen showing in the menu, the Witch pack stays where it is, while the
    // Fighter pack jumps at once because its StaysInShop is false. Outside the menu neither jumps,
    // and the preference is not written.
    if (heroes.inMenuScene && heroes.inMenuScene() &&
        !(StaysInShop() && heroes.shopScreenShowing && heroes.shopScreenShowing())) {
        // Written before the selection opens, since it is read on opening.
        Host::Preferences::SetInt(JustTryPreference(), 1);
        if (heroes.openHeroSelection) heroes.openHeroSelection();
    }
    services.wearLooseCostumes(Hero());
}

// Finds the hero item by its type, not by product id. The pack keeps the result as a plain pointer
// and does not own it.
BaseHeroStoreItem* WitchCostumeUnlockStoreItem::FindHeroItem() const {
    StoreManager* store = Services().storeManager;
    return store ? store->GetStoreItem<WitchCharacterStoreItem>() : nullptr;
}

BaseHeroStoreItem* FighterCostumeUnlockStoreItem::FindHeroItem() const {
    StoreManager* store = Services().storeManager;
    return store ? store->GetStoreItem<FighterCharacterStoreItem>() : nullptr;
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::BaseHeroStoreItem, Framework::Shop::BaseDefaultStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::BaseCostumeUnlockStoreItem, Framework::Shop::BaseDefaultStoreItem);
// The concrete items use the store's own macro and name their abstract base as parent; the bases
// above are registered as types only.
REGISTER_STORE_ITEM_OF(Framework::Shop::WitchCharacterStoreItem, Framework::Shop::BaseHeroStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::FighterCharacterStoreItem, Framework::Shop::BaseHeroStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::WitchCostumeUnlockStoreItem, Framework::Shop::BaseCostumeUnlockStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::FighterCostumeUnlockStoreItem, Framework::Shop::BaseCostumeUnlockStoreItem);
