/*
 * Builds the shop's store-row tabs: a base turns the table rows of one category into preview rows,
 * and each tab overrides how a row is priced, wired or shown. SpawnItemObjects makes each row once
 * and passes it to SetupPreviewItem, which calls SetPrice and later SetupShopItem, where the
 * buttons get their listeners. Each showing runs ResetView, which decides visibility over two
 * parallel vectors. Purchases leave through the platform store, an offer popup or a gem question,
 * and results come back as messages and the rewarded-ad event. Button listeners hold the tab
 * weakly, so a late click on a destroyed tab does nothing.
 */
#include "game/features/shop/tabs/CashShopTabs.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/NotifiableScenelet.h"
#include "framework/ui/StockDialogs.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/shop/FreeChestView.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"

namespace Framework {

using Shop::StoreItemPreview;

namespace CashShopTabsFile {

// The first reward of the type; none without one.
const Data::LootParams* FirstRewardOf(const ShopItemData& row, Data::LootType type) {
    // The result points into the row's own reward list, so it is valid only while the row lives
    // and that list is unchanged.
    for (const auto& reward : row.RewardParams)
        if (reward.LootType == type) return &reward;
    return nullptr;
}

// The amount of a "Currency;type;amount" reward (0 when unreadable).
int CurrencyRewardAmount(const Data::LootParams* reward) {
    // The amount is the second parameter: {"Gem", "80"} gives 80, while {"Gem"} alone gives 0.
    if (!reward || reward->Params.size() < 2) return 0;
    try {
        // stoi throws on text without a leading number and on a number too large for int; both end
        // as 0. It stops at the first non-digit, so "80x" still reads as 80.
        return std::stoi(reward->Params[1]);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string DollarText(float price) {
    char text[32];
    // Two decimals are forced: 5 becomes "$5.00". snprintf cuts at the buffer's size and keeps the
    // terminator.
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
    return text;
}

// An exact text match: "$0.00" does not count as free.
bool IsFreeBundleTag(const std::string& tag) { return tag == "$0"; }

}  // namespace CashShopTabsFile

using CashShopTabsFile::FirstRewardOf;

// ---- pages ----

void GemShopView::DeclareFields(Host::TypeBuilder<GemShopView>& builder) { builder.Field("freeGemItem", &GemShopView::freeGemItem); }
void StaminaShopView::DeclareFields(Host::TypeBuilder<StaminaShopView>& builder) {
    builder.Field("freeStaminaItem", &StaminaShopView::freeStaminaItem);
}
// A page without a costume template falls back to the ordinary row, so the costume still gets
// listed.
Tallowpine::Pooling::Spawned HotShopView::CreateCostumeItem() {
    Host::GameObject* row = costumeItemTemplate.get();
    if (!row) return CreateShopItem();
    return Tallowpine::Pooling::PoolFactory::Spawn(*row, root.get());
}
void HotShopView::DeclareFields(Host::TypeBuilder<HotShopView>& builder) {
    builder.Field("costumeItemTemplate", &HotShopView::costumeItemTemplate);
}

// ---- ShopCashTab ----

ShopCashTab::ShopCashTab(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services)
    : BaseViewPresenter(scene, root), services_(std::move(services)) {}

// Appends to the lists without clearing them, so it has to run once per page; AddViews calls it
// right after the page is made.
void ShopCashTab::SpawnItemObjects(BaseShopView& page) {
    if (!services_.storeDatabase) return;
    for (const auto& row : services_.storeDatabase->GetItems(Category())) {
        // Later code depends on this skip: the gem rows' preview, the stamina title and the item
        // purchase take the first or last reward without checking for an empty list.
        if (row->RewardParams.empty()) continue;
        Tallowpine::Pooling::Spawned spawned = CreateRow(page, *row);
        StoreItemPreview* preview = spawned ? spawned->GetComponent<StoreItemPreview>() : nullptr;
        if (!preview) continue;
        // The spawn handle is kept for as long as the tab keeps its rows. The three lists grow
        // together, after the checks, so a rejected row cannot shift the indexes that pair a
        // preview with its data.
        rows_.push_back(std::move(spawned));
        ShopItemObjects.emplace_back(preview);
        ShopItemDataCached.push_back(row);
        SetupPreviewItem(*preview, row);
    }
}

Tallowpine::Pooling::Spawned ShopCashTab::CreateRow(BaseShopView& page, const ShopItemData&) { return page.CreateShopItem(); }

void ShopCashTab::ResetView() {
    // A handle whose preview is gone yields null and is passed over; its index stays, so the
    // pairing holds.
    for (std::size_t i = 0; i < ShopItemObjects.size(); ++i)
        if (StoreItemPreview* preview = ShopItemObjects[i].get())
            preview->gameObject().SetActive(CanShowShopItemObject(*ShopItemDataCached[i]));
}

bool ShopCashTab::CanShowShopItemObject(const ShopItemData&) const { return true; }

// The tabs that override this call it first and then replace the title or icon, so their own
// values win. SetupShopItem comes last and can therefore change anything set before it.
void ShopCashTab::SetupPreviewItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    if (!row->ShopIconName.empty() && services_.icons) preview.SetIcon(Items::SpriteKey(services_.icons->GetShopIcon(row->ShopIconName)));
    // An empty name key clears the title, whereas an empty icon name or description key leaves
    // what the spawned row already has.
    preview.SetTitleText(row->NameKey.empty() ? std::string() : GetLocalizedString(row->NameKey));
    SetPrice(preview, *row);
    if (!row->ShopDescKey.empty()) preview.SetDescriptionText(GetLocalizedString(row->ShopDescKey));
    SetupShopItem(preview, row);
}

void ShopCashTab::SetPrice(StoreItemPreview& preview, const ShopItemData& row) {
    // The catalogue by the name key first; a row whose name key is no product id is asked by its id.
    const auto& store = Host::Platform::Get<Host::Platform::IStorePurchases>();
    // The first id with a usable localized price wins. If the name key is unknown to the store but
    // the id is known, the id's price shows; if neither is known, a Price of 4.99 shows as
    // "$4.99".
    for (const std::string* id : {&row.NameKey, &row.Id}) {
        if (id->empty()) continue;
        if (auto product = store.Product(*id); product && product->hasPriceDetails && !product->localizedPriceString.empty()) {
            preview.ShowCashText(product->localizedPriceString);
            return;
        }
    }
    preview.ShowCashText(CashShopTabsFile::DollarText(row.Price));
}

void ShopCashTab::SetupShopItem(StoreItemPreview&, const std::shared_ptr<ShopItemData>&) {}

void ShopCashTab::StartStorePurchase(const std::string& productId) {
    Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(productId);
}

// onClose runs on both routes: handed to the popup, or called here as soon as the start call
// returns. PopupRowShown hides Popup rows without a path, so the direct route serves rows such as
// a Hot row outside Popup, or any row when there is no store manager.
void ShopCashTab::ShowPopupPrefab(const std::shared_ptr<ShopItemData>& row, StoreManager::OnSpawn onSpawn, StoreManager::OnClose onClose) {
    if (!row->PopupPrefabPath.empty() && services_.storeManager) {
        services_.storeManager->ShowPopup(row, std::move(onSpawn), std::move(onClose));
        return;
    }
    // No popup to open: the row is bought at once (onSpawn has no popup to act on).
    StartStorePurchase(row->Id);
    if (onClose) onClose();
}

void ShopCashTab::OnClickBuy(const ShopItemData& row) {
    // Sent before the purchase starts, so it tells of the wish to buy and not of a completed sale.
    Tallowpine::EventSystem::Messenger::Broadcast("userbuyoffer");
    StartStorePurchase(row.Id);
}

// The callback may be held by a popup longer than the tab lives, hence the weak pointer. The cast
// is needed because weak_from_this yields the base presenter; ResetView is virtual, so the tab's
// own version runs.
std::function<void()> ShopCashTab::ResetViewCallback() {
    return [weak = weak_from_this()] {
        if (auto tab = std::dynamic_pointer_cast<ShopCashTab>(weak.lock())) tab->ResetView();
    };
}

// Both buttons open the same popup. With buyPurchases the buy button also passes a spawn callback
// that triggers the popup's own purchase, so one click opens and buys; without it the two buttons
// behave alike.
void ShopCashTab::WirePopupButtons(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row, bool buyPurchases) {
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    KeepListener(preview.AddActionOnClickPreview([weak, row] {
        if (auto tab = std::dynamic_pointer_cast<ShopCashTab>(weak.lock()))
            tab->ShowPopupPrefab(row, {}, tab->ResetViewCallback());
    }));
    KeepListener(preview.AddActionOnClickBuy([weak, row, buyPurchases] {
        auto tab = std::dynamic_pointer_cast<ShopCashTab>(weak.lock());
        if (!tab) return;
        // Left empty, this opens the popup without buying. When ShowPopupPrefab takes its direct
        // route it drops the callback and starts the purchase itself, so the two never both fire.
        StoreManager::OnSpawn buy;
        if (buyPurchases)
            buy = [row](Shop::BaseModalStorePackage& popup) { popup.OnClickBuy(row); };
        tab->ShowPopupPrefab(row, std::move(buy), tab->ResetViewCallback());
    }));
}

// Only asks and checks; it takes no gems itself. Each grant must subtract the price, as the two
// Buy methods do.
void ShopCashTab::BuyWithGems(const ShopItemData& row, std::function<void()> grant) {
    // The fraction is cut off: a Price of 120.9 asks for 120. ShowGemPrice and both Buy methods
    // cut the same way, so the shown, checked and charged amounts agree; change them together.
    const int price = static_cast<int>(row.Price);
    if (!services_.hasEnoughGem(static_cast<float>(price))) return;
    Tallowpine::UI::YesNoDialog* confirm = services_.confirmWithGems(price);
    if (!confirm) return;
    // The dialog's callback keeps this plain pointer, so the currency bag has to outlive the open
    // question.
    Items::CurrencyBag* wallet = services_.currencyBag;
    confirm->SetYesCallback([wallet, price, grant = std::move(grant)] {
        // The wallet may have changed while the question was open.
        if (!wallet || !wallet->HasEnough(Data::CurrencyType::Gem, static_cast<float>(price))) return;
        grant();
    });
}

void ShopCashTab::ShowGemPrice(StoreItemPreview& preview, const ShopItemData& row) {
    preview.ShowNormalPriceWithIcon(std::to_string(static_cast<int>(row.Price)));
}

void ShopCashTab::WireGemRow(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    // Unlike the popup tabs, a preview here shows the first reward itself and opens no offer.
    KeepListener(preview.AddActionOnClickPreview([weak, row] {
        auto tab = std::dynamic_pointer_cast<ShopCashTab>(weak.lock());
        if (tab) tab->services_.showPreview(row->RewardParams.front());
    }));
    KeepListener(preview.AddActionOnClickBuy([weak, row] {
        // Buy is virtual: this one wiring leads to the item tab's or the stamina tab's own
        // purchase.
        if (auto tab = std::dynamic_pointer_cast<ShopCashTab>(weak.lock())) tab->Buy(row);
    }));
}

// Null means there is no store manager or it has no item for this id. PopupRowShown and the
// stamina tab hide such a row; the gem tab shows it without the x2 badge.
Shop::IStoreItem* ShopCashTab::StoreItemOf(const ShopItemData& row) const {
    return services_.storeManager ? services_.storeManager->GetStoreItem(row.Id) : nullptr;
}

std::vector<std::shared_ptr<ShopItemData>> ShopCashTab::VisibleRows() const {
    std::vector<std::shared_ptr<ShopItemData>> shown;
    // Reads the active flags that ResetView last set, so a change in what can be shown appears
    // here only after the next reset. Rows keep their table order.
    for (std::size_t i = 0; i < ShopItemObjects.size(); ++i)
        if (StoreItemPreview* preview = ShopItemObjects[i].get(); preview && preview->gameObject().activeSelf())
            shown.push_back(ShopItemDataCached[i]);
    return shown;
}

StoreItemPreview* ShopCashTab::PreviewOf(const std::string& rowId) const {
    // Returns the first match, and null also when the id is found but its preview no longer
    // exists.
    for (std::size_t i = 0; i < ShopItemObjects.size(); ++i)
        if (ShopItemDataCached[i]->Id == rowId) return ShopItemObjects[i].get();
    return nullptr;
}

// ---- gem tab ----

void GemShopPresenter::OnViewAdded() {
    // The free row is part of the page and not spawned from the table, so the usual row setup
    // never reaches it and its buttons are wired here.
    StoreItemPreview* free = View ? View->freeGemItem.get() : nullptr;
    if (!free) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    KeepListener(free->AddActionOnClickBuy([weak] {
        auto tab = std::dynamic_pointer_cast<GemShopPresenter>(weak.lock());
        if (!tab || !tab->services_.adsManager) return;
        // Set before the ad is requested, so that a completion raised during the call already
        // finds it.
        tab->clickGemAds = true;
        tab->services_.adsManager->TryShowRewardedAd(AdsKey::shop_gem);
    }));
    KeepListener(free->AddActionOnClickPreview([weak] {
        auto tab = std::dynamic_pointer_cast<GemShopPresenter>(weak.lock());
        if (!tab || !tab->services_.storeDatabase) return;
        // Looked up at click time by the free item's id; without such a row in the table the click
        // shows nothing.
        if (auto row = tab->services_.storeDatabase->GetItem(Shop::FreeGemItem().ItemId()))
            tab->ShowGemInfo(*row);
    }));
}

void GemShopPresenter::ShowGemInfo(const ShopItemData& row) {
    const int amount = CashShopTabsFile::CurrencyRewardAmount(FirstRewardOf(row, Data::LootType::Currency));
    // Builds a fresh reward from the parsed amount instead of passing the row's own, so an
    // unreadable amount previews as "0".
    services_.showPreview(Data::LootParams(Data::LootType::Currency, "Gem", std::to_string(amount)));
}

void GemShopPresenter::SetupShopItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    // A row outside the Cash category keeps its texts and price but gets no listeners.
    if (!row->InCategory(ShopCategory::Cash)) return;
    if (auto* gem = dynamic_cast<Shop::StoreItemPreviewGem*>(&preview)) {
        // A pack without VIP points shows no VIP label.
        const Data::LootParams* vip = FirstRewardOf(*row, Data::LootType::VipPoint);
        if (auto* label = gem->vipPointText.get()) {
            // Switched both on and off, so the label does not depend on how the spawned row looked
            // before.
            label->gameObject().SetActive(vip && !vip->Params.empty());
            if (vip && !vip->Params.empty()) label->SetText(vip->Params.front());
        }
    }
    // Noted once, when the row is made. OnBuyCashItem removes the id on the first sale; a row
    // without a store item is never entered and so never gets the second popup.
    if (Shop::IStoreItem* item = StoreItemOf(*row); item && !item->Owned()) FirstPurchase.insert(row->Id);
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    // A pack without a gem reward has no gem popup to preview.
    if (FirstRewardOf(*row, Data::LootType::Currency))
        KeepListener(preview.AddActionOnClickPreview([weak, row] {
            if (auto tab = std::dynamic_pointer_cast<GemShopPresenter>(weak.lock())) tab->ShowGemInfo(*row);
        }));
    KeepListener(preview.AddActionOnClickBuy([weak, row] {
        auto tab = std::dynamic_pointer_cast<GemShopPresenter>(weak.lock());
        if (!tab) return;
        // Goes straight to the store, without a popup and without the "userbuyoffer" message that
        // OnClickBuy sends.
        StartStorePurchase(row->Id);
        tab->ResetView();
    }));
}

void GemShopPresenter::ResetView() {
    ShopCashTab::ResetView();
    // The free row is not in ShopItemObjects, so the base reset does not touch it.
    if (StoreItemPreview* free = View ? View->freeGemItem.get() : nullptr) free->gameObject().SetActive(true);
    for (std::size_t i = 0; i < ShopItemObjects.size(); ++i) {
        auto* gem = dynamic_cast<Shop::StoreItemPreviewGem*>(ShopItemObjects[i].get());
        if (!gem || !gem->x2.get()) continue;
        Shop::IStoreItem* item = StoreItemOf(*ShopItemDataCached[i]);
        // An unowned pack shows the badge; an owned pack, or one without a store item, does not.
        gem->x2->SetActive(item && !item->Owned());
    }
}

void GemShopPresenter::OnShow() {
    ShopCashTab::OnShow();
    using Tallowpine::EventSystem::Callback;
    // Both callbacks hold a plain this, unlike the button listeners, so the subscriptions are
    // members and OnHide drops them. The tab hears sales and ads only between its showing and its
    // hiding.
    purchased_ = Tallowpine::EventSystem::Subscription(
        "buycashitem", Callback<std::shared_ptr<ShopItemData>>::Lambda(this, 0, [this](std::shared_ptr<ShopItemData> row) { OnBuyCashItem(row); }));
    if (services_.adsManager) adCompleted_ = services_.adsManager->RewardedAdCompleted.Subscribe([this] { OnRewardedAd(); });
}

void GemShopPresenter::OnHide() {
    purchased_ = {};
    adCompleted_ = {};
}

void GemShopPresenter::OnBuyCashItem(const std::shared_ptr<ShopItemData>& row) {
    // erase tests and clears in one step: it returns 1 for a first purchase and 0 afterwards, so a
    // repeated message for the same pack queues nothing more.
    if (!row || !FirstPurchase.erase(row->Id)) return;
    // The first purchase of a pack grants its gems twice: the second popup shows the doubled half.
    const int amount = CashShopTabsFile::CurrencyRewardAmount(FirstRewardOf(*row, Data::LootType::Currency));
    services_.queueLoot(std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, amount));
}

