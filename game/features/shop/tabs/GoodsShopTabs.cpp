/*
 * Reads each page's goods list from JSON into its view, spawns one entry per good, and turns a tap
 * into a confirmed gem purchase. The three presenters follow one path: AddViews fills the entries
 * and subscribes to their clicks, a click leads to Buy or Purchase, and that hands the dialog a
 * callback which checks the wallet again before taking gems. Callbacks carry copies of the
 * services and the values they need, so they do not lean on the tab that opened the dialog. The
 * gold tab also runs a rewarded-ad path, where OnShow subscribes, OnHide unsubscribes and
 * OnExecute keeps the button's countdown current.
 */
#include "game/features/shop/tabs/GoodsShopTabs.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/NotifiableScenelet.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/data/save/EconomyRecords.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/ui/Graphic.h"

namespace Framework {

namespace GoodsShopTabsFile {

template <class L> void SetGoodsLabel(const Host::Handle<L>& label, const std::string& text) {
    // A label that is not assigned or no longer there is skipped, so a layout may leave one out.
    // The text goes in before the object is switched on, so the label does not appear with its old
    // text.
    if (L* l = label.get()) {
        l->SetText(text);
        l->gameObject().SetActive(true);
    }
}
template <class L> void HideGoodsLabel(const Host::Handle<L>& label) {
    // Only the object is switched off; the old text stays in it until the next SetGoodsLabel.
    if (L* l = label.get()) l->gameObject().SetActive(false);
}
// 50 gives "(+50)".
std::string Bonus(int bonus) { return "(+" + std::to_string(bonus) + ")"; }

// The page's lists as the screen's data writes them.
std::vector<CurrencyShopItemData> ReadCurrencyItems(const nlohmann::json& j) {
    std::vector<CurrencyShopItemData> out;
    // Amount and Price must be there, since at() throws when a key is missing, while Image and
    // BonusAmount fall back to an empty string and 0. A null list has nothing to iterate and gives
    // an empty result.
    for (const auto& e : j)
        out.push_back({e.value("Image", std::string()), e.at("Amount").get<int>(), e.value("BonusAmount", 0), e.at("Price").get<float>()});
    return out;
}
nlohmann::json WriteCurrencyItems(const std::vector<CurrencyShopItemData>& items) {
    nlohmann::json out = nlohmann::json::array();
    // Writes the same keys the reader looks up, so a list survives a round trip. A key renamed
    // here must be renamed in ReadCurrencyItems too.
    for (const auto& i : items) out.push_back({{"Image", i.Image}, {"Amount", i.Amount}, {"BonusAmount", i.BonusAmount}, {"Price", i.Price}});
    return out;
}
std::vector<MaterialShopItemData> ReadMaterialItems(const nlohmann::json& j) {
    std::vector<MaterialShopItemData> out;
    for (const auto& e : j) {
        const std::string name = e.at("MaterialType").get<std::string>();
        const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(name, false);
        // One unknown material name rejects the whole list, and the message carries the name so
        // the bad row can be found. There is no fallback material, as that would sell the wrong
        // thing at this row's price.
        if (!type) throw std::invalid_argument("DataItems: no material " + name);
        out.push_back({e.value("Image", std::string()), *type, e.at("Amount").get<int>(), e.at("Price").get<float>()});
    }
    return out;
}
nlohmann::json WriteMaterialItems(const std::vector<MaterialShopItemData>& items) {
    nlohmann::json out = nlohmann::json::array();
    // The material is stored by its enum name rather than its number, which is the form
    // ReadMaterialItems parses back. Renaming an enumerator therefore breaks lists that were
    // already written.
    for (const auto& i : items)
        out.push_back({{"Image", i.Image}, {"MaterialType", Tallowpine::Util::EnumToString(i.MaterialType)}, {"Amount", i.Amount}, {"Price", i.Price}});
    return out;
}
std::vector<BoosterShopItemData> ReadBoosterItems(const nlohmann::json& j) {
    std::vector<BoosterShopItemData> out;
    // Id is required here besides Amount and Price, because the purchase looks the booster up by
    // it. Whether the id exists is not checked until Purchase.
    for (const auto& e : j)
        out.push_back({e.at("Id").get<std::string>(), e.value("Image", std::string()), e.at("Amount").get<int>(), e.value("BonusAmount", 0),
                       e.at("Price").get<float>()});
    return out;
}
nlohmann::json WriteBoosterItems(const std::vector<BoosterShopItemData>& items) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& i : items)
        out.push_back({{"Id", i.Id}, {"Image", i.Image}, {"Amount", i.Amount}, {"BonusAmount", i.BonusAmount}, {"Price", i.Price}});
    return out;
}

