// The test scene's hooks over the hub: the second-generation monster factory, the kill tracker,
// the review prompt and the roads to the menu and back into the scene.
#include "game/hub/wiring/SceneHookFillers.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/StatisticTrackers.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/TestScene.h"
#include "host/core/Objects.h"
#include "host/platform/StoreServices.h"

namespace Framework::Stages {

WaveSceneHooks MakeWaveSceneHooks(GameSceneManager& hub) {
    WaveSceneHooks hooks;
    hooks.menu = MakeBattleMenuHooks(hub);
    hooks.makeMonsterFactory = [hub = HubHandle(hub)] { return NewMonsterFactoryOf(*hub); };
    hooks.startKillTracker = [](const std::string& name) {
        Quests::StatisticDirector::GetOrCreateNewKillTracker(name).StartTracking();
    };
    hooks.stopKillTracker = [](const std::string&) {
        if (auto* tracker = Quests::StatisticDirector::KillTracker()) tracker->StopTracking();
    };
    hooks.prepareReview = [hub = HubHandle(hub)] {
        if (hub->RateManager) hub->RateManager->RequestReviewObject();
    };
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    hooks.loadTestScene = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(TestSceneController)); };
    return hooks;
}

}  // namespace Framework::Stages
