/*
 * Carries out what the one-off packages do when bought, loaded, saved and started. A purchase runs
 * an item's OnBuyItem, which changes its flags or dates and hands out extra rewards through the
 * shared store services; WriteSave and ReadSave carry that state between sessions as text joined
 * by semicolons. Several Init methods act on the loaded flags to make up for older purchases, so
 * the save has to be read before them. The daily gems add a longer path: a menu visit counts the
 * unpaid days, a notice shows them, and closing it pays them and saves the game.
 */
#include "game/features/shop/packages/StarterPackages.h"

#include <chrono>

#include "framework/events/Messenger.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/store/StoreSaveText.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Shop {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::StringExtension;

namespace StarterPackagesFile {

// Returns at least one part, since even an empty text yields one empty view, and keeps empty
// parts: "a;;b" gives "a", "" and "b". The views point into the caller's text, which has to
// outlive them.
std::vector<std::string_view> SplitStoreText(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto split = text.find(';');
        parts.push_back(text.substr(0, split));
        if (split == std::string_view::npos) return parts;
        text.remove_prefix(split + 1);
    }
}

// The owned flag and the VIP flag of the family's text, whatever follows them.
std::string FamilyPart(const std::vector<std::string_view>& parts) {
    // Cuts a longer save back to what the base class wrote: "a;b;c" becomes "a;b", and a lone "a"
    // stays "a".
    std::string text(parts.empty() ? std::string_view() : parts[0]);
    if (parts.size() > 1) (text += ';') += parts[1];
    return text;
}

// Midnight at the start of the current UTC day. Purchase and collection dates are stored in this
// form, so the day counts step at UTC midnight and not at the hour of purchase.
DateTime TodayUtc() { return std::chrono::floor<std::chrono::days>(DateTimeExtension::UtcNow()); }

// Drops the unfinished day: from midnight on the 1st to 10:00 on the 3rd is 2.
int WholeDays(DateTime from, DateTime to) { return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(to - from).count()); }

}  // namespace StarterPackagesFile

using StarterPackagesFile::WholeDays;

// The same loot object goes to the handler and then to the reward queue, so the popup shows the
// amount granted. Without a store database neither happens.
void GrantBundleGems(const StoreItemServices& services, int gems) {
    if (!services.storeDatabase) return;
    auto loot = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, gems);
    services.storeDatabase->lootHandler_.HandleLoot(*loot);
    services.queueReward(loot);
}

// ---- first purchase ----

void FirstPurchaseStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) _isClaimed = ParseStoreFlag(*save);
}

void FirstPurchaseStoreItem::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    if (_isClaimed) return;
    Host::Log::Info("Claim first purchase. this will never show up again");
    // Set before the grant, because the grant's success notice calls this method again and the
    // check at the top must then stop it; set afterwards, the gift would be requested again from
    // inside itself.
    _isClaimed = true;
    if (StoreDatabase* database = Services().storeDatabase) database->ForceRetrievePurchaseItem(ItemId());
    Tallowpine::EventSystem::Messenger::Broadcast("claimFirstPurchase");
}

// ---- beginner ----

void BeginnerPackageStoreItem::Init(GameSceneManager& hub) {
    // The base start-up goes first, then the ownership test. The pet flag is set even when the
    // player already has the pet, so the check runs once per save; an unset ownsPet hook counts as
    // not having it.
    BaseDefaultStoreItemWithVipPoints::Init(hub);
    if (!isOwned || HadCompensateBeginnerPet4) return;
    const StoreItemServices& services = Services();
    if (!(services.ownsPet && services.ownsPet(kCompensatedPetId))) {
        Host::Log::Info("compensate pet to player buy beginner package");
        services.givePet(kCompensatedPetId);
    }
    HadCompensateBeginnerPet4 = true;
}

void BeginnerPackageStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItemWithVipPoints::OnBuyItem(hub, row);
    Tallowpine::EventSystem::Messenger::Broadcast("userbuybeginner");
}

