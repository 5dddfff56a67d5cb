/*
 * Runs an event screen whose parent presenter switches between four child presenters, showing one
 * at a time and starting with the login board. The children fill their pooled slots when their
 * views are added, and on show they redraw what may have changed since. For gifts, a click leads
 * to a claim method that checks the state again, hands out the loot, queues it for the reward
 * popup, marks the save record and redraws. The login board has to settle its start date before
 * slot states are worked out, because they are measured from it. Bundles take another path: their
 * click passes a product id to StartPurchase.
 */
#include "game/features/quests/xmas/SpecialEventPresenter.h"

#include "game/core/HookWalk.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "framework/pooling/PoolExtension.h"
#include "framework/util/CultureDateText.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/Config.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/log/Log.h"

namespace Framework::Quests {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;

namespace SpecialEventPresenterFile {

// Midnight of the current day on XmasManager's clock. Slot states compare whole days for equality,
// so the time of day has to be cut off here.
DateTime Today() { return std::chrono::floor<std::chrono::days>(XmasManager::CurrentDate()); }

// This helper and the SetActive pair below skip an empty handle, so a layout that leaves out a
// label or button still works.
void SetText(const Host::Handle<Host::UI::Text>& label, const std::string& text) {
    if (Host::UI::Text* l = label.get()) l->SetText(text);
}

void SetActive(const Host::Handle<Host::GameObject>& object, bool active) {
    if (Host::GameObject* o = object.get()) o->SetActive(active);
}

void SetActive(const Host::Handle<Host::UI::Button>& button, bool active) {
    if (Host::UI::Button* b = button.get()) b->gameObject().SetActive(active);
}

// Makes `action` the button's sole listener. The old ones are removed first, so running a setup
// again on a reused slot doesn't make one click act twice. The returned token goes to
// KeepListener; a missing button gives an empty one.
Host::ListenerToken OnClick(const Host::Handle<Host::UI::Button>& button, std::function<void()> action) {
    Host::UI::Button* b = button.get();
    if (!b) return {};
    b->onClick.RemoveAllListeners();
    return b->onClick.AddListener(std::move(action));
}

// The date ten calendar months after `date` (the month's last day when it has no such day).
DateTime TenMonthsAfter(DateTime date) {
    using namespace std::chrono;
    // The time of day is split off here and added back at the end, since the calendar step works
    // on whole dates.
    const auto day = floor<days>(date);
    year_month_day ymd{sys_days(day)};
    // Adding months carries into the next year but leaves the day number alone, so the result may
    // not exist. 30 April at 18:00 gives 30 February, which becomes the last day of February,
    // still at 18:00.
    ymd = ymd + months(10);
    if (!ymd.ok()) ymd = ymd.year() / ymd.month() / last;
    return DateTime(duration_cast<Tallowpine::Util::Ticks>(sys_days(ymd).time_since_epoch())) + (date - day);
}

}  // namespace SpecialEventPresenterFile

// ---- Login board ----

XmasDailyLoginPresenter::XmasDailyLoginPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                                                 std::vector<std::shared_ptr<ChristmasLoginRewards>> loginRows, XmasManager& xmas,
                                                 XmasScreenServices services)
    : BaseViewPresenter(scenePresenter, root), rows_(std::move(loginRows)), xmas_(xmas), services_(std::move(services)) {
    RequireHooks(services_, "XmasScreenServices");
}

// The pattern is fixed, so the stored text doesn't depend on the player's language. Fractions of a
// second are dropped, which loses nothing for a day 0 set from Today(), as that is midnight.
std::string XmasDailyLoginPresenter::ToSortable(DateTime date) {
    static const Tallowpine::Util::DateCulture sortable{"s", "yyyy-MM-ddTHH:mm:ss"};
    return Tallowpine::Util::CultureDateText::Format(date, sortable);
}

// Empty when the text can't be read; CheckResetStartDate then starts the season today.
std::optional<DateTime> XmasDailyLoginPresenter::FromSortable(const std::string& text) {
    return Tallowpine::Util::CultureDateText::ParseStored(text);
}

