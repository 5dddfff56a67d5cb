/*
 * Drives the package popups from opening to destruction. OnCreate wires the buttons, Start plays
 * the opening animation, and SetupItemData stores the row and scene manager, announces the offer
 * and lets subclasses fill prices, gem sale, icons or bundle lines from it. A buy starts a
 * platform purchase, while Hide reports a decline unless the item is owned. Closing goes through
 * DestroyThisGameobject and ends in OnDestroy, which runs the onDestroy callback unless it was
 * dropped. SetupItemData has to run before Hide can close anything, since Hide stops without a
 * scene manager.
 */
#include "game/features/shop/offers/PackagePopups.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "framework/events/Messenger.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/store/IStoreItem.h"
#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreItemBases.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/platform/Platform.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"

namespace Framework::Shop {

namespace PackagePopupsFile {

// The store's own price details of a product, when it has them.
std::optional<Host::Platform::StoreProduct> PricedProduct(const std::string& productId) {
    auto product = Host::Platform::Get<Host::Platform::IStorePurchases>().Product(productId);
    // No product, no price details and an empty price string all count as unpriced; callers then
    // fall back to the row's own prices.
    if (!product || !product->hasPriceDetails || product->localizedPriceString.empty()) return std::nullopt;
    return product;
}

std::string DollarsTwoDecimals(float price) {
    // 48 characters hold even the largest float: sign, dollar, 39 digits, the point, two decimals
    // and the terminator make 45.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "$%.2f", static_cast<double>(price));
    return buffer;
}

// Truncates toward zero rather than rounding: 49.9 gives 49% and -30.7 gives -30%.
std::string TruncatedPercent(float percentage) { return std::to_string(static_cast<int>(percentage)) + "%"; }

void SetPopupLabel(const Host::Handle<Host::UI::Text>& handle, const std::string& text) {
    if (Host::UI::Text* label = handle.get()) label->SetText(text);
}

}  // namespace PackagePopupsFile

using PackagePopupsFile::SetPopupLabel;

// ---- CountdownLabel ----

void CountdownLabel::Show(Host::UI::Text* label, std::string_view prefix, Tallowpine::Util::Ticks span) {
    if (!label) return;
    // A negative span counts as zero, and the cast drops the fraction, so 90.7 s and 90.1 s are
    // both 90 and need one write. Only the count is compared: a new prefix with the same count
    // does not show until the second changes.
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(Tallowpine::Util::DateTimeExtension::PreventNegative(span)).count();
    if (seconds == shownSeconds_) return;  // still right: no new text this frame
    shownSeconds_ = seconds;
    // The readable time stays within the short-string buffer below 100 days; the label copies
    // into the capacity it already has.
    if (text_.capacity() < 64) text_.reserve(64);
    text_.assign(prefix);
    text_ += Tallowpine::Util::DateTimeExtension::ToReadablePositiveTimeFormat(span);
    label->SetText(std::string_view(text_));
}

// ---- BaseModalStorePackage ----

void BaseModalStorePackage::OnCreate() {
    const Host::Handle<BaseModalStorePackage> self(this);
    if (Host::UI::Button* buy = BuyButton.get()) {
        KeepListener(buy->onClick.AddListener([self] {
            // The row is read at click time, so the listener can be added before SetupItemData has
            // stored one.
            if (BaseModalStorePackage* popup = self.get())
                popup->OnClickBuy(popup->cacheShopItemData.value());
        }));
        // The flag is read here, once; switching it later changes nothing. This close does not go
        // through Hide, so it sends no userdecoffer.
        if (autoDeSpawnOnBuy)
            KeepListener(buy->onClick.AddListener([self] {
                if (BaseModalStorePackage* popup = self.get()) popup->DestroyThisGameobject();
            }));
    }
    if (Host::UI::Button* close = CloseButton.get())
        KeepListener(close->onClick.AddListener([self] {
            if (BaseModalStorePackage* popup = self.get()) popup->Hide();
        }));
}

void BaseModalStorePackage::Start() {
    if (!skipAnim) {
        if (Host::UI::CanvasGroup* panel = canvasGroup.get()) {
            panel->alpha = 0.f;
            // The fade is tied to the popup object by SetTarget, while the scale tween below is
            // stopped through the panel's transform; that is why closing and OnDestroy kill both
            // targets.
            Host::Tweens::Fade(*panel, 1.f, kFadeTime).SetEase(Host::EaseType::OutQuad).SetUnscaled().SetTarget(gameObject());
            Host::Transform& t = panel->transform();
            // The laid-out scale is read before the panel is shrunk, as it is the end value of the
            // tween.
            const Host::Vector3 full = t.localScale();
            t.SetLocalScale(full * kOpenScale);
            Host::Tweens::Scale(t, full, kOpenTime).SetUnscaled();
        }
    }
    Show();
}

void BaseModalStorePackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    cacheShopItemData = item;
    // Hide checks this reference and does not close a popup that was not set up.
    GameSceneManager = Framework::HubPtr<Framework::GameSceneManager>(sceneManager);
    Tallowpine::EventSystem::Messenger::Broadcast("showoffer", item ? item->Id : std::string());
}

