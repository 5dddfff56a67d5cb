/*
 * Builds the black market dialog, draws the manager's offers into its slots and carries out
 * purchases paid in gems. Redraw is the centre: it reads the manager's window, gives each slot its
 * number and price, then lets the slot handler add the texts, the icon and the buy action. A click
 * runs the action stored in the slot, which tests the wallet, asks the player and, on yes, checks
 * again before paying. Questions stay open while time runs, so their callbacks hold handles and
 * the window version instead of trusting what was on screen. Setup must come before Show, since it
 * supplies the services and creates the slots.
 */
#include "game/features/shop/blackmarket/BlackMarketScreen.h"

#include <chrono>
#include <utility>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogShell.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/EnumNames.h"
#include "framework/util/FormatExtensions.h"
#include "game/core/HookWalk.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework {

namespace BlackMarketScreenFile {

// An empty or expired handle is ignored, so the slot's state methods need no checks of their own
// for a missing group.
void Show(const Host::Handle<Host::GameObject>& object, bool active) {
    if (Host::GameObject* o = object.get()) o->SetActive(active);
}

// Activates the label as well as setting it, because BlackMarketIconSlot::Reset hides the level
// and number labels. An offer that never sets one of them therefore shows no leftover text.
void Label(const Host::Handle<Host::UI::Text>& label, const std::string& text) {
    if (auto* l = label.get()) {
        l->SetText(text);
        l->gameObject().SetActive(true);
    }
}

// The product tag of a gem payment, by what was bought.
const char* ProductOf(Data::LootType type) {
    switch (type) {
        case Data::LootType::Currency: return "Gold";
        case Data::LootType::Item: return "Equipment";
        case Data::LootType::Rune: return "Rune";
        case Data::LootType::Material: return "Material";
        case Data::LootType::Stamina: return "Stamina";
        default: return nullptr;
    }
}

// A yes to a question asked before the window moved would pay for the old offer and mark the
// slot bought in the new window: the slot, redrawn with its new offer, asks again instead.
bool AskAgainIfRefreshed(const BlackMarketManager& manager, int window,
                         const Host::Handle<BlackMarketIconSlot>& slot) {
    if (manager.WindowVersion() == window) return false;
    BlackMarketIconSlot* open = slot.get();
    if (open && open->DrawnWindow == manager.WindowVersion()) open->OnClickBuy();
    return true;
}

// Creates the child under the parent's transform. Passing false for active gives a part that stays
// hidden until a slot state or the view shows it.
Host::GameObject& Child(Host::GameObject& parent, const char* name, bool active = true) {
    Host::GameObject& child = Host::GameObject::CreateWithRect(name, &parent.transform());
    if (!active) child.SetActive(false);
    return child;
}
Host::UI::Text& TextChild(Host::GameObject& parent, const char* name) { return Child(parent, name).AddComponent<Host::UI::Text>(); }
// Adds the Image before the Button on the same object and returns the Button, so callers can wrap
// it in a handle directly.
Host::UI::Button& ButtonChild(Host::GameObject& parent, const char* name, bool active = true) {
    Host::GameObject& object = Child(parent, name, active);
    object.AddComponent<Host::UI::Image>();
    return object.AddComponent<Host::UI::Button>();
}

// The slot template: every group and label a slot state shows.
void BuildSlot(Host::GameObject& slot) {
    auto& s = slot.AddComponent<BlackMarketIconSlot>();
    s.iconImage = Host::Handle<Host::UI::Image>(Child(slot, "Icon").AddComponent<Host::UI::Image>());
    s.amountText = Host::Handle<Host::UI::Text>(TextChild(slot, "Amount"));
    s.frame = Host::Handle<Host::UI::Image>(Child(slot, "Frame").AddComponent<Host::UI::Image>());
    s.itemGo = Host::Handle<Host::GameObject>(Child(slot, "Item"));
    s.titleText = Host::Handle<Host::UI::Text>(TextChild(*s.itemGo, "Title"));
    s.numberText = Host::Handle<Host::UI::Text>(TextChild(*s.itemGo, "Number"));
    s.levelText = Host::Handle<Host::UI::Text>(TextChild(*s.itemGo, "Level"));
    s.socketRoot = Host::Handle<Host::Transform>(Child(*s.itemGo, "Sockets").transform());
    // Four marks are the most a slot can show: SetSocket walks the children that exist, so a count
    // of 2 lights Socket1 and Socket2, and a count above 4 lights just these four.
    for (const char* name : {"Socket1", "Socket2", "Socket3", "Socket4"}) Child(s.socketRoot->gameObject(), name).AddComponent<Host::UI::Image>();
    s.saleObject = Host::Handle<Host::GameObject>(Child(*s.itemGo, "Sale"));
    s.saleText = Host::Handle<Host::UI::Text>(TextChild(*s.saleObject, "Text"));
    s.priceGroup = Host::Handle<Host::GameObject>(Child(slot, "Price"));
    s.priceText = Host::Handle<Host::UI::Text>(TextChild(*s.priceGroup, "Text"));
    s.buyGroup = Host::Handle<Host::GameObject>(Child(slot, "BuyGroup"));
    s.buyButton = Host::Handle<Host::UI::Button>(ButtonChild(*s.buyGroup, "Buy"));
    // The three groups that start hidden are the bought, for-sale and locked states, so a fresh
    // copy looks like an open offer until Redraw or Setup picks its state.
    s.purchaseComplete = Host::Handle<Host::GameObject>(Child(slot, "Purchased", false));
    s.unlockSlotWith = Host::Handle<Host::GameObject>(Child(slot, "UnlockWith", false));
    s.unlockPreviousSlot = Host::Handle<Host::GameObject>(Child(slot, "Locked", false));
}

// Builds the layout in code: the shell's panel holds the view, and the view holds the buttons, the
// countdown, the Slots parent and the slot template. The handles stored on the view and the dialog
// are how Setup later finds them.
void BuildBlackMarketDialog(Host::GameObject& root) {
    const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
    auto& dialog = root.AddComponent<BlackMarketModalDialog>();
    dialog.canvasGroup = group;
    Host::GameObject& viewObject = Child(panel, "View");
    auto& view = viewObject.AddComponent<BlackMarketView>();
    view.refreshButton = Host::Handle<Host::UI::Button>(ButtonChild(viewObject, "Refresh"));
    view.refreshText = Host::Handle<Host::UI::Text>(TextChild(view.refreshButton->gameObject(), "Text"));
    view.adRefreshButton = Host::Handle<Host::UI::Button>(ButtonChild(viewObject, "AdRefresh", false));
    view.backButton = Host::Handle<Host::UI::Button>(ButtonChild(viewObject, "Back"));
    view.countdownText = Host::Handle<Host::UI::Text>(TextChild(viewObject, "Countdown"));
    view.root = Host::Handle<Host::Transform>(Child(viewObject, "Slots").transform());
    // The template stays inactive so that it is not seen as a ninth slot; SpawnBlackMarketItem
    // activates each copy.
    Host::GameObject& slot = Child(viewObject, "SlotTemplate", false);
    BuildSlot(slot);
    view.shopItemTemplate = Host::Handle<Host::GameObject>(slot);
    dialog.view = Host::Handle<BlackMarketView>(view);
}

}  // namespace BlackMarketScreenFile

