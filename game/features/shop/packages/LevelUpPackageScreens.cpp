/*
 * Draws a level package's ladder in two places, the popup and the shop's growth-fund page, through
 * shared templates. Set-up finds the package by the row's id, SpawnLadderRows makes the row
 * objects once, and RefreshLadder rewrites their state from the player's level, ownership and
 * claims. The screen's storeManager must therefore be set before its SetupItemData. A claim press
 * pays through the package and then updates just the pressed row, while a purchase notice redraws
 * the ladder. On the shop tab the presenter chooses the row by hero and feeds the page.
 */
#include "game/features/shop/packages/LevelUpPackageScreens.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"

namespace Framework::Shop {

namespace LevelUpScreensFile {

// An empty handle is skipped, so a layout without the label still works.
void SetLadderLabel(const Host::Handle<Host::UI::Text>& handle, const std::string& text) {
    if (Host::UI::Text* label = handle.get()) label->SetText(text);
}

void SetShown(const Host::Handle<Host::GameObject>& handle, bool shown) {
    if (Host::GameObject* object = handle.get()) object->SetActive(shown);
}

bool IsShown(const Host::Handle<Host::GameObject>& handle) {
    const Host::GameObject* object = handle.get();
    return object && object->activeSelf();
}

// Gives null for a missing store, an unknown id or an item of another type, so callers have one
// pointer to test. The Witch and Fighter packages pass the cast because they derive from this
// type.
LevelPackageStoreItem* PackageOf(const StoreManager* store, const ShopItemData& row) {
    return store ? dynamic_cast<LevelPackageStoreItem*>(store->GetStoreItem(row.Id)) : nullptr;
}

// One row per rung with its two icons (the gems and the further reward), made once.
template <class Screen> void SpawnLadderRows(Screen& screen, const LevelPackageStoreItem& item) {
    // The flag is set at the very end, so a call that stops for want of a template, parent or
    // store can be repeated later. Once it is set, later set-ups reuse the rows.
    if (screen.isSpawned) return;
    LvPackage* prefab = screen.lvPackageTemplate.get();
    Host::Transform* parent = screen.rootContent.get();
    StoreManager* store = screen.storeManager.get();
    if (!prefab || !parent || !store) return;
    if (prefab->gameObject().activeSelf()) prefab->gameObject().SetActive(false);  // the template is no row itself
    const StoreItemServices& services = store->ItemServices;
    for (std::size_t i = 0; i < item.RequireLevel().size(); ++i) {
        Host::GameObject& copy = Host::Instantiate(prefab->gameObject(), *parent);
        // The template was switched off above, and its copy starts out the same way.
        copy.SetActive(true);
        LvPackage* row = copy.GetComponent<LvPackage>();
        if (!row) continue;
        screen.LvPackages.push_back(Host::Handle<LvPackage>(row));
        // These two loots merely fill the icons. Nothing is paid here: ClaimReward builds its own
        // from the same lists.
        const LootPtr gems = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, item.GemRewards()[i]);
        const LootPtr reward = store->Database().lootFactory_.CreateLoot(item.ItemRewards()[i]);
        for (const LootPtr& loot : {gems, reward})
            if (SelectableIconSlot* slot = row->SpawnIconSlot(); slot && loot && services.fillIconSlot)
                services.fillIconSlot(*slot, *loot);
    }
    screen.isSpawned = true;
}

// The ladder as the player's level and the claims stand. The popup shows every rung's state and
// its claim buttons even before the purchase (a press then does nothing); the page shows only
// the level marks until it is bought.
template <class Screen> void RefreshLadder(Screen& screen, LevelPackageStoreItem& item, bool isPage) {
    const bool owned = item.Owned();
    if (owned) {
        SetShown(screen.saleBadge, false);
        if (Host::UI::Button* buy = screen.BuyButton.get()) buy->gameObject().SetActive(false);
    } else {
        for (const auto& row : screen.LvPackages.value())
            if (LvPackage* line = row.get()) line->HideAllButton();
    }
    const StoreManager* store = screen.storeManager.get();
    // Without a level source the level is 0, and rungs asking for level 1 or more show as not
    // reached.
    const int current = store && store->ItemServices.playerLevel ? store->ItemServices.playerLevel() : 0;
    const auto& levels = item.RequireLevel();
    float scrollTarget = 0.f;
    const auto& rows = screen.LvPackages.value();
    // Rows and levels are matched by index, and the shorter list ends the loop.
    for (std::size_t i = 0; i < rows.size() && i < levels.size(); ++i) {
        LvPackage* line = rows[i].get();
        if (!line) continue;
        const int lv = levels[i];
        line->SetLvRequirement(lv);
        line->HideAllButton();
        // A level equal to the rung's counts as reached, the same rule ClaimReward applies: at
        // level 10, rung 10 is claimable and rung 15 is not.
        if (current < lv) {
            if (!isPage || owned) line->ShowInProgressButton();
            line->HideEffects();
            continue;
        }
        // A rung without a flag is treated as unclaimed, which also keeps the index inside the
        // list.
        const bool claimed = i < item.ClaimsIndex().size() && item.ClaimsIndex()[i];
        if (claimed) {
            line->ShowCompleteButton();
        } else if (!isPage || owned) {
            line->ShowCanClaimButton();
            if (Host::UI::Button* claim = line->claimButton.get()) {
                claim->SetInteractable(true);
                // The ladder is refreshed many times over the same buttons. Without clearing, one
                // press would run a listener for each past refresh.
                claim->onClick.RemoveAllListeners();
                // The row is captured as a handle, since it may be gone by the time of the press.
                // The package is a raw pointer and has to outlive the listener.
                const Host::Handle<LvPackage> rowHandle(line);
                LevelPackageStoreItem* package = &item;
                const int index = static_cast<int>(i);
                screen.KeepListener(claim->onClick.AddListener([package, rowHandle, index] {
                    // ClaimReward leaves ownership to its caller, and the popup shows this button
                    // before the purchase, so the test belongs here. ClaimReward returns nothing
                    // and may refuse, so the flag is read again before the row turns complete.
                    if (!package->Owned()) return;
                    package->ClaimReward(index);
                    if (LvPackage* pressed = rowHandle.get())
                        if (index < static_cast<int>(package->ClaimsIndex().size()) && package->ClaimsIndex()[static_cast<std::size_t>(index)])
                            pressed->ShowCompleteButton();
                }));
            }
        }
        // Reached rungs shine whether claimed or not.
        line->ShowEffects();
        // Each reached rung overwrites the target, so the last one wins: with 8 rungs and the
        // first six reached, i ends at 5 and the scroll goes to 5/8 = 0.625. Before the purchase
        // the ladder stays at its start.
        if (owned) scrollTarget = static_cast<float>(i) / static_cast<float>(levels.size());
    }
    const auto& gems = item.GemRewards();
    // Sums the gems of the whole ladder, claimed rungs included: 100, 200 and 300 show as 600.
    SetLadderLabel(screen.totalGemText, std::to_string(std::accumulate(gems.begin(), gems.end(), 0)));
    if (Host::UI::ScrollRect* scroll = screen.ScrollRect.get()) scroll->SetHorizontalNormalizedPosition(scrollTarget);
    SetLadderLabel(screen.levelText, "Lvl " + std::to_string(current));
    // Taking the maximum means the rungs need not be in rising order. The empty case is split off
    // because max_element would return the end iterator, which must not be dereferenced.
    const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    if (Tallowpine::UI::ProgressBar* bar = screen.progressBar.get()) bar->SetProgress(current, highest);
}

}  // namespace LevelUpScreensFile

