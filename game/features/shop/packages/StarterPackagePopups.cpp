/*
 * Drives shop popups whose content depends on what the player already owns. The beginner popup
 * grants its package only to owners of an ad-free item and otherwise opens that item's popup. The
 * timed popups copy what they need from their store item at setup, and their refresh methods then
 * rewrite the text from it. The daily gem popup also repeats its setup after a purchase, and
 * collects and hides itself once the next reward is overdue.
 */
#include "game/features/shop/packages/StarterPackagePopups.h"

#include <chrono>

#include "game/battle/skills/addons/AddonFields.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/SkipInterstitialAdsStoreItems.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

using Tallowpine::Util::DateTimeExtension;

// ---- BeginnerPackage ----

void BeginnerPackage::OnCreate() {
    StorePackage::OnCreate();
    if (Host::UI::Button* getItNow = GetItNowButton.get()) {
        const Host::Handle<BeginnerPackage> self(this);
        KeepListener(getItNow->onClick.AddListener([self] {
            // The row is read when the button is pressed, not when the listener is added, because
            // OnCreate may run before an item has been set up.
            if (BeginnerPackage* popup = self.get()) popup->OnClickGetItNow(popup->cacheShopItemData.value());
        }));
    }
}

namespace StarterPopupsFile {

template <class AdFree> bool ClaimBeginnerFor(StoreManager& store, const ShopItemData& row) {
    const AdFree* adFree = store.GetStoreItem<AdFree>();
    // Without the ad-free item the player is sent to its popup, and false keeps the beginner popup
    // open so the claim can be pressed again afterwards.
    if (!adFree || !adFree->Owned()) {
        store.ShowPopup<AdFree>();
        return false;
    }
    // A second press while the popup closes must not grant the package twice.
    const IStoreItem* beginner = store.GetStoreItem(row.Id);
    if (!beginner || !beginner->Owned()) store.Database().ForceRetrievePurchaseItem(row.Id);
    // True also when the package was owned already, so a repeated press still closes the popup
    // without a second grant.
    return true;
}

}  // namespace StarterPopupsFile

void BeginnerPackage::OnClickGetItNow(const std::shared_ptr<ShopItemData>& row) {
    StoreManager* store = storeManager.get();
    if (!GameSceneManager.get() || !row || !store) return;
    const auto& remote = store->ItemServices.skipInterstitialAdsPackage;
    // Selects which of the two ad-free items must be owned. With no callback set it is 1; every
    // value other than 1 selects the second item.
    const int inUse = remote ? remote() : 1;
    const bool claimed = inUse == 1 ? StarterPopupsFile::ClaimBeginnerFor<SkipInterstitialAdsStoreItem1>(*store, *row)
                                    : StarterPopupsFile::ClaimBeginnerFor<SkipInterstitialAdsStoreItem2>(*store, *row);
    if (claimed) Hide();
}

void BeginnerPackage::DeclareFields(Host::TypeBuilder<BeginnerPackage>& builder) {
    builder.Field("GetItNowButton", &BeginnerPackage::GetItNowButton);
}

// ---- StarterPackage ----

void StarterPackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    OneItemSale::SetupItemData(item, sceneManager);
    if (!item) return;
    // Copies the end date once. If the store item is of another type, removeDate keeps its earlier
    // value.
    if (const auto* starter = dynamic_cast<const StarterPackageStoreItem*>(StoreItem(item->Id))) removeDate = starter->RemoveDate;
}

void StarterPackage::RefreshTimeLeft() {
    Host::UI::Text* label = timeLeft.get();
    if (!label) return;
    // Localized on the first refresh that has a label and then kept, so later refreshes skip the
    // lookup.
    if (prefix_.empty()) prefix_ = ServiceLocatorUtils::Localize("Time_Limit") + " ";
    countdown_.Show(label, prefix_, removeDate.value() - DateTimeExtension::UtcNow());
}

void StarterPackage::DeclareFields(Host::TypeBuilder<StarterPackage>& builder) { builder.Field("timeLeft", &StarterPackage::timeLeft); }

// ---- DailyGemPackageModal ----

