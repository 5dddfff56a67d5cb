/*
 * Holds the purchase step of the weapon packages, the Warrior check and the save reading of the
 * crafting queue, then registers the product classes declared in the header. The header's lists
 * are expanded here a second time with registering macros, so a new list row needs no further edit
 * here. Weapon packages and crafting queues stand in no list and are registered by hand at the
 * end.
 */
#include "game/features/shop/store/StoreItemFamilies.h"

#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreSaveText.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Shop {

// Without a row it returns before the base class runs, so no mastery is unlocked and no event is
// sent. With a row the base purchase comes first; a failed unlock is logged, and the event still
// goes out.
void BaseWeaponPackageStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    if (!row) {
        Host::Log::Error("The weapon package " + ItemId() + " was taken without its store row: nothing granted");
        return;
    }
    BaseDefaultStoreItemWithVipPoints::OnBuyItem(hub, row);
    if (!Services().unlockMastery || !Services().unlockMastery(WeaponType()))
        Host::Log::Error("The weapon package " + ItemId() + " found no mastery to unlock");
    Tallowpine::EventSystem::Messenger::Broadcast(BoughtEvent());
}

// The qualified call skips virtual dispatch, which would lead straight back into this method.
bool HammerPackageStoreItem::CanShow() const {
    return Data::Constant::CurrentCharacter == Data::CharacterType::Warrior && BaseWeaponPackageStoreItem::CanShow();
}

// A missing or empty save leaves the count as it was.
void OwnedCraftingQueueStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) OwnedQueue = ParseStoreCount(*save);
}

}  // namespace Framework::Shop

// Carries its own semicolon because the list rows follow one another without separators.
#define STORE_REGISTER_IN_FAMILY(Name, Base) REGISTER_STORE_ITEM_OF(Framework::Shop::Name, Framework::Shop::Base);
#define STORE_REGISTER_GEM_PACK(Name, suffix, points) STORE_REGISTER_IN_FAMILY(Name, BaseGemFirstBuyStoreItem)
#define STORE_REGISTER_LIMIT_SALE(Name, suffix, limit) STORE_REGISTER_IN_FAMILY(Name, LimitSaleStoreItemBase)
#define STORE_REGISTER_STAMINA_PACK(Name) STORE_REGISTER_IN_FAMILY(Name, BaseStaminaStoreItem)
#define STORE_REGISTER_GROUP_ENTRY(Name, id) STORE_REGISTER_IN_FAMILY(Name, GroupStoreItemBase)
#define STORE_REGISTER_CRAFT_ENERGY(Name, id) STORE_REGISTER_IN_FAMILY(Name, BaseCountBoughtStoreItem)
#define STORE_REGISTER_CHEST(Name, id) STORE_REGISTER_IN_FAMILY(Name, ChestItemBase)
#define STORE_REGISTER_COSTUME(Name, suffix) STORE_REGISTER_IN_FAMILY(Name, BaseCostumeDefault)
#define STORE_REGISTER_PET(Name, petId) STORE_REGISTER_IN_FAMILY(Name, BasePetStoreItem)

STORE_GEM_PACKS(STORE_REGISTER_GEM_PACK)
STORE_LIMIT_SALES(STORE_REGISTER_LIMIT_SALE)
STORE_STAMINA_PACKS(STORE_REGISTER_STAMINA_PACK)
STORE_GROUP_ENTRIES(STORE_REGISTER_GROUP_ENTRY)
STORE_CRAFT_ENERGY(STORE_REGISTER_CRAFT_ENERGY)
STORE_CHESTS(STORE_REGISTER_CHEST)
STORE_COSTUMES(STORE_REGISTER_COSTUME)
STORE_PETS(STORE_REGISTER_PET)
HOST_REGISTER_TYPE(Framework::Shop::BaseWeaponPackageStoreItem, Framework::Shop::BaseDefaultStoreItemWithVipPoints);
REGISTER_STORE_ITEM_OF(Framework::Shop::HammerPackageStoreItem, Framework::Shop::BaseWeaponPackageStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::BowPackageStoreItem, Framework::Shop::BaseWeaponPackageStoreItem);
REGISTER_STORE_ITEM(Framework::Shop::OwnedCraftingQueueStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::OwnedSecondCraftingQueueStoreItem, Framework::Shop::BaseDefaultStoreItem);