void GemShopPresenter::OnRewardedAd() {
    // Both must hold: the player clicked this tab's free row, and the finished ad has this tab's
    // placement. An ad for another placement leaves the flag set, so the awaited one can still
    // pay.
    if (!clickGemAds || !services_.adsManager || services_.adsManager->LastRewardedPlacement() != AdsKey::shop_gem) return;
    // Cleared before paying, so another completion needs a new click.
    clickGemAds = false;
    if (services_.storeDatabase) services_.storeDatabase->ForceRetrievePurchaseItem(Shop::FreeGemItem().ItemId());
    Tallowpine::EventSystem::Messenger::Broadcast("ad_reward_claim", std::string("Shop"), std::string("AdGem"));
}

// ---- item tab ----

void ItemShopPresenter::SetPrice(StoreItemPreview& preview, const ShopItemData& row) { ShowGemPrice(preview, row); }

void ItemShopPresenter::SetupShopItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    // Runs after the base has set the icon, so the ticket's own icon replaces the one looked up by
    // name.
    if (row->ShopIconName == "Icon_Arena_Ticket" && services_.icons)
        preview.SetIcon(Items::SpriteKey(services_.icons->GetArenaTicketIcon()));
    WireGemRow(preview, row);
}

void ItemShopPresenter::Buy(const std::shared_ptr<ShopItemData>& row) {
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    BuyWithGems(*row, [weak, row] {
        auto tab = std::dynamic_pointer_cast<ItemShopPresenter>(weak.lock());
        // Everything the grant needs is checked before the first reward, so a missing service
        // stops it with nothing given and nothing charged.
        if (!tab || !tab->services_.lootFactory || !tab->services_.lootHandler || !tab->services_.currencyBag) return;
        const ShopTabServices& s = tab->services_;
        for (const auto& reward : row->RewardParams) {
            LootPtr loot = s.lootFactory->CreateLoot(reward);
            // A reward the factory cannot make is skipped, and the remaining ones still go
            // through.
            if (!loot) continue;
            s.lootHandler->HandleLoot(*loot);
            if (s.queueLoot) s.queueLoot(loot);
        }
        Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
        const float price = static_cast<float>(static_cast<int>(row->Price));
        // The last reward alone picks the labels of the spending: a row with a booster followed by
        // an arena reward is booked as "ArenaTicket". Other types are booked without labels.
        const Data::LootType last = row->RewardParams.back().LootType;
        if (last == Data::LootType::Booster) s.currencyBag->SubstractAmount(Data::CurrencyType::Gem, price, "Shop", "Booster");
        else if (last == Data::LootType::Arena) s.currencyBag->SubstractAmount(Data::CurrencyType::Gem, price, "Shop", "ArenaTicket");
        else s.currencyBag->SubstractAmount(Data::CurrencyType::Gem, price);
    });
}