std::optional<std::string> BeginnerPackageStoreItem::WriteSave() {
    // The pet flag has to stay the third part: ReadSave finds it at index 2, behind the two parts
    // of the base class. The base must return a text here, as its result is dereferenced
    // unchecked.
    return *BaseDefaultStoreItemWithVipPoints::WriteSave() + ";" + StoreFlagText(HadCompensateBeginnerPet4);
}

void BeginnerPackageStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (!save || save->empty()) return;
    const auto parts = StarterPackagesFile::SplitStoreText(*save);
    BaseDefaultStoreItemWithVipPoints::ReadSave(StarterPackagesFile::FamilyPart(parts));
    // A two-part text leaves the flag false, which is what lets Init hand the pet to an owner with
    // such a save.
    if (parts.size() > 2) HadCompensateBeginnerPet4 = ParseStoreFlag(parts[2]);
}

// ---- starter ----

bool StarterPackageStoreItem::CanShow() const {
    // The end moment itself still counts as on offer. Until ReadSave has run, RemoveDate is the
    // minimum date and the package stays hidden.
    return BaseDefaultStoreItemWithVipPoints::CanShow() && DateTimeExtension::UtcNow() <= RemoveDate;
}

void StarterPackageStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItemWithVipPoints::OnBuyItem(hub, row);
    Tallowpine::EventSystem::Messenger::Broadcast("userbuystarter");
}

std::optional<std::string> StarterPackageStoreItem::WriteSave() {
    return *BaseDefaultStoreItemWithVipPoints::WriteSave() + ";" + DateTimeExtension::ToUniversalBinaryString(RemoveDate);
}

void StarterPackageStoreItem::ReadSave(const std::optional<std::string>& save) {
    // Unlike the other items, this one goes on when there is no save, because the end date must be
    // set in that case too. An empty text splits into one part and so reaches the fallback below.
    const auto parts = StarterPackagesFile::SplitStoreText(save ? std::string_view(*save) : std::string_view());
    if (save && !save->empty()) BaseDefaultStoreItemWithVipPoints::ReadSave(StarterPackagesFile::FamilyPart(parts));
    // A stored date is kept, so later loads do not extend the offer. Without one the offer ends
    // three days from this moment: a first load at 10:00 on the 1st gives 10:00 on the 4th.
    if (parts.size() > 2) RemoveDate = StringExtension::ToBinaryUniversalDateTime(parts[2]);
    else RemoveDate = DateTimeExtension::UtcNow() + std::chrono::days(kOfferDays);
}

// ---- daily gems ----

std::optional<std::string> DailyGemPackageStoreItem::WriteSave() {
    // The order of the six parts is fixed by the indexes in ReadSave; a new part belongs at the
    // end.
    return DateTimeExtension::ToUniversalBinaryString(_buyDate) + ";" + DateTimeExtension::ToUniversalBinaryString(_lastRewardDate) +
           ";" + std::to_string(_gemRewardEachDay) + ";" + std::to_string(_totalDays) + ";" + StoreFlagText(owned) + ";" +
           StoreFlagText(compensateVipPoint);
}

void DailyGemPackageStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (!save || save->empty()) return;
    const auto parts = StarterPackagesFile::SplitStoreText(*save);
    // Five parts are accepted as well: the compensation flag then stays false and Init credits the
    // VIP points to an owner. A shorter text throws before any field has changed.
    if (parts.size() < 5) throw std::invalid_argument("The daily gem package's text has " + std::to_string(parts.size()) + " parts, not 6");
    _buyDate = StringExtension::ToBinaryUniversalDateTime(parts[0]);
    _lastRewardDate = StringExtension::ToBinaryUniversalDateTime(parts[1]);
    // Parts 2 and 3, the gems a day and the number of days, are skipped here; Init takes them from
    // the store row.
    owned = ParseStoreFlag(parts[4]);
    if (parts.size() > 5) compensateVipPoint = ParseStoreFlag(parts[5]);
}