void XmasDailyLoginPresenter::AddViews() {
    view_ = AddView<XmasDailyLoginView>(true);
    SetupLoots();
}

// Builds one loot and one slot per row. It does nothing once loots_ is filled, so a second call
// neither adds loots nor binds buttons again.
void XmasDailyLoginPresenter::SetupLoots() {
    using namespace SpecialEventPresenterFile;
    if (!view_ || !view_->loginSlot || !view_->spawnRoot || !loots_.empty()) return;
    std::vector<Host::Handle<LoginSlot>>& slots = view_->slots;
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent(slots, static_cast<int>(rows_.size()), *view_->loginSlot, *view_->spawnRoot);
    loots_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Pushed before the slot is looked at, and a null row gets NullLoot, so loots_[i] belongs
        // to rows_[i] even where a row or slot is missing. Claim and Grant index both lists with
        // the same number.
        loots_.push_back(rows_[i] ? xmas_.Factory().CreateLoot(rows_[i]->Rewards) : NullLoot::Instance());
        LoginSlot* slot = i < slots.size() ? slots[i].get() : nullptr;
        if (!slot) continue;
        // Days count from 0 in the data and from 1 on screen: a row with Day "0" reads "Day 1".
        SetText(slot->day, "Day " + std::to_string(DayOf(i) + 1));
        if (GeneralItemIconSlot* icon = slot->loot.get(); icon) services_.FillIconSlot(*icon, *loots_[i]);
        SetText(slot->priceBuy, std::to_string(Data::Config::MissLoginGemPrice));
        // Both buttons are bound whatever the slot's state is now. The state changes with the
        // date, so Claim and BuyMissedDay check it at the moment of the click.
        KeepListener(OnClick(slot->claimBtn, [this, i] { Claim(i); }));
        KeepListener(OnClick(slot->buyBtn, [this, i] { BuyMissedDay(i); }));
    }
}

// Settles day 0 for this season and writes it both to the save record, as text, and to
// XmasEventStartDate, which the day arithmetic reads. With a stored start of 20 December, opening
// on 5 January keeps it. Opening on 1 December of the next year is past 20 October, ten months on,
// so day 0 becomes today.
void XmasDailyLoginPresenter::CheckResetStartDate() {
    using namespace SpecialEventPresenterFile;
    const DateTime today = Today();
    std::optional<DateTime> start;
    if (xmas_.save.XmasStartDate && !xmas_.save.XmasStartDate->empty()) start = FromSortable(*xmas_.save.XmasStartDate);
    // A date from an earlier season (or one that cannot be read) gives way to today.
    if (!start || TenMonthsAfter(*start) < XmasManager::CurrentDate()) start = today;
    xmas_.save.XmasStartDate = ToSortable(*start);
    xmas_.XmasEventStartDate = *start;
}

// The row's day offset from day 0. A row out of range, a null row, or text that std::stoi rejects
// or can't fit in an int counts as day 0. Leading digits are enough for std::stoi, so "3x" reads
// as 3.
int XmasDailyLoginPresenter::DayOf(std::size_t row) const {
    if (row >= rows_.size() || !rows_[row]) return 0;
    try {
        return std::stoi(rows_[row]->Day);
    } catch (const std::exception&) {
        return 0;
    }
}

// The calendar day on which the row can be claimed. With day 0 on 10 December, a row with Day "3"
// falls on 13 December.
DateTime XmasDailyLoginPresenter::SlotDate(std::size_t row) const {
    return std::chrono::floor<std::chrono::days>(xmas_.XmasEventStartDate) + std::chrono::days(DayOf(row));
}

// Negative when the clock stands before day 0; PlaceSlotContainer treats that like the first days.
int XmasDailyLoginPresenter::ElapsedDays() const {
    const auto span = SpecialEventPresenterFile::Today() - std::chrono::floor<std::chrono::days>(xmas_.XmasEventStartDate);
    return static_cast<int>(std::chrono::floor<std::chrono::days>(span).count());
}