template <class V, class T>
void DeclareDataItems(Host::TypeBuilder<V>& builder, std::vector<T> (*read)(const nlohmann::json&), nlohmann::json (*write)(const std::vector<T>&)) {
    // The field is registered as a pair of functions, since the list is converted by the given
    // reader and writer and not through a member pointer. Both lambdas copy the function pointers,
    // so they stay valid after this call returns. If read throws, the assignment never happens and
    // the view keeps the list it had.
    builder.Field("DataItems", std::function<void(V&, const nlohmann::json&)>([read](V& view, const nlohmann::json& j) { view.DataItems = read(j); }),
                  std::function<nlohmann::json(const V&)>([write](const V& view) { return write(view.DataItems); }));
}

// "hh:mm:ss" of the time left (none left: 00:00:00).
std::string Countdown(long long seconds) {
    // A moment already past counts as zero, which also keeps minus signs out of the text.
    if (seconds < 0) seconds = 0;
    char text[32];
    // 3725 seconds gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05". Hours are
    // not wrapped into days: 90000 seconds reads "25:00:00". Even the largest long long needs only
    // 16 digits for the hours, so the buffer is big enough.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

}  // namespace GoodsShopTabsFile

using GoodsShopTabsFile::HideGoodsLabel;
using GoodsShopTabsFile::SetGoodsLabel;

// ---- pages ----

void GoldShopView::DeclareFields(Host::TypeBuilder<GoldShopView>& builder) {
    builder.Field("freeGoldItem", &GoldShopView::freeGoldItem);
    GoodsShopTabsFile::DeclareDataItems(builder, &GoodsShopTabsFile::ReadCurrencyItems, &GoodsShopTabsFile::WriteCurrencyItems);
}
void MaterialShopView::DeclareFields(Host::TypeBuilder<MaterialShopView>& builder) {
    GoodsShopTabsFile::DeclareDataItems(builder, &GoodsShopTabsFile::ReadMaterialItems, &GoodsShopTabsFile::WriteMaterialItems);
}
void BoosterShopView::DeclareFields(Host::TypeBuilder<BoosterShopView>& builder) {
    GoodsShopTabsFile::DeclareDataItems(builder, &GoodsShopTabsFile::ReadBoosterItems, &GoodsShopTabsFile::WriteBoosterItems);
}

// ---- entries ----

void MaterialShopItem::Awake() {
    // The event passes the entry itself, so a subscriber can read ShopItemData from its argument
    // and needs no index or captured data.
    if (auto* b = button.get()) KeepListener(b->onClick.AddListener([this] { OnClick.Invoke(*this); }));
}
// The setters switch each piece back on, so this has to run before them, as AddViews does. Called
// afterwards it would hide what was just filled in.
void MaterialShopItem::ResetValue() {
    if (auto* i = icon.get()) i->gameObject().SetActive(false);
    HideGoodsLabel(nameText);
    HideGoodsLabel(amountText);
    HideGoodsLabel(priceText);
}
void MaterialShopItem::SetIcon(const std::string& sprite) {
    if (auto* i = icon.get()) {
        i->sprite = sprite;
        i->gameObject().SetActive(true);
    }
}
void MaterialShopItem::SetName(const std::string& text) { SetGoodsLabel(nameText, text); }
// The number in brackets is the full amount sold, not an extra on top: an Amount of 20 shows
// "(+20)" and Purchase adds 20.
void MaterialShopItem::SetAmount(int amount) { SetGoodsLabel(amountText, GoodsShopTabsFile::Bonus(amount)); }
void MaterialShopItem::SetPrice(const std::string& text) { SetGoodsLabel(priceText, text); }
void MaterialShopItem::DeclareFields(Host::TypeBuilder<MaterialShopItem>& builder) {
    builder.Field("button", &MaterialShopItem::button)
        .Field("icon", &MaterialShopItem::icon)
        .Field("nameText", &MaterialShopItem::nameText)
        .Field("amountText", &MaterialShopItem::amountText)
        .Field("priceText", &MaterialShopItem::priceText);
}

