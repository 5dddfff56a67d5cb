/*
 * Decides when the no-cost items can be taken and what taking them does. The sign-in gift is
 * granted once, through a dialog when one is installed; the chests and the free gold compare the
 * UTC clock with a saved NextOpenTime, with opposite meanings of Owned. The registrations at the
 * end tie the classes to their parent types.
 */
#include "game/features/shop/store/FreeGifts.h"

#include <chrono>

#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::StringExtension;

void FreeLoginGift::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    const StoreItemServices& services = Services();
    // Without a login the gift stays unowned and can be taken later.
    if (isOwned || granting_ || !services.isLoggedIn || !services.isLoggedIn()) return;
    StoreDatabase* database = services.storeDatabase;
    // These go to the dialog; the grant itself works from the item id.
    std::vector<LootPtr> loots;
    if (const auto row = database ? database->GetItem(ItemId()) : nullptr)
        for (const auto& params : row->RewardParams) loots.push_back(database->lootFactory_.CreateLoot(params));
    auto grant = [this, database] {
        if (isOwned) return;
        // Owned before the grant: the grant's success notice takes the gift again, which then does nothing.
        isOwned = true;
        granting_ = false;
        if (database) database->ForceRetrievePurchaseItem(ItemId());
    };
    if (!services.showSignInGift) {
        grant();
        return;
    }
    // Set before the dialog opens: if grant ran during that call, setting it afterwards would
    // leave it true with the gift already granted.
    granting_ = true;
    services.showSignInGift(loots, grant);
    services.refreshMainMenu();
}

bool FreeChestItemBase::Owned() const { return DateTimeExtension::UtcNow() < NextOpenTime; }

void FreeChestItemBase::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>& row) {
    // The wait starts even without a row, when nothing is granted. ResetHours may be fractional,
    // hence the hours held as double: a 5-hour chest taken at 10:00 UTC reopens at 15:00.
    NextOpenTime = DateTimeExtension::UtcNow() +
                   std::chrono::duration_cast<Tallowpine::Util::Ticks>(std::chrono::duration<double, std::ratio<3600>>(ResetHours()));
    if (row) GrantStoreRowLoots(Services(), *row, "FreeChest", "FreeChest");
}

std::optional<std::string> FreeChestItemBase::WriteSave() { return DateTimeExtension::ToUniversalBinaryString(NextOpenTime); }

void FreeChestItemBase::ReadSave(const std::optional<std::string>& save) {
    // Without saved text the time stays as it is, MinValue on a fresh object, so the chest is
    // open.
    if (save && !save->empty()) NextOpenTime = StringExtension::ToBinaryUniversalDateTime(*save);
}

bool FreeGoldItem::Owned() const { return DateTimeExtension::UtcNow() >= NextOpenTime; }

std::optional<std::string> FreeGoldItem::WriteSave() { return DateTimeExtension::ToUniversalBinaryString(NextOpenTime); }

void FreeGoldItem::ReadSave(const std::optional<std::string>& save) {
    NextOpenTime = StringExtension::ToBinaryUniversalDateTime(save ? *save : std::string());
}

// Counts 24 hours from the call, not up to the next midnight.
void FreeGoldItem::ResetOpenTime() { NextOpenTime = DateTimeExtension::UtcNow() + std::chrono::days(1); }

}  // namespace Framework::Shop

REGISTER_STORE_ITEM_OF(Framework::Shop::FreeLoginGift, Framework::Shop::BaseDefaultStoreItem);
// This base and StatelessFreeStoreItem leave ItemId pure, so no object of either can be made; they
// serve as parents of the items registered after them.
HOST_REGISTER_TYPE(Framework::Shop::FreeChestItemBase, Framework::Shop::IStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::FreeChestWeapon, Framework::Shop::FreeChestItemBase);
REGISTER_STORE_ITEM_OF(Framework::Shop::FreeChestArmor, Framework::Shop::FreeChestItemBase);
REGISTER_STORE_ITEM_OF(Framework::Shop::FreeChestAccessory, Framework::Shop::FreeChestItemBase);
REGISTER_STORE_ITEM(Framework::Shop::FreeGoldItem);
HOST_REGISTER_TYPE(Framework::Shop::StatelessFreeStoreItem, Framework::Shop::IStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::FreeGoldPackage, Framework::Shop::StatelessFreeStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::FreeGemItem, Framework::Shop::StatelessFreeStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::FreeStaminaItem, Framework::Shop::StatelessFreeStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::FreeWatchAdsGiftStoreItem, Framework::Shop::StatelessFreeStoreItem);
