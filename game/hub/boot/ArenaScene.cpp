// The arena battle reaches the hub through these: the yes/no dialog, the statistics trackers, the
// rewarded advert, the icons, the reward popup, the save and the road back to the menu.
#include "game/hub/boot/ArenaScene.h"

#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/boot/AdventureScene.h"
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

namespace {

Framework::GameSceneManager* ArenaHub() {
    return dynamic_cast<Framework::GameSceneManager*>(Framework::ServiceLocator::SceneManager());
}

const bool kArenaSceneHooksInstalled = [] {
    using Framework::Quests::Statistic;
    auto& hooks = Framework::Stages::ArenaHooks();
    hooks.showYesNo = [](const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onYes,
                         std::function<void()> onNo) {
        auto* dialog = Framework::DialogHelper::ShowYesNoDialog();
        if (!dialog) return false;
        dialog->SetContentText(text);
        dialog->SetYesText(yes);
        dialog->SetNoText(no);
        dialog->SetYesCallback(std::move(onYes));
        dialog->SetNoCallback(std::move(onNo));
        return true;
    };
    hooks.loadMenu = [](Host::Behaviour* sceneManager, bool reopenArena) {
        auto* hub = dynamic_cast<Framework::GameSceneManager*>(sceneManager);
        if (!hub) return;
        if (reopenArena)
            if (auto* memory = hub->GetShortTermMemory()) memory->Remember(std::make_shared<Framework::Menus::OpenArenaMemory>());
        hub->LoadSceneTypeAsync(typeid(Framework::MenuSceneController));
    };
    hooks.saveGameAsync = [] {
        if (Framework::GameSceneManager* hub = ArenaHub())
            if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync(nullptr);
    };
    hooks.getStatistic = [](std::string_view name) { return Statistic::GetFloatValueFromTracker(name); };
    hooks.setStatistic = [](std::string_view name, float value, bool sendEvent) {
        Statistic::SetFloatValueToTracker(name, value, sendEvent);
    };
    hooks.addStatistic = [](std::string_view name, float amount, bool sendEvent) {
        Statistic::AddFloatValueToTracker(name, amount, sendEvent);
    };
    hooks.showRewardedAd = [](const std::string& placement) {
        Framework::GameSceneManager* hub = ArenaHub();
        return hub && hub->AdsManager() && hub->AdsManager()->TryShowRewardedAd(placement);
    };
    hooks.listenRewardedAdCompleted = [](std::function<void()> completed) {
        Framework::GameSceneManager* hub = ArenaHub();
        if (!hub || !hub->AdsManager()) return Host::EventSubscription();
        return hub->AdsManager()->RewardedAdCompleted.Subscribe(std::move(completed));
    };
    hooks.queueRewardPopup = [](std::shared_ptr<Framework::ILoot> loot) {
        if (Framework::GameSceneManager* hub = ArenaHub())
            if (hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(std::move(loot));
    };
    hooks.avatarIcon = [](Framework::Data::CharacterType hero) {
        Framework::GameSceneManager* hub = ArenaHub();
        return hub ? Framework::SpriteKeyOf(hub->IconDatabase().GetAvatar(hero)) : std::string();
    };
    hooks.rankIcon = [](const std::string& name) {
        Framework::GameSceneManager* hub = ArenaHub();
        return hub ? Framework::SpriteKeyOf(hub->IconDatabase().GetRankIcon(name)) : std::string();
    };
    hooks.makeSettings = &Framework::MakeSceneSettings;
    return true;
}();

}  // namespace

namespace Framework::Stages {

void BuildArenaScene(Host::Scene& scene) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>();
    auto& root = Host::GameObject::Create("ArenaSceneController", scene);
    auto& controller = root.AddComponent<ArenaSceneControllerGame>();
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("ArenaUI", scene);
    controller._scenePresenter = &ui.AddComponent<ArenaScenePresenter>();
    ArenaScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::ArenaSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController);
