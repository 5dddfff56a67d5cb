/*
 * Registers a builder for the menu's event screen and, when it runs, gathers the login rows, the
 * managers and a set of callbacks from the hub into one presenter. XmasServices fills the
 * callbacks, and BuildMenuXmasScreen passes them on and adds the presenter to the scene. Callbacks
 * that run later reach the menu through a handle and the event manager through a weak pointer.
 */
#include "game/hub/wiring/XmasScreenHooks.h"

#include <string>

#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/SheetKey.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/quests/xmas/SpecialEventPresenter.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/wiring/MenuScreenHookParts.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/save/SaveContracts.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"

namespace Framework {

namespace XmasScreenHooksFile {


Quests::XmasScreenServices XmasServices(Menus::MenuScenePresenter& scene, GameSceneManager& hub) {
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    Quests::XmasScreenServices s;
    s.ShowTopBar = MenuTopBarTitle(scene);
    s.SaveGame = AsyncGameSave(hub);
    s.FillIconSlot = GeneralIconFiller(hub);
    s.HasEnoughGem = [](int gems) { return DialogHelper::HasEnoughGem(static_cast<float>(gems)); };
    s.ShowLootPreview = [](const std::vector<LootPtr>& loots) { DialogHelper::ShowPreviewLoots(loots); };
    // The weak pointer keeps this callback from extending the manager's life. When the manager is
    // gone or no dialog comes back, it returns early and onClose is not run.
    s.ShowSockOpen = [menu, xmas = std::weak_ptr(hub.XmasManager)](std::function<void()> onClose) {
        auto manager = xmas.lock();
        if (!manager) return;
        auto* dialog = DialogHelper::ShowXmasSockOpen(*manager);
        if (!dialog) return;
        dialog->OnClose = std::move(onClose);
        // The inventory, when the menu has built it, shows the socks that are left.
        dialog->OnHidden = [menu] {
            // Looked up again on hiding, since the menu may have closed while the dialog was open.
            auto* open = menu.get();
            if (!open || !open->HasViewPresenter<Menus::InventoryPresenter>()) return;
            if (auto inventory = open->GetViewPresenter<Menus::InventoryPresenter>()) inventory->RefreshCurrentTab();
        };
    };
    s.StartPurchase = [](const std::string& productId) { Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(productId); };
    return s;
}

void BuildMenuXmasScreen(GameSceneManager& hub, Menus::MenuScenePresenter& scene, Host::Transform& view) {
    // The manager is dereferenced for the presenter below, so without one the screen is not added
    // at all.
    if (!hub.XmasManager) {
        Host::Log::Error("The event screen needs the hub's event manager");
        return;
    }
    // Stays empty when the sheet lookup throws, so the screen still opens, only without login
    // gifts.
    std::vector<std::shared_ptr<ChristmasLoginRewards>> rows;
    try {
        rows = hub.GetSheet(std::string(Data::SheetKey::Xmas)).GetSheet<ChristmasLoginRewards>();
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("The event screen has no login gifts: ") + error.what());
    }
    // The store manager goes in as a plain pointer that may be null, while the event manager is a
    // reference.
    auto presenter = std::make_shared<Quests::SpecialEventPresenter>(
        scene, view, std::move(rows), *hub.XmasManager, hub.StoreManager.get(), XmasServices(scene, hub));
    presenter->AllowBackTransition();
    scene.AddViewPresenter(presenter);
}

}  // namespace XmasScreenHooksFile

void AddMenuXmasScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub) {
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::SpecialEvent)] =
        OverHub(hub, &XmasScreenHooksFile::BuildMenuXmasScreen);
}

}  // namespace Framework
