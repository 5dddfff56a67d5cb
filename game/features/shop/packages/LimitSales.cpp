/*
 * Runs a sale window that opens once, and two popups that sell groups of items. The store item
 * reads its window length and grouped items from its table row, then listens for completed stages;
 * the first one heard while the base condition holds stamps the start time. That stamp is what
 * gets saved, and the end is computed from it on demand. The menu popup copies the end at setup
 * and counts down to it. The gold popup sends its free slot to a rewarded ad and pays when the
 * completion event comes back.
 */
#include "game/features/shop/packages/LimitSales.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Shop {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;

namespace LimitSalesFile {

// Matches the key without regard to case, so "Reset_Time_Hours" counts too. The lambda takes
// unsigned char because std::tolower is undefined for negative char values.
bool IsResetTimeEntry(const Data::LootParams& entry) {
    if (entry.LootType != Data::LootType::Data || entry.Params.empty()) return false;
    std::string key = entry.Params.front();
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key == "reset_time_hours";
}

float WindowHours(const std::string& itemId, const Data::LootParams& entry) {
    const std::string text = entry.Params.size() > 1 ? entry.Params[1] : std::string();
    float hours = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
    // The whole text must be a number: "8.5" gives 8.5, while "8h" stops at the h and is rejected,
    // as are an empty or missing value and leading spaces.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("Store row " + itemId + ": reset_time_hours \"" + text + "\" is not a number");
    return hours;
}

}  // namespace LimitSalesFile

// ---- the group ----

std::optional<DateTime> LimitSaleMenuOfferGroup::NextResetTime() const {
    if (!startCountdownTime) return std::nullopt;
    // Goes through fractional hours so that part hours survive: 1.5 becomes 5400 seconds of ticks.
    // A window opened at 10:00 with 8 hours ends at 18:00.
    return *startCountdownTime +
           std::chrono::duration_cast<Tallowpine::Util::Ticks>(std::chrono::duration<double, std::ratio<3600>>(resetAfterHours));
}

bool LimitSaleMenuOfferGroup::CanShow() const {
    const StoreItemServices& services = Services();
    // An unset hadSpendMoney callback counts as not having spent, so the sale can still show.
    if (services.hadSpendMoney && services.hadSpendMoney()) return false;
    if (!BaseDefaultStoreItem::CanShow()) return false;
    const auto end = NextResetTime();
    // The end itself is already outside the window: at exactly 18:00 an 18:00 window is closed.
    if (!end || DateTimeExtension::UtcNow() >= *end) return false;
    return std::any_of(ChildPackages.begin(), ChildPackages.end(), [](const IStoreItem* child) { return child && child->CanShow(); });
}

// Saves the start, not the end, so a changed row length also applies to a window already running:
// opened at 10:00, it moves from 18:00 to 22:00 when the row goes from 8 to 12 hours.
std::optional<std::string> LimitSaleMenuOfferGroup::WriteSave() {
    if (!startCountdownTime) return std::nullopt;
    return DateTimeExtension::ToUniversalBinaryString(*startCountdownTime);
}

void LimitSaleMenuOfferGroup::ReadSave(const std::optional<std::string>& save) {
    // An absent or empty save leaves the window unopened, so a later stage can still open it.
    if (save && !save->empty()) startCountdownTime = Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(*save);
}

void LimitSaleMenuOfferGroup::Init(GameSceneManager& hub) {
    BaseDefaultStoreItem::Init(hub);
    const StoreItemServices& services = Services();
    // Emptied first so that a second Init does not list the grouped items twice.
    ChildPackages.clear();
    if (const auto row = services.storeDatabase ? services.storeDatabase->GetItem(ItemId()) : nullptr)
        for (const auto& entry : row->RewardParams) {
            // The window entry shares the reward list with the grouped items and may stand
            // anywhere in it; without one, resetAfterHours keeps its value.
            if (LimitSalesFile::IsResetTimeEntry(entry)) {
                resetAfterHours = LimitSalesFile::WindowHours(ItemId(), entry);
                continue;
            }
            if (entry.Params.empty() || !services.storeManager) continue;
            // Ids the store does not know are skipped. The pointers are borrowed from the store,
            // and nothing here deletes them.
            if (IStoreItem* child = services.storeManager->GetStoreItem(entry.Params.front())) ChildPackages.push_back(child);
        }
    _completeStage = Tallowpine::EventSystem::Subscription(
        "cadstage", Tallowpine::EventSystem::Callback<int, int, int>::Bind<&LimitSaleMenuOfferGroup::OnCompleteStage>(*this), true);
}

void LimitSaleMenuOfferGroup::OnCompleteStage(int, int, int) {
    // Asks the base class on purpose: this class's own CanShow is false until a window is open, so
    // calling it here would keep the window from ever opening. The start time check keeps later
    // stages from restarting the window.
    if (startCountdownTime || !BaseDefaultStoreItem::CanShow()) return;
    startCountdownTime = DateTimeExtension::UtcNow();
}

