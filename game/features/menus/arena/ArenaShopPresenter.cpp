/*
 * Shows the arena ticket offers in the shop, or the reason they cannot be bought yet, and turns
 * gems into tickets. Each showing resets the panel and then picks one of three states: locked,
 * signed out, or offers listed. The offer rows are copied once from templates and hold a weak link
 * back to the presenter, through which they reach the services and the localized texts. A buy
 * click opens a confirm dialog; its yes callback pays, counts the tickets in the tracker and
 * saves. The loading panel belongs to the surrounding menu and is reached through a handle that
 * may be empty.
 */
#include "game/features/menus/arena/ArenaShopPresenter.h"

#include "game/core/HookWalk.h"

#include <utility>

#include "framework/events/Messenger.h"
#include "framework/ui/LoadingIcon.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/TextFormat.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/arena/SideBySideTasks.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/ArenaLoot.h"
#include "game/features/quests/Statistic.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Framework::Menus {

using Tallowpine::Util::FormatArg;

namespace ArenaShopFile {

// Accepts null, so callers can pass a handle's content straight in even when the layout left it
// out.
void SetActive(Host::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace ArenaShopFile

// ---- ArenaShopView ----

void ArenaShopView::DeclareFields(Host::TypeBuilder<ArenaShopView>& builder) {
    // ShopItemsToSpawn is not bound here; AddViews fills it from the children of `offers`.
    builder.Field("LoadingText", &ArenaShopView::LoadingText)
        .Field("LoginButton", &ArenaShopView::LoginButton)
        .Field("content", &ArenaShopView::content)
        .Field("offers", &ArenaShopView::offers);
}

// ---- ShopItemTicket ----

void ShopItemTicket::SetupButtons() {
    // The price goes in after the base setup, so the gem price replaces whatever text that step
    // may have written.
    ShopItemCurrency::SetupButtons();
    SetPriceText(std::to_string(gemPrice));
}

// The first half of a purchase: it checks the wallet and opens the confirm dialog, but takes
// nothing. Gems and tickets change in BuyTickets, once the player says yes.
void ShopItemTicket::ClickBuy() {
    ShopItemCurrency::ClickBuy();
    // The row does not keep its presenter alive. A row whose presenter is gone, or was not set
    // yet, ignores the click.
    const std::shared_ptr<ArenaShopPresenter> shop = arenaShopPresenter.lock();
    if (!shop) return;
    const ArenaShopServices& services = shop->Services();
    // The hook itself tells the player about missing gems, so a plain return is enough here.
    if (!services.hasEnoughGem(gemPrice)) return;
    ShopBuyDialog* dialog = services.showShopBuyDialog();
    if (!dialog) return;
    const FormatArg price[] = {gemPrice};
    dialog->SetContentText(shop->GetLocalizedString("Noti_BuyConfirmGem", price));
    dialog->SetImage(_ticketSprite);
    dialog->SetTitleText(Tallowpine::Util::Format("{0} {1}", buyAmount, shop->GetLocalizedString("Ticket")));
    // The dialog may outlive the row, so the callback holds a handle instead of `this` and does
    // nothing once the row is gone.
    dialog->SetYesCallback([row = Host::Handle<ShopItemTicket>(this)] {
        if (const ShopItemTicket* ticket = row.get()) ticket->BuyTickets();
    });
}

// The second half of a purchase. The order matters: gems are taken and tickets counted before the
// save, so both sides of the trade are written together. With buyAmount 5 and a tracker at 2, the
// save holds 7 tickets waiting to be sent.
void ShopItemTicket::BuyTickets() const {
    const std::shared_ptr<ArenaShopPresenter> shop = arenaShopPresenter.lock();
    if (!shop) return;
    const ArenaShopServices& services = shop->Services();
    if (services.currencyBag) services.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(gemPrice), "Shop", "ArenaTicket");
    Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
    Quests::Statistic::AddFloatValueToTracker(ArenaShopPresenter::kTicketTracker, static_cast<float>(buyAmount), false);
    // Paid for and not yet sent: the tickets must survive a crash before the next arena visit.
    services.save();
    // Queued last, when the tracker and the save already hold the purchase.
    services.queueLoot(std::make_shared<Arena::ArenaLoot>(buyAmount, std::vector<std::string>{}));
}

void ShopItemTicket::DeclareFields(Host::TypeBuilder<ShopItemTicket>& builder) {
    // The link to the presenter is not a layout setting; TrySpawnItems sets it on each copied row.
    builder.Field("gemPrice", &ShopItemTicket::gemPrice)
        .Field("buyAmount", &ShopItemTicket::buyAmount)
        .Field("_ticketSprite", &ShopItemTicket::_ticketSprite);
}

// ---- ArenaShopPresenter ----

ArenaShopPresenter::ArenaShopPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                       ArenaShopServices services, MenuScenePresenter* menuScenePresenter)
    : BaseViewPresenter(scenePresenter, transform), _services(std::move(services)) {
    // playerData and currencyBag are plain pointers rather than hooks, so the code tests them
    // where it uses them.
    RequireHooks(_services, "ArenaShopServices");
    if (menuScenePresenter) _menuScenePresenter = Host::Handle<MenuScenePresenter>(*menuScenePresenter);
}