using LevelUpScreensFile::IsShown;
using LevelUpScreensFile::SetShown;

// ---- LvPackage ----

void LvPackage::SetLvRequirement(int lv) { LevelUpScreensFile::SetLadderLabel(LevelRequirementText, "Lv " + std::to_string(lv)); }

// Returns null when the template, the parent or the slot component is missing. The slot's shiny
// effect is collected here so that ShowEffects and HideEffects can reach it later.
SelectableIconSlot* LvPackage::SpawnIconSlot() {
    SelectableIconSlot* prefab = iconSlotTemplate.get();
    Host::Transform* parent = slotRoot.get();
    if (!prefab || !parent) return nullptr;
    if (prefab->gameObject().activeSelf()) prefab->gameObject().SetActive(false);
    Host::GameObject& copy = Host::Instantiate(prefab->gameObject(), *parent);
    copy.SetActive(true);
    auto* slot = copy.GetComponent<SelectableIconSlot>();
    if (slot && slot->shinyEffect) shinyEffects.push_back(slot->shinyEffect);
    return slot;
}

// Leaves the highlight background alone; the three Show methods below set it together with their
// mark.
void LvPackage::HideAllButton() {
    if (Host::UI::Button* claim = claimButton.get()) claim->gameObject().SetActive(false);
    SetShown(claimedMark, false);
    SetShown(notReachedMark, false);
}

