#pragma once
// The store-row tabs of the shop: each lists the store rows of one category as preview rows and
// sells them. The gem, bundle, costume, pet and hot tabs sell for real money (the platform store);
// the item and stamina tabs sell for gems. The gem and stamina tabs also give their free row for
// the player's own rewarded ad: an ad another screen asked for pays nothing here.
//
// Rows are made once, when the page is added, from the rows of the store table; each showing
// only decides again which rows are visible (and, on the gem tab, the double-value badges).

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/store/StoreItemPreview.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/tabs/ShopTabServices.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

// ---- pages ----

// The gem packs' page: its rows are gem previews (VIP points, the x2 badge) and it holds the free-gem row.
class GemShopView : public BaseShopView {
public:
    Host::Handle<Shop::StoreItemPreview> freeGemItem;
    static void DeclareFields(Host::TypeBuilder<GemShopView>& builder);
};
class ItemShopView : public BaseShopView {};
class StaminaShopView : public BaseShopView {
public:
    Host::Handle<Shop::StoreItemPreview> freeStaminaItem;
    static void DeclareFields(Host::TypeBuilder<StaminaShopView>& builder);
};
class BundleShopView : public BaseShopView {};
class CostumeShopView : public BaseShopView {};
class PetShopView : public BaseShopView {};
// Costume rows take their own template.
class HotShopView : public BaseShopView {
public:
    Host::Handle<Host::GameObject> costumeItemTemplate;
    Tallowpine::Pooling::Spawned CreateCostumeItem();
    static void DeclareFields(Host::TypeBuilder<HotShopView>& builder);
};

// ---- the base of the tabs ----

// Everything of a store-row tab but its page's type.
class ShopCashTab : public Tallowpine::UI::BaseViewPresenter {
public:
    ShopCashTab(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services);

    // Index for index: the preview rows and their store rows.
    std::vector<Host::Handle<Shop::StoreItemPreview>> ShopItemObjects;
    std::vector<std::shared_ptr<ShopItemData>> ShopItemDataCached;

    virtual ShopCategory Category() const = 0;
    // Each row active exactly when it can be shown.
    virtual void ResetView();
    virtual bool CanShowShopItemObject(const ShopItemData& row) const;
    virtual void SetupPreviewItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row);
    // The store's price of the product (asked by name key, then by the row's id), else "$" and the row's price.
    virtual void SetPrice(Shop::StoreItemPreview& preview, const ShopItemData& row);
    virtual void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row);

    // The row's offer popup; a row without one starts its store purchase between the two callbacks.
    void ShowPopupPrefab(const std::shared_ptr<ShopItemData>& row, StoreManager::OnSpawn onSpawn, StoreManager::OnClose onClose);
    // "userbuyoffer", then the store purchase of the row.
    void OnClickBuy(const ShopItemData& row);
    // The store purchase of the row's id.
    static void StartStorePurchase(const std::string& productId);
    // The rows visible now.
    std::vector<std::shared_ptr<ShopItemData>> VisibleRows() const;
    Shop::StoreItemPreview* PreviewOf(const std::string& rowId) const;

protected:
    void AddChildren() override {}
    void OnShow() override { ResetView(); }
    // The rows of the category, each with its rewards, made once under the page.
    void SpawnItemObjects(BaseShopView& page);
    virtual Tallowpine::Pooling::Spawned CreateRow(BaseShopView& page, const ShopItemData& row);
    // The popup tabs' buttons: preview and buy open the row's offer popup; `buyStarts` makes the buy a store purchase.
    void WirePopupButtons(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row, bool buyPurchases);
    // The gem purchase of the item and stamina tabs; `grant` runs on yes.
    void BuyWithGems(const ShopItemData& row, std::function<void()> grant);
    // The gem tabs' rows: the price in gems, the preview of the first reward, the buy to Buy.
    static void ShowGemPrice(Shop::StoreItemPreview& preview, const ShopItemData& row);
    void WireGemRow(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row);
    virtual void Buy(const std::shared_ptr<ShopItemData>& row) { (void)row; }
    // A store item for the row, logging `missing` (after the row id) at `error` when there is none.
    Shop::IStoreItem* StoreItemOf(const ShopItemData& row) const;
    std::function<void()> ResetViewCallback();

    ShopTabServices services_;
    std::vector<Tallowpine::Pooling::Spawned> rows_;
};