namespace BMS = BlackMarketScreenFile;

// ---- slot ----

void BlackMarketIconSlot::Awake() {
    Reset();
    if (auto* button = buyButton.get()) KeepListener(button->onClick.AddListener([this] { OnClickBuy(); }));
}

// Clears what one kind of offer may set and another may not: labels, frame, badge, sockets, icon
// scale and buy action. CachePrice and ItemSeedIndex are left alone on purpose of order: Redraw
// sets both before the handler calls Reset, and the handler reads them afterwards. An action must
// be assigned after Reset, or it is lost.
void BlackMarketIconSlot::Reset() {
    GeneralItemIconSlot::Reset();
    if (auto* l = levelText.get()) l->gameObject().SetActive(false);
    if (auto* l = numberText.get()) l->gameObject().SetActive(false);
    if (auto* f = frame.get()) f->gameObject().SetActive(false);
    onClickBuyItem = nullptr;
    SetIconScale(1.f);
    BMS::Show(saleObject, false);
    SetSocket(0);
}

// Leaves the choice between the buy button and the bought mark to the caller; Redraw makes it once
// the offer is filled in.
void BlackMarketIconSlot::ShowItem() {
    BMS::Show(itemGo, true);
    BMS::Show(priceGroup, true);
    BMS::Show(unlockSlotWith, false);
    BMS::Show(unlockPreviousSlot, false);
}