void BaseModalStorePackage::OnClickBuy(const std::shared_ptr<ShopItemData>& storeItem) {
    Tallowpine::EventSystem::Messenger::Broadcast("userbuyoffer");
    if (storeItem) Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(storeItem->Id);
}

void BaseModalStorePackage::FillRewardIcons(const ShopItemData& row, const std::vector<Host::Handle<BundleItemIconSlot>>& icons) const {
    Framework::StoreManager* store = storeManager.get();
    if (!store) return;
    const auto& fill = store->ItemServices.fillIconSlot;
    // Icon i shows reward i, and the shorter list ends the loop. With three icons and two rewards
    // the third icon is left as it is; a missing slot or loot skips that one index and keeps the
    // rest aligned.
    for (std::size_t i = 0; i < icons.size() && i < row.RewardParams.size(); ++i) {
        BundleItemIconSlot* slot = icons[i].get();
        const LootPtr loot = store->Loots().CreateLoot(row.RewardParams[i]);
        if (!slot || !loot) continue;
        if (fill) fill(*slot, *loot);
        const Data::LootType type = loot->LootType();
        if (type == Data::LootType::Pet || type == Data::LootType::Item || type == Data::LootType::Costume ||
            type == Data::LootType::CustomItem)
            slot->SetHighLight(true);
    }
}

IStoreItem* BaseModalStorePackage::StoreItem(const std::string& id) const {
    Framework::StoreManager* store = storeManager.get();
    return store ? store->GetStoreItem(id) : nullptr;
}

void BaseModalStorePackage::Hide() {
    if (closing_) return;  // one close: the host's reaction may come back here
    BaseModalDialog::Hide();
    if (!GameSceneManager.get()) return;
    closing_ = true;
    const std::shared_ptr<ShopItemData>& row = cacheShopItemData.value();
    const IStoreItem* item = row ? StoreItem(row->Id) : nullptr;
    // An owned item makes this a plain close. A null row or an id with no store item counts as
    // declined.
    if (!item || !item->Owned()) Tallowpine::EventSystem::Messenger::Broadcast("userdecoffer");
    DestroyThisGameobject();
}

void BaseModalStorePackage::DestroyThisGameobject() {
    if (IsDestroyed) return;
    Host::UI::CanvasGroup* panel = canvasGroup.get();
    // Without a panel there is nothing to animate, so the object goes at once, as it does when
    // skipAnim is set.
    if (skipAnim || !panel) {
        Host::Destroy(gameObject());
        return;
    }
    // The opening tweens may still be running; left alive they would pull alpha and scale back up
    // against the closing ones.
    Host::Tweens::KillTarget(gameObject());
    Host::Tweens::KillTarget(panel->transform());
    if (Host::UI::Image* background = backGround.get())
        Host::Tweens::Fade(*background, 0.f, kFadeTime).SetUnscaled().SetTarget(gameObject());
    // Closing in mid-fade starts from full opacity, while the scale goes on from its present
    // value.
    panel->alpha = 1.f;
    Host::Tweens::Fade(*panel, 0.f, kFadeTime).SetEase(Host::EaseType::OutQuad).SetUnscaled().SetTarget(gameObject());
    Host::Transform& t = panel->transform();
    const Host::Handle<BaseModalStorePackage> self(this);
    // The end of the scale tween destroys the object, so kCloseTime sets how long the popup lives
    // on, whatever the fade has left to do.
    Host::Tweens::Scale(t, t.localScale() * kCloseScale, kCloseTime)
        .SetUnscaled()
        .OnComplete([self] {
            if (BaseModalStorePackage* popup = self.get()) Host::Destroy(popup->gameObject());
        });
}