void ShopItemBooster::Awake() {
    if (auto* b = buyButton.get()) KeepListener(b->onClick.AddListener([this] { OnClick.Invoke(*this); }));
}
void ShopItemBooster::SetIcon(const std::string& sprite) {
    // The object's active state is left alone, unlike in MaterialShopItem, because nothing in this
    // class hides the icon.
    if (auto* i = icon.get()) i->sprite = sprite;
}
void ShopItemBooster::SetAmountText(const std::string& text) { SetGoodsLabel(amountText, text); }
void ShopItemBooster::SetBonus(int bonus) {
    // This entry has no reset step, so the zero case must hide the label itself; otherwise a bonus
    // set earlier would stay visible.
    if (bonus == 0) HideGoodsLabel(bonusText);
    else SetGoodsLabel(bonusText, GoodsShopTabsFile::Bonus(bonus));
}
void ShopItemBooster::SetPrice(const std::string& text) { SetGoodsLabel(priceText, text); }
void ShopItemBooster::DeclareFields(Host::TypeBuilder<ShopItemBooster>& builder) {
    builder.Field("buyButton", &ShopItemBooster::buyButton)
        .Field("icon", &ShopItemBooster::icon)
        .Field("amountText", &ShopItemBooster::amountText)
        .Field("bonusText", &ShopItemBooster::bonusText)
        .Field("priceText", &ShopItemBooster::priceText);
}

// ---- gold tab ----

GoldShopPresenter::GoldShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services)
    : BaseViewPresenter(scene, root), services_(std::move(services)) {}

// A difficulty without its own case earns 300, and so would one newly added to the enum until it
// gets a case here.
int GoldShopPresenter::FreeGoldAmount(Data::Difficulty highest) {
    switch (highest) {
        case Data::Difficulty::Hard: return 500;
        case Data::Difficulty::Expert: return 700;
        case Data::Difficulty::Master: return 1000;
        default: return 300;
    }
}

int GoldShopPresenter::FreeGoldAmount() const {
    // The difficulty is asked for on each call and not stored. The title takes its amount in
    // OnShow, and the payout works it out again when the ad completes.
    return FreeGoldAmount(services_.highestDifficulty());
}

void GoldShopPresenter::AddViews() {
    view_ = AddView<GoldShopView>(true);
    // Fetched before the view check and possibly null. The button refresh, the click and the timer
    // reset each test for that, so without a store manager the free row stays idle while the packs
    // still sell.
    if (services_.storeManager) freeGold_ = services_.storeManager->GetStoreItem<Shop::FreeGoldItem>();
    if (!view_) return;
    // Click handlers hold the tab weakly, so a click arriving after the tab is gone does nothing,
    // and the handlers do not keep the tab alive. The presenter must already be owned by a
    // shared_ptr when this runs, or the weak pointer is empty and every click is ignored.
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    if (auto* free = view_->freeGoldItem.get())
        KeepListener(free->AddActionOnClickBuy([weak] {
            if (auto tab = std::dynamic_pointer_cast<GoldShopPresenter>(weak.lock())) tab->ClickFreeGold();
        }));
    const std::string goldName = GetLocalizedString("Currency_Gold_Name");
    for (std::size_t i = 0; i < view_->DataItems.size(); ++i) {
        Tallowpine::Pooling::Spawned spawned = view_->CreateShopItem();
        ShopItemCurrency* row = spawned ? spawned->GetComponent<ShopItemCurrency>() : nullptr;
        // A pack whose row could not be spawned is skipped. Rows() can then be shorter than
        // DataItems, so a position in one need not match the other.
        if (!row) continue;
        const CurrencyShopItemData& data = view_->DataItems[i];
        row->SetIcon(data.Image);
        row->SetAmountText(std::to_string(data.Amount) + " " + goldName);
        row->SetBonusText(data.BonusAmount);
        row->SetPriceText(Tallowpine::Util::ToInvariantString(data.Price));
        // The handler captures the index into DataItems, not the row's position, so it still finds
        // its own pack when earlier rows were skipped. The bounds test covers a list that has
        // become shorter since. The subscription is stored in clicks_ along with the tab.
        clicks_.push_back(row->OnClickBuy.Subscribe([weak, i](ShopItemCurrency&) {
            auto tab = std::dynamic_pointer_cast<GoldShopPresenter>(weak.lock());
            if (tab && tab->view_ && i < tab->view_->DataItems.size()) tab->Buy(tab->view_->DataItems[i]);
        }));
        // Moved only now, because spawned was still needed to find the row. The handle kept in
        // rowItems_ comes from the row pointer taken earlier.
        spawned_.push_back(std::move(spawned));
        rowItems_.emplace_back(row);
    }
}