// ---- stamina tab ----

bool StaminaShopPresenter::CanShowShopItemObject(const ShopItemData& row) const {
    Shop::IStoreItem* item = StoreItemOf(row);
    // Stricter than the base, which shows every row: here a row without a store item stays hidden.
    return item && item->CanShow();
}

void StaminaShopPresenter::SetupPreviewItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    ShopCashTab::SetupPreviewItem(preview, row);
    const Data::LootParams& first = row->RewardParams.front();
    // The last parameter is taken as the amount, so parameters ending in "20" give a title of "20"
    // and the localized stamina name. No parameters give "0".
    const std::string amount = first.Params.empty() ? std::string("0") : first.Params.back();
    preview.SetTitleText(amount + " " + GetLocalizedString("Currency_Stamina_Name"));
}

void StaminaShopPresenter::SetPrice(StoreItemPreview& preview, const ShopItemData& row) { ShowGemPrice(preview, row); }

void StaminaShopPresenter::SetupShopItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) { WireGemRow(preview, row); }

void StaminaShopPresenter::Buy(const std::shared_ptr<ShopItemData>& row) {
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    BuyWithGems(*row, [weak, row] {
        auto tab = std::dynamic_pointer_cast<StaminaShopPresenter>(weak.lock());
        if (!tab || !tab->services_.storeDatabase || !tab->services_.currencyBag) return;
        // The gems first: the grant saves, and that save must not keep both.
        tab->services_.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(static_cast<int>(row->Price)), "Shop",
                                                    "Stamina");
        // Pays the rewards through the database by row id, where the item tab hands out each
        // reward itself.
        tab->services_.storeDatabase->ForceRetrievePurchaseItem(row->Id);
        Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
        // The purchase may have changed what the store item allows, so visibility is decided
        // again.
        tab->ResetView();
    });
}