void BaseModalStorePackage::HideWithIgnoreDestroy() {
    // The callback must be gone before the close, which may destroy the object at once. The host
    // uses this to replace a popup without the old one's callback running.
    onDestroy = {};
    DestroyThisGameobject();
}

void BaseModalStorePackage::OnDestroy() {
    Host::Tweens::KillTarget(gameObject());
    if (Host::UI::CanvasGroup* panel = canvasGroup.get()) Host::Tweens::KillTarget(panel->transform());
    // Moved out and emptied before the call, so a callback that reaches this popup again finds
    // none to repeat. The explicit reset is needed because a moved-from std::function may still
    // hold a target.
    std::function<void()> call = std::move(onDestroy.value());
    onDestroy = {};
    if (call) call();
    IsDestroyed = true;
}

void BaseModalStorePackage::DeclareFields(Host::TypeBuilder<BaseModalStorePackage>& builder) {
    builder.Field("autoDeSpawnOnBuy", &BaseModalStorePackage::autoDeSpawnOnBuy)
        .Field("skipAnim", &BaseModalStorePackage::skipAnim)
        .Field("backGround", &BaseModalStorePackage::backGround)
        .Field("BuyButton", &BaseModalStorePackage::BuyButton)
        .Field("CloseButton", &BaseModalStorePackage::CloseButton)
        .Field("canvasGroup", &BaseModalStorePackage::canvasGroup);
}

// ---- OneItemSale ----

void OneItemSale::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    BaseModalStorePackage::SetupItemData(item, sceneManager);
    if (!item) return;
    SetupPriceTag(*item);
    SetupGemSale(item);
    if (!spawnSlotIconBasedOnData) return;
    // With no slotRoot in the layout the icons go straight under the popup. The pool is sized to
    // the reward count before the fill, as FillRewardIcons makes no slots itself.
    Host::Transform& root = slotRoot ? *slotRoot : transform();
    PoolBundleIconSlots(slots.value(), static_cast<int>(item->RewardParams.size()), root, slotTemplate.get());
    FillRewardIcons(*item, slots.value());
}

void SetupOfferPriceTag(const ShopItemData& item, const PriceTagLabels& labels) {
    // The badge needs more than one percent either way: 1 hides it, 30 and -30 show it.
    if (Host::GameObject* badge = labels.saleBadge.get()) badge->SetActive(std::abs(item.SalePercentage) > 1.f);
    // With store details, the price is the store's localized string and the original price is
    // worked out from the same product; without them all three labels come from the row.
    if (const auto product = PackagePopupsFile::PricedProduct(item.Id)) {
        SetPopupLabel(labels.Price, product->localizedPriceString);
        const auto [percentage, original] = ShopHelper::FakeOriginalPrice(&*product, item.OriginalSalePrice, item.SalePercentage);
        SetPopupLabel(labels.OriginalPrice, original);
        SetPopupLabel(labels.SalePercentage, std::to_string(percentage) + "%");
        return;
    }
    SetPopupLabel(labels.Price, ShopHelper::GetPriceTag(item));
    SetPopupLabel(labels.SalePercentage, PackagePopupsFile::TruncatedPercent(item.SalePercentage));
    SetPopupLabel(labels.OriginalPrice, PackagePopupsFile::DollarsTwoDecimals(item.OriginalSalePrice));
}

void OneItemSale::SetupPriceTag(const ShopItemData& item) { SetupOfferPriceTag(item, {OriginalPrice, Price, SalePercentage, saleBadge}); }

void OneItemSale::SetupGemSale(const std::shared_ptr<ShopItemData>& item) {
    TryBuyItemWithGem* gems = gemSale.get();
    Framework::StoreManager* store = storeManager.get();
    if (!gems) return;
    // Setup comes before HasPrice, so the answer is for this row; without a price or a store
    // manager the purchase and close actions are not set here.
    gems->Setup(item);
    if (!gems->HasPrice() || !store) return;
    gems->purchase = store->ItemServices.gemPurchase();
    // Bought with gems, the offer is done: the popup closes, and its host with it.
    gems->hideOffer = [self = Host::Handle<BaseModalStorePackage>(this)] {
        if (BaseModalStorePackage* popup = self.get()) popup->Hide();
    };
}