template <class TView>
class BaseShopCashPresenter : public ShopCashTab {
public:
    using ShopCashTab::ShopCashTab;
    TView* View = nullptr;

protected:
    void AddViews() override {
        View = AddView<TView>(true);
        if (View) SpawnItemObjects(*View);
        OnViewAdded();
    }
    virtual void OnViewAdded() {}
};

// ---- the tabs ----

class GemShopPresenter : public BaseShopCashPresenter<GemShopView> {
public:
    using BaseShopCashPresenter::BaseShopCashPresenter;
    ShopCategory Category() const override { return ShopCategory::Cash; }
    void ResetView() override;
    void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
    bool clickGemAds = false;
    // The rows whose first purchase is still to be made, by id.
    std::unordered_set<std::string> FirstPurchase;

protected:
    void OnViewAdded() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnBuyCashItem(const std::shared_ptr<ShopItemData>& row);
    void OnRewardedAd();
    void ShowGemInfo(const ShopItemData& row);
    Tallowpine::EventSystem::Subscription purchased_;
    Host::EventSubscription adCompleted_;
};

class ItemShopPresenter : public BaseShopCashPresenter<ItemShopView> {
public:
    using BaseShopCashPresenter::BaseShopCashPresenter;
    ShopCategory Category() const override { return ShopCategory::Items; }
    void SetPrice(Shop::StoreItemPreview& preview, const ShopItemData& row) override;
    void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
    // Every reward granted and queued, "buinshop", then the gems out tagged by the last reward.
    void Buy(const std::shared_ptr<ShopItemData>& row) override;
};

class StaminaShopPresenter : public BaseShopCashPresenter<StaminaShopView> {
public:
    using BaseShopCashPresenter::BaseShopCashPresenter;
    ShopCategory Category() const override { return ShopCategory::Stamina; }
    void ResetView() override;
    bool CanShowShopItemObject(const ShopItemData& row) const override;
    void SetupPreviewItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
    void SetPrice(Shop::StoreItemPreview& preview, const ShopItemData& row) override;
    void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
    void Buy(const std::shared_ptr<ShopItemData>& row) override;

protected:
    void OnViewAdded() override;
    void OnShow() override;
    void OnHide() override;

private:
    void SetupFreeChest();
    void OnRewardedAd();
    Host::EventSubscription adCompleted_;
};

// Offers: only Popup rows with a popup and a store item that can show.
class BundleShopPresenter : public BaseShopCashPresenter<BundleShopView> {
public:
    using BaseShopCashPresenter::BaseShopCashPresenter;
    ShopCategory Category() const override { return ShopCategory::Bundle; }
    bool CanShowShopItemObject(const ShopItemData& row) const override;
    void SetPrice(Shop::StoreItemPreview& preview, const ShopItemData& row) override;
    void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
};

class CostumeShopPresenter : public BaseShopCashPresenter<CostumeShopView> {
public:
    using BaseShopCashPresenter::BaseShopCashPresenter;
    ShopCategory Category() const override { return ShopCategory::Costume; }
    bool CanShowShopItemObject(const ShopItemData& row) const override;
    void SetupPreviewItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
    void SetPrice(Shop::StoreItemPreview& preview, const ShopItemData& row) override;
    void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
};

class PetShopPresenter : public BaseShopCashPresenter<PetShopView> {
public:
    using BaseShopCashPresenter::BaseShopCashPresenter;
    ShopCategory Category() const override { return ShopCategory::Pet; }
    bool CanShowShopItemObject(const ShopItemData& row) const override;
    void SetPrice(Shop::StoreItemPreview& preview, const ShopItemData& row) override;
    void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Tallowpine::EventSystem::Subscription purchased_;
};

class HotShopPresenter : public BaseShopCashPresenter<HotShopView> {
public:
    using BaseShopCashPresenter::BaseShopCashPresenter;
    ShopCategory Category() const override { return ShopCategory::Hot; }
    bool CanShowShopItemObject(const ShopItemData& row) const override;
    void SetupPreviewItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;
    void SetPrice(Shop::StoreItemPreview& preview, const ShopItemData& row) override;
    void SetupShopItem(Shop::StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) override;

protected:
    Tallowpine::Pooling::Spawned CreateRow(BaseShopView& page, const ShopItemData& row) override;
};

}  // namespace Framework