void StaminaShopPresenter::OnViewAdded() {
    // Comes before the free-row check, because a page without that row returns early and would
    // otherwise lose its chest too.
    SetupFreeChest();
    StoreItemPreview* free = View ? View->freeStaminaItem.get() : nullptr;
    if (!free) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    // Sets no click flag as the gem tab does; OnRewardedAd goes by the ad's placement alone.
    KeepListener(free->AddActionOnClickBuy([weak] {
        auto tab = std::dynamic_pointer_cast<StaminaShopPresenter>(weak.lock());
        if (tab && tab->services_.adsManager)
            tab->services_.adsManager->TryShowRewardedAd(AdsKey::shop_stamina);
    }));
    KeepListener(free->AddActionOnClickPreview([weak] {
        auto tab = std::dynamic_pointer_cast<StaminaShopPresenter>(weak.lock());
        if (!tab || !tab->services_.storeDatabase) return;
        auto row = tab->services_.storeDatabase->GetItem(Shop::FreeStaminaItem().ItemId());
        // This row comes from the table and not through SpawnItemObjects, so its rewards may be
        // empty and are checked here.
        if (row && !row->RewardParams.empty()) tab->services_.showPreview(row->RewardParams.front());
    }));
}

// The page's free-chest widget shows with the page; a claim hides it until the page shows again.
void StaminaShopPresenter::SetupFreeChest() {
    // The page is searched first, so AddView runs only when the page really has the widget.
    FreeChestView* chest =
        View && View->GetComponentInChildren<FreeChestView>(true) ? AddView<FreeChestView>(true) : nullptr;
    if (!chest) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    FreeChestView::Services services;
    services.adsManager = services_.adsManager;
    services.currencyBag = services_.currencyBag;
    services.chest.lootHandler = services_.lootHandler;
    services.chest.queueReward = services_.queueLoot;
    services.chest.validateNotifies = [weak] {
        if (auto tab = weak.lock())
            Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(
                dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(tab->SceneManager()));
    };
    // Adapts the chest's whole gem count to the float check. The function is copied into the
    // lambda, so the chest does not reach back into the tab for it.
    services.hasEnoughGem = [hasEnoughGem = services_.hasEnoughGem](int gems) {
        return hasEnoughGem(static_cast<float>(gems));
    };
    chest->SetupChest(std::move(services));
    // The close action holds a handle instead of the plain pointer, so it does nothing once the
    // chest is gone.
    const Host::Handle<FreeChestView> handle(chest);
    KeepListener(chest->SetOnCloseAction([handle] {
        if (FreeChestView* view = handle.get()) view->Hide();
    }));
}