// This and the next two methods each set the button and both marks, so one state replaces another
// whatever was shown before.
void LvPackage::ShowCanClaimButton() {
    if (Host::UI::Button* claim = claimButton.get()) claim->gameObject().SetActive(true);
    SetShown(claimedMark, false);
    SetShown(notReachedMark, false);
    if (Host::UI::Image* background = highlightBackground.get()) background->SetEnabled(false);
}

void LvPackage::ShowCompleteButton() {
    if (Host::UI::Button* claim = claimButton.get()) claim->gameObject().SetActive(false);
    SetShown(claimedMark, true);
    SetShown(notReachedMark, false);
    if (Host::UI::Image* background = highlightBackground.get()) background->SetEnabled(false);
}

// The one state that turns the highlight background on; the claimable and complete states turn it
// off.
void LvPackage::ShowInProgressButton() {
    if (Host::UI::Button* claim = claimButton.get()) claim->gameObject().SetActive(false);
    SetShown(claimedMark, false);
    SetShown(notReachedMark, true);
    if (Host::UI::Image* background = highlightBackground.get()) background->SetEnabled(true);
}

void LvPackage::ShowEffects() {
    for (const auto& effect : shinyEffects.value()) SetShown(effect, true);
}

void LvPackage::HideEffects() {
    for (const auto& effect : shinyEffects.value()) SetShown(effect, false);
}

// Reads the button's own active flag, and a layout without the button counts as not shown.
bool LvPackage::ClaimShown() const {
    const Host::UI::Button* claim = claimButton.get();
    return claim && claim->gameObject().activeSelf();
}
bool LvPackage::ClaimedShown() const { return IsShown(claimedMark); }
bool LvPackage::NotReachedShown() const { return IsShown(notReachedMark); }

// The shiny effects are left out because SpawnIconSlot fills them at run time.
void LvPackage::DeclareFields(Host::TypeBuilder<LvPackage>& builder) {
    builder.Field("LevelRequirementText", &LvPackage::LevelRequirementText)
        .Field("claimButton", &LvPackage::claimButton)
        .Field("claimedMark", &LvPackage::claimedMark)
        .Field("notReachedMark", &LvPackage::notReachedMark)
        .Field("slotRoot", &LvPackage::slotRoot)
        .Field("iconSlotTemplate", &LvPackage::iconSlotTemplate)
        .Field("highlightBackground", &LvPackage::highlightBackground);
}

// ---- LevelUpPackageModalPopup ----

void LevelUpPackageModalPopup::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    // The base set-up goes first, so that for an owned package the ladder refresh has the last
    // word on the sale badge and the buy button.
    OneItemSale::SetupItemData(item, sceneManager);
    SetupItems(item);
}

// When the lookup fails, storeItem stays null, and RefreshView and OnClickBuy then do nothing.
void LevelUpPackageModalPopup::SetupItems(const std::shared_ptr<ShopItemData>& item) {
    if (!item) return;
    storeItem = LevelUpScreensFile::PackageOf(storeManager.get(), *item);
    if (!storeItem.get()) {
        Host::Log::Error("No level-up package for the row " + item->Id);
        return;
    }
    LevelUpScreensFile::SpawnLadderRows(*this, *storeItem.get());
    RefreshView();
}

