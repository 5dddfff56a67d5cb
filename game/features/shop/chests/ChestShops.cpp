/*
 * Runs the chest shop pages: fills two chest panels, counts down to a free chest paid by an ad,
 * and sells chests for gems. OnShow subscribes to the ad events and wires the buttons, and
 * OnExecute redraws the countdown. A gem purchase goes from AskConfirmBuy to BuyChest, which
 * probes the row, takes the gems, grants the goods under the stored shop seed, and hands the cards
 * through ShowPopupChest to OpenCards. From there the player can ask for the same chest again,
 * which re-enters BuyChest. Pages differ by overriding CanMakeGoods and
 * HandleLootsAndCreateLootIcons, whose conditions must stay in step.
 */
#include "game/features/shop/chests/ChestShops.h"

#include "game/core/HookWalk.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/events/Messenger.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/NotifiableScenelet.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/EnumNames.h"
#include "framework/util/RandomStateScope.h"
#include "framework/util/SpotifyRandom.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/shop/ChestRewardDialogs.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/screens/ShopTabFrame.h"
#include "host/core/GameObject.h"
#include "host/core/LifeHandle.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework {

namespace ChestShopsFile {

// A null component is ignored, so callers can pass the result of a handle's get() unchecked.
void SetActive(Host::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// Null counts as inactive, so a true result also tells the caller that the pointer can be
// dereferenced.
bool IsActive(const Host::Component* component) { return component && component->gameObject().activeSelf(); }

// N of a rune or design-scroll row: the second parameter of its "Amount" entry.
std::optional<int> ChestAmount(const ShopItemData& row) {
    // The first entry named "Amount" with a second parameter decides: a value that does not parse
    // or overflows gives nullopt at once, and later entries are not tried.
    for (const Data::LootParams& entry : row.RewardParams)
        if (entry.Params.size() >= 2 && entry.Params[0] == "Amount") {
            try {
                return std::stoi(entry.Params[1]);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    return std::nullopt;
}

// A missing, unparsable or overflowing parameter reads as 0, so a malformed weight adds nothing to
// its total instead of throwing in the middle of a paid grant.
int IntParam(const Data::LootParams& entry, std::size_t index) {
    if (entry.Params.size() <= index) return 0;
    try {
        return std::stoi(entry.Params[index]);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace ChestShopsFile

using ChestShopsFile::SetActive;

// ---- views ----

void ChestShopView::DeclareFields(Host::TypeBuilder<ChestShopView>& builder) {
    builder.Field("chestLeft", &ChestShopView::chestLeft).Field("chestRight", &ChestShopView::chestRight);
}

// ---- the shared page ----

ChestShopPresenter::ChestShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& transform,
                                       ChestShopServices services)
    : BaseViewPresenter(scene, transform), _services(std::move(services)) {
    RequireHooks(_services, "ChestShopServices");
}

ChestShopPresenter::~ChestShopPresenter() = default;

// The free text is localized before anything else because OnExecute compares the label with it.
// Both ad handlers capture a raw this, so their subscriptions are held as members and reset in
// OnHide.
void ChestShopPresenter::OnShow() {
    _freeText = GetLocalizedString("Free");
    if (_services.adsManager) {
        _adSubscription = _services.adsManager->RewardedAdCompleted.Subscribe([this] { OnRewardAdComplete(); });
        // A close comes after the reward: an ad closed unrewarded pays no later ad.
        _adClosedSubscription =
            _services.adsManager->RewardedAdCancel.Subscribe([this] { _isShowAdsSelf = false; });
    }
    RefreshViewChest(GetFreeItemBase(), GetChestOneData(), GetChestTwoData());
    if (!_view) return;
    if (ChestItemInfoPreview* left = _view->chestLeft.get()) {
        // OnExecute reads the label's active state to decide whether the chest may be offered as
        // free, so this line also switches that branch on for pages with a free chest.
        SetActive(left->countDownText.get(), _currentFreeItem != nullptr);
        // On pages without a free item OnExecute returns before touching the button, so the state
        // set here lasts for the whole showing.
        if (!KeepsFreeButton()) SetActive(left->freeBtn.get(), false);
    }
}

// Clearing the flag with the subscriptions means that an ad started before the page was hidden
// can't pay after it is shown again.
void ChestShopPresenter::OnHide() {
    _adSubscription = {};
    _adClosedSubscription = {};
    _isShowAdsSelf = false;
}

// Both panels are stripped of listeners before any are added. The left panel takes the first row
// whether or not there is a free chest; the free item adds the ad button on top and is kept for
// OnExecute and the ad methods.
void ChestShopPresenter::RefreshViewChest(Shop::FreeChestItemBase* freeItem, const std::shared_ptr<ShopItemData>& first,
                                          const std::shared_ptr<ShopItemData>& second) {
    if (!_view) return;
    _panelClicks.clear();
    ChestItemInfoPreview* left = _view->chestLeft.get();
    ChestItemInfoPreview* right = _view->chestRight.get();
    if (left) ResetChest(*left);
    if (right) ResetChest(*right);
    if (left) {
        if (freeItem) {
            _currentFreeItem = freeItem;
            RefreshFreeChest(*left, first);
        } else {
            RefreshChest(*left, first);
        }
    }
    if (right) RefreshChest(*right, second);
}

// RefreshChest and RefreshFreeChest add a listener on each call, so without this a second refresh
// would make one tap ask to buy twice.
void ChestShopPresenter::ResetChest(ChestItemInfoPreview& panel) {
    if (auto* button = panel.freeBtn.get()) button->onClick.RemoveAllListeners();
    if (auto* button = panel.buyBtn.get()) button->onClick.RemoveAllListeners();
}

void ChestShopPresenter::RefreshChest(ChestItemInfoPreview& panel, const std::shared_ptr<ShopItemData>& row) {
    // With no row the buy button is hidden and the texts and icon stay as they were; the caller
    // has already removed the old listener, so no stale row can be bought.
    if (!row) {
        Host::Log::Error("A chest shop has no store row for one of its chests");
        SetActive(panel.buyBtn.get(), false);
        return;
    }
    if (auto* label = panel.titleText.get()) label->SetText(GetLocalizedString(row->NameKey));
    if (auto* icon = panel.chestIcon.get(); icon && _services.icons)
        icon->sprite = Items::SpriteKey(_services.icons->GetShopIcon(row->ShopIconName));
    if (auto* label = panel.descText.get()) label->SetText(GetLocalizedString(row->ShopDescKey));
    if (auto* button = panel.buyBtn.get()) {
        // The listener holds the page weakly, so a tap after the page is gone does nothing, but
        // holds the row strongly, so it sells the row the panel was filled from.
        const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
        KeepListener(button->onClick.AddListener([weak, row] {
            if (auto shop = std::dynamic_pointer_cast<ChestShopPresenter>(weak.lock()))
                shop->AskConfirmBuy(row);
        }));
        // Needed because an earlier refresh without a row may have hidden the button.
        button->gameObject().SetActive(true);
    }
    // The fraction is dropped, so 99.9 shows as 99; the question, the charge and the reopen text
    // use the same cast and must keep agreeing with this label.
    if (auto* label = panel.priceText.get()) label->SetText(std::to_string(static_cast<int>(row->Price)));
}

// The free button is wired even when the row is missing, since the free chest comes from
// _currentFreeItem and not from the row.
void ChestShopPresenter::RefreshFreeChest(ChestItemInfoPreview& panel, const std::shared_ptr<ShopItemData>& row) {
    RefreshChest(panel, row);
    if (auto* button = panel.freeBtn.get()) {
        const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
        KeepListener(button->onClick.AddListener([weak] {
            if (auto shop = std::dynamic_pointer_cast<ChestShopPresenter>(weak.lock())) shop->TryShowAds();
        }));
    }
}

void ChestShopPresenter::OnExecute() {
    if (!_currentFreeItem || !_view) return;
    ChestItemInfoPreview* left = _view->chestLeft.get();
    if (!left) return;
    Host::UI::RichText* label = left->countDownText.get();
    // Positive while the player waits, negative once the opening time has passed.
    const auto span = _currentFreeItem->NextOpenTime - Tallowpine::Util::DateTimeExtension::UtcNow();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
    // The cast to milliseconds truncates toward zero, so within the first millisecond after the
    // opening time the value is still 0 and the countdown branch shows 00:00:00. IsActive also
    // guards the label against null for the next line.
    if (ChestShopsFile::IsActive(label) && millis < 0) {
        if (label->text() != _freeText) label->SetText(std::string_view(_freeText));
        // Asked again on each pass, so the button appears when an ad becomes ready and goes away
        // if it stops being so.
        SetActive(left->freeBtn.get(), _services.adsManager && _services.adsManager->IsRewardedAdReady());
        return;
    }
    // While waiting the free button would only log: it goes until the chest is ready, its red
    // dot with it.
    SetActive(left->freeBtn.get(), false);
    if (!label) return;
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    char text[32];
    // For 3725 seconds this gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as
    // 01:02:05. Hours are not wrapped into days: 90000 seconds shows as 25:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    // Rewritten only when the shown second changes.
    if (label->text() != text) label->SetText(std::string_view(text));
}

// ---- free chest by ad ----

void ChestShopPresenter::TryShowAds() {
    if (!_currentFreeItem) return;
    // Tested before the ad is requested, so the player doesn't watch one for a chest that can't be
    // taken yet.
    if (_currentFreeItem->Owned()) {
        Host::Log::Error("Chest not ready but trying to force take item");
        return;
    }
    // Only an ad that started pays, and only this page's (checked again at the reward).
    _isShowAdsSelf = _services.adsManager && _services.adsManager->TryShowRewardedAd(AdsPlacement());
}

void ChestShopPresenter::OnRewardAdComplete() {
    // The completion event belongs to the shared ads manager, so it can arrive for an ad this page
    // did not start. The flag filters those out, and Owned is asked again because the chest's
    // state may have changed while the ad ran.
    if (!_isShowAdsSelf || !_currentFreeItem || _currentFreeItem->Owned()) return;
    // The placement check covers another placement's ad completing while this page's flag is still
    // set.
    if (!_services.adsManager || _services.adsManager->LastRewardedPlacement() != AdsPlacement()) return;
    // Cleared before the chest is taken, so a repeated completion event returns at the first test
    // and doesn't pay twice.
    _isShowAdsSelf = false;
    if (_services.storeManager) _services.storeManager->TakeItem(_currentFreeItem->ItemId());
    Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(
        dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager()));
    Tallowpine::EventSystem::Messenger::Broadcast("ad_reward_claim", std::string(kGemLocation), std::string("AdItem"));
    // Saved last, so the request comes after the chest has been taken.
    _services.saveGame();
}

// ---- buying with gems ----

void ChestShopPresenter::AskConfirmBuy(const std::shared_ptr<ShopItemData>& row) {
    // The wallet is tested before the question, so a player short of gems gets the hook's own
    // message instead of a confirmation that could not succeed.
    if (!row || !_services.hasEnoughGem || !_services.hasEnoughGem(row->Price)) return;
    Tallowpine::UI::YesNoDialog* dialog = _services.confirmWithGems(static_cast<int>(row->Price));
    // Without a dialog nobody can agree, so nothing is bought.
    if (!dialog) return;
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    // BuyChest tests the wallet again, because the balance may have changed while the question was
    // open.
    dialog->SetYesCallback([weak, row] {
        if (auto shop = std::dynamic_pointer_cast<ChestShopPresenter>(weak.lock())) shop->BuyChest(row);
    });
}

bool ChestShopPresenter::BuyChest(const std::shared_ptr<ShopItemData>& row) {
    // Each refusal, here and in the probe, comes before the gems are taken, so false means the
    // wallet and bags are unchanged by the purchase.
    if (!row || !_services.currencyBag || !_services.hasEnoughGem || !_services.hasEnoughGem(row->Price)) return false;
    {
        // A probe under the shop seed: whatever it draws is given back.
        const Tallowpine::Math::RandomStateScope probe(Data::Constant::LastShopRandomSeed);
        if (!CanMakeGoods(*row)) return false;
    }
    Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
    // The truncated price is charged, matching what was shown: 99.9 takes 99. The wallet test
    // above uses the untruncated price.
    _services.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(static_cast<int>(row->Price)), kGemLocation,
                                           row->NameKey);
    // Remembered for the reopen offer in OpenCards. On a reopen, row is a reference to this very
    // member, so the assignment is to itself; resetting _lastShopItem anywhere in this method
    // would also empty row.
    _lastShopItem = row;
    std::vector<CardSetup> cards;
    {
        // The stored shop seed gives the chest; where the draws ended seeds the next one.
        const Tallowpine::Math::RandomStateScope seeded(Data::Constant::LastShopRandomSeed);
        // The virtual call both draws and grants. It must run inside this scope, and the new seed
        // must be read before the scope ends, while the state still reflects these draws.
        cards = HandleLootsAndCreateLootIcons(*row);
        Data::Constant::LastShopRandomSeed = Host::Random::SeedValue();
    }
    // The goods are in the bags by now, so a dialog that fails to open costs the player only the
    // reveal.
    ShowPopupChest(row, std::move(cards));
    _services.saveGame();
    return true;
}

ChestRewardDialog* ChestShopPresenter::OpenChestDialog(const std::string& path) const {
    if (!_services.dialogManager) return nullptr;
    // The unnamed pointer argument carries only the type D, which is why the calls below pass a
    // cast nullptr. A refused dialog comes back as null.
    const auto take = [this]<class D>(D*) -> ChestRewardDialog* {
        D* dialog = nullptr;
        return _services.dialogManager->TryShowModalDialogDelayShow<D>(DialogId::ReceiveLootPopup, dialog) ? dialog : nullptr;
    };
    const std::size_t slash = path.find_last_of('/');
    // Takes the part after the last slash: "A/B/ChestRewardDialog" gives "ChestRewardDialog", and
    // a path without a slash is used whole. The view points into path, so it must not outlive it.
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (name == "WeaponChestRewardDialog") return take(static_cast<WeaponChestRewardDialog*>(nullptr));
    if (name == "ArmorChestRewardDialog") return take(static_cast<ArmorChestRewardDialog*>(nullptr));
    if (name == "JewelChestRewardDialog") return take(static_cast<JewelChestRewardDialog*>(nullptr));
    if (name == "ScrollChestRewardDialog") return take(static_cast<ScrollChestRewardDialog*>(nullptr));
    if (name == "EssenceChestRewardDialog") return take(static_cast<EssenceChestRewardDialog*>(nullptr));
    if (name == "ChestRewardDialog") return take(static_cast<ChestRewardDialog*>(nullptr));
    // An unknown name ends in ShowPopupChest's fallback, so a new dialog type needs its own line
    // above to be shown.
    return nullptr;
}

void ChestShopPresenter::ShowPopupChest(const std::shared_ptr<ShopItemData>& row, std::vector<CardSetup> cards) {
    ChestRewardDialog* chest = OpenChestDialog(row->PopupPrefabPath);
    if (!chest) {
        // The goods are granted already: without the chest they still show, in the reward popup.
        Host::Log::Warning("No chest dialog " + row->PopupPrefabPath + " for " + row->Id);
        // The cards are dropped here and the row's raw entries are queued instead, so this popup
        // lists what the row declares, not the individual draws.
        for (const Data::LootParams& entry : row->RewardParams) _services.queueReward(entry);
        return;
    }
    const Host::LifeHandle<ChestRewardDialog> dialog(*chest);
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    // The callback's own captures are const, so the cards sit behind a shared pointer to let them
    // be moved out. Were the event raised twice, the second call would pass an empty list.
    auto shared = std::make_shared<std::vector<CardSetup>>(std::move(cards));
    chest->OnAfterChestOpen.Add([weak, dialog, shared] {
        auto shop = std::dynamic_pointer_cast<ChestShopPresenter>(weak.lock());
        ChestRewardDialog* opened = dialog.get();
        if (shop && opened) shop->OpenCards(*opened, std::move(*shared));
    });
    // Shown only after the handler is attached, so the opening can't be missed.
    chest->Show();
}

void ChestShopPresenter::OpenCards(ChestRewardDialog& chest, std::vector<CardSetup> cards) {
    MultipleEquipmentReceiveDialog* popup = nullptr;
    if (!_services.dialogManager ||
        !_services.dialogManager->TryShowModalDialogDelayShow<MultipleEquipmentReceiveDialog>(DialogId::ReceiveLootPopup, popup))
        return;
    popup->Show();
    Tallowpine::EventSystem::Messenger::Broadcast("FinishShowChestDialog");
    // The cards closed by a tap close the chest too.
    popup->OnHide.Add([chest = Host::LifeHandle<ChestRewardDialog>(chest)] {
        // The chest may be destroyed before the cards are hidden, so it is looked up through the
        // handle and not by reference.
        if (ChestRewardDialog* open = chest.get()) open->Hide();
    });
    const Host::LifeHandle<ChestRewardDialog> chestHandle(chest);
    const Host::LifeHandle<MultipleEquipmentReceiveDialog> popupHandle(*popup);
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    // At the end of the cards: the same chest again, or done.
    popup->OnEndAnimation.Add([weak, chestHandle, popupHandle] {
        auto shop = std::dynamic_pointer_cast<ChestShopPresenter>(weak.lock());
        ChestRewardDialog* open = chestHandle.get();
        // Without the page, the chest dialog or a remembered purchase there is nothing to offer
        // again, and the dialogs are left as they are.
        if (!shop || !open || !shop->_lastShopItem) return;
        const auto hideBoth = [chestHandle, popupHandle] {
            if (auto* cards = popupHandle.get()) cards->Hide();
            if (auto* opened = chestHandle.get()) opened->Hide();
        };
        // The first callback just closes both dialogs. The second closes them before buying, so
        // the new chest is requested after the old dialogs were told to hide; it goes straight to
        // BuyChest, so no question is asked, yet the wallet is still tested.
        open->ShowReopenText(std::to_string(static_cast<int>(shop->_lastShopItem->Price)), hideBoth, [weak, hideBoth] {
            hideBoth();
            if (auto again = std::dynamic_pointer_cast<ChestShopPresenter>(weak.lock())) again->BuyChest(again->_lastShopItem);
        });
    });
    // A row holding no chest loot gives no cards, so there is no slot to play. The end event is
    // then raised by hand, after its handler was added above, so the reopen offer still appears.
    if (!cards.empty()) popup->AddSlots(std::move(cards));
    else popup->OnEndAnimation.Invoke();
}

// ---- contents ----

std::vector<CardSetup> ChestShopPresenter::HandleLootsAndCreateLootIcons(const ShopItemData& row) { return GrantItemsAndLoots(row); }

// The base contents accept any row; a page that draws its goods itself overrides this together
// with HandleLootsAndCreateLootIcons.
bool ChestShopPresenter::CanMakeGoods(const ShopItemData&) const { return true; }

// Mirrors the early return of this page's grant, so a row that would give nothing there is refused
// before payment. A missing rune bag is refused with the same message.
bool RuneChestShopPresenter::CanMakeGoods(const ShopItemData& row) const {
    const std::optional<int> amount = ChestShopsFile::ChestAmount(row);
    if (amount && *amount > 0 && Services().runeBag) return true;
    Host::Log::Error("The rune chest " + row.Id + " has no \"Amount\" to give");
    return false;
}

// Same pairing as the rune page, with the material bag in place of the rune bag.
bool DesignScrollChestShopPresenter::CanMakeGoods(const ShopItemData& row) const {
    const std::optional<int> amount = ChestShopsFile::ChestAmount(row);
    if (amount && *amount > 0 && Services().materialBag) return true;
    Host::Log::Error("The design-scroll chest " + row.Id + " has no \"Amount\" to give");
    return false;
}

bool EssenceChestShopPresenter::CanMakeGoods(const ShopItemData& row) const {
    // The loot is built here just to inspect it, and built again at the grant. BuyChest calls this
    // inside its probe scope, so draws made here don't shift the real ones.
    const LootPtr loot = row.RewardParams.empty() || !Services().lootFactory ? nullptr : Services().lootFactory->CreateLoot(row.RewardParams.front());
    const auto* material = dynamic_cast<const MaterialLoot*>(loot.get());
    if (material && Services().materialBag && !Services().materialBag->GetMaterials(material->tags).empty()) return true;
    Host::Log::Error("The essence chest " + row.Id + " matches no material");
    return false;
}

// One row can mix kinds of loot: items from a chest loot go to the equipment bag and get a card
// each, while any other loot goes to the loot handler and adds no card. An entry that makes no
// loot is skipped and the rest are still granted.
std::vector<CardSetup> ChestShopPresenter::GrantItemsAndLoots(const ShopItemData& row) {
    std::vector<CardSetup> cards;
    if (!_services.lootFactory) return cards;
    const std::shared_ptr<GeneralItemIconSlotHandler> slots = _services.iconSlots;
    for (const Data::LootParams& entry : row.RewardParams) {
        const LootPtr loot = _services.lootFactory->CreateLoot(entry);
        if (!loot) continue;
        if (const auto* chest = dynamic_cast<const ChestLoot*>(loot.get())) {
            const std::vector<Items::ItemPtr> items = _services.createItemsFromChest(*chest);
            cards.reserve(cards.size() + items.size());
            for (const Items::ItemPtr& item : items) {
                if (!item) continue;
                if (_services.equipmentBag) _services.equipmentBag->AddItemToInventory(item, true);
                // The setup runs later, when the popup fills its slots, so it owns shared pointers
                // to both the handler and the item.
                cards.push_back([slots, item](GeneralItemIconSlot& slot) {
                    if (slots) slots->SetupItem(slot, item, true, true);
                });
            }
        } else if (_services.lootHandler) {
            _services.lootHandler->HandleLoot(*loot);
        }
    }
    return cards;
}

std::vector<CardSetup> RuneChestShopPresenter::HandleLootsAndCreateLootIcons(const ShopItemData& row) {
    std::vector<CardSetup> cards;
    const std::optional<int> amount = ChestShopsFile::ChestAmount(row);
    if (!amount || *amount <= 0 || !Services().runeBag) return cards;
    // (type, level) -> weight; a type drawn twice at one level adds the weights.
    std::map<std::pair<Data::RuneType, int>, float> weights;
    const auto& types = Data::EnumCollection::RuneTypes();
    for (const Data::LootParams& entry : row.RewardParams) {
        if (!entry.Params.empty() && entry.Params[0] == "Amount") continue;
        // With no rune types, the index drawn below would have nothing to point at.
        if (types.empty()) break;
        // The type is random for each entry; the entry supplies just the level (parameter 1) and
        // the weight (parameter 3). Two entries at level 2 with weights 30 and 20 that draw the
        // same type merge into one key of weight 50.
        const Data::RuneType type = types[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(types.size())))];
        weights[{type, ChestShopsFile::IntParam(entry, 1)}] += static_cast<float>(ChestShopsFile::IntParam(entry, 3));
    }
    // For an amount of 10 the count passed is 100, and the next line keeps the first 10 results. A
    // list shorter than the amount is used as it is and gives fewer runes.
    std::vector<std::pair<Data::RuneType, int>> drawn = Tallowpine::Math::SpotifyRandom::ReturnRandomList(weights, 10 * *amount, 100.f);
    if (drawn.size() > static_cast<std::size_t>(*amount)) drawn.resize(static_cast<std::size_t>(*amount));
    const std::shared_ptr<GeneralItemIconSlotHandler> slots = Services().iconSlots;
    for (const auto& [type, level] : drawn) {
        // Added one at a time, so the same rune drawn three times gives three cards of one and
        // raises the bag by three.
        Services().runeBag->AddRune(type, level, 1);
        const RuneLoot card(type, level, 1);
        cards.push_back([slots, card](GeneralItemIconSlot& slot) {
            if (slots) slots->SetupIconFromLoot(slot, card);
        });
    }
    return cards;
}

std::vector<CardSetup> DesignScrollChestShopPresenter::HandleLootsAndCreateLootIcons(const ShopItemData& row) {
    std::vector<CardSetup> cards;
    const std::optional<int> amount = ChestShopsFile::ChestAmount(row);
    if (!amount || *amount <= 0 || !Services().materialBag) return cards;
    std::map<Data::MaterialType, float> weights;
    for (const Data::LootParams& entry : row.RewardParams) {
        if (entry.Params.empty() || entry.Params[0] == "Amount") continue;
        // Here the type is fixed by the entry's name and the weight is parameter 1, so a material
        // listed twice with 5 and 15 weighs 20. An unknown name is logged and left out of the
        // draw.
        if (const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(entry.Params[0], false))
            weights[*type] += static_cast<float>(ChestShopsFile::IntParam(entry, 1));
        else
            Host::Log::Warning("parse fail " + entry.Params[0]);
    }
    std::vector<Data::MaterialType> drawn = Tallowpine::Math::SpotifyRandom::ReturnRandomList(weights, 10 * *amount, 100.f);
    // Trims as the rune page does, before granting, so bag and cards both stop at the amount.
    if (drawn.size() > static_cast<std::size_t>(*amount)) drawn.resize(static_cast<std::size_t>(*amount));
    const std::shared_ptr<GeneralItemIconSlotHandler> slots = Services().iconSlots;
    for (const Data::MaterialType type : drawn) {
        Services().materialBag->AddMaterial(type, 1);
        cards.push_back([slots, type](GeneralItemIconSlot& slot) {
            if (slots) slots->SetupMaterial(slot, type, 1);
        });
    }
    return cards;
}

std::vector<CardSetup> EssenceChestShopPresenter::HandleLootsAndCreateLootIcons(const ShopItemData& row) {
    std::vector<CardSetup> cards;
    if (row.RewardParams.empty() || !Services().lootFactory || !Services().materialBag) return cards;
    if (row.RewardParams.size() > 1) Host::Log::Warning("Essence Chest shop not support more than 1 loot params");
    const LootPtr loot = Services().lootFactory->CreateLoot(row.RewardParams.front());
    const auto* material = dynamic_cast<const MaterialLoot*>(loot.get());
    if (!material) return cards;
    // The loop below reads these pointers between calls to AddMaterial, so adding must not
    // invalidate the bag's entries.
    const std::vector<MaterialRuntime*> candidates = Services().materialBag->GetMaterials(material->tags);
    if (candidates.empty()) return cards;
    std::vector<int> counts(candidates.size(), 0);
    // Each unit picks one candidate: an amount of 5 over three candidates might give counts of 2,
    // 0 and 3, which still sum to 5. An amount of 0 or less skips the loop and leaves all counts
    // at 0.
    for (int i = 0; i < material->amount; ++i) ++counts[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(candidates.size())))];
    const std::shared_ptr<GeneralItemIconSlotHandler> slots = Services().iconSlots;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Data::MaterialType type = candidates[i]->MaterialType;
        const int count = counts[i];
        // Runs for a count of 0 too, so bag calls and cards stay one per candidate, in the
        // candidates' order.
        Services().materialBag->AddMaterial(type, count);
        cards.push_back([slots, type, count](GeneralItemIconSlot& slot) {
            if (slots) slots->SetupMaterial(slot, type, count);
        });
    }
    return cards;
}