// The claimed mark is tested before the dates, so a gift once taken stays Claimed on later days
// instead of turning into Missed. The mark is kept under the Day text, not the row index, so rows
// with the same Day share it. With day 0 on 10 December and today the 12th, unclaimed Day 1 is
// Missed, Day 2 is CanClaim and Day 3 is Future.
XmasDailyLoginPresenter::SlotState XmasDailyLoginPresenter::StateOf(std::size_t row) const {
    if (row >= rows_.size() || !rows_[row]) return SlotState::Future;
    const auto claimed = xmas_.save.ClaimedXmasDailyGift.find(rows_[row]->Day);
    if (claimed != xmas_.save.ClaimedXmasDailyGift.end() && claimed->second) return SlotState::Claimed;
    const DateTime today = SpecialEventPresenterFile::Today();
    const DateTime date = SlotDate(row);
    if (today == date) return SlotState::CanClaim;
    return today > date ? SlotState::Missed : SlotState::Future;
}

// Clears the three status groups of a slot, then lights the one that fits. A Future slot keeps all
// three off. The loop stops at the shorter list, as the pool may hold fewer or more slots than
// there are rows.
void XmasDailyLoginPresenter::Refresh() {
    if (!view_) return;
    const auto& slots = view_->slots.value();
    for (std::size_t i = 0; i < rows_.size() && i < slots.size(); ++i) {
        LoginSlot* slot = slots[i].get();
        if (!slot) continue;
        slot->Reset();
        switch (StateOf(i)) {
            case SlotState::Claimed: LoginSlot::SetActive(slot->alreadyClaimStatus, true); break;
            case SlotState::CanClaim: LoginSlot::SetActive(slot->canClaimStatus, true); break;
            case SlotState::Missed: LoginSlot::SetActive(slot->missStatus, true); break;
            case SlotState::Future: break;
        }
    }
}

// CheckResetStartDate has to come first, since Refresh and PlaceSlotContainer measure from the
// date it sets. Setting shownSeconds_ to -1 makes the OnExecute call write the countdown at once,
// even if the remaining seconds equal those last shown.
void XmasDailyLoginPresenter::OnShow() {
    CheckResetStartDate();
    Refresh();
    PlaceSlotContainer();
    shownSeconds_ = -1;
    OnExecute();
}

// Moves the slot container to one of three positions by the days elapsed, so it opens near the
// current day. The y position is kept.
void XmasDailyLoginPresenter::PlaceSlotContainer() {
    Host::Transform* root = view_ ? view_->spawnRoot.get() : nullptr;
    if (!root) return;
    const int elapsed = ElapsedDays();
    if (elapsed > 13) return;  // the player's own scrolling stays
    // A RectTransform supplies its own measured width and is moved by its anchored position. A
    // plain Transform has no such width, so the view's containerWidth stands in and the local
    // position is set.
    auto* rect = dynamic_cast<Host::RectTransform*>(root);
    const float width = rect ? rect->rect().width : view_->containerWidth;
    // With a width of 800, elapsed days up to 5 give x = 0, days 6 to 9 give 400 and days 10 to 13
    // give 800.
    const float x = elapsed < 6 ? 0.f : elapsed <= 9 ? width / 2.f : width;
    if (rect) {
        Host::Vector2 position = rect->anchoredPosition();
        position.x = x;
        rect->SetAnchoredPosition(position);
        return;
    }
    Host::Vector3 position = root->localPosition();
    position.x = x;
    root->SetLocalPosition(position);
}

void XmasDailyLoginPresenter::OnExecute() {
    Host::UI::Text* label = view_ ? view_->timeLeftText.get() : nullptr;
    if (!label) return;
    const auto left = DateTimeExtension::PreventNegative(xmas_.XmasEventEndDate() - XmasManager::CurrentDate());
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (seconds == shownSeconds_) return;  // a frame within the same second writes nothing
    shownSeconds_ = seconds;
    label->SetText(DateTimeExtension::ToReadablePositiveTimeFormat(std::chrono::seconds(seconds)));
}

