/*
 * Builds the bundle of services that the raid's dialogs use to reach the hub. Most entries are
 * callbacks over a hub handle and look up its managers when called, while the short-term memory is
 * fetched once, during the build. The finished bundle goes through RequireHooks before it is
 * returned.
 */
#include "game/hub/boot/RaidSceneHooks.h"

#include "game/features/profile/PlayerGameplayData.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/HeroLoadouts.h"
#include "game/hub/boot/HubHandle.h"
#include "game/hub/boot/RaidScene.h"
#include "game/core/HookWalk.h"
#include "game/features/items/Loot.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"

namespace Framework {

Stages::RaidDialogServices MakeRaidDialogHooks(GameSceneManager& hub) {
    Stages::RaidDialogServices services;
    services.CreateLocalPlayerData = [hub = HubHandle(hub)] {
        // Inside the lambda this name is the free function, not the field being assigned, so it
        // doesn't call itself.
        return CreateLocalPlayerData(*hub);
    };
    services.Memory = hub.GetShortTermMemory();
    services.LoadRaidScene = [hub = HubHandle(hub)] {
        hub->LoadSceneTypeAsync(typeid(Stages::RaidSceneController));
    };
    services.ShowAutoHideNotice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    services.FillRewardIcon = [hub = HubHandle(hub)](GeneralItemIconSlot& slot, const Data::LootParams& reward) {
        if (!hub->LootFactory || !hub->IconSlotHandler || !hub->IconSlotHandler->General) return;
        // A reward the factory can't turn into loot leaves the slot as it was. The loot is a local
        // of this if, passed on by reference.
        if (LootPtr created = hub->LootFactory->CreateLoot(reward)) hub->IconSlotHandler->General->SetupIconFromLoot(slot, *created);
    };
    // Has to stay last: a service assigned below this line would still be empty when the bundle is
    // walked.
    RequireHooks(services, "RaidDialogServices");
    return services;
}

}  // namespace Framework