void DailyGemPackageModal::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    // Runs again after each purchase through SetupAgain, so everything below must bear being
    // repeated.
    OneItemSale::SetupItemData(item, sceneManager);
    StoreManager* store = storeManager.get();
    _dailyGemPackage = store ? store->GetStoreItem<DailyGemPackageStoreItem>() : nullptr;
    const bool owned = _dailyGemPackage.get() && _dailyGemPackage.get()->Owned();
    if (owned)
        for (const auto& object : objectsToDisableOnAlreadyBuy)
            if (Host::GameObject* hidden = object.get()) hidden->SetActive(false);
    // Set in both directions, so the countdown text appears as soon as a repeated setup finds the
    // item owned.
    if (Host::UI::Text* info = informationText.get()) info->gameObject().SetActive(owned);
    // No normal countdown value equals -1, so the next refresh writes the text even if the second
    // has not changed.
    shownSeconds_ = -1;
    pattern_ = ServiceLocatorUtils::Localize("shop_daiy_gem_extra_info");
}

void DailyGemPackageModal::SetupAgain() {
    if (Framework::GameSceneManager* hub = GameSceneManager.get()) SetupItemData(cacheShopItemData.value(), *hub);
}

void DailyGemPackageModal::OnClickBuy(const std::shared_ptr<ShopItemData>& row) {
    const DailyGemPackageStoreItem* item = _dailyGemPackage.get();
    // An owned item cannot be bought again from here; this also stops presses that arrive before
    // setup has found the item.
    if (!item || item->Owned()) return;
    BaseModalStorePackage::OnClickBuy(row);
    // Picks up ownership at once if the purchase has already gone through; one that finishes later
    // is caught by the "buycashitem" event.
    SetupAgain();
}

void DailyGemPackageModal::OnEnable() {
    using Tallowpine::EventSystem::Callback;
    // Held only while the popup is enabled, since the lambda captures this. OnDisable assigns an
    // empty subscription to end it.
    purchased_ = Tallowpine::EventSystem::Subscription(
        "buycashitem", Callback<std::shared_ptr<ShopItemData>>::Lambda(this, 0, [this](std::shared_ptr<ShopItemData>) { SetupAgain(); }));
}

void DailyGemPackageModal::OnDisable() { purchased_ = {}; }

void DailyGemPackageModal::RefreshInformation() {
    DailyGemPackageStoreItem* item = _dailyGemPackage.get();
    if (!item || !item->Owned()) return;
    const auto left = item->NextDayReward() - DateTimeExtension::UtcNow();
    // Leaves one second of grace after the due time. Within it the cast to whole seconds truncates
    // toward zero, so half a second late still reads "0:0:0".
    if (left < -std::chrono::seconds(1)) {
        // Set before collecting, so refreshes that arrive while the popup is closing do not
        // collect a second time.
        if (isHiding) return;
        isHiding = true;
        item->TryCollectDailyGem(nullptr);
        Hide();
        return;
    }
    Host::UI::Text* info = informationText.get();
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (!info || seconds == shownSeconds_.get()) return;  // the text is still right
    shownSeconds_ = seconds;
    // Whole hours, minutes and seconds without leading zeros, as "25:3:9"; both texts keep their
    // capacity from second to second.
    std::string& clock = clock_.value();
    std::string& text = text_.value();
    if (text.capacity() < 128) text.reserve(128);
    clock.clear();
    text.clear();
    // For 90189 seconds this gives 25 hours, 3 minutes and 9 seconds; hours are not wrapped into
    // days. It must be filled before the arguments below are built from it.
    Tallowpine::Util::FormatTo(clock, "{0}:{1}:{2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // The order is fixed by the localized pattern: {0} is the days passed, {1} the gem total and
    // {2} the clock.
    const Tallowpine::Util::FormatArg args[] = {item->DayPassed(), item->TotalGemReceive(), clock};
    Tallowpine::Util::FormatTo(text, pattern_.value(), args);
    info->SetText(std::string_view(text));
}

void DailyGemPackageModal::DeclareFields(Host::TypeBuilder<DailyGemPackageModal>& builder) {
    builder.Field("informationText", &DailyGemPackageModal::informationText);
    Skills::AddonFields::HandleListField(builder, "objectsToDisableOnAlreadyBuy", &DailyGemPackageModal::objectsToDisableOnAlreadyBuy);
}

// ---- FirstPurchasePackageModalPopup ----

void FirstPurchasePackageModalPopup::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    OneItemSale::SetupItemData(item, sceneManager);
    // Comes after the base setup, and every setup ends this way, so the popup never stays open for
    // the player.
    DestroyThisGameobject();  // its destruction closes the host
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::BeginnerPackage, Framework::Shop::StorePackage);
HOST_REGISTER_TYPE(Framework::Shop::StarterPackage, Framework::Shop::StorePackage);
HOST_REGISTER_TYPE(Framework::Shop::DailyGemPackageModal, Framework::Shop::OneItemSale);
HOST_REGISTER_TYPE(Framework::Shop::FirstPurchasePackageModalPopup, Framework::Shop::StorePackage);