// ---- the seven pages ----

ChestShops MakeChestShops(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& transform, const ChestShopServices& services) {
    // The pages fill ChestShops by position, and its fields all share one pointer type, so a swap
    // in this list would compile and put a page under the wrong tab. Change the list and the
    // struct together.
    return MakeShopPages<ChestShops, WeaponChestShopPresenter, ArmorChestShopPresenter, AccessoryChestShopPresenter, CostumeChestShopPresenter,
                         RuneChestShopPresenter, DesignScrollChestShopPresenter, EssenceChestShopPresenter>(scene, transform, services);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ChestShopView, Tallowpine::UI::BaseView);
// The page views add no fields of their own; naming ChestShopView as the base is what links them
// to the two panels declared in DeclareFields.
HOST_REGISTER_TYPE(Framework::WeaponChestShopView, Framework::ChestShopView);
HOST_REGISTER_TYPE(Framework::ArmorChestShopView, Framework::ChestShopView);
HOST_REGISTER_TYPE(Framework::AccessoryChestShopView, Framework::ChestShopView);
HOST_REGISTER_TYPE(Framework::CostumeChestShopView, Framework::ChestShopView);
HOST_REGISTER_TYPE(Framework::RuneChestShopView, Framework::ChestShopView);
HOST_REGISTER_TYPE(Framework::DesignScrollChestShopView, Framework::ChestShopView);
HOST_REGISTER_TYPE(Framework::EssenceChestShopView, Framework::ChestShopView);