void StaminaShopPresenter::ResetView() {
    ShopCashTab::ResetView();
    if (StoreItemPreview* free = View ? View->freeStaminaItem.get() : nullptr) free->gameObject().SetActive(true);
}

void StaminaShopPresenter::OnShow() {
    ShopCashTab::OnShow();
    if (services_.adsManager) adCompleted_ = services_.adsManager->RewardedAdCompleted.Subscribe([this] { OnRewardedAd(); });
}

void StaminaShopPresenter::OnHide() { adCompleted_ = {}; }

void StaminaShopPresenter::OnRewardedAd() {
    // Only the tab's own ad pays the free stamina.
    if (!services_.adsManager || services_.adsManager->LastRewardedPlacement() != AdsKey::shop_stamina) return;
    if (services_.storeDatabase) services_.storeDatabase->ForceRetrievePurchaseItem(Shop::FreeStaminaItem().ItemId());
    Tallowpine::EventSystem::Messenger::Broadcast("ad_reward_claim", std::string("Shop"), std::string("AdStamina"));
}

// ---- bundle tab ----

namespace CashShopTabsFile {

// A store item that can show, and a popup for a Popup row (the costume and pet tabs too: a Popup
// row without one has nothing to open and stays hidden). The costume tab logs a missing item as an error.
bool PopupRowShown(const ShopItemData& row, Shop::IStoreItem* item, bool logError) {
    // The checks go from missing item to CanShow to popup path. A Popup row with an empty path is
    // hidden even when its item can show, while a row outside Popup needs no path.
    if (!item) {
        if (logError) Host::Log::Error(row.Id + " not exist in database");
        else Host::Log::Warning(row.Id + " have not created class inherited from IStoreItem or not exist in database");
        return false;
    }
    if (!item->CanShow()) return false;
    return !row.InCategory(ShopCategory::Popup) || !row.PopupPrefabPath.empty();
}

}  // namespace CashShopTabsFile