// Hands out one day's loot without checking the state; Claim and BuyMissedDay do that first. Their
// check also ensures that rows_[row] isn't null, because StateOf reports a null row as Future.
// Refresh comes after the mark is set, or the slot would still be drawn as open.
void XmasDailyLoginPresenter::Grant(std::size_t row) {
    const LootPtr& loot = loots_.at(row);
    xmas_.Loots().HandleLoot(*loot);
    xmas_.RewardPopup().Queue(loot);
    xmas_.save.ClaimedXmasDailyGift[rows_[row]->Day] = true;
    Refresh();
}

bool XmasDailyLoginPresenter::Claim(std::size_t row) {
    // The size test comes first because loots_ stays empty when the setup found no view, slot
    // prefab or spawn root, and Grant needs an entry there.
    if (row >= loots_.size() || StateOf(row) != SlotState::CanClaim) return false;
    Grant(row);
    return true;
}

bool XmasDailyLoginPresenter::BuyMissedDay(std::size_t row) {
    if (row >= loots_.size() || StateOf(row) != SlotState::Missed) return false;
    const int price = Data::Config::MissLoginGemPrice;
    Items::CurrencyBag& wallet = xmas_.Player().CurrencyBag;
    // HasEnoughGem may put up its own notice, so it is asked after the state check: a click on a
    // day that isn't missed returns before that.
    const bool enough = services_.HasEnoughGem(price);
    if (!enough) return false;
    // Paid first: the day is granted only once the gems are gone.
    wallet.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price));
    Grant(row);
    return true;
}

// ---- Sock board ----

XmasSockPresenter::XmasSockPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                     Host::Transform& root, XmasManager& xmas, XmasScreenServices services)
    : BaseViewPresenter(scenePresenter, root), xmas_(xmas), services_(std::move(services)) {
    RequireHooks(services_, "XmasScreenServices");
}

void XmasSockPresenter::AddViews() {
    view_ = AddView<XmasSockView>(true);
    SetupRewardsView();
}

// Fills one icon per entry of SockWeights with the loot that entry stands for, so the list shows
// what a sock may hold. The click on the current item is bound separately and works even if the
// list parts are missing from the layout.
void XmasSockPresenter::SetupRewardsView() {
    if (!view_) return;
    if (view_->iconSlot && view_->targetTransform) {
        const auto& weights = xmas_.SockWeights();
        std::vector<Host::Handle<GeneralItemIconSlot>>& items = view_->items;
        Tallowpine::Pooling::PoolExtension::PoolPrefabContent(items, static_cast<int>(weights.size()), *view_->iconSlot,
                                                             *view_->targetTransform);
        for (std::size_t i = 0; i < weights.size() && i < items.size(); ++i) {
            GeneralItemIconSlot* slot = items[i].get();
            if (!slot) continue;
            const LootPtr loot = xmas_.Factory().CreateLoot(weights[i].first->Rewards);
            services_.FillIconSlot(*slot, *loot);
        }
    }
    if (GeneralItemIconSlot* current = view_->currentItem.get()) current->SetClickAction([this] { ShowRewards(); });
}

// Draws the player's sock count by filling the icon from a temporary MaterialLoot that carries the
// amount. Nothing is granted here. It runs on show and again when the sock dialog closes, as the
// count may have changed by then.
void XmasSockPresenter::RefreshView() {
    GeneralItemIconSlot* current = view_ ? view_->currentItem.get() : nullptr;
    if (!current) return;
    const MaterialLoot socks(std::vector<std::string>{"XmasSock"}, xmas_.SockAmount());
    services_.FillIconSlot(*current, socks);
}

