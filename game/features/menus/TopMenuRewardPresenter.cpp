/*
 * Looks up the store item behind each offer when the views are added, then lets the item's own
 * CanShow answer decide whether its button is visible. AddViews fills the item pointers that
 * RefreshButtons and OnExecute read, so it has to run before them. Showing the page refreshes the
 * buttons and starts listening for purchases, and hiding it stops the listening. While the page
 * runs, OnExecute keeps the sale countdown up to date from the same limited-sale item.
 */
#include "game/features/menus/TopMenuRewardPresenter.h"

#include "game/core/HookWalk.h"

#include <algorithm>
#include <chrono>

#include "framework/util/DateTimeExtension.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/SkipInterstitialAdsStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Menus {

using Tallowpine::Util::DateTimeExtension;

namespace TopMenuRewardFile {

// Switches the whole game object, so a hidden button also stops being drawn. An empty handle is
// skipped.
void ShowButton(const Host::Handle<Host::UI::Button>& button, bool visible) {
    if (Host::UI::Button* b = button.get()) b->gameObject().SetActive(visible);
}
// A null item counts as not showable, so an offer that was not found in the store ends up hidden.
bool Showable(const Shop::IStoreItem* item) {
    return item && item->CanShow();
}

}  // namespace TopMenuRewardFile

void GiftGroupView::DeclareFields(Host::TypeBuilder<GiftGroupView>& builder) {
    using V = GiftGroupView;
    builder.Field("firstPurchaseButton", &V::firstPurchaseButton)
        .Field("starterPkgButton", &V::starterPkgButton)
        .Field("beginnerPkgButton", &V::beginnerPkgButton)
        .Field("bowPkgButton", &V::bowPkgButton)
        .Field("hammerPkgButton", &V::hammerPkgButton)
        .Field("limitedSale", &V::limitedSale)
        .Field("skipInterstitialAds", &V::skipInterstitialAds)
        .Field("limitSaleCountdown", &V::limitSaleCountdown);
}

TopMenuRewardPresenter::TopMenuRewardPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                               Host::Transform& root, TopMenuRewardServices services)
    : BaseViewPresenter(scenePresenter, root), services_(std::move(services)) {
    RequireHooks(services_, "TopMenuRewardServices");
}

// The type of the field selects both the item to look up and the popup to open, so a caller passes
// only a button and a matching pointer. Without a store the field keeps its null.
template <class T>
void TopMenuRewardPresenter::SetUpButton(const Host::Handle<Host::UI::Button>& button, T*& field) {
    StoreManager* store = services_.storeManager;
    T* found = nullptr;
    // A missing item leaves its button as it is: the refresh then keeps it hidden.
    if (!store || !store->TryFindItem(found)) return;
    field = found;
    if (Host::UI::Button* b = button.get()) {
        // Cleared first so that one click opens one popup, whatever was attached to the button
        // before.
        b->onClick.RemoveAllListeners();
        // The listener captures the store pointer and not the item, so the store must live as long
        // as the button can be clicked.
        KeepListener(b->onClick.AddListener([store] { store->ShowPopup<T>(); }));
    }
}

// Without the hook the first item is used; with it, 1 picks the first and any other number, such
// as 0 or 2, the second. The hook is asked again on every refresh, so its answer should stay the
// one AddViews saw: the other item's pointer was not filled, and its null would hide the button.
bool TopMenuRewardPresenter::UsesFirstSkipAdsItem() const {
    return !services_.skipInterstitialAdsPackage || services_.skipInterstitialAdsPackage() == 1;
}