bool BundleShopPresenter::CanShowShopItemObject(const ShopItemData& row) const {
    return CashShopTabsFile::PopupRowShown(row, StoreItemOf(row), false);
}

void BundleShopPresenter::SetPrice(StoreItemPreview& preview, const ShopItemData& row) {
    // The tag comes from ShopHelper and replaces the base's catalogue lookup: "$0" hides the
    // price, any other tag is shown as it is.
    const std::string tag = ShopHelper::GetPriceTag(row);
    if (CashShopTabsFile::IsFreeBundleTag(tag)) preview.HidePriceShowText();
    else preview.ShowCashText(tag);
}

void BundleShopPresenter::SetupShopItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    preview.SetHotActive(row->InCategory(ShopCategory::Hot));
    // Rows outside the Popup category get the hot badge setting but no button listeners.
    if (!row->InCategory(ShopCategory::Popup)) return;
    // A free bundle opens its popup on either button; the popup itself is the offer.
    WirePopupButtons(preview, row, !CashShopTabsFile::IsFreeBundleTag(ShopHelper::GetPriceTag(*row)));
}

// ---- costume tab ----

bool CostumeShopPresenter::CanShowShopItemObject(const ShopItemData& row) const {
    return CashShopTabsFile::PopupRowShown(row, StoreItemOf(row), true);
}