void GoldShopPresenter::Buy(const CurrencyShopItemData& data) {
    // The bonus is part of what is paid out: 1000 with a bonus of 200 credits 1200 gold. The price
    // covers both.
    const int amount = data.Amount + data.BonusAmount;
    // Without enough gems the question is not opened at all.
    if (!services_.hasEnoughGem(data.Price)) return;
    ShopBuyDialog* dialog = services_.shopBuyDialog();
    if (!dialog) return;
    const std::string goldName = GetLocalizedString("Currency_Gold_Name");
    dialog->SetContentText(GetLocalizedString("Noti_BuyConfirmGem", std::array{Tallowpine::Util::FormatArg(data.Price)}));
    dialog->SetImage(data.Image);
    dialog->SetTitleText(data.BonusAmount < 1 ? Tallowpine::Util::Format("{0} {1})", data.Amount, goldName)
                                              : Tallowpine::Util::Format("{0} {1} (+{2})", data.Amount, goldName, data.BonusAmount));
    const float price = data.Price;
    // The callback runs later, when neither the tab nor the data reference can be counted on. It
    // therefore captures copies of the services, price and amount, and not this.
    ShopTabServices services = services_;
    dialog->SetYesCallback([services, price, amount] {
        // The wallet may have changed while the question was open.
        if (!services.currencyBag || !services.currencyBag->HasEnough(Data::CurrencyType::Gem, price)) return;
        Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
        services.currencyBag->SubstractAmount(Data::CurrencyType::Gem, price, "Shop", "Gold");
        // One loot object serves both steps: the processor handles it first, then the same object
        // is queued, so both use the same amount.
        auto gold = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gold, amount);
        if (services.lootHandler)
            if (auto* currency = services.lootHandler->GetLootProcessor<CurrencyLootProcessor>()) currency->ProcessingLoot(*gold);
        services.queueLoot(gold);
    });
}

void GoldShopPresenter::ClickFreeGold() {
    // The ad is offered only while the free gold is open. Nothing is paid here; the gold comes in
    // OnRewardedAd, once the ad reports completion.
    if (freeGold_ && freeGold_->Owned() && services_.adsManager) services_.adsManager->TryShowRewardedAd(AdsKey::SHOP_FREE_GOLD);
}

void GoldShopPresenter::RefreshFreeButton() {
    auto* free = view_ ? view_->freeGoldItem.get() : nullptr;
    if (!free || !freeGold_) return;
    // Below every countdown value, which ends at 0.
    constexpr long long kWatchAdsShown = -2;
    if (freeGold_->Owned()) {
        // This runs every frame, so the marker makes sure the localized text is looked up and
        // written only on the change to this state.
        if (shownSeconds_ != kWatchAdsShown) free->SetBuyButtonText(GetLocalizedString("WatchAds"));
        shownSeconds_ = kWatchAdsShown;
        return;
    }
    // The cast drops fractions, so 59.9 seconds left shows as 59.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(freeGold_->NextOpenTime - Tallowpine::Util::DateTimeExtension::UtcNow());
    // If the opening time has passed but Owned is not yet true, the button holds at 00:00:00. The
    // explicit long long is needed because count() may return another integer type, which std::max
    // could not deduce together with 0.
    const long long seconds = std::max<long long>(0, left.count());
    // Written only when the shown second changes: a frame within one second allocates nothing.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    free->SetBuyButtonText(GoodsShopTabsFile::Countdown(seconds));
}

void GoldShopPresenter::OnShow() {
    // The lambda captures a raw this, so the subscription must not outlive the tab's time on
    // screen; OnHide drops it. Showing the tab again stores a fresh subscription.
    if (services_.adsManager) adCompleted_ = services_.adsManager->RewardedAdCompleted.Subscribe([this] { OnRewardedAd(); });
    if (auto* free = view_ ? view_->freeGoldItem.get() : nullptr)
        free->SetTitleText(Tallowpine::Util::Format("{0} {1}", FreeGoldAmount(), GetLocalizedString("Gold")));
    // -1 matches neither a countdown value, which is at least 0, nor the -2 used for "WatchAds".
    // The refresh that follows therefore writes the text in either state.
    shownSeconds_ = -1;
    RefreshFreeButton();
}

void GoldShopPresenter::OnHide() { adCompleted_ = {}; }

void GoldShopPresenter::OnExecute() { RefreshFreeButton(); }

