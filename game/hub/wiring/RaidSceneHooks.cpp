// The raid's hooks over the hub: its dialogs' services, its monster factory, the saves and the
// roads to the menu and back into the raid.
#include "game/hub/wiring/RaidSceneHooks.h"

#include "game/features/profile/PlayerGameplayData.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "game/hub/scenes/RaidScene.h"
#include "game/core/HookWalk.h"
#include "game/features/items/Loot.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

// The closures go through a hub handle when called, while Memory is fetched once, here.
Stages::RaidDialogServices MakeRaidDialogHooks(GameSceneManager& hub) {
    Stages::RaidDialogServices services;
    services.CreateLocalPlayerData = [hub = HubHandle(hub)] {
        return CreateLocalPlayerData(*hub);
    };
    services.Memory = hub.GetShortTermMemory();
    services.LoadRaidScene = [hub = HubHandle(hub)] {
        hub->LoadSceneTypeAsync(typeid(Stages::RaidSceneController));
    };
    services.ShowAutoHideNotice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    // The slot is left as it was when the loot factory, the icon handler or its general part is
    // missing, or when no loot comes of the reward. The loot is created just to draw the icon;
    // this closure queues and grants nothing.
    services.FillRewardIcon = [hub = HubHandle(hub)](GeneralItemIconSlot& slot, const Data::LootParams& reward) {
        if (!hub->LootFactory || !hub->IconSlotHandler || !hub->IconSlotHandler->General) return;
        if (LootPtr created = hub->LootFactory->CreateLoot(reward)) hub->IconSlotHandler->General->SetupIconFromLoot(slot, *created);
    };
    // Has to follow the last assignment, as a hook filled in later would still be empty when the
    // struct is examined.
    RequireHooks(services, "RaidDialogServices");
    return services;
}

}  // namespace Framework

namespace Framework::Stages {

// Null when either the monster database or the affix factory is absent, so callers must test the
// result. The factory is given the objects and not shared pointers, so it gets no share in their
// ownership.
std::shared_ptr<AI::INewMonsterFactory> NewMonsterFactoryOf(GameSceneManager& hub) {
    if (!hub.NewMonsterDatabase || !hub.AffixFactory) return nullptr;
    return std::make_shared<Monsters::NewMonsterFactory>(*hub.NewMonsterDatabase, *hub.AffixFactory);
}

// Each closure looks at the hub when it runs, not when it is made: a save manager that appears
// later is used, and with none the save requests do nothing.
RaidSceneHooks MakeRaidSceneHooks(GameSceneManager& hub) {
    RaidSceneHooks hooks;
    hooks.menu = MakeBattleMenuHooks(hub);
    // Every call makes a new factory, or gives null as above.
    hooks.makeMonsterFactory = [hub = HubHandle(hub)] { return NewMonsterFactoryOf(*hub); };
    hooks.saveGame = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    // The empty callback means the caller isn't told when the save has finished; code that needs
    // that should use another route.
    hooks.saveGameAsync = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync([] {});
    };
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    hooks.loadRaidScene = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(RaidSceneController)); };
    hooks.makeSettings = SceneSettingsMaker(hub);
    return hooks;
}

}  // namespace Framework::Stages