namespace CashShopTabsFile {
// Tries the shop icons first and the item icons next. If both come back empty, the icon already on
// the row stays.
void SetCostumeIcon(StoreItemPreview& preview, const ShopItemData& row, const ShopTabServices& services) {
    std::string sprite = services.icons ? Items::SpriteKey(services.icons->GetShopIcon(row.ShopIconName)) : std::string();
    if (sprite.empty()) sprite = services.itemIcon(row.ShopIconName);
    if (!sprite.empty()) preview.SetIcon(sprite);
}
}  // namespace CashShopTabsFile

void CostumeShopPresenter::SetupPreviewItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    // The base must run first: it sets the shop icon by name, and the costume lookup then
    // overrides it.
    ShopCashTab::SetupPreviewItem(preview, row);
    CashShopTabsFile::SetCostumeIcon(preview, *row, services_);
}

void CostumeShopPresenter::SetPrice(StoreItemPreview& preview, const ShopItemData& row) { preview.ShowCashText(ShopHelper::GetPriceTag(row)); }

void CostumeShopPresenter::SetupShopItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    preview.SetHotActive(row->InCategory(ShopCategory::Hot));
    if (row->InCategory(ShopCategory::Popup)) WirePopupButtons(preview, row, true);
}

// ---- pet tab ----

bool PetShopPresenter::CanShowShopItemObject(const ShopItemData& row) const {
    return CashShopTabsFile::PopupRowShown(row, StoreItemOf(row), false);
}