void ArenaShopPresenter::AddViews() {
    ArenaShopView* view = AddView<ArenaShopView>(true);
    if (!view) return;
    shopView = Host::Handle<ArenaShopView>(*view);
    // A list that is already filled wins over the layout's holder. Otherwise the holder's children
    // become the templates in child order, which is also the order of the rows.
    if (view->ShopItemsToSpawn.empty())
        if (Host::GameObject* holder = view->offers.get())
            for (int i = 0; i < holder->transform().childCount(); ++i) view->ShopItemsToSpawn.emplace_back(holder->transform().GetChild(i).gameObject());
    if (Host::UI::Button* login = view->LoginButton.get()) {
        // The click may come after the presenter is gone, so the listener holds it weakly and
        // casts back to this type on use.
        const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
        KeepListener(login->onClick.AddListener([weak] {
            auto self = std::dynamic_pointer_cast<ArenaShopPresenter>(weak.lock());
            if (!self) return;
            self->_services.openSignIn();
            // The panel sits beside the shop's item tab, which the shop shows again.
            if (self->IsChildPresenter())
                if (auto* shop = dynamic_cast<ShopPresenter*>(&self->Parent())) shop->SelectOtherMiscShop();
        }));
    }
}

// Puts the panel back into its waiting state before TrySpawnItems decides. Without this, a sign-in
// button or offer list from an earlier showing could stay visible after the account's state
// changed.
void ArenaShopPresenter::OnShow() {
    ArenaShopView* view = shopView.get();
    if (!view) return;
    if (auto* loading = view->LoadingText.get()) {
        loading->gameObject().SetActive(true);
        loading->StartAnimation();
    }
    if (auto* login = view->LoginButton.get()) login->gameObject().SetActive(false);
    ArenaShopFile::SetActive(view->content.get(), false);
    TrySpawnItems();
}

// Leaving the shop also takes away a loading panel that a running server check had put up.
void ArenaShopPresenter::OnHide() { SetLoadingPanel(false); }

void ArenaShopPresenter::OnExecute() {
    ArenaShopView* view = shopView.get();
    if (view)
        if (auto* loading = view->LoadingText.get()) loading->UpdateAnimation(Host::Time::deltaTime());
    // The back key while the loading panel is stuck over the shop: showing again takes it away.
    if (IsShowing() && LoadingPanelShown() && Host::Input::GetKey(Host::KeyCode::Escape)) {
        // Hide drops the loading panel through OnHide, and Show then evaluates the shop's state
        // afresh. With the panel gone the condition above fails, so a key held down does not
        // repeat this every frame.
        Hide();
        Show();
    }
}

// Chooses the panel's state, the lock before the account: a locked arena shows just its message,
// without a sign-in button, even when nobody is signed in. Missing player data counts as locked.
void ArenaShopPresenter::TrySpawnItems() {
    ArenaShopView* view = shopView.get();
    if (!view) return;
    Tallowpine::UI::LoadingTextMeshPro* loading = view->LoadingText.get();
    if (!_services.playerData || !Arena::ArenaManager::IsUnlocked(*_services.playerData)) {
        if (loading) {
            loading->StopAnimation();
            loading->SetText(GetLocalizedString("shop_arena_locked"));
        }
        return;
    }
    if (_services.isSignedIn()) {
        if (loading) loading->gameObject().SetActive(false);
        Host::GameObject* content = view->content.get();
        // Rows are made once and kept for later showings. When the layout has no content object
        // the flag stays false, so a later showing tries again.
        if (!isInstantiateObject && content) {
            const auto self = std::static_pointer_cast<ArenaShopPresenter>(shared_from_this());
            for (const auto& offer : view->ShopItemsToSpawn) {
                const Host::GameObject* original = offer.get();
                if (!original) continue;
                Host::GameObject& row = Host::Instantiate(*original, content->transform());
                row.SetActive(true);
                // Without this link the row's buy click would return at once.
                if (auto* widget = row.GetComponent<ShopItemArena>()) widget->arenaShopPresenter = self;
            }
            isInstantiateObject = true;
        }
        ArenaShopFile::SetActive(content, true);
        return;
    }
    // Reached when the arena is unlocked but no account is signed in.
    if (loading) {
        loading->StopAnimation();
        loading->SetText(GetLocalizedString("shop_arena_need_login"));
    }
    if (auto* login = view->LoginButton.get()) login->gameObject().SetActive(true);
}