void LevelUpPackageModalPopup::RefreshView() {
    // The false selects the popup's rules, under which claim buttons and not-reached marks show
    // before the purchase too.
    if (LevelPackageStoreItem* item = storeItem.get()) LevelUpScreensFile::RefreshLadder(*this, *item, false);
}

// Stops a second purchase of an owned package. The refresh at the end draws ownership as it stands
// at that moment; a purchase completed later is drawn through the "buycashitem" event.
void LevelUpPackageModalPopup::OnClickBuy(const std::shared_ptr<ShopItemData>& row) {
    LevelPackageStoreItem* item = storeItem.get();
    if (!item || item->Owned()) return;
    BaseModalStorePackage::OnClickBuy(row);
    RefreshView();
}

// Refreshes whichever row the event carries, since RefreshView reads the state from the package
// and not from the event.
void LevelUpPackageModalPopup::OnEnable() {
    using Tallowpine::EventSystem::Callback;
    purchased_ = Tallowpine::EventSystem::Subscription(
        "buycashitem", Callback<std::shared_ptr<ShopItemData>>::Lambda(this, 0, [this](std::shared_ptr<ShopItemData>) { RefreshView(); }));
}

// The callback captures this popup, so assigning an empty subscription gives it up while the popup
// is disabled.
void LevelUpPackageModalPopup::OnDisable() { purchased_ = {}; }

// Lists just what this popup adds; the price tag and the buy button belong to its base types.
void LevelUpPackageModalPopup::DeclareFields(Host::TypeBuilder<LevelUpPackageModalPopup>& builder) {
    builder.Field("rootContent", &LevelUpPackageModalPopup::rootContent)
        .Field("lvPackageTemplate", &LevelUpPackageModalPopup::lvPackageTemplate)
        .Field("totalGemText", &LevelUpPackageModalPopup::totalGemText)
        .Field("levelText", &LevelUpPackageModalPopup::levelText)
        .Field("progressBar", &LevelUpPackageModalPopup::progressBar)
        .Field("ScrollRect", &LevelUpPackageModalPopup::ScrollRect);
}

// ---- LevelUpPackageView ----

void LevelUpPackageView::Initialize() {
    BaseView::Initialize();
    // Initialize may run again, and a second listener would make one press call OnClickBuy twice.
    if (buyWired_) return;
    buyWired_ = true;
    if (Host::UI::Button* buy = BuyButton.get()) {
        const Host::Handle<LevelUpPackageView> self(this);
        KeepListener(buy->onClick.AddListener([self] {
            // The row is read at the press, so the button sells what the latest SetupItemData
            // stored. The handle makes a press do nothing once the page is gone.
            if (LevelUpPackageView* page = self.get()) page->OnClickBuy(page->cacheShopItemData.value());
        }));
    }
}

// The page is no BaseModalStorePackage, so it announces and starts the purchase itself. A missing
// row, a missing package or an owned one ends the call before either step.
void LevelUpPackageView::OnClickBuy(const std::shared_ptr<ShopItemData>& item) {
    LevelPackageStoreItem* package = storeItem.get();
    if (!item || !package || package->Owned()) return;
    Tallowpine::EventSystem::Messenger::Broadcast("userbuyoffer");
    Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(item->Id);
    RefreshView();
}

// A null row is stored but nothing is redrawn, and a buy press then stops in OnClickBuy.
void LevelUpPackageView::SetupItemData(const std::shared_ptr<ShopItemData>& item, Framework::GameSceneManager& sceneManager) {
    cacheShopItemData = item;
    GameSceneManager = Framework::HubPtr<Framework::GameSceneManager>(sceneManager);
    if (!item) return;
    Tallowpine::EventSystem::Messenger::Broadcast("showoffer", item->Id);
    SetupOfferPriceTag(*item, {OriginalPrice, Price, SalePercentage, saleBadge});
    SetupItems(item);
    // Has to follow the price tag, which can show the sale badge; for an owned package this
    // refresh hides it again.
    RefreshView();
}

