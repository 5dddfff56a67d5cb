#pragma once
// Offers kept thin until the shop's offer rules land: the first-purchase reward, the starter and
// beginner packages, the seasonal bundles and the main page's limited-sale
// group. Each is never offered (CanShow false), owns nothing and saves nothing, so the screens that
// show them can be built against their names now.

#include <optional>
#include <string>

#include "framework/util/DateTimeExtension.h"
#include "game/features/shop/store/IStoreItem.h"
#include "game/features/shop/store/StoreItemServices.h"

namespace Framework::Shop {

class ThinOfferStoreItem : public IStoreItem {
public:
    bool CanShow() const override { return false; }
    bool Owned() const override { return false; }
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override {}
};

class FirstPurchaseStoreItem : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return "first_purchase"; }
};
class StarterPackageStoreItem : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("starterpack"); }
};
class BeginnerPackageStoreItem : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("beginnerpack"); }
};
class NoelBundle1StoreItem : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("noel_bundle_1"); }
};
class NoelBundle2StoreItem : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("noel_bundle_2"); }
};
// The main page's limited sale; without a reset time its countdown reads zero.
class LimitSaleMenuOfferGroup : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return "limit_sale_menu"; }
    std::optional<Tallowpine::Util::DateTime> NextResetTime() const { return std::nullopt; }
};

// The level-up ladders and the daily gems, named by the offer popups.
class LevelPackageStoreItem : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("levelpackage"); }
};
class LevelPackageStoreItemWitch : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("levelpackage_witch"); }
};
class DailyGemPackageStoreItem : public ThinOfferStoreItem {
public:
    std::string ItemId() const override { return StoreProductId("dailygem"); }
};

}  // namespace Framework::Shop
