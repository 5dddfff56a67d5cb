#pragma once
// The arena ticket shop, a panel of the shop screen beside its item tab: it explains why nothing
// can be bought (the arena still locked, no account signed in) or lists the ticket offers. A
// bought ticket waits in the tracker "ARENA_TICKET_NOT_SEND" until the arena's sign-in sends it.
// The offers (price, amount, picture) are settings of the layout's offer templates.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/Loot.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/deferred/Task.h"
#include "game/core/Hook.h"

namespace Tallowpine::UI {
class LoadingTextMeshPro;
}

namespace Framework {

class PlayerData;
namespace Items {
class CurrencyBag;
}

namespace Menus {

class MenuScenePresenter;
class ArenaShopPresenter;

// What the shop asks of the hub's floor; an empty entry does nothing.
struct ArenaShopServices {
    PlayerData* playerData = nullptr;
    Items::CurrencyBag* currencyBag = nullptr;
    Hook<bool()> isSignedIn{"isSignedIn"};
    Hook<std::string()> arenaId{"arenaId"};  // the current hero's arena id
    Hook<void()> openSignIn{"openSignIn"};      // the sign-in dialog, without a callback
    // True when the wallet holds the gems; otherwise the shared not-enough-gems notice and offer.
    Hook<bool(int gems)> hasEnoughGem{"hasEnoughGem"};
    Hook<ShopBuyDialog*()> showShopBuyDialog{"showShopBuyDialog"};
    // The generic OK dialog; false when it cannot open.
    Hook<bool(const std::string& content)> showOkDialog{"showOkDialog"};
    Hook<void()> save{"save"};  // the whole game, at once
    Hook<void(LootPtr loot)> queueLoot{"queueLoot"};
};

class ArenaShopView : public BaseShopView {
public:
    ArenaShopView() = default;
    ArenaShopView(const ArenaShopView&) = default;

    Host::Handle<Tallowpine::UI::LoadingTextMeshPro> LoadingText;
    Host::Handle<Host::UI::Button> LoginButton;
    Host::Handle<Host::GameObject> content;
    // The offer templates, in order; a layout names their parent instead (`offers`), whose
    // children fill the list when the shop starts.
    std::vector<Host::Handle<Host::GameObject>> ShopItemsToSpawn;
    Host::Handle<Host::GameObject> offers;

    static void DeclareFields(Host::TypeBuilder<ArenaShopView>& builder);
};

// An offer row of the arena shop; the shop sets its presenter when it makes the row.
class ShopItemArena : public ShopItemCurrency {
public:
    ShopItemArena() = default;
    ShopItemArena(const ShopItemArena&) = default;

    Host::RuntimeOnly<std::weak_ptr<ArenaShopPresenter>> arenaShopPresenter;
};

// Tickets for gems: each purchase pays `gemPrice` and gives `buyAmount` tickets.
class ShopItemTicket : public ShopItemArena {
public:
    ShopItemTicket() = default;
    ShopItemTicket(const ShopItemTicket&) = default;

    int gemPrice = 0;
    int buyAmount = 0;
    std::string _ticketSprite;

    void ClickBuy() override;

    static void DeclareFields(Host::TypeBuilder<ShopItemTicket>& builder);

protected:
    void SetupButtons() override;

private:
    void BuyTickets() const;
};

class ArenaShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kTicketTracker = "ARENA_TICKET_NOT_SEND";

    ArenaShopPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, ArenaShopServices services,
                       MenuScenePresenter* menuScenePresenter);

    const ArenaShopServices& Services() const { return _services; }
    ArenaShopView* View() const { return shopView.get(); }
    bool OffersCreated() const { return isInstantiateObject; }

    void TrySpawnItems();
    // Whether the arena server is reachable for this account: the server state and the own record
    // side by side; a failure is told in an OK dialog and gives false.
    Host::Task<bool> VerifyServerAccessibility();
    void ShowOkDialog(const std::string& message) const;
    void ShowFailureDialog();
    void BuyTicketSuccessful(int amount);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void SetLoadingPanel(bool shown) const;
    bool LoadingPanelShown() const;

    ArenaShopServices _services;
    Host::Handle<MenuScenePresenter> _menuScenePresenter;
    Host::Handle<ArenaShopView> shopView;
    bool isInstantiateObject = false;
};

}  // namespace Menus
}  // namespace Framework