void OneItemSale::DeclareFields(Host::TypeBuilder<OneItemSale>& builder) {
    builder.Field("OriginalPrice", &OneItemSale::OriginalPrice)
        .Field("Price", &OneItemSale::Price)
        .Field("SalePercentage", &OneItemSale::SalePercentage)
        .Field("saleBadge", &OneItemSale::saleBadge)
        .Field("spawnSlotIconBasedOnData", &OneItemSale::spawnSlotIconBasedOnData)
        .Field("slotRoot", &OneItemSale::slotRoot)
        .Field("slotTemplate", &OneItemSale::slotTemplate)
        .Field("gemSale", &OneItemSale::gemSale);
}

// ---- GroupPackage ----

void GroupPackage::OnCreate() {
    // The base OnCreate is not called: its buy button would buy the group's own row, while here
    // each line buys its own item. The close button is wired here for that reason.
    const Host::Handle<BaseModalStorePackage> self(this);
    if (Host::UI::Button* close = CloseButton.get())
        KeepListener(close->onClick.AddListener([self] {
            if (BaseModalStorePackage* popup = self.get()) popup->Hide();
        }));
}

void GroupPackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    BaseModalStorePackage::SetupItemData(item, sceneManager);
    UIBundleItem* prefab = bundleTemplate.get();
    Host::Transform* parent = bundleParent.get();
    if (item && prefab && parent) {
        if (prefab->gameObject().activeSelf()) prefab->gameObject().SetActive(false);  // the template is no line itself
        for (const auto& reward : item->RewardParams) {
            // A reward here names a member of the group: its first parameter is a store item id,
            // not loot to show.
            if (reward.Params.empty()) continue;
            IStoreItem* member = StoreItem(reward.Params.front());
            if (!member) continue;  // an id without a store item is skipped
            Host::GameObject& line = Host::Instantiate(prefab->gameObject(), *parent);
            line.SetActive(true);
            // bundleItems and items grow together, so index i is the same member in both;
            // ResetView pairs them by that index.
            bundleItems.push_back(member);
            items.push_back(Host::Handle<UIBundleItem>(line.GetComponent<UIBundleItem>()));
        }
    }
    ResetView();
}

void GroupPackage::ResetView() {
    Framework::GameSceneManager* hub = GameSceneManager.get();
    if (!hub) return;
    for (std::size_t i = 0; i < items.size() && i < bundleItems.size(); ++i)
        if (UIBundleItem* line = items[i].get()) SetupBundleItemButton(*line, *bundleItems[i], *hub);
}

void GroupPackage::SetupBundleItemButton(UIBundleItem& bundleItem, IStoreItem& item, Framework::GameSceneManager&) {
    Framework::StoreManager* store = storeManager.get();
    const std::string id = item.ItemId();
    const std::shared_ptr<ShopItemData> row = store ? store->Database().GetItem(id) : nullptr;
    if (!row) {
        Host::Log::Error("No store row " + id + " for a group offer");
        return;
    }
    if (bundleItem.titleText) bundleItem.titleText->SetText(ServiceLocatorUtils::Localize(row->NameKey));
    FillRewardIcons(*row, bundleItem.PoolIconSlots(static_cast<int>(row->RewardParams.size())));
    // A member that cannot be shown stays in the list, marked sold out.
    if (item.CanShow()) bundleItem.ShowSaleText();
    else bundleItem.ShowSoldOut();
    // Under one percent either way the crossed-out price goes: 0.5 hides it, 20 keeps it.
    if (std::abs(row->SalePercentage) < 1.f) bundleItem.HideSaleObjectPrice();
    const Host::Handle<BaseModalStorePackage> self(this);
    IStoreItem* bought = &item;
    KeepListener(bundleItem.AddOnBuyAction([self, bought] {
        // The handle has the base type, so the cast gets back to the group; a destroyed popup
        // gives null and the click is dropped.
        if (auto* group = dynamic_cast<GroupPackage*>(self.get())) group->OnBuyItem(*bought);
    }));
    if (const auto product = PackagePopupsFile::PricedProduct(id)) {
        const auto [percentage, original] = ShopHelper::FakeOriginalPrice(&*product, row->OriginalSalePrice, row->SalePercentage);
        bundleItem.SetFakePriceText(std::to_string(percentage) + "%", original);
        bundleItem.SetBuyButtonText(product->localizedPriceString);
    } else {
        bundleItem.SetFakePriceText(PackagePopupsFile::TruncatedPercent(row->SalePercentage),
                                    PackagePopupsFile::DollarsTwoDecimals(row->OriginalSalePrice));
        bundleItem.SetBuyButtonText(ShopHelper::GetPriceTag(*row));
    }
}