void BlackMarketIconSlot::ShowLockItem() {
    BMS::Show(itemGo, false);
    BMS::Show(priceGroup, false);
    BMS::Show(unlockSlotWith, false);
    BMS::Show(unlockPreviousSlot, true);
}

// The price group is shared with offers and here carries the price of unlocking the slot. The
// offer group is hidden, since the slot has no stock to show yet.
void BlackMarketIconSlot::ShowUnlockableItem() {
    BMS::Show(itemGo, false);
    BMS::Show(unlockPreviousSlot, false);
    BMS::Show(unlockSlotWith, true);
    BMS::Show(priceGroup, true);
    ShowBuyButton();
}

void BlackMarketIconSlot::ShowBuyButton() {
    BMS::Show(buyGroup, true);
    BMS::Show(purchaseComplete, false);
}

void BlackMarketIconSlot::ShowPurchasedComplete() {
    BMS::Show(buyGroup, false);
    BMS::Show(purchaseComplete, true);
}

// The number is kept beside the label because ConfirmBuyItem charges CachePrice, not the text. It
// is stored even when the label is missing.
void BlackMarketIconSlot::SetPrice(int price) {
    CachePrice = price;
    if (auto* l = priceText.get()) l->SetText(std::to_string(price));
}

void BlackMarketIconSlot::SetAmount(const std::string& text) { BMS::Label(numberText, text); }
void BlackMarketIconSlot::SetLevelText(const std::string& text) { BMS::Label(levelText, text); }
void BlackMarketIconSlot::SetTittleText(const std::string& text) {
    if (auto* l = titleText.get()) l->SetText(text);
}

void BlackMarketIconSlot::SetFrame(const std::string& sprite) {
    if (auto* f = frame.get()) {
        f->sprite = sprite;
        f->gameObject().SetActive(true);
    }
}

// Shows the marks with an index below count and hides the rest, so 0 clears them all. The count is
// remembered even without a socket root, which keeps SocketCount correct.
void BlackMarketIconSlot::SetSocket(int count) {
    socketCount_ = count;
    Host::Transform* sockets = socketRoot.get();
    if (!sockets) return;
    for (int i = 0; i < sockets->childCount(); ++i) sockets->GetChild(i).gameObject().SetActive(i < count);
}

void BlackMarketIconSlot::SetSaleText(const std::string& text) {
    BMS::Show(saleObject, true);
    if (auto* l = saleText.get()) l->SetText(text);
}

void BlackMarketIconSlot::OnClickBuy() {
    // Runs a copy of the action. The action can lead to Redraw, whose Reset clears onClickBuyItem;
    // calling the stored function directly could destroy it while it is still running. An empty
    // action makes the click do nothing.
    if (const std::function<void()> action = static_cast<const std::function<void()>&>(onClickBuyItem)) action();
}

std::string BlackMarketIconSlot::MainIconSprite() const { return IconSprite(); }
std::string BlackMarketIconSlot::Title() const { return titleText ? titleText->text() : std::string(); }

void BlackMarketIconSlot::DeclareFields(Host::TypeBuilder<BlackMarketIconSlot>& builder) {
    builder.Field("buyButton", &BlackMarketIconSlot::buyButton)
        .Field("itemGo", &BlackMarketIconSlot::itemGo)
        .Field("priceGroup", &BlackMarketIconSlot::priceGroup)
        .Field("unlockSlotWith", &BlackMarketIconSlot::unlockSlotWith)
        .Field("unlockPreviousSlot", &BlackMarketIconSlot::unlockPreviousSlot)
        .Field("buyGroup", &BlackMarketIconSlot::buyGroup)
        .Field("purchaseComplete", &BlackMarketIconSlot::purchaseComplete)
        .Field("saleObject", &BlackMarketIconSlot::saleObject)
        .Field("numberText", &BlackMarketIconSlot::numberText)
        .Field("titleText", &BlackMarketIconSlot::titleText)
        .Field("priceText", &BlackMarketIconSlot::priceText)
        .Field("levelText", &BlackMarketIconSlot::levelText)
        .Field("saleText", &BlackMarketIconSlot::saleText)
        .Field("socketRoot", &BlackMarketIconSlot::socketRoot);
}

// ---- slot handler ----

