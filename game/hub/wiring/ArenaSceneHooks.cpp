// The arena battle's hooks over the hub: the yes/no dialog, the statistics trackers, the rewarded
// advert, the icons, the reward popup, the save and the road back to the menu.
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/hub/rules/HeroLoadouts.h"

#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/ArenaScene.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Stages {

// Every hook that needs the hub carries a HubHandle and goes through it at the moment of the call,
// so a manager the hub gains or drops after this function returns is still seen correctly. The
// statistics hooks capture nothing, because Statistic is reached through static calls.
ArenaSceneHooks MakeArenaSceneHooks(GameSceneManager& hub) {
    using Quests::Statistic;
    ArenaSceneHooks hooks;
    hooks.showYesNo = &ShowSceneYesNo;
    // The memory has to be stored before the load starts, since it is the only thing that tells
    // the menu to reopen the arena. If the hub has no short-term memory the menu still loads, just
    // without that request.
    hooks.loadMenu = [hub = HubHandle(hub)](bool reopenArena) {
        if (reopenArena)
            if (auto* memory = hub->GetShortTermMemory())
                memory->Remember(std::make_shared<Menus::OpenArenaMemory>());
        hub->LoadSceneTypeAsync(typeid(MenuSceneController));
    };
    // With no save manager the call does nothing and the caller gets no sign of it.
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
    // False covers both a hub without an ads manager and an advert that could not be shown, so the
    // caller cannot tell the two apart.
    hooks.showRewardedAd = [hub = HubHandle(hub)](const std::string& placement) {
        return hub->AdsManager() && hub->AdsManager()->TryShowRewardedAd(placement);
    };
    // Without an ads manager the result is an empty subscription and `completed` is dropped, so
    // the caller must not wait for it unconditionally.
    hooks.listenRewardedAdCompleted = [hub = HubHandle(hub)](std::function<void()> completed) {
        if (!hub->AdsManager()) return Host::EventSubscription();
        return hub->AdsManager()->RewardedAdCompleted.Subscribe(std::move(completed));
    };
    // Loot is discarded when the popup manager is absent.
    hooks.queueRewardPopup = [hub = HubHandle(hub)](std::shared_ptr<ILoot> loot) {
        if (hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(std::move(loot));
    };
    hooks.avatarIcon = [hub = HubHandle(hub)](Data::CharacterType hero) {
        return SpriteKeyOf(hub->IconDatabase().GetAvatar(hero));
    };
    hooks.rankIcon = [hub = HubHandle(hub)](const std::string& name) {
        return SpriteKeyOf(hub->IconDatabase().GetRankIcon(name));
    };
    hooks.makeSettings = SceneSettingsMaker(hub);
    return hooks;
}

}  // namespace Framework::Stages
