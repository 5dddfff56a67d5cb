#pragma once
// The main page's offer buttons: the first-purchase reward, the starter, beginner, bow and hammer
// packages, the no-ads package and the limited sale with its countdown. Each button opens its store
// item's popup and shows only while the item can be offered; a purchase while the page is shown
// refreshes them all at once.

#include <functional>
#include <memory>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {
class StoreManager;
class StoreDatabase;
struct ShopItemData;
namespace Shop {
class FirstPurchaseStoreItem;
class BeginnerPackageStoreItem;
class BowPackageStoreItem;
class HammerPackageStoreItem;
class StarterPackageStoreItem;
class LimitSaleMenuOfferGroup;
class SkipInterstitialAdsStoreItem1;
class SkipInterstitialAdsStoreItem2;
class IStoreItem;
}  // namespace Shop
}  // namespace Framework

namespace Framework::Menus {

class GiftGroupView : public Tallowpine::UI::BaseView {
public:
    using ButtonHandle = Host::Handle<Host::UI::Button>;
    ButtonHandle firstPurchaseButton, starterPkgButton, beginnerPkgButton, bowPkgButton, hammerPkgButton,
        limitedSale, skipInterstitialAds;
    Host::Handle<Host::UI::TextLabel> limitSaleCountdown;
    static void DeclareFields(Host::TypeBuilder<GiftGroupView>& builder);
};

// What the group reads: the store and the remote no-ads package choice (1 picks the first item).
struct TopMenuRewardServices {
    StoreManager* storeManager = nullptr;
    StoreDatabase* storeDatabase = nullptr;
    Hook<int()> skipInterstitialAdsPackage{"skipInterstitialAdsPackage"};
};

class TopMenuRewardPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    TopMenuRewardPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                           TopMenuRewardServices services);

    GiftGroupView* giftView = nullptr;
    Shop::FirstPurchaseStoreItem* fpItem = nullptr;
    Shop::BeginnerPackageStoreItem* beginnerItem = nullptr;
    Shop::BowPackageStoreItem* bowItem = nullptr;
    Shop::HammerPackageStoreItem* hammerItem = nullptr;
    Shop::StarterPackageStoreItem* starterItem = nullptr;
    Shop::LimitSaleMenuOfferGroup* limitSaleMenuItem = nullptr;
    Shop::SkipInterstitialAdsStoreItem1* skipInterstitialAdsStoreItem1 = nullptr;
    Shop::SkipInterstitialAdsStoreItem2* skipInterstitialAdsStoreItem2 = nullptr;

    void RefreshButtons();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    template <class T>
    void SetUpButton(const Host::Handle<Host::UI::Button>& button, T*& field);
    bool UsesFirstSkipAdsItem() const;
    void OnClaimFirstPurchase();

    TopMenuRewardServices services_;
    Tallowpine::EventSystem::Subscription claimFirstPurchase_;
    Host::EventSubscription purchases_;
    long long shownSeconds_ = -1;
};

}  // namespace Framework::Menus