void BlackMarketIconSlotHandler::SetupIconFromLoot(BlackMarketIconSlot& slot, const LootPtr& loot) const {
    slot.Reset();
    if (!loot) return;
    switch (loot->LootType()) {
        case Data::LootType::Item:
            if (const auto* item = dynamic_cast<const ItemLoot*>(loot.get())) Item(slot, *item);
            return;
        case Data::LootType::Stamina: Stamina(slot, loot); return;
        case Data::LootType::RandomRune: RandomRune(slot, loot); return;
        case Data::LootType::Material: Material(slot, loot); return;
        case Data::LootType::Currency: Currency(slot, loot); return;
        // Other loot kinds get the general icon but no buy action from this handler, so they can
        // be seen and not bought.
        default:
            if (services.general) services.general->SetupIconFromLoot(slot, *loot);
            return;
    }
}

// Used by the kinds sold at the price already on the slot. The slot number is captured by value
// and the slot through a handle, so a click after the slot object is gone does nothing.
void BlackMarketIconSlotHandler::WireGenericBuy(BlackMarketIconSlot& slot, const LootPtr& loot) const {
    const int slotNumber = slot.ItemSeedIndex;
    const Host::Handle<BlackMarketIconSlot> handle(slot);
    const BlackMarketIconSlotHandler* self = this;
    slot.onClickBuyItem = [self, slotNumber, handle, loot] {
        if (BlackMarketIconSlot* open = handle.get()) self->ConfirmBuyItem(slotNumber, *open, loot);
    };
}

// The same item object is drawn, previewed and handed over on purchase, so the player receives
// exactly the item that was shown.
void BlackMarketIconSlotHandler::Item(BlackMarketIconSlot& slot, const ItemLoot& loot) const {
    if (!services.manager) return;
    const int slotNumber = slot.ItemSeedIndex;
    const Items::ItemPtr item = services.manager->GetCustomItemFromRolledResult(slotNumber, loot);
    if (!item) return;
    // Equipment is priced from its own level and rarity, which replaces the row's Price that
    // Redraw put on the slot just before.
    const int price = services.manager->GetWeaponPrice(slotNumber, *item);
    slot.SetPrice(price);
    slot.SetTittleText(item->Name());
    if (services.icons) {
        slot.SetIcon(Items::SpriteKey(services.icons->GetItemIcon(*item)));
        slot.SetFrame(Items::SpriteKey(services.icons->GetItemSlotFrame(item->Rarity)));
    }
    slot.SetSocket(item->SocketNumber());
    const Host::Handle<BlackMarketIconSlot> handle(slot);
    const BlackMarketIconSlotHandler* self = this;
    slot.onClickBuyItem = [self, slotNumber, handle, price, item] {
        if (BlackMarketIconSlot* open = handle.get()) self->ItemOnClickBuyItem(slotNumber, *open, price, item);
    };
    // Copies just the preview hook, so the icon's click needs neither the handler nor the dialog.
    // Looking at the item is separate from the buy button and costs nothing.
    const auto preview = services.showPreview;
    slot.SetClickAction([preview, item] {
        if (preview) preview(item);
    });
}

void BlackMarketIconSlotHandler::Stamina(BlackMarketIconSlot& slot, const LootPtr& loot) const {
    // The general set-up runs first so that the title, amount and scale below have the last word.
    if (services.general) services.general->SetupIconFromLoot(slot, *loot);
    slot.SetTittleText(ServiceLocatorUtils::Localize("Currency_Stamina_Name"));
    slot.SetAmount(std::to_string(loot->Amount()));
    slot.SetIconScale(0.75f);
    WireGenericBuy(slot, loot);
}

void BlackMarketIconSlotHandler::RandomRune(BlackMarketIconSlot& slot, const LootPtr& loot) const {
    const auto* random = dynamic_cast<const RandomRuneLoot*>(loot.get());
    // The roll for this slot is asked for ahead of the purchase, so the offer can name the actual
    // rune. Without a manager, or when the loot is not a RandomRuneLoot, there is no prediction
    // and the slot gets an empty title and no buy action.
    std::shared_ptr<RuneLoot> predicted =
        random && services.manager ? services.manager->GetPredictedRandomRuneLootFromIndex(slot.ItemSeedIndex, *random) : nullptr;
    if (!predicted) {
        slot.SetTittleText("");
        return;
    }
    if (services.general) services.general->SetupIconFromLoot(slot, *predicted);
    slot.SetTittleText(ServiceLocatorUtils::Localize("Rune_" + Tallowpine::Util::EnumToString(predicted->runeType) + "_Name"));
    slot.SetAmount(std::to_string(predicted->Amount()));
    // The level is written as a Roman numeral, so level 4 reads IV.
    slot.SetLevelText(Tallowpine::Util::IntExtension::ToRomanNumerals(predicted->level));
    if (services.icons) slot.SetIcon(Items::SpriteKey(services.icons->GetRuneIcon(predicted->runeType)));
    slot.SetIconScale(1.f);
    // Sells the predicted rune, not the random loot, so a second roll cannot give something other
    // than what was shown.
    WireGenericBuy(slot, predicted);
}