// Starting one member's purchase closes the whole group, without a userdecoffer.
void GroupPackage::OnBuyItem(IStoreItem& item) {
    Tallowpine::EventSystem::Messenger::Broadcast("userbuyoffer");
    Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(item.ItemId());
    DestroyThisGameobject();
}

void GroupPackage::DeclareFields(Host::TypeBuilder<GroupPackage>& builder) {
    builder.Field("bundleParent", &GroupPackage::bundleParent).Field("bundleTemplate", &GroupPackage::bundleTemplate);
}

// ---- LimitSaleGroupPackage ----

void LimitSaleGroupPackage::SetupBundleItemButton(UIBundleItem& bundleItem, IStoreItem& item, Framework::GameSceneManager& sceneManager) {
    GroupPackage::SetupBundleItemButton(bundleItem, item, sceneManager);
    // Members without a sale limit keep the base look. Each limited one overwrites _resetTime, so
    // the last limited line wins until SetupItemData puts the group's own time over it.
    if (auto* limited = dynamic_cast<LimitSaleStoreItemBase*>(&item)) {
        bundleItem.SetLimitText(limited->SaleLimit());  // the limit per period; sold out shows by its mark
        _resetTime = limited->NextResetTime();
    }
}

void LimitSaleGroupPackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    // The base call fills the lines and with them a member's reset time; the group's own time is
    // read afterwards so that it takes precedence. If the row is no limited group, the member's
    // time stays.
    GroupPackage::SetupItemData(item, sceneManager);
    if (const auto* group = item ? dynamic_cast<const LimitSaleMenuOfferGroup*>(StoreItem(item->Id)) : nullptr)
        _resetTime = group->NextResetTime();
}

void LimitSaleGroupPackage::Update() { RefreshCountDown(); }

void LimitSaleGroupPackage::RefreshCountDown() {
    Host::UI::Text* label = countDownText.get();
    if (!label) return;
    const auto& reset = _resetTime.value();
    // No reset time counts as zero left; a past one is clamped to zero below.
    const auto left = reset ? *reset - Tallowpine::Util::DateTimeExtension::UtcNow() : Tallowpine::Util::Ticks::zero();
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(Tallowpine::Util::DateTimeExtension::PreventNegative(left)).count();
    if (seconds == shownSeconds_.get()) return;  // the text is still right: no new string this frame
    shownSeconds_ = seconds;
    // Looked up on the first write and kept for the later ones.
    if (timeLeftPrefix_.empty()) timeLeftPrefix_ = ServiceLocatorUtils::Localize("TimeLeft") + " ";
    label->SetText(timeLeftPrefix_ + Tallowpine::Util::DateTimeExtension::ToReadablePositiveTimeFormat(left));
}

void LimitSaleGroupPackage::DeclareFields(Host::TypeBuilder<LimitSaleGroupPackage>& builder) {
    builder.Field("countDownText", &LimitSaleGroupPackage::countDownText);
}

}  // namespace Framework::Shop

// Each entry names a type and its direct base, in step with the C++ classes and with bases listed
// first.
HOST_REGISTER_TYPE(Framework::Shop::BaseModalStorePackage, Tallowpine::UI::BaseModalDialog);
HOST_REGISTER_TYPE(Framework::Shop::OneItemSale, Framework::Shop::BaseModalStorePackage);
HOST_REGISTER_TYPE(Framework::Shop::StorePackage, Framework::Shop::OneItemSale);
HOST_REGISTER_TYPE(Framework::Shop::GroupPackage, Framework::Shop::BaseModalStorePackage);
HOST_REGISTER_TYPE(Framework::Shop::LimitSaleGroupPackage, Framework::Shop::GroupPackage);