void PetShopPresenter::SetPrice(StoreItemPreview& preview, const ShopItemData& row) { preview.ShowCashText(ShopHelper::GetPriceTag(row)); }

void PetShopPresenter::SetupShopItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    if (!row->InCategory(ShopCategory::Popup)) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    KeepListener(preview.AddActionOnClickPreview([weak, row] {
        if (auto tab = std::dynamic_pointer_cast<PetShopPresenter>(weak.lock()))
            tab->ShowPopupPrefab(row, {}, tab->ResetViewCallback());
    }));
    // Buying goes straight to the store with "userbuyoffer", while bundles and costumes buy
    // through their popup; only the preview button asks for the popup here.
    KeepListener(preview.AddActionOnClickBuy([weak, row] {
        if (auto tab = std::dynamic_pointer_cast<PetShopPresenter>(weak.lock())) tab->OnClickBuy(*row);
    }));
}

void PetShopPresenter::OnShow() {
    ShopCashTab::OnShow();
    using Tallowpine::EventSystem::Callback;
    // Any cash sale triggers a reset, whichever row was bought, so a pet whose item can no longer
    // show drops out of the list at once.
    purchased_ = Tallowpine::EventSystem::Subscription(
        "buycashitem", Callback<std::shared_ptr<ShopItemData>>::Lambda(this, 0, [this](std::shared_ptr<ShopItemData>) { ResetView(); }));
}

void PetShopPresenter::OnHide() { purchased_ = {}; }

// ---- hot tab ----

bool HotShopPresenter::CanShowShopItemObject(const ShopItemData& row) const {
    return CashShopTabsFile::PopupRowShown(row, StoreItemOf(row), false);
}

Tallowpine::Pooling::Spawned HotShopPresenter::CreateRow(BaseShopView& page, const ShopItemData& row) {
    // Only a costume row on a HotShopView takes the costume template; every other case falls
    // through to the ordinary row.
    if (row.InCategory(ShopCategory::Costume))
        if (auto* hot = dynamic_cast<HotShopView*>(&page)) return hot->CreateCostumeItem();
    return page.CreateShopItem();
}

void HotShopPresenter::SetupPreviewItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    ShopCashTab::SetupPreviewItem(preview, row);
    // The list mixes categories, so the costume icon lookup applies to costume rows alone.
    if (row->InCategory(ShopCategory::Costume)) CashShopTabsFile::SetCostumeIcon(preview, *row, services_);
}

// The base setup calls this virtual, so no row on the hot tab shows a price.
void HotShopPresenter::SetPrice(StoreItemPreview& preview, const ShopItemData&) { preview.HidePriceShowText(); }

void HotShopPresenter::SetupShopItem(StoreItemPreview& preview, const std::shared_ptr<ShopItemData>& row) {
    // The badge is turned off for every row here, before the early returns, so rows left without
    // buttons lose it too.
    preview.SetHotActive(false);
    // A Cash row is still listed if its store item can show, but it is logged and gets no button
    // listeners.
    if (row->InCategory(ShopCategory::Cash)) {
        Host::Log::Error("currently not support Gem logic x2 Item in Hot presenter");
        return;
    }
    // Either category is enough for buttons. A Hot row outside Popup may have no popup path, and
    // its preview then takes the direct purchase route in ShowPopupPrefab.
    if (!row->InCategory(ShopCategory::Popup) && !row->InCategory(ShopCategory::Hot)) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    KeepListener(preview.AddActionOnClickPreview([weak, row] {
        if (auto tab = std::dynamic_pointer_cast<HotShopPresenter>(weak.lock()))
            tab->ShowPopupPrefab(row, {}, tab->ResetViewCallback());
    }));
    KeepListener(preview.AddActionOnClickBuy([weak, row] {
        if (auto tab = std::dynamic_pointer_cast<HotShopPresenter>(weak.lock())) tab->OnClickBuy(*row);
    }));
}

}  // namespace Framework

// Registers each page type with BaseShopView as its base; a new page type needs its own entry
// here.
HOST_REGISTER_TYPE(Framework::GemShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::ItemShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::StaminaShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::BundleShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::CostumeShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::PetShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::HotShopView, Framework::BaseShopView);
