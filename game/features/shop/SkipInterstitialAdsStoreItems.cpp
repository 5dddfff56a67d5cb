/*
 * Makes owning the ad-free offer switch interstitials off. The offer exists as two store items,
 * and a remote value decides which counts as active. Init applies the switch for an item already
 * owned, OnBuyItem applies it at purchase and passes the purchase on to the other item, so both
 * end up bought.
 */
#include "game/features/shop/SkipInterstitialAdsStoreItems.h"

#include <exception>

#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Shop {

namespace SkipInterstitialAdsFile {

// Without a remote source the value is 1.
int RemoteValue(const StoreItemServices& services) {
    return services.skipInterstitialAdsPackage ? services.skipInterstitialAdsPackage() : 1;
}

// Does nothing when there is no ads manager yet. Only interstitials are turned off; rewarded ads
// are not touched.
void InterstitialsOff(const StoreItemServices& services) {
    if (IAdsManager* ads = services.adsManager ? services.adsManager() : nullptr) ads->EnableInterstitialAd(false);
}

}  // namespace SkipInterstitialAdsFile

bool BaseSkipInterstitialAdsStoreItem::IsActive() const { return ActiveFor(SkipInterstitialAdsFile::RemoteValue(Services())); }

void BaseSkipInterstitialAdsStoreItem::Init(GameSceneManager& hub) {
    BaseDefaultStoreItemWithVipPoints::Init(hub);
    if (Owned() && IsActive()) SkipInterstitialAdsFile::InterstitialsOff(Services());
}

void BaseSkipInterstitialAdsStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItemWithVipPoints::OnBuyItem(hub, row);
    // An inactive item still completes the base purchase above, but neither switches ads off nor
    // passes the purchase on.
    if (!IsActive()) return;
    // The base purchase is done by now, so a failure in here is logged and does not reach the
    // caller.
    try {
        SkipInterstitialAdsFile::InterstitialsOff(Services());
        // The Owned test keeps the two items from buying each other in turn; it relies on the base
        // call having made the first item owned before the second one asks.
        if (BaseSkipInterstitialAdsStoreItem* other = Other(); other && !other->Owned()) other->OnBuyItem(hub, row);
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("The ad-free purchase: ") + error.what());
    }
}

bool BaseSkipInterstitialAdsStoreItem::ActiveItemOwned(const StoreManager& store) {
    // Both results are cast to the common base because the list needs a single element type.
    for (const BaseSkipInterstitialAdsStoreItem* item :
         {static_cast<const BaseSkipInterstitialAdsStoreItem*>(store.GetStoreItem<SkipInterstitialAdsStoreItem1>()),
          static_cast<const BaseSkipInterstitialAdsStoreItem*>(store.GetStoreItem<SkipInterstitialAdsStoreItem2>())})
        if (item && item->IsActive() && item->Owned()) return true;
    return false;
}

BaseSkipInterstitialAdsStoreItem* SkipInterstitialAdsStoreItem1::Other() const {
    return Services().storeManager ? Services().storeManager->GetStoreItem<SkipInterstitialAdsStoreItem2>() : nullptr;
}

BaseSkipInterstitialAdsStoreItem* SkipInterstitialAdsStoreItem2::Other() const {
    return Services().storeManager ? Services().storeManager->GetStoreItem<SkipInterstitialAdsStoreItem1>() : nullptr;
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::BaseSkipInterstitialAdsStoreItem, Framework::Shop::BaseDefaultStoreItemWithVipPoints);
REGISTER_STORE_ITEM_OF(Framework::Shop::SkipInterstitialAdsStoreItem1, Framework::Shop::BaseSkipInterstitialAdsStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::SkipInterstitialAdsStoreItem2, Framework::Shop::BaseSkipInterstitialAdsStoreItem);
