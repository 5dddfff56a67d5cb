/*
 * Wraps hub and menu operations in std::function values that menu screens can keep and call later.
 * Making a callback captures only handles or weak pointers; the target is looked up when the
 * callback runs, so it acts on whatever is alive then. OverHub is the exception to the quiet
 * lookup: it forwards to a builder, which needs a live hub.
 */
#include "game/hub/wiring/MenuScreenHookParts.h"

#include "framework/ui/NotifiableScenelet.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

std::function<void(Menus::MenuScenePresenter&, Host::Transform&)> OverHub(GameSceneManager& hub,
                                                                          HubScreenBuild build) {
    return [hub = HubHandle(hub), build](Menus::MenuScenePresenter& scene, Host::Transform& view) {
        build(*hub, scene, view);
    };
}

std::function<void(const std::string&)> MenuTopBarTitle(Menus::MenuScenePresenter& scene) {
    return [menu = Host::Handle<Menus::MenuScenePresenter>(&scene)](const std::string& title) {
        auto* open = menu.get();
        auto topBar = open ? open->GetViewPresenter<Menus::TopBarPresenter>() : nullptr;
        if (!topBar) return;
        // The arguments are active, background and blur: the back control shows with its
        // background and without blur.
        topBar->SetActiveBackControl(true, true, false);
        topBar->SetViewName(title);
    };
}

std::function<void(GeneralItemIconSlot&, const ILoot&)> GeneralIconFiller(GameSceneManager& hub) {
    return [weak = std::weak_ptr(hub.IconSlotHandler)](GeneralItemIconSlot& slot, const ILoot& loot) {
        auto handler = weak.lock();
        // The handler can be alive with no General part, so both are tested; otherwise the slot
        // stays as it was.
        if (handler && handler->General) handler->General->SetupIconFromLoot(slot, loot);
    };
}

std::function<void()> AsyncGameSave(GameSceneManager& hub) {
    return [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
}

std::function<void()> AdsRewardsOffer(GameSceneManager& hub) {
    // The save callback carries its own weak pointer, so holding the offer keeps neither the gift
    // manager nor the save manager alive.
    return [gifts = std::weak_ptr(hub.AdsGiftManager), save = AsyncGameSave(hub)] {
        if (auto manager = gifts.lock()) DialogHelper::ShowAdsRewards(*manager, save);
    };
}

std::function<void()> RedDotRefresh(GameSceneManager& hub) {
    return [handle = Host::Handle<GameSceneManager>(&hub)] {
        if (auto* live = handle.get()) Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(live);
    };
}

}  // namespace Framework