void BlackMarketIconSlotHandler::Material(BlackMarketIconSlot& slot, const LootPtr& loot) const {
    if (services.general) services.general->SetupIconFromLoot(slot, *loot);
    const auto* material = dynamic_cast<const MaterialLoot*>(loot.get());
    // A missing bag or loot of another class gives an empty list, handled the same way as tags
    // that match nothing. When several materials match, the first gives the name and the picture.
    const std::vector<MaterialRuntime*> matches =
        material && services.materialBag ? services.materialBag->GetMaterials(material->tags) : std::vector<MaterialRuntime*>{};
    if (matches.empty()) return;  // nothing to sell
    slot.SetTittleText(matches.front()->Name());
    slot.SetAmount(std::to_string(loot->Amount()));
    if (services.icons) slot.SetIcon(Items::SpriteKey(services.icons->GetMaterialIcon(matches.front()->MaterialType)));
    slot.SetPrice(slot.CachePrice);
    WireGenericBuy(slot, loot);
}

void BlackMarketIconSlotHandler::Currency(BlackMarketIconSlot& slot, const LootPtr& loot) const {
    if (services.general) services.general->SetupIconFromLoot(slot, *loot);
    const auto* currency = dynamic_cast<const CurrencyLoot*>(loot.get());
    if (!currency) return;
    // The enum's name is itself the localization key, so a new currency needs a text under that
    // same name.
    slot.SetTittleText(ServiceLocatorUtils::Localize(Tallowpine::Util::EnumToString(currency->currencyType)));
    slot.SetAmount(std::to_string(loot->Amount()));
    if (services.icons) slot.SetIcon(Items::SpriteKey(services.icons->GetCurrencyIcon(currency->currencyType)));
    WireGenericBuy(slot, loot);
}

// Buys loot other than equipment in two stages: a wallet test and a question now, then the payment
// in the callback. The price is read once at the click, so the amount shown in the question is the
// amount charged even if the slot is redrawn meanwhile.
void BlackMarketIconSlotHandler::ConfirmBuyItem(int slotNumber, BlackMarketIconSlot& slot, const LootPtr& loot) const {
    const int price = slot.CachePrice;
    if (!loot || !services.hasEnoughGem(static_cast<float>(price))) return;
    Tallowpine::EventSystem::Messenger::Broadcast("clickBlackMarket", Tallowpine::Util::EnumToString(loot->LootType()));
    const Host::Handle<BlackMarketIconSlot> handle(slot);
    // The callback works on a copy of the services, so the answer does not depend on the handler
    // still existing.
    const BlackMarketServices s = services;
    // Remembers which window the question is about. The 0 used without a manager is never
    // compared, because the callback returns first when the manager is null.
    const int window = services.manager ? services.manager->WindowVersion() : 0;
    services.askConfirmBuy(
        slot.Title(), slot.MainIconSprite(), price, [s, slotNumber, handle, loot, price, window] {
            // The wallet may have changed while the question was open.
            if (!s.currencyBag ||
                !s.currencyBag->HasEnough(Data::CurrencyType::Gem, static_cast<float>(price)) || !s.manager)
                return;
            // Must come before anything is granted, charged or marked, since slotNumber may now
            // stand for a different offer.
            if (BMS::AskAgainIfRefreshed(*s.manager, window, handle)) return;
            // Currency loot carries its origin with it, so the ids are set before the loot is
            // handed on.
            if (loot->LootType() == Data::LootType::Currency) {
                loot->LocationId = "BlackMarket";
                loot->ProductId = "BlackMarket";
            }
            if (s.lootHandler) s.lootHandler->HandleLoot(*loot);
            s.queueLoot(loot);
            if (const char* product = BMS::ProductOf(loot->LootType()))
                s.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price),
                                               "BlackMarket", product);
            else
                s.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price));
            // Marks the slot as bought in the manager, which is what IsItemTaken reports at the
            // next Redraw. The line below changes just the picture, and the purchase completes
            // even if the slot has gone.
            s.manager->BuyItem(slotNumber);
            if (BlackMarketIconSlot* open = handle.get()) open->ShowPurchasedComplete();
            // Saving comes last so that the reward, the payment and the bought mark are stored
            // together.
            s.saveGame();
        });
}

