/*
 * Registers the VIP screen with the menu and builds it on demand. AddMenuVipScreenBuilder puts a
 * builder in the menu's table; when it runs, BuildMenuVipScreen makes the presenter from the hub's
 * VIP manager and loot factory, adds the callbacks from VipServices and hands it to the scene.
 */
#include "game/hub/wiring/VipScreenHooks.h"

#include <string>

#include "framework/ui/StockDialogs.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/shop/vip/VipPresenter.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/wiring/MenuScreenHookParts.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "host/log/Log.h"

namespace Framework {

namespace VipScreenHooksFile {


VipScreenServices VipServices(Menus::MenuScenePresenter& scene, GameSceneManager& hub) {
    // A handle instead of the reference, as OpenGemShop may be called when the menu scene is gone;
    // it is tested there, along with the top bar.
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    VipScreenServices s;
    s.ShowTopBar = MenuTopBarTitle(scene);
    s.OpenGemShop = [menu] {
        auto* open = menu.get();
        if (auto topBar = open ? open->GetViewPresenter<Menus::TopBarPresenter>() : nullptr) topBar->ShowGemShop();
    };
    s.FillIconSlot = GeneralIconFiller(hub);
    s.QueueLoot = [weak = std::weak_ptr(hub.RewardsEffectManager)](const LootPtr& loot) {
        if (auto popup = weak.lock()) popup->QueueLoot(loot);
    };
    // The follow-up in onClose must not depend on the dialog: if it cannot be shown, onClose runs
    // at once instead of on hiding.
    s.ShowOk = [](const std::string& text, std::function<void()> onClose) {
        if (auto* dialog = DialogHelper::ShowOkDialog(text)) dialog->AddOnHideAction(std::move(onClose));
        else if (onClose) onClose();
    };
    return s;
}

void BuildMenuVipScreen(GameSceneManager& hub, Menus::MenuScenePresenter& scene, Host::Transform& view) {
    // Both are passed by reference below, so without either the screen is not added to the scene
    // and an error is logged.
    if (!hub.VipManager || !hub.LootFactory) {
        Host::Log::Error("The VIP screen needs the hub's VIP manager and loot factory");
        return;
    }
    auto presenter = std::make_shared<VipPresenter>(scene, view, *hub.VipManager, *hub.LootFactory,
                                                    VipServices(scene, hub));
    presenter->AllowBackTransition();
    scene.AddViewPresenter(presenter);
}

}  // namespace VipScreenHooksFile

void AddMenuVipScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub) {
    // The table is indexed by the screen's enum value, so this replaces a builder set earlier for
    // VIP.
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::VIP)] =
        OverHub(hub, &VipScreenHooksFile::BuildMenuVipScreen);
}

}  // namespace Framework
