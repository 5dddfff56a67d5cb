#pragma once
// The main menu's limited sale: a group of one-time packages offered for a few hours to players
// who have never spent money, from the first adventure stage completed once its unlock condition
// holds. The window opens once and never again. Beside it, the group popups of limited sales: the
// main menu's, and the gold group with one slot paid by watching an ad.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/util/DateTimeExtension.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/store/StoreItemBases.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class IAdsManager;
}

namespace Framework::Shop {

class FreeGoldPackage;

class LimitSaleMenuOfferGroup : public BaseDefaultStoreItem {
public:
    static constexpr float kDefaultResetAfterHours = 8.f;

    // When the window opened; none until then.
    std::optional<Tallowpine::Util::DateTime> startCountdownTime;
    float resetAfterHours = kDefaultResetAfterHours;
    // The grouped items, in table order.
    std::vector<IStoreItem*> ChildPackages;

    std::string ItemID() const override { return "limitsale_menuoffer_group"; }
    // Never owned, whatever is bought.
    bool Owned() const override { return false; }
    // No spending yet, the unlock condition, the window open now, and something left to buy.
    bool CanShow() const override;
    std::optional<std::string> WriteSave() override;
    void ReadSave(const std::optional<std::string>& save) override;
    // The row's window length and grouped items; then every completed adventure stage is heard.
    void Init(GameSceneManager& hub) override;

    // The window's end; none while it has not opened.
    std::optional<Tallowpine::Util::DateTime> NextResetTime() const;
    // Opens the window on the first completion at which the unlock condition holds.
    void OnCompleteStage(int difficulty, int mapId, int stageId);

private:
    Tallowpine::EventSystem::Subscription _completeStage;
};

class LimitSaleIntelligent : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("limitsale_intelligent"); }
};
class LimitSaleExpert : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("limitsale_expert"); }
};
class LimitSaleMaster : public BaseDefaultStoreItem {
public:
    std::string ItemID() const override { return StoreProductId("limitsale_master"); }
};

// The main menu's limited sale: the group's items as bundle lines and the window's time left.
class LimitSaleOfferMenuGroupPackage : public GroupPackage {
public:
    Host::Handle<Host::UI::Text> countDownText;
    Host::RuntimeOnly<std::optional<Tallowpine::Util::DateTime>> _resetTime;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    // A space and the time left (zero without a window).
    void RefreshCountDown();

    static void DeclareFields(Host::TypeBuilder<LimitSaleOfferMenuGroupPackage>& builder);

protected:
    void Update() override { RefreshCountDown(); }

private:
    Host::RuntimeOnly<CountdownLabel> countdown_;
};

// A gold group whose free slot pays the free gold package for each rewarded ad watched while open.
class LimitSaleGroupPackage_GoldPackage : public LimitSaleGroupPackage {
public:
    static constexpr const char* kAdPlacement = "shop_gold";
    Host::Handle<UIBundleItem> freeItem;
    Host::RuntimeOnly<FreeGoldPackage*> _goldPackage;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    void Show() override;
    void Hide() override;
    // Asks for the free slot's ad ("shop_gold").
    void WatchAds();
    // Pays the free gold package when the ad that completed is the free slot's own.
    void RewardAdCompleted();

    static void DeclareFields(Host::TypeBuilder<LimitSaleGroupPackage_GoldPackage>& builder);

protected:
    void OnDestroy() override;

private:
    IAdsManager* Ads() const;

    Host::RuntimeOnly<Host::EventSubscription> rewardedAd_;
};

}  // namespace Framework::Shop