// The equipment counterpart of ConfirmBuyItem. The price comes in as a parameter because it was
// worked out for this very item, and the item goes to the inventory through takeItem instead of
// the loot handler.
void BlackMarketIconSlotHandler::ItemOnClickBuyItem(int slotNumber, BlackMarketIconSlot& slot, int price, const Items::ItemPtr& item) const {
    if (!item || !services.hasEnoughGem(static_cast<float>(price))) return;
    Tallowpine::EventSystem::Messenger::Broadcast(
        "clickBlackMarket", item->TypeName + " " + Tallowpine::Util::EnumToString(item->Rarity) + " " + std::to_string(item->ItemLevel()));
    const Host::Handle<BlackMarketIconSlot> handle(slot);
    const BlackMarketServices s = services;
    const int window = services.manager ? services.manager->WindowVersion() : 0;
    services.askConfirmBuy(
        item->Name(), slot.MainIconSprite(), price, [s, slotNumber, handle, price, item, window] {
            if (!s.currencyBag ||
                !s.currencyBag->HasEnough(Data::CurrencyType::Gem, static_cast<float>(price)) || !s.manager)
                return;
            // The gem check above is silent on failure; this one may ask again about the new
            // offer. Either way nothing has been paid yet.
            if (BMS::AskAgainIfRefreshed(*s.manager, window, handle)) return;
            s.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price), "BlackMarket",
                                           "BlackMarket");
            s.manager->BuyItem(slotNumber);
            s.takeItem(item);
            s.queueItem(item);
            if (BlackMarketIconSlot* open = handle.get()) open->ShowPurchasedComplete();
            s.saveGame();
        });
}

// ---- view ----

void BlackMarketView::SetRefreshText(const std::string& text) {
    if (auto* l = refreshText.get()) l->SetText(text);
}

// Drops every earlier listener first, so the button has a single action however often this is
// called. Without a button it returns an empty token.
Host::ListenerToken BlackMarketView::SetAdRefreshButtonCallback(std::function<void()> action) {
    if (auto* b = adRefreshButton.get()) {
        b->onClick.RemoveAllListeners();
        return b->onClick.AddListener(std::move(action));
    }
    return {};
}

void BlackMarketView::SetActiveAdRefreshButton(bool active) {
    if (auto* b = adRefreshButton.get()) b->gameObject().SetActive(active);
}

// Returns null when no object could be made or the copy has no slot component; Setup skips such a
// result.
BlackMarketIconSlot* BlackMarketView::SpawnBlackMarketItem() {
    const Tallowpine::Pooling::Spawned row = CreateShopItem();
    Host::GameObject* object = row.get();
    if (!object) return nullptr;
    object->SetActive(true);
    return object->GetComponent<BlackMarketIconSlot>();
}

void BlackMarketView::TryGoBack() { (void)Tallowpine::UI::TransitionMap::TryGoBack(); }

void BlackMarketView::DeclareFields(Host::TypeBuilder<BlackMarketView>& builder) {
    builder.Field("refreshButton", &BlackMarketView::refreshButton)
        .Field("adRefreshButton", &BlackMarketView::adRefreshButton)
        .Field("backButton", &BlackMarketView::backButton)
        .Field("countdownText", &BlackMarketView::countdownText)
        .Field("refreshText", &BlackMarketView::refreshText);
}

// ---- dialog ----