void DailyGemPackageStoreItem::Init(GameSceneManager&) {
    const StoreItemServices& services = Services();
    const auto row = services.storeDatabase ? services.storeDatabase->GetItem(ItemId()) : nullptr;
    if (row)
        for (const auto& entry : row->RewardParams)
            if (entry.LootType == Data::LootType::Null && entry.Params.size() > 2 && entry.Params[0] == KEY) {
                // The first matching entry wins. Params of "DailyGem", "50", "30" would mean 50
                // gems a day for 30 days; with no match both amounts keep their values, 0 at the
                // start.
                _gemRewardEachDay = ParseStoreCount(entry.Params[1]);
                _totalDays = ParseStoreCount(entry.Params[2]);
                break;
            }
    if (owned && !compensateVipPoint) {
        if (VipManager* vip = services.vipManager ? services.vipManager() : nullptr) {
            vip->CompensatedVipPointsForOldPlayer = true;
            vip->TotalPointCompensatedForOldPlayer += kCompensatedVipPoints;
        }
        // Saved with the item, so the points are credited once. OnBuyItem sets the same flag,
        // which keeps new purchases out of this block.
        compensateVipPoint = true;
    }
    _mainMenu = Tallowpine::EventSystem::Subscription(
        "mainmenu",
        Tallowpine::EventSystem::Callback<Menus::MainMenuPresenter*>::Bind<&DailyGemPackageStoreItem::TryCollectDailyGem>(*this), true);
}

void DailyGemPackageStoreItem::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    if (owned) return;
    Tallowpine::EventSystem::Messenger::Broadcast("userbuydailygem");
    // With both dates on today's midnight nothing is due on the day of purchase; the first gems
    // come due at the next UTC midnight.
    _buyDate = _lastRewardDate = StarterPackagesFile::TodayUtc();
    owned = true;
    compensateVipPoint = true;
}

DateTime DailyGemPackageStoreItem::NextDayReward() const {
    // Rounds down before adding the day, so a stored date with a time of day also leads to the
    // next midnight: 14:30 on the 5th gives 00:00 on the 6th.
    return std::chrono::floor<std::chrono::days>(_lastRewardDate) + std::chrono::days(1);
}

// Counts days already collected, not days elapsed: bought on the 1st and last collected on the 4th
// gives 3, however late it is now.
int DailyGemPackageStoreItem::DayPassed() const { return WholeDays(_buyDate, _lastRewardDate); }

void DailyGemPackageStoreItem::TryCollectDailyGem(Menus::MainMenuPresenter*) {
    if (!owned || collecting_) return;
    const DateTime now = DateTimeExtension::UtcNow();
    int days = WholeDays(_lastRewardDate, now);
    const DateTime end = _buyDate + std::chrono::days(_totalDays);
    const bool final = end < now;
    // For example, 30 days bought on January 1 end on January 31. If the last collection was on
    // January 29 and the player returns on February 2, 32 days have passed, so 2 days are paid
    // instead of 4, and the collection is final.
    if (WholeDays(_buyDate, now) > _totalDays) days = WholeDays(_lastRewardDate, end);  // days after the end are not paid
    if (days < 1) return;
    const StoreItemServices& services = Services();
    const std::string text = ServiceLocatorUtils::LocalizeFormat("shop_noti_daily_gem", days, days * _gemRewardEachDay);
    // Raised before the dialog opens, so that a second request, or a callback arriving at once,
    // finds the right state. The dates move only in FinishCollecting.
    collecting_ = true;
    const bool shown = services.showOkDialog && services.showOkDialog(text, [this, days, final] { FinishCollecting(days, final); });
    if (!shown) collecting_ = false;  // the days stay collectable
}

void DailyGemPackageStoreItem::FinishCollecting(int days, bool final) {
    // Lets one notice pay once: a repeated callback finds the flag down and leaves.
    if (!collecting_) return;
    collecting_ = false;
    const StoreItemServices& services = Services();
    auto gems = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, days * _gemRewardEachDay);
    gems->LocationId = "Shop";
    gems->ProductId = "DailyGemPackage";
    if (services.storeDatabase) services.storeDatabase->lootHandler_.HandleLoot(*gems);
    services.queueReward(gems);
    _lastRewardDate = StarterPackagesFile::TodayUtc();
    if (final) {
        // Ends the package and clears its dates, which makes it possible to buy it again.
        owned = false;
        _buyDate = _lastRewardDate = DateTimeExtension::MinValue();
        if (services.showOkDialog)
            services.showOkDialog(ServiceLocatorUtils::LocalizeFormat("Noti_Dailygem_MonthOver", _gemRewardEachDay * _totalDays), {});
    }
    // Comes last so the save holds the new dates along with the gems; otherwise a reload could
    // offer the same days again.
    services.saveGame();
}

