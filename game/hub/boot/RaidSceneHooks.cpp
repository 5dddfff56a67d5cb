#include "game/hub/boot/RaidSceneHooks.h"

#include "game/features/profile/PlayerGameplayData.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/HubHandle.h"
#include "game/hub/boot/RaidScene.h"

namespace Framework {

Stages::RaidDialogServices MakeRaidDialogHooks(GameSceneManager& hub) {
    Stages::RaidDialogServices services;
    services.CreateLocalPlayerData = [hub = HubHandle(hub)] {
        return PlayerGameplayData::CreateLocalPlayerData(*hub);
    };
    services.Memory = hub.GetShortTermMemory();
    services.LoadRaidScene = [hub = HubHandle(hub)] {
        hub->LoadSceneTypeAsync(typeid(Stages::RaidSceneController));
    };
    return services;
}

}  // namespace Framework
