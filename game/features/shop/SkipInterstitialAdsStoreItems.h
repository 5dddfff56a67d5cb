#pragma once
// The two store items that take interstitial ads away. The remote value
// "skip_interstitial_ads_package" says which of them is on sale (1: the first); buying the one on
// sale owns both, so a later change of the remote value keeps the ads off.

#include "game/features/shop/store/StoreItemBases.h"

namespace Framework {
class StoreManager;
}

namespace Framework::Shop {

class BaseSkipInterstitialAdsStoreItem : public BaseDefaultStoreItemWithVipPoints {
public:
    int CompensateVipPoints() const override { return 0; }
    // The family's start-up, then interstitials off while this is the item on sale and owned.
    void Init(GameSceneManager& hub) override;
    // Owned; the item on sale also turns interstitials off and makes the other one owned.
    void OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) override;
    // This is the item the remote value puts on sale.
    bool IsActive() const;
    // The item on sale is owned (the hub's after-load step keeps interstitials off then).
    static bool ActiveItemOwned(const StoreManager& store);

protected:
    virtual bool ActiveFor(int remoteValue) const = 0;
    virtual BaseSkipInterstitialAdsStoreItem* Other() const = 0;
};

class SkipInterstitialAdsStoreItem1 : public BaseSkipInterstitialAdsStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("skipinterstitialads1"); }

protected:
    bool ActiveFor(int remoteValue) const override { return remoteValue == 1; }
    BaseSkipInterstitialAdsStoreItem* Other() const override;
};

class SkipInterstitialAdsStoreItem2 : public BaseSkipInterstitialAdsStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("skipinterstitialads2"); }

protected:
    bool ActiveFor(int remoteValue) const override { return remoteValue != 1; }
    BaseSkipInterstitialAdsStoreItem* Other() const override;
};

}  // namespace Framework::Shop
