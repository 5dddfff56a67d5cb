// The tower scene's hooks over the hub: its monster factory, the save, the reward popup, the
// interstitial and the roads to the menu and back into the tower.
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/hub/rules/HeroLoadouts.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/TowerScene.h"
#include "host/log/Log.h"

namespace Framework::Stages {

// Each hook holds a hub handle and reads the manager it needs when it is called, so the set can be
// made before the hub has all its managers. Saves, ads and popups are skipped without one, and the
// scene gets no word of it.
TowerSceneHooks MakeTowerSceneHooks(GameSceneManager& hub) {
    TowerSceneHooks hooks;
    hooks.makeMonsterFactory = [hub = HubHandle(hub)]() -> std::shared_ptr<AI::IMonsterFactory> {
        // Both are dereferenced in the next statement, so the test has to come first. The scene
        // must be ready for a null factory; otherwise each call makes a new one.
        if (!hub->MonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Monsters::MonsterFactory>(*hub->MonsterDatabase, *hub->AffixFactory);
    };
    hooks.saveGame = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    // The placement name is passed on unchanged. With no ads manager nothing is shown, so the
    // scene should not wait on an advert.
    hooks.showInterstitial = [hub = HubHandle(hub)](const std::string& placement) {
        if (hub->AdsManager()) hub->AdsManager()->ShowInterstitialAd(placement);
    };
    hooks.queueRewardPopup = [hub = HubHandle(hub)](std::shared_ptr<ILoot> loot) {
        if (hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(std::move(loot));
    };
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    // The scene to load is picked by its controller's type, as for the menu above.
    hooks.loadTowerScene = [hub = HubHandle(hub)] {
        hub->LoadSceneTypeAsync(typeid(TowerSceneControllerGame));
    };
    hooks.createLocalPlayerData = [hub = HubHandle(hub)] {
        return CreateLocalPlayerData(*hub);
    };
    // Only the maker is stored here; the panel itself is built when the scene calls it, and may
    // come back null.
    hooks.makeSettings = SceneSettingsMaker(hub);
    return hooks;
}

}  // namespace Framework::Stages