// With no socks the click opens the list of possible rewards; with one or more it opens the sock
// dialog. The callback captures this presenter, so the presenter has to outlive the dialog.
void XmasSockPresenter::ShowRewards() {
    if (xmas_.SockAmount() < 1) {
        if (Host::GameObject* list = view_ ? view_->RewardsCanvas.get() : nullptr) list->SetActive(true);
        return;
    }
    services_.ShowSockOpen([this] { RefreshView(); });
}

// ---- Charge ladder ----

XmasChargePointPresenter::XmasChargePointPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                                   Host::Transform& root, XmasManager& xmas,
                                                   XmasScreenServices services)
    : BaseViewPresenter(scenePresenter, root), xmas_(xmas), services_(std::move(services)) {
    RequireHooks(services_, "XmasScreenServices");
}

void XmasChargePointPresenter::AddViews() {
    view_ = AddView<XmasChargePointView>(true);
    SetupRewards();
}

// Builds a slot per row of the ladder. Claim buttons carry the row index, which ClaimGift looks up
// again in pointRewards() at the click.
void XmasChargePointPresenter::SetupRewards() {
    using namespace SpecialEventPresenterFile;
    if (!view_ || !view_->slot || !view_->target) return;
    const auto& rows = xmas_.pointRewards();
    std::vector<Host::Handle<XmasChargePointSlot>>& slots = view_->rewards;
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent(slots, static_cast<int>(rows.size()), *view_->slot, *view_->target);
    for (std::size_t i = 0; i < rows.size() && i < slots.size(); ++i) {
        XmasChargePointSlot* slot = slots[i].get();
        if (!slot || !rows[i]) continue;
        const ChargePointRewards& row = *rows[i];
        SetText(slot->point, std::to_string(row.Point));
        KeepListener(OnClick(slot->claimBtn, [this, i] { ClaimGift(i); }));
        GeneralItemIconSlot* icon = slot->icon.get();
        if (!icon) continue;
        // Rows before the last show just their first reward, though ClaimGift hands out all of
        // them. With five rows, indexes 0 to 3 take this branch and index 4 gets the preview click
        // below.
        if (i + 1 < rows.size()) {
            if (!row.Rewards.empty())
                services_.FillIconSlot(*icon, *xmas_.Factory().CreateLoot(row.Rewards.front()));
            continue;
        }
        // The grand gift keeps the layout's icon and previews everything it holds.
        icon->SetClickAction([this, i] {
            const auto& all = xmas_.pointRewards();
            if (i >= all.size()) return;
            std::vector<LootPtr> loots;
            for (const auto& params : all[i]->Rewards) loots.push_back(xmas_.Factory().CreateLoot(params));
            services_.ShowLootPreview(loots);
        });
    }
}

// A missing entry and an entry stored as false both mean not claimed.
bool XmasChargePointPresenter::Claimed(const ChargePointRewards& row) const {
    const auto found = xmas_.save.ClaimedXmasChargePoint.find(row.Id);
    return found != xmas_.save.ClaimedXmasChargePoint.end() && found->second;
}

// With 300 points, a claimed row at 100 shows its overlay and no button, an unclaimed row at 300
// shows button and shine, and one at 500 shows the button without shine.
void XmasChargePointPresenter::RefreshView() {
    using namespace SpecialEventPresenterFile;
    if (!view_) return;
    SetText(view_->pointText, "Your Points: " + std::to_string(xmas_.ChargePoint()));
    const auto& rows = xmas_.pointRewards();
    const auto& slots = view_->rewards.value();
    for (std::size_t i = 0; i < rows.size() && i < slots.size(); ++i) {
        XmasChargePointSlot* slot = slots[i].get();
        if (!slot || !rows[i]) continue;
        const bool claimed = Claimed(*rows[i]);
        SetActive(slot->claimedOverlay, claimed);
        SetActive(slot->claimBtn, !claimed);
        SetActive(slot->shinyEffect, !claimed && xmas_.ChargePoint() >= rows[i]->Point);
    }
}