// Raises the loading panel, asks for both records and lowers the panel again. A closed server, a
// missing account and a failed request each get their own message; a cancelled check gives false
// without one.
Host::Task<bool> ArenaShopPresenter::VerifyServerAccessibility() {
    // Held weakly: the screen may go while the requests run.
    const std::weak_ptr<ArenaShopPresenter> weak = std::static_pointer_cast<ArenaShopPresenter>(shared_from_this());
    const Host::CancellationToken token = CancelToken();
    SetLoadingPanel(true);
    bool accessible = false;
    std::string failure;
    try {
        const std::string arenaId = _services.arenaId();
        // Both requests are started before either is awaited, so the wait is about that of the
        // slower one, not the sum.
        auto serverTask = SideBySide::Start(Arena::ArenaWebRequest::GetServerInformation(token));
        auto userTask = SideBySide::Start(Arena::ArenaWebRequest::GetUserInfo(arenaId, token));
        const Arena::ArenaServerData server = co_await std::move(serverTask);
        const std::shared_ptr<Arena::ArenaData> user = co_await std::move(userTask);
        if (!user && server.isAndroidOpen) failure = "shop_arena_no_account";
        else accessible = true;
    } catch (const Arena::ArenaServerClosedException& e) {
        // The exception may carry no server data; the dialog then has an empty reason and time.
        const std::string reason = e.ServerData ? e.ServerData->reason : std::string();
        const std::string reopen = e.ServerData ? Tallowpine::Util::DateTimeExtension::ToISO8601(e.ServerData->timeReopen) : std::string();
        if (auto self = weak.lock()) {
            const FormatArg args[] = {reason, reopen};
            self->ShowOkDialog(self->GetLocalizedString("ERR_server_closed", args));
        }
    } catch (const Host::OperationCanceled&) {
        // The panel was hidden: nothing to tell.
    } catch (const std::exception& e) {
        Host::Log::Warning(std::string("Arena shop: the server cannot be reached: ") + e.what());
        failure = "shop_arena_failure";
    }
    // From here on the members are reached through the locked pointer, since the presenter may
    // have gone during the requests.
    auto self = weak.lock();
    if (!self) co_return false;
    // The closed-server case has shown its own dialog and left `failure` empty, so the player does
    // not get two.
    if (!failure.empty()) self->ShowOkDialog(self->GetLocalizedString(failure));
    self->SetLoadingPanel(false);
    co_return accessible;
}

void ArenaShopPresenter::ShowOkDialog(const std::string& message) const {
    _services.showOkDialog(message);
}

void ArenaShopPresenter::ShowFailureDialog() {
    SetLoadingPanel(false);
    ShowOkDialog(GetLocalizedString("shop_arena_failure"));
}

// Announces a finished purchase. Unlike BuyTickets it changes neither gems nor the tracker.
void ArenaShopPresenter::BuyTicketSuccessful(int amount) {
    Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
    SetLoadingPanel(false);
    const FormatArg args[] = {amount};
    ShowOkDialog(GetLocalizedString("shop_arena_buy_ticket_success", args));
}

// Does nothing when the presenter was built without a menu or the menu is gone.
void ArenaShopPresenter::SetLoadingPanel(bool shown) const {
    if (MenuScenePresenter* menu = _menuScenePresenter.get()) menu->SetActiveLoadingPanel(shown);
}

bool ArenaShopPresenter::LoadingPanelShown() const {
    const MenuScenePresenter* menu = _menuScenePresenter.get();
    return menu && menu->IsLoadingPanelActive();
}

}  // namespace Framework::Menus

// ShopItemTicket names ShopItemArena as its base, the type TrySpawnItems asks each copied row for.
HOST_REGISTER_TYPE(Framework::Menus::ArenaShopView, Framework::BaseShopView);
HOST_REGISTER_TYPE(Framework::Menus::ShopItemArena, Framework::ShopItemCurrency);
HOST_REGISTER_TYPE(Framework::Menus::ShopItemTicket, Framework::Menus::ShopItemArena);