void GoldShopPresenter::OnRewardedAd() {
    // Only the tab's own ad pays the free gold.
    if (!services_.adsManager || services_.adsManager->LastRewardedPlacement() != AdsKey::SHOP_FREE_GOLD) return;
    if (Save::ShopSave* record = services_.shopRecord()) {
        // Starting from 0, the first four ads leave the count at 1 to 4 and the free gold open.
        // The fifth makes it 5, which is above 4, so the open time is reset and the count returns
        // to 0. Without a save record nothing is counted, but the gold is still paid.
        record->FreeGoldCount += 1;
        if (record->FreeGoldCount > 4) {
            if (freeGold_) freeGold_->ResetOpenTime();
            record->FreeGoldCount = 0;
        }
    }
    auto gold = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gold, FreeGoldAmount());
    if (services_.lootHandler)
        if (auto* currency = services_.lootHandler->GetLootProcessor<CurrencyLootProcessor>()) currency->ProcessingLoot(*gold);
    services_.queueLoot(gold);
    // Comes after the count and open time have changed, so the notification checks see the new
    // state.
    Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager()));
    Tallowpine::EventSystem::Messenger::Broadcast("ad_reward_claim", std::string("Shop"), std::string("AdGold"));
    // Requested last among the changes, so the save covers both the new count and the gold.
    services_.saveAsync();
    // After a fifth ad this can replace "WatchAds" with the countdown at once, without waiting for
    // the next OnExecute. If the gold is still open, the text is already right and is not written
    // again.
    RefreshFreeButton();
}

// ---- material tab ----

MaterialShopPresenter::MaterialShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services)
    : BaseViewPresenter(scene, root), services_(std::move(services)) {}

void MaterialShopPresenter::AddViews() {
    auto* view = AddView<MaterialShopView>(true);
    if (!view) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    for (const MaterialShopItemData& data : view->DataItems) {
        Tallowpine::Pooling::Spawned spawned = view->CreateShopItem();
        MaterialShopItem* entry = spawned ? spawned->GetComponent<MaterialShopItem>() : nullptr;
        if (!entry) continue;
        // The entry keeps its own copy of the data, set before the click is subscribed, so a tap
        // always finds the right goods.
        entry->ShopItemData = data;
        entry->ResetValue();
        entry->SetIcon(data.Image);
        entry->SetName(GetLocalizedString(Tallowpine::Localization::LocalizationKeyHelper::MaterialNameKey(data.MaterialType)));
        entry->SetAmount(data.Amount);
        entry->SetPrice(Tallowpine::Util::ToInvariantString(data.Price));
        // The same handler suits every entry, since the goods come from the clicked one. No index
        // is needed, unlike in the gold tab.
        clicks_.push_back(entry->OnClick.Subscribe([weak](MaterialShopItem& clicked) {
            if (auto tab = std::dynamic_pointer_cast<MaterialShopPresenter>(weak.lock())) tab->Purchase(clicked.ShopItemData);
        }));
        spawned_.push_back(std::move(spawned));
        entries_.emplace_back(entry);
    }
}

void MaterialShopPresenter::Purchase(const MaterialShopItemData& data) {
    const float price = data.Price;
    if (!services_.hasEnoughGem(price)) return;
    ShopBuyDialog* dialog = services_.shopBuyDialog();
    if (!dialog) return;
    const std::string name = GetLocalizedString(Tallowpine::Localization::LocalizationKeyHelper::MaterialNameKey(data.MaterialType));
    dialog->SetContentText(GetLocalizedString("Noti_BuyConfirmGem", std::array{Tallowpine::Util::FormatArg(price)}));
    dialog->SetImage(data.Image);
    dialog->SetTitleText(Tallowpine::Util::Format("{0} {1}", data.Amount, name));
    ShopTabServices services = services_;
    // The whole row is copied into the callback, because data belongs to an entry and is passed in
    // only by reference.
    dialog->SetYesCallback([services, data] {
        // Checked again at the moment of payment, since the earlier check was made before the
        // question opened and gems may have been spent since.
        if (!services.currencyBag || !services.currencyBag->HasEnough(Data::CurrencyType::Gem, data.Price)) return;
        // No "buinshop": materials count for nothing that listens to shop purchases.
        services.currencyBag->SubstractAmount(Data::CurrencyType::Gem, data.Price, "Shop", "Material");
        if (services.materialBag) services.materialBag->AddMaterial(data.MaterialType, data.Amount, true);
        services.queueMaterial(data.MaterialType, data.Amount);
    });
}

void MaterialShopPresenter::OnHide() {
    // The purchase callback requests no save of its own. Leaving the tab does, whether or not
    // something was bought.
    services_.saveAsync();
}

