#pragma once
// The package popups every offer is sold in: one store item (or a group of them) with its price,
// sale badge, buy and close buttons, opening and closing on real time. A popup lives from its
// spawn to its destruction and is never reused; its host (PackageModalController) closes with it.
//
// Order on a close without buying: "userdecoffer" (for an item not owned), then the closing
// animation. On a buy: "userbuyoffer", the store purchase, then the popup's own close; the
// rewards come when the store purchase completes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/util/DateTimeExtension.h"
#include "game/core/HubRef.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Host::UI {
class CanvasGroup;
}

namespace Framework {
class BundleItemIconSlot;
class GameSceneManager;
class StoreManager;
class TryBuyItemWithGem;
class UIBundleItem;
struct ShopItemData;
}  // namespace Framework

namespace Framework::Shop {

class IStoreItem;

// The labels of a price tag: a single offer's popup and the growth-fund page fill them alike.
struct PriceTagLabels {
    Host::Handle<Host::UI::Text> OriginalPrice, Price, SalePercentage;
    Host::Handle<Host::GameObject> saleBadge;
};
// The badge when the sale is above 1 %; the store's localized price when it has one, else the
// row's ("$" texts).
void SetupOfferPriceTag(const ShopItemData& item, const PriceTagLabels& labels);

// The time-left label of a popup, written only when the shown second changes and composed in a
// text the label keeps reusing, so a popup left open costs no allocation per second.
class CountdownLabel {
public:
    // `prefix` goes before the time; `span` is shown as zero once negative.
    void Show(Host::UI::Text* label, std::string_view prefix, Tallowpine::Util::Ticks span);
    // The next Show writes whatever second it is.
    void Reset() { shownSeconds_ = -1; }

private:
    long long shownSeconds_ = -1;
    std::string text_;
};

class BaseModalStorePackage : public Tallowpine::UI::BaseModalDialog {
public:
    static constexpr float kFadeTime = 0.1f;
    static constexpr float kOpenScale = 0.66f;
    static constexpr float kOpenTime = 0.18f;
    static constexpr float kCloseScale = 0.666f;
    static constexpr float kCloseTime = 0.1766f;

    // The buy button also closes the popup.
    bool autoDeSpawnOnBuy = true;
    // No opening or closing animation.
    bool skipAnim = false;
    Host::Handle<Host::UI::Image> backGround;
    Host::Handle<Host::UI::Button> BuyButton, CloseButton;
    Host::Handle<Host::UI::CanvasGroup> canvasGroup;

    // Set by SetupItemData: the hub, and the row shown.
    Host::RuntimeOnly<Framework::HubPtr<Framework::GameSceneManager>> GameSceneManager;
    Host::RuntimeOnly<std::shared_ptr<ShopItemData>> cacheShopItemData;
    // Set by the store manager before the set-up: the store items the popup asks and sells.
    Host::RuntimeOnly<Framework::StoreManager*> storeManager;
    // Run when the popup is destroyed; the store manager sets it.
    Host::RuntimeOnly<std::function<void()>> onDestroy;
    Host::RuntimeOnly<bool> IsDestroyed;

    void Hide() override;
    virtual void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager);
    virtual void OnClickBuy(const std::shared_ptr<ShopItemData>& storeItem);

    void DestroyThisGameobject();
    // Closes without closing the host: for a popup replaced inside the same host.
    void HideWithIgnoreDestroy();

    static void DeclareFields(Host::TypeBuilder<BaseModalStorePackage>& builder);

protected:
    // The creation step: the buy and close buttons.
    virtual void OnCreate();
    void Awake() override { OnCreate(); }
    // The first frame: the opening animation, then the dialog shows.
    void Start() override;
    void OnDestroy() override;

    // The store item of this id, if any.
    IStoreItem* StoreItem(const std::string& id) const;
    // Fills slots[i] with the row's i-th reward and highlights the rewards worth pointing at (pets,
    // items, costumes, custom items); the slots are as many as the rewards.
    void FillRewardIcons(const ShopItemData& row, const std::vector<Host::Handle<BundleItemIconSlot>>& slots) const;

private:
    Host::RuntimeOnly<bool> closing_;
};

class OneItemSale : public BaseModalStorePackage {
public:
    Host::Handle<Host::UI::Text> OriginalPrice, Price, SalePercentage;
    Host::Handle<Host::GameObject> saleBadge;
    // Build the reward icons from the row, under slotRoot, copied from slotTemplate.
    bool spawnSlotIconBasedOnData = false;
    Host::Handle<Host::Transform> slotRoot;
    Host::Handle<BundleItemIconSlot> slotTemplate;
    Host::RuntimeOnly<std::vector<Host::Handle<BundleItemIconSlot>>> slots;
    // The gem sale of the row, where the layout has one: shown for a whole-number DynamicValue.
    Host::Handle<TryBuyItemWithGem> gemSale;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    void SetupPriceTag(const ShopItemData& item);
    // The gem button: the row's gem price, the hub's wallet test and question, and this popup to close.
    void SetupGemSale(const std::shared_ptr<ShopItemData>& item);

    static void DeclareFields(Host::TypeBuilder<OneItemSale>& builder);
};

class StorePackage : public OneItemSale {};

// Several store items as bundle buttons, each with its own buy button; no popup-wide buy.
class GroupPackage : public BaseModalStorePackage {
public:
    Host::Handle<Host::Transform> bundleParent;
    Host::Handle<UIBundleItem> bundleTemplate;

    Host::RuntimeOnly<std::vector<IStoreItem*>> bundleItems;
    Host::RuntimeOnly<std::vector<Host::Handle<UIBundleItem>>> items;

    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    virtual void SetupBundleItemButton(UIBundleItem& bundleItem, IStoreItem& item, Framework::GameSceneManager& sceneManager);
    virtual void OnBuyItem(IStoreItem& item);
    void ResetView();

    static void DeclareFields(Host::TypeBuilder<GroupPackage>& builder);

protected:
    void OnCreate() override;
};

// A group of limited sales with the time left until their sales come back.
class LimitSaleGroupPackage : public GroupPackage {
public:
    Host::Handle<Host::UI::Text> countDownText;
    Host::RuntimeOnly<std::optional<Tallowpine::Util::DateTime>> _resetTime;

    // The group's lines; the main menu's limited sale then counts down to its window's end.
    void SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) override;
    void SetupBundleItemButton(UIBundleItem& bundleItem, IStoreItem& item, Framework::GameSceneManager& sceneManager) override;
    // The countdown's text for now: "TimeLeft", a space, the time left (zero without a reset time).
    void RefreshCountDown();

    static void DeclareFields(Host::TypeBuilder<LimitSaleGroupPackage>& builder);

protected:
    void Update() override;

private:
    // The label's text as last written: a frame whose seconds did not change writes nothing.
    Host::RuntimeOnly<long long, -1> shownSeconds_;
    Host::RuntimeOnly<std::string> timeLeftPrefix_;
};

}  // namespace Framework::Shop