void BlackMarketModalDialog::Setup(BlackMarketServices services, std::shared_ptr<BlackMarketIconSlotHandler> handler) {
    if (!items_.empty()) return;  // made once per dialog object
    RequireHooks(services, "BlackMarketServices");
    services_ = std::move(services);
    handler_ = handler ? std::move(handler) : std::make_shared<BlackMarketIconSlotHandler>();
    // Overwrites the services of a handler passed in, so that the handler and the dialog work with
    // the same wallet, manager and hooks.
    handler_.get()->services = services_;
    BlackMarketView* page = view.get();
    BlackMarketManager* manager = services_.manager;
    if (!page || !manager) return;
    if (auto* button = page->refreshButton.get())
        KeepListener(button->onClick.AddListener([this] { RollNewItem(); }));
    if (auto* button = page->backButton.get()) KeepListener(button->onClick.AddListener([this] { Hide(); }));
    KeepListener(page->SetAdRefreshButtonCallback([this] { OnClickAdRefresh(); }));
    const int cost = static_cast<int>(manager->RefreshCost());
    page->SetRefreshText(services_.gemRichText(cost));
    for (int i = 0; i < BlackMarketManager::BlackMarketMaxItem; ++i) {
        BlackMarketIconSlot* slot = page->SpawnBlackMarketItem();
        if (!slot) continue;
        // With 2 slots unlocked, indexes 0 and 1 are left for their offers and 2 to 7 start
        // locked. Redraw later turns index 2 into the slot on sale.
        if (i >= manager->TotalUnlockedSlot) {
            slot->ShowLockItem();
            slot->SetTittleText("Empty");
        }
        items_.push_back(Host::Handle<BlackMarketIconSlot>(*slot));
    }
}

void BlackMarketModalDialog::Show() {
    SimpleAnimModalDialog::Show();
    // No real countdown second is expected to equal -1, so the first Update writes the label again
    // even when the reused dialog last showed the same second.
    shownSeconds_ = -1;
    // A refresh that fell due while the dialog was closed has to happen before drawing, or the
    // player would first see the old offers.
    if (BlackMarketManager* manager = services_.manager) manager->TryRefresh();
    Redraw();
}

// RollNewItem and BuyNextSlot do not call saveGame themselves; this call follows them when the
// dialog closes.
void BlackMarketModalDialog::Hide() {
    SimpleAnimModalDialog::Hide();
    services_.saveGame();
}

// Goes back to the pool only after the hiding animation, which is why Setup has to cope with a
// used object.
void BlackMarketModalDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void BlackMarketModalDialog::Update() {
    SimpleAnimModalDialog::Update();
    BlackMarketManager* manager = services_.manager;
    // While the dialog is closing, nothing is refreshed, so the offers do not change during the
    // animation.
    if (!manager || isHiding_) return;
    auto span = manager->NextRefreshTimeSpan();
    // Refreshes once the remaining time is below zero, then reads it again so that the label shows
    // the new wait and not the expired one.
    if (span < Tallowpine::Util::Ticks::zero()) {
        manager->TryRefresh();
        Redraw();
        span = manager->NextRefreshTimeSpan();
    }
    // The label changes once a second: the frames between allocate nothing.
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    if (seconds != shownSeconds_.get()) {
        shownSeconds_ = seconds;
        if (BlackMarketView* page = view.get(); page && page->countdownText) {
            const std::string readable = Tallowpine::Util::DateTimeExtension::ToReadablePositiveTimeFormat(span);
            page->countdownText->SetText(ServiceLocatorUtils::LocalizeFormat("RefreshAfter", readable));
        }
    }
    if (Tallowpine::Util::DateTimeExtension::UtcNow() >= manager->NextTimeRefreshAdsCount) RefreshAdCount();
}

// Brings every slot in line with the manager and can be repeated at any time. With 3 slots
// unlocked, 0 to 2 show offers, 3 is for sale and 4 to 7 are locked; with all 8 unlocked no slot
// is for sale. The position in items_ serves as the manager's slot number.
void BlackMarketModalDialog::Redraw() {
    BlackMarketManager* manager = services_.manager;
    if (!manager || !handler_.get()) return;
    const int open = manager->TotalUnlockedSlot;
    for (int s = 0; s < static_cast<int>(items_.size()); ++s) {
        BlackMarketIconSlot* slot = items_[static_cast<std::size_t>(s)].get();
        if (!slot) continue;
        if (s < open) {
            slot->ShowItem();
            const LootPtr loot = manager->GetLootFromRolledResult(s);
            const auto& row = manager->GetItemData(s);
            // The number and the row's price must be on the slot before SetupIconFromLoot, which
            // reads the number to find the rolled result and may replace the price.
            slot->ItemSeedIndex = s;
            slot->SetPrice(static_cast<int>(row->Price));
            handler_.get()->SetupIconFromLoot(*slot, loot);
            // Recorded after the handler has set the new buy action. AskAgainIfRefreshed relies on
            // it to tell whether a click on this slot would ask about the current offer.
            slot->DrawnWindow = manager->WindowVersion();
            if (manager->IsItemTaken(s)) {
                slot->ShowPurchasedComplete();
            } else {
                slot->ShowBuyButton();
                // A percentage of 1 or less shows no badge, while 30 shows "30%". The badge is
                // text only: the price charged is not changed by it. Bought slots get none.
                if (row->FakeSalePercent > 1) slot->SetSaleText(std::to_string(row->FakeSalePercent) + "%");
            }
        } else if (s == open) {
            // Removes the action and marks of whatever the slot held before. It has to precede the
            // new action below, because Reset would clear it.
            slot->Reset();
            slot->ShowUnlockableItem();
            slot->SetPrice(manager->NextUnlockPrice());
            slot->onClickBuyItem = [this] { BuyNextSlot(); };
        } else {
            slot->Reset();
            slot->ShowLockItem();
        }
    }
}

