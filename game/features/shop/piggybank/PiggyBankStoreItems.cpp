/*
 * Connects the purchase of a piggy bank item to the payout of its bank. Each item first runs the
 * ordinary purchase of its base class, then looks up the manager through the store services and
 * breaks the matching bank.
 */
#include "game/features/shop/piggybank/PiggyBankStoreItems.h"

#include "game/features/shop/piggybank/PiggyBankManager.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreItemServices.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

namespace PiggyBankStoreItemsBank {
// Gives null when the hook is unset or has no manager to offer; the purchase then completes
// without a payout.
PiggyBankManager* Of(const StoreItemServices& services) { return services.piggyBankManager ? services.piggyBankManager() : nullptr; }
}  // namespace PiggyBankStoreItemsBank

void PiggyBankGoldStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItem::OnBuyItem(hub, row);
    if (PiggyBankManager* bank = PiggyBankStoreItemsBank::Of(Services())) bank->BreakGoldPiggy();
}

void PiggyBankGemStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItem::OnBuyItem(hub, row);
    if (PiggyBankManager* bank = PiggyBankStoreItemsBank::Of(Services())) bank->BreakGemPiggy();
}

}  // namespace Framework::Shop

REGISTER_STORE_ITEM_OF(Framework::Shop::PiggyBankGoldStoreItem, Framework::Shop::BaseDefaultStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::PiggyBankGemStoreItem, Framework::Shop::BaseDefaultStoreItem);