// ---- the main menu's popup ----

void LimitSaleOfferMenuGroupPackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    GroupPackage::SetupItemData(item, sceneManager);
    // Any other kind of item fails the cast and leaves _resetTime as it was.
    if (const auto* group = item ? dynamic_cast<const LimitSaleMenuOfferGroup*>(StoreItem(item->Id)) : nullptr)
        _resetTime = group->NextResetTime();
    countdown_.Reset();
}

void LimitSaleOfferMenuGroupPackage::RefreshCountDown() {
    Host::UI::Text* label = countDownText.get();
    if (!label) return;
    // value() only unwraps the RuntimeOnly; the optional inside may still be empty and is tested
    // on the next line.
    const auto& reset = _resetTime.value();
    countdown_.Show(label, " ", reset ? *reset - DateTimeExtension::UtcNow() : Tallowpine::Util::Ticks::zero());
}

void LimitSaleOfferMenuGroupPackage::DeclareFields(Host::TypeBuilder<LimitSaleOfferMenuGroupPackage>& builder) {
    builder.Field("countDownText", &LimitSaleOfferMenuGroupPackage::countDownText);
}

// ---- the gold group ----

void LimitSaleGroupPackage_GoldPackage::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    StoreManager* store = storeManager.get();
    _goldPackage = store ? store->GetStoreItem<FreeGoldPackage>() : nullptr;
    if (UIBundleItem* free = freeItem.get(); free && _goldPackage.get()) {
        SetupBundleItemButton(*free, *_goldPackage.get(), sceneManager);
        // The listener holds a handle instead of this, and a handle that no longer yields this
        // popup makes the press do nothing.
        const Host::Handle<BaseModalStorePackage> self(this);
        KeepListener(free->AddOnBuyAction([self] {
            if (auto* popup = dynamic_cast<LimitSaleGroupPackage_GoldPackage*>(self.get())) popup->WatchAds();
        }));
    }
    LimitSaleGroupPackage::SetupItemData(item, sceneManager);
}

IAdsManager* LimitSaleGroupPackage_GoldPackage::Ads() const {
    StoreManager* store = storeManager.get();
    return store && store->ItemServices.adsManager ? store->ItemServices.adsManager() : nullptr;
}

void LimitSaleGroupPackage_GoldPackage::WatchAds() {
    // Only requests the ad; the reward waits for RewardAdCompleted, so an ad that never completes
    // pays nothing.
    if (IAdsManager* ads = Ads()) ads->ShowRewardedAd(kAdPlacement);
}

void LimitSaleGroupPackage_GoldPackage::Show() {
    LimitSaleGroupPackage::Show();
    // The callback captures this directly, so the subscription must not outlive the popup; Hide
    // and OnDestroy both drop it.
    if (IAdsManager* ads = Ads()) rewardedAd_ = ads->RewardedAdCompleted.Subscribe([this] { RewardAdCompleted(); });
}

void LimitSaleGroupPackage_GoldPackage::RewardAdCompleted() {
    StoreManager* store = storeManager.get();
    if (!store || !_goldPackage.get()) return;
    // Only the free slot's own ad pays: one another screen asked for while this is open does not.
    const IAdsManager* ads = Ads();
    if (!ads || ads->LastRewardedPlacement() != kAdPlacement) return;
    // Grants the package through the store database, without a purchase step here.
    store->Database().ForceRetrievePurchaseItem(_goldPackage.get()->ItemId());
    Tallowpine::EventSystem::Messenger::Broadcast("ad_reward_claim", std::string("Shop"), std::string("AdGoldPackage"));
}

void LimitSaleGroupPackage_GoldPackage::Hide() {
    LimitSaleGroupPackage::Hide();
    rewardedAd_.Unsubscribe();
}

void LimitSaleGroupPackage_GoldPackage::OnDestroy() {
    LimitSaleGroupPackage::OnDestroy();
    // Covers a popup destroyed while still open, when Hide has not run.
    rewardedAd_.Unsubscribe();
}

void LimitSaleGroupPackage_GoldPackage::DeclareFields(Host::TypeBuilder<LimitSaleGroupPackage_GoldPackage>& builder) {
    builder.Field("freeItem", &LimitSaleGroupPackage_GoldPackage::freeItem);
}

}  // namespace Framework::Shop

REGISTER_STORE_ITEM_OF(Framework::Shop::LimitSaleMenuOfferGroup, Framework::Shop::BaseDefaultStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LimitSaleIntelligent, Framework::Shop::BaseDefaultStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LimitSaleExpert, Framework::Shop::BaseDefaultStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LimitSaleMaster, Framework::Shop::BaseDefaultStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::LimitSaleOfferMenuGroupPackage, Framework::Shop::GroupPackage);
HOST_REGISTER_TYPE(Framework::Shop::LimitSaleGroupPackage_GoldPackage, Framework::Shop::LimitSaleGroupPackage);