// Pays for a new window at once, without a question. hasEnoughGem has already told the player when
// it returns false, so the method just returns.
void BlackMarketModalDialog::RollNewItem() {
    BlackMarketManager* manager = services_.manager;
    if (!manager || !services_.currencyBag || !services_.hasEnoughGem(manager->RefreshCost())) return;
    services_.currencyBag->SubstractAmount(Data::CurrencyType::Gem, manager->RefreshCost(), "BlackMarket", "Refresh");
    manager->RollNewItems();
    Redraw();
}

// Sells the next slot, up to the limit of eight. The price is taken once, shown in the question
// and charged on yes.
void BlackMarketModalDialog::BuyNextSlot() {
    BlackMarketManager* manager = services_.manager;
    if (!manager || manager->TotalUnlockedSlot >= BlackMarketManager::BlackMarketMaxItem) return;
    const int price = manager->NextUnlockPrice();
    if (!services_.hasEnoughGem(static_cast<float>(price))) return;
    // The dialog may be gone by the time the answer comes, so the callback goes through a handle
    // and does nothing if it is empty.
    const Host::Handle<BlackMarketModalDialog> self(*this);
    services_.askYesNo(ServiceLocatorUtils::LocalizeFormat("Noti_UnlockNextSlot", price), ServiceLocatorUtils::Localize("OK"),
                       ServiceLocatorUtils::Localize("Cancel"), [self, price] {
                           BlackMarketModalDialog* dialog = self.get();
                           if (!dialog) return;
                           const BlackMarketServices& s = dialog->services_;
                           // The gems are counted again because they may have been spent while the
                           // question was open.
                           if (!s.manager || !s.currencyBag || !s.currencyBag->HasEnough(Data::CurrencyType::Gem, static_cast<float>(price)))
                               return;
                           s.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price), "BlackMarket", "Slot");
                           s.manager->UnlockNextSlot();
                           // Draws the new slot's offer and moves the for-sale state on to the
                           // slot after it, if there is one.
                           dialog->Redraw();
                       });
}

void BlackMarketModalDialog::RefreshAdCount() {
    if (BlackMarketManager* manager = services_.manager) manager->RefreshAdCount();
}

void BlackMarketModalDialog::DeclareFields(Host::TypeBuilder<BlackMarketModalDialog>& builder) {
    builder.Field("view", &BlackMarketModalDialog::view);
}

Tallowpine::UI::ModalDialogData BlackMarketModalDialog::DialogData() {
    // Registers the layout on demand, so the lookup below finds it even if the registry has been
    // emptied since the last call.
    if (!Host::TemplateRegistry::Has(kTemplateKey)) Host::TemplateRegistry::Register(kTemplateKey, &BMS::BuildBlackMarketDialog);
    return Tallowpine::UI::ModalDialogData::Of<BlackMarketModalDialog>(DialogId::GenericOk, Host::TemplateRegistry::Get(kTemplateKey));
}

}  // namespace Framework

// Each screen component is registered together with its direct base class. The slot handler is a
// plain object and not a component, so it has no entry here.
HOST_REGISTER_TYPE(Framework::BlackMarketIconSlot, Framework::GeneralItemIconSlot);
HOST_REGISTER_TYPE(Framework::BlackMarketView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::BlackMarketModalDialog, Tallowpine::UI::SimpleAnimModalDialog);
