// The tutorial-style scenes' hooks over the hub: the way to the menu and what their screens read.
#include "game/hub/wiring/SceneHookFillers.h"

#include "game/battle/actors/controls/BattleControls.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/TutorialScene.h"
#include "game/hub/scenes/TutorialStyleScene.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Objects.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

// Fills two hooks, the road to the menu and the monster factory. Both capture a hub handle, so the
// hub's databases are read when the scene calls them and not while the hooks are being made.
TutorialSceneHooks MakeTutorialSceneHooks(GameSceneManager& hub) {
    TutorialSceneHooks hooks;
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    hooks.makeMonsterFactory = [hub = HubHandle(hub)]() -> std::shared_ptr<AI::IMonsterFactory> {
        // Null until the hub has both the monster rows and the affix factory, because the
        // constructor below takes both by dereference. A later call can succeed where an earlier
        // one gave null, since nothing is cached.
        if (!hub->MonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Monsters::MonsterFactory>(*hub->MonsterDatabase, *hub->AffixFactory);
    };
    return hooks;
}

}  // namespace Framework::Stages
