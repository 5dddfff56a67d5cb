#include "game/hub/boot/RaidSceneHooks.h"

#include "game/features/profile/PlayerGameplayData.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/RaidScene.h"

namespace Framework {

Stages::RaidDialogServices MakeRaidDialogHooks(GameSceneManager& hub) {
    Stages::RaidDialogServices services;
    services.CreateLocalPlayerData = [&hub] { return PlayerGameplayData::CreateLocalPlayerData(hub); };
    services.Memory = hub.GetShortTermMemory();
    services.LoadRaidScene = [&hub] { hub.LoadSceneTypeAsync(typeid(Stages::RaidSceneController)); };
    return services;
}

}  // namespace Framework