// ---- costume tier III ----

std::vector<LootPtr> CostumeFirstPurchaseTierIII::MakeSureLootIncludedCostumeTier3(std::vector<LootPtr> loots) const {
    const StoreItemServices& services = Services();
    if (!services.costumeOf || !services.storeDatabase) return loots;
    // Points into the list, so the list must not grow or shrink before the replacement below. With
    // costume A at tier 1 and costume B at tier 2, A is replaced by its tier 3 and B stays.
    LootPtr* firstCostume = nullptr;
    std::string firstCostumeId;
    for (LootPtr& loot : loots) {
        if (!loot) continue;
        const auto costume = services.costumeOf(*loot);
        if (!costume) continue;
        if (costume->second == 3) return loots;
        if (!firstCostume) {
            firstCostume = &loot;
            firstCostumeId = costume->first;
        }
    }
    if (firstCostume) {
        LootPtr tierThree = services.storeDatabase->lootFactory_.CreateLoot(Data::LootParams(Data::LootType::Costume, firstCostumeId, "3"));
        // The original costume stays in place if the factory returns nothing or another kind of
        // loot.
        if (tierThree && tierThree->LootType() == Data::LootType::Costume) *firstCostume = std::move(tierThree);
    }
    return loots;
}

// ---- the seasonal bundles ----

void NoelBundle1StoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItem::OnBuyItem(hub, row);
    if (!row) return;
    const StoreItemServices& services = Services();
    // Each pet entry that ownsPetOf confirms is paid separately, so two of them give 1000 gems as
    // two queued rewards. Without that hook no gems are added.
    for (const auto& entry : row->RewardParams)
        if (entry.LootType == Data::LootType::Pet && services.ownsPetOf && services.ownsPetOf(entry)) GrantBundleGems(services, kGemsPerPet);
}

void NoelBundle2StoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    BaseDefaultStoreItem::OnBuyItem(hub, row);
    const StoreItemServices& services = Services();
    StoreManager* store = services.storeManager;
    const WitchCharacterStoreItem* witch = store ? store->GetStoreItem<WitchCharacterStoreItem>() : nullptr;
    // Without a store manager the Witch counts as not owned: the hero record and the selection are
    // still made, and just the store item is left out.
    if (witch && witch->Owned()) {
        GrantBundleGems(services, kGemsWhenOwned);
    } else {
        if (store) store->TakeItem<WitchCharacterStoreItem>();
        services.ensureHeroRecord(characterType);
        Data::Constant::CurrentCharacter = characterType;
    }
    // Runs in both cases, after the hero record is ensured for a new owner.
    services.unlockGameMode(GameMode::Heroes);
    services.wearLooseCostumes(characterType);
}

}  // namespace Framework::Shop

// Items built on a shared base class name it in their registration; the first-purchase and
// daily-gem items implement IStoreItem directly and use the plain form.
REGISTER_STORE_ITEM(Framework::Shop::FirstPurchaseStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::BeginnerPackageStoreItem, Framework::Shop::BaseDefaultStoreItemWithVipPoints);
REGISTER_STORE_ITEM_OF(Framework::Shop::StarterPackageStoreItem, Framework::Shop::BaseDefaultStoreItemWithVipPoints);
REGISTER_STORE_ITEM(Framework::Shop::DailyGemPackageStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::CostumeFirstPurchaseTierIII, Framework::Shop::BaseDefaultStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::NoelBundle1StoreItem, Framework::Shop::BaseDefaultStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::NoelBundle2StoreItem, Framework::Shop::BaseDefaultStoreItem);