void TopMenuRewardPresenter::AddViews() {
    giftView = AddView<GiftGroupView>(true);
    if (!giftView) return;
    SetUpButton(giftView->firstPurchaseButton, fpItem);
    SetUpButton(giftView->beginnerPkgButton, beginnerItem);
    SetUpButton(giftView->bowPkgButton, bowItem);
    SetUpButton(giftView->hammerPkgButton, hammerItem);
    SetUpButton(giftView->limitedSale, limitSaleMenuItem);
    // Both no-ads items share this one button, and only the chosen one is looked up.
    if (UsesFirstSkipAdsItem())
        SetUpButton(giftView->skipInterstitialAds, skipInterstitialAdsStoreItem1);
    else
        SetUpButton(giftView->skipInterstitialAds, skipInterstitialAdsStoreItem2);
    // Removed with the scene's ordinary listeners when the menu scene exits.
    claimFirstPurchase_ = Tallowpine::EventSystem::Subscription(
        "claimFirstPurchase", Host::Callback(*this, &TopMenuRewardPresenter::OnClaimFirstPurchase));
    SetUpButton(giftView->starterPkgButton, starterItem);
}

// Hides the button at once without asking the item; the next RefreshButtons goes by CanShow again.
void TopMenuRewardPresenter::OnClaimFirstPurchase() {
    if (giftView) TopMenuRewardFile::ShowButton(giftView->firstPurchaseButton, false);
}

void TopMenuRewardPresenter::RefreshButtons() {
    using TopMenuRewardFile::Showable;
    using TopMenuRewardFile::ShowButton;
    if (!giftView) {
        Host::Log::Error("TopMenuRewardPresenter::: no GiftGroupView to refresh");
        return;
    }
    ShowButton(giftView->firstPurchaseButton, Showable(fpItem));
    ShowButton(giftView->beginnerPkgButton, Showable(beginnerItem));
    ShowButton(giftView->starterPkgButton, Showable(starterItem));
    const Shop::IStoreItem* skipAds =
        UsesFirstSkipAdsItem() ? static_cast<const Shop::IStoreItem*>(skipInterstitialAdsStoreItem1)
                               : static_cast<const Shop::IStoreItem*>(skipInterstitialAdsStoreItem2);
    ShowButton(giftView->skipInterstitialAds, Showable(skipAds));
    // The bow and hammer packages need the Warrior as well as a showable item. The character is
    // read at each refresh, so a switch of hero shows here only after the next one.
    const bool warrior = Data::Constant::CurrentCharacter == Data::CharacterType::Warrior;
    ShowButton(giftView->bowPkgButton, warrior && Showable(bowItem));
    ShowButton(giftView->hammerPkgButton, warrior && Showable(hammerItem));
    ShowButton(giftView->limitedSale, Showable(limitSaleMenuItem));
}

void TopMenuRewardPresenter::OnShow() {
    // Remaining times are never below zero, so -1 matches none of them and the first OnExecute
    // after showing writes the label, even for a time of 0.
    shownSeconds_ = -1;
    if (StoreDatabase* database = services_.storeDatabase)
        purchases_ = database->OnPurchaseSuccess.Subscribe(
            [this](const std::shared_ptr<ShopItemData>&) { RefreshButtons(); });
    RefreshButtons();
}

void TopMenuRewardPresenter::OnHide() {
    purchases_.Unsubscribe();
}

void TopMenuRewardPresenter::OnExecute() {
    if (!giftView) return;
    Host::UI::TextLabel* countdown = giftView->limitSaleCountdown.get();
    if (!countdown) return;
    // Stays zero when there is no item or no reset time. A reset already 5 seconds past gives -5,
    // which max raises to 0; 59.9 seconds left is cut to 59.
    std::chrono::seconds left{0};
    if (limitSaleMenuItem)
        if (const auto reset = limitSaleMenuItem->NextResetTime())
            left = std::max(std::chrono::seconds{0}, std::chrono::duration_cast<std::chrono::seconds>(
                                                         *reset - DateTimeExtension::UtcNow()));
    // The text changes once a second: rewrite it only then.
    if (shownSeconds_ == left.count()) return;
    shownSeconds_ = left.count();
    countdown->SetText(DateTimeExtension::ToReadablePositiveTimeFormat(left));
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::GiftGroupView, Tallowpine::UI::BaseView);