// ---- booster tab ----

BoosterShopPresenter::BoosterShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services)
    : BaseViewPresenter(scene, root), services_(std::move(services)) {}

std::string BoosterShopPresenter::BoosterName(const std::string& id) const {
    return GetLocalizedString(Tallowpine::Localization::LocalizationKeyHelper::BoosterNameKey(id));
}

void BoosterShopPresenter::AddViews() {
    auto* view = AddView<BoosterShopView>(true);
    if (!view) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    for (const BoosterShopItemData& data : view->DataItems) {
        Tallowpine::Pooling::Spawned spawned = view->CreateShopItem();
        ShopItemBooster* entry = spawned ? spawned->GetComponent<ShopItemBooster>() : nullptr;
        if (!entry) continue;
        entry->ShopItemData = data;
        entry->SetIcon(data.Image);
        // Only the base amount stands here; the bonus has its own label. An amount of 3 with a
        // bonus of 1 shows 3 beside the name and "(+1)" apart from it.
        entry->SetAmountText(std::to_string(data.Amount) + " " + BoosterName(data.Id));
        entry->SetBonus(data.BonusAmount);
        entry->SetPrice(Tallowpine::Util::ToInvariantString(data.Price));
        clicks_.push_back(entry->OnClick.Subscribe([weak](ShopItemBooster& clicked) {
            if (auto tab = std::dynamic_pointer_cast<BoosterShopPresenter>(weak.lock())) tab->Purchase(clicked.ShopItemData);
        }));
        spawned_.push_back(std::move(spawned));
        entries_.emplace_back(entry);
    }
}

void BoosterShopPresenter::Purchase(const BoosterShopItemData& data) {
    BoosterRuntime* booster = nullptr;
    // Runs before the gem check and the dialog, so a wrong id in the page's list is logged and the
    // player is never asked about it.
    if (!services_.boosterDatabase || !services_.boosterDatabase->TryGetBoosterInstance(data.Id, booster) || !booster) {
        Host::Log::Error("No booster " + data.Id + " to sell in the booster shop");
        return;
    }
    // Base and bonus are delivered together for the one price: 3 with a bonus of 1 gives 4
    // boosters.
    const int amount = data.Amount + data.BonusAmount;
    const float price = data.Price;
    if (!services_.hasEnoughGem(price)) return;
    ShopBuyDialog* dialog = services_.shopBuyDialog();
    if (!dialog) return;
    const std::string name = BoosterName(data.Id);
    dialog->SetImage(data.Image);
    // With a bonus of 1 or more the title shows both parts, such as 3, the name and "(+1)";
    // otherwise the brackets are left out.
    dialog->SetTitleText(data.BonusAmount < 1 ? Tallowpine::Util::Format("{0} {1}", data.Amount, name)
                                              : Tallowpine::Util::Format("{0} {1} (+{2})", data.Amount, name, data.BonusAmount));
    dialog->SetContentText(GetLocalizedString("Noti_BuyConfirmGem", std::array{Tallowpine::Util::FormatArg(static_cast<int>(price))}));
    ShopTabServices services = services_;
    // The callback keeps the id and not the pointer found above, and looks the booster up again
    // when the player confirms.
    const std::string id = data.Id;
    dialog->SetYesCallback([services, price, amount, id] {
        BoosterRuntime* bought = nullptr;
        // Both checks stand before the broadcast and the payment, so a booster that can no longer
        // be found costs no gems and announces no purchase.
        if (!services.boosterDatabase || !services.boosterDatabase->TryGetBoosterInstance(id, bought) || !bought) return;
        if (!services.currencyBag || !services.currencyBag->HasEnough(Data::CurrencyType::Gem, price)) return;
        Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
        services.currencyBag->SubstractAmount(Data::CurrencyType::Gem, price, "Shop", "Booster");
        // The processor is given the booster by id, while the queue below takes the instance just
        // looked up. Both receive the amount with the bonus included.
        if (services.lootHandler)
            if (auto* processor = services.lootHandler->GetLootProcessor<BoosterLootProcessor>())
                processor->ProcessingBooster(BoosterLoot(id, amount));
        services.queueBooster(*bought, amount);
    });
}

}  // namespace Framework

// Each type is registered with the direct base it has in its class declaration, so a change of
// base there must be repeated here. The lines stand outside the namespace and therefore use full
// names.
HOST_REGISTER_TYPE(Framework::GoldShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::MaterialShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::BoosterShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::MaterialShopItem, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ShopItemBooster, Host::Behaviour);