bool XmasChargePointPresenter::ClaimGift(std::size_t row) {
    const auto& rows = xmas_.pointRewards();
    if (row >= rows.size() || !rows[row]) return false;
    const ChargePointRewards& gift = *rows[row];
    // The button shows for every unclaimed row; the points decide.
    if (Claimed(gift) || xmas_.ChargePoint() < gift.Point) return false;
    // Every reward of the row is granted and queued before the claimed mark is set. The mark then
    // makes a second click return false, and RefreshView swaps the button for the overlay.
    for (const auto& params : gift.Rewards) {
        const LootPtr loot = xmas_.Factory().CreateLoot(params);
        xmas_.Loots().HandleLoot(*loot);
        xmas_.RewardPopup().Queue(loot);
    }
    xmas_.save.ClaimedXmasChargePoint[gift.Id] = true;
    RefreshView();
    return true;
}

// ---- Bundles ----

XmasBundlePresenter::XmasBundlePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                                         StoreManager* storeManager, LootFactory& lootFactory, XmasScreenServices services)
    : BaseViewPresenter(scenePresenter, root), store_(storeManager), lootFactory_(lootFactory), services_(std::move(services)) {}

void XmasBundlePresenter::AddViews() {
    view_ = AddView<XmasBundleView>(true);
    SetupLoots();
}

// Looks up both bundles in the store and keeps their rows for the price text and the costume
// preview. Without a store nothing is touched, so the bundles stay as the layout has them.
void XmasBundlePresenter::SetupLoots() {
    if (!view_ || !store_) return;
    row1_ = store_->GetShopItemData<Shop::NoelBundle1StoreItem>();
    row2_ = store_->GetShopItemData<Shop::NoelBundle2StoreItem>();
    if (BundleData* bundle = view_->bundle1.get()) SetupBundle(row1_, *bundle);
    BundleData* bundle = view_->bundle2.get();
    if (!bundle) return;
    SetupBundle(row2_, *bundle);
    Host::Log::Info("Noel bundle 2 ignore costume gift. and show only normal item");
    if (Host::UI::Button* special = bundle->specialIcon.get()) {
        special->onClick.RemoveAllListeners();
        // Reads row2_ at the click rather than capturing the row, so the preview follows the
        // member's current value. It gathers the Costume rewards, which are the ones SetupBundle
        // leaves out of the icons.
        KeepListener(special->onClick.AddListener([this] {
            if (!row2_) return;
            std::vector<LootPtr> costumes;
            for (const auto& params : row2_->RewardParams)
                if (params.LootType == Data::LootType::Costume)
                    costumes.push_back(lootFactory_.CreateLoot(params));
            services_.ShowLootPreview(costumes);
        }));
    }
}

void XmasBundlePresenter::SetupBundle(const std::shared_ptr<ShopItemData>& row, BundleData& bundle) {
    // A bundle the store does not sell stays hidden.
    bundle.gameObject().SetActive(row != nullptr);
    if (!row || !view_ || !view_->iconSlot || !bundle.content) return;
    // These pointers lead into row->RewardParams, so the row must stay unchanged while they are
    // used. They don't outlive this call.
    std::vector<const LootParams*> shown;
    for (const auto& params : row->RewardParams)
        if (params.LootType != Data::LootType::Costume) shown.push_back(&params);
    std::vector<Host::Handle<GeneralItemIconSlot>>& slots = bundle.slots;
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent(slots, static_cast<int>(shown.size()), *view_->iconSlot, *bundle.content);
    for (std::size_t i = 0; i < shown.size() && i < slots.size(); ++i)
        if (GeneralItemIconSlot* slot = slots[i].get(); slot)
            services_.FillIconSlot(*slot, *lootFactory_.CreateLoot(*shown[i]));
    if (Host::UI::Button* buy = bundle.buyButton.get()) {
        buy->onClick.RemoveAllListeners();
        // The id is copied into the listener, so the click doesn't depend on the row still being
        // there.
        KeepListener(buy->onClick.AddListener([this, id = row->Id] { services_.StartPurchase(id); }));
    }
}