// Unlike the popup's version, a failed lookup is not logged and the drawing is left to the caller.
// storeItem becomes null, so RefreshView leaves the page as it was.
void LevelUpPackageView::SetupItems(const std::shared_ptr<ShopItemData>& item) {
    storeItem = item ? LevelUpScreensFile::PackageOf(storeManager.get(), *item) : nullptr;
    if (LevelPackageStoreItem* package = storeItem.get()) LevelUpScreensFile::SpawnLadderRows(*this, *package);
}

void LevelUpPackageView::RefreshView() {
    // The true selects the page's rules: until the package is owned, no claim buttons or
    // not-reached marks appear.
    if (LevelPackageStoreItem* item = storeItem.get()) LevelUpScreensFile::RefreshLadder(*this, *item, true);
}

void LevelUpPackageView::DeclareFields(Host::TypeBuilder<LevelUpPackageView>& builder) {
    builder.Field("rootContent", &LevelUpPackageView::rootContent)
        .Field("lvPackageTemplate", &LevelUpPackageView::lvPackageTemplate)
        .Field("totalGemText", &LevelUpPackageView::totalGemText)
        .Field("levelText", &LevelUpPackageView::levelText)
        .Field("progressBar", &LevelUpPackageView::progressBar)
        .Field("ScrollRect", &LevelUpPackageView::ScrollRect)
        .Field("OriginalPrice", &LevelUpPackageView::OriginalPrice)
        .Field("Price", &LevelUpPackageView::Price)
        .Field("SalePercentage", &LevelUpPackageView::SalePercentage)
        .Field("saleBadge", &LevelUpPackageView::saleBadge)
        .Field("BuyButton", &LevelUpPackageView::BuyButton);
}

// ---- LevelUpPackagePresenter1 ----

void LevelUpPackagePresenter1::Bind(Framework::StoreManager& store, Framework::GameSceneManager& hub) {
    _storeManager = &store;
    _storeDatabase = &store.Database();
    _hub = Framework::HubPtr<Framework::GameSceneManager>(hub);
}

void LevelUpPackagePresenter1::AddViews() {
    // The shop's layout may come without the page: the tab then shows nothing.
    Host::Transform* root = Transform();
    if (root && root->gameObject().GetComponentInChildren<LevelUpPackageView>(true)) view = AddView<LevelUpPackageView>(true);
}

void LevelUpPackagePresenter1::OnShow() {
    if (!_storeManager || !_storeDatabase) {
        Host::Log::Warning("The growth-fund tab has no store to show");
        return;
    }
    // The hero is read at each show, so a change of hero takes effect the next time the tab opens.
    // Warrior and Fighter share one row; a hero not listed throws.
    switch (Data::Constant::CurrentCharacter) {
        case Data::CharacterType::Warrior:
        case Data::CharacterType::Fighter: levelPackageData = _storeManager->GetShopItemData<LevelPackageStoreItem>(); break;
        case Data::CharacterType::Witch: levelPackageData = _storeManager->GetShopItemData<LevelPackageStoreItemWitch>(); break;
        default: throw std::out_of_range("Constant.CurrentCharacter: no level package for this hero");
    }
    // Completion may come long after the press, so this redraw is what turns the page to its owned
    // state. The callback captures the presenter and lasts until OnHide.
    _purchaseSuccess = _storeDatabase->OnPurchaseSuccess.Subscribe([this](std::shared_ptr<ShopItemData>) { ResetView(); });
    ResetView();
}

void LevelUpPackagePresenter1::ResetView() {
    Framework::GameSceneManager* hub = _hub.get();
    if (!view || !hub) return;
    // Set before SetupItemData, because the page looks up its package and the player's level
    // through it.
    view->storeManager = _storeManager;
    view->SetupItemData(levelPackageData, *hub);
}

// A purchase completed while the tab is hidden is not lost to the view, since OnShow draws the
// page afresh.
void LevelUpPackagePresenter1::OnHide() { _purchaseSuccess.Unsubscribe(); }

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::LvPackage, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Shop::LevelUpPackageModalPopup, Framework::Shop::StorePackage);
HOST_REGISTER_TYPE(Framework::Shop::LevelUpPackageView, Tallowpine::UI::BaseView);
