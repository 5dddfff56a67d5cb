// The arena battle's hooks over the hub: the yes/no dialog, the statistics trackers, the rewarded
// advert, the icons, the reward popup, the save and the road back to the menu.
#include "game/hub/boot/ArenaScene.h"
#include "game/hub/boot/HeroLoadouts.h"
#include "game/hub/boot/HubHandle.h"

#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/SceneHookFillers.h"
#include "game/hub/boot/SettingsServices.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/events/MulticastEvent.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// Fills the struct one hook at a time. The hooks that need the hub capture a HubHandle and look
// the managers up when they are called, not here, so the scene can be wired before a manager
// exists and sees whichever one the hub holds at that moment. The statistic hooks capture nothing
// and go through the static tracker calls.
ArenaSceneHooks MakeArenaSceneHooks(GameSceneManager& hub) {
    using Quests::Statistic;
    ArenaSceneHooks hooks;
    hooks.showYesNo = &ShowSceneYesNo;
    // The memory is stored before the load is requested, so it is already there when the menu
    // scene starts. With reopenArena false nothing is remembered, and a hub without short-term
    // memory still loads the menu.
    hooks.loadMenu = [hub = HubHandle(hub)](bool reopenArena) {
        if (reopenArena)
            if (auto* memory = hub->GetShortTermMemory())
                memory->Remember(std::make_shared<Menus::OpenArenaMemory>());
        hub->LoadSceneTypeAsync(typeid(MenuSceneController));
    };
    // Without a save manager the request is dropped and the caller is not told.
    hooks.saveGameAsync = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync(nullptr);
    };
    hooks.getStatistic = [](std::string_view name) { return Statistic::GetFloatValueFromTracker(name); };
    hooks.setStatistic = [](std::string_view name, float value, bool sendEvent) {
        Statistic::SetFloatValueToTracker(name, value, sendEvent);
    };
    hooks.addStatistic = [](std::string_view name, float amount, bool sendEvent) {
        Statistic::AddFloatValueToTracker(name, amount, sendEvent);
    };
    // False covers two cases the caller cannot tell apart: there is no ads manager, or the manager
    // did not show an advert for this placement.
    hooks.showRewardedAd = [hub = HubHandle(hub)](const std::string& placement) {
        return hub->AdsManager() && hub->AdsManager()->TryShowRewardedAd(placement);
    };
    // Without an ads manager the caller gets a default-made subscription and the completed
    // callback is dropped, so nothing may wait on that callback alone.
    hooks.listenRewardedAdCompleted = [hub = HubHandle(hub)](std::function<void()> completed) {
        if (!hub->AdsManager()) return Host::EventSubscription();
        return hub->AdsManager()->RewardedAdCompleted.Subscribe(std::move(completed));
    };
    hooks.queueRewardPopup = [hub = HubHandle(hub)](std::shared_ptr<ILoot> loot) {
        if (hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(std::move(loot));
    };
    hooks.avatarIcon = [hub = HubHandle(hub)](Data::CharacterType hero) {
        return SpriteKeyOf(hub->IconDatabase().GetAvatar(hero));
    };
    hooks.rankIcon = [hub = HubHandle(hub)](const std::string& name) {
        return SpriteKeyOf(hub->IconDatabase().GetRankIcon(name));
    };
    hooks.makeSettings = &MakeSceneSettings;
    return hooks;
}

void BuildArenaScene(Host::Scene& scene, ArenaSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>();
    auto& root = Host::GameObject::Create("ArenaSceneController", scene);
    auto& controller = root.AddComponent<ArenaSceneControllerGame>();
    controller.SetSceneHooks(std::move(hooks));
    // The assignment is skipped when the registry has no such template, which leaves
    // _playerTemplate at its earlier value.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("ArenaUI", scene);
    // The presenter sits on the UI object and the controller on its own, so this pointer is what
    // joins them.
    controller._scenePresenter = &ui.AddComponent<ArenaScenePresenter>();
    ArenaScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::ArenaSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController);