// Runs on show, so price tags are read afresh instead of once at setup. A bundle missing from the
// layout or without a store row is passed over.
void XmasBundlePresenter::RefreshPrice() {
    if (!view_) return;
    const std::pair<BundleData*, const std::shared_ptr<ShopItemData>*> bundles[] = {{view_->bundle1.get(), &row1_}, {view_->bundle2.get(), &row2_}};
    for (const auto& [bundle, row] : bundles)
        if (bundle && *row) SpecialEventPresenterFile::SetText(bundle->priceText, ShopHelper::GetPriceTag(**row));
}

// ---- The event screen ----

SpecialEventPresenter::SpecialEventPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                                             std::vector<std::shared_ptr<ChristmasLoginRewards>> loginRows, XmasManager& xmas,
                                             StoreManager* storeManager, XmasScreenServices services)
    : BaseViewPresenter(scenePresenter, root),
      services_(std::move(services)),
      dailyLogin_(std::make_shared<XmasDailyLoginPresenter>(scenePresenter, root, std::move(loginRows), xmas, services_)),
      sock_(std::make_shared<XmasSockPresenter>(scenePresenter, root, xmas, services_)),
      charge_(std::make_shared<XmasChargePointPresenter>(scenePresenter, root, xmas, services_)),
      bundle_(std::make_shared<XmasBundlePresenter>(scenePresenter, root, storeManager, xmas.Factory(), services_)) {}

void SpecialEventPresenter::AddViews() { view_ = AddView<SpecialEventView>(true); }

// Needs view_ from AddViews, because AddSubPresenter looks up each board's button there. A button
// not found then is left unbound.
void SpecialEventPresenter::AddChildren() {
    AddSubPresenter(EventBoard::DailyCXmasLogin, dailyLogin_);
    AddSubPresenter(EventBoard::XmasSock, sock_);
    AddSubPresenter(EventBoard::ChargePointXmas, charge_);
    AddSubPresenter(EventBoard::BundleXmas, bundle_);
}

// Adding a board that is already present replaces its entry in the map. The button handler
// captures the board, not the presenter, so a click shows whatever is registered at that time.
void SpecialEventPresenter::AddSubPresenter(EventBoard board, std::shared_ptr<Tallowpine::UI::BaseViewPresenter> presenter) {
    if (!presenter) return;
    presenters_[board] = presenter;
    AddChild(presenter, false);
    if (Tallowpine::UI::SelectableButton* button = view_ ? view_->GetButton(board) : nullptr)
        button->OnClick = [this, board](Tallowpine::UI::SelectableButton&) { ShowPresenter(board); };
}

void SpecialEventPresenter::ShowPresenter(EventBoard board) {
    const auto found = presenters_.find(board);
    // Thrown before anything is hidden or highlighted, so a failed call leaves the current board
    // as it was.
    if (found == presenters_.end() || !found->second) throw std::invalid_argument("missing presenter for event: " + EventBoardName(board));
    if (selected_) selected_->Hide();
    if (view_) {
        // The old highlight goes off before the new one comes on, so choosing the board already
        // selected ends with its button lit. If the new board has no button, the stored handle
        // becomes empty and nothing is lit.
        if (auto* current = view_->currentSelectedButton.value().get()) current->SetActiveHighlightImage(false);
        Tallowpine::UI::SelectableButton* next = view_->GetButton(board);
        view_->currentSelectedButton = Host::Handle<Tallowpine::UI::SelectableButton>(next);
        if (next) next->SetActiveHighlightImage(true);
    }
    selected_ = found->second;
    selected_->Show();
}

// Opens on the login board each time, whichever board was selected before.
void SpecialEventPresenter::OnShow() {
    services_.ShowTopBar(ServiceLocatorUtils::Localize("NoelEvent"));
    ShowPresenter(EventBoard::DailyCXmasLogin);
}

// Forgets the selection, then saves what was claimed or bought while the screen was open.
void SpecialEventPresenter::OnHide() {
    selected_.reset();
    services_.SaveGame();
}

}  // namespace Framework::Quests
