#pragma once
// The battle loadouts the hub builds from what it holds: the player's own from the profile (and a
// copy with another mastery, for a weapon-switch stage event), and an arena opponent's from the
// record the server sent.

#include <memory>

#include "game/features/profile/PlayerGameplayData.h"
#include "host/deferred/Task.h"

namespace Framework {

class GameSceneManager;

PlayerGameplayData CreateLocalPlayerData(GameSceneManager& hub);
// The hero's copy with another mastery; completes on the frame loop once that mastery's skeleton
// has loaded. An error fails the task.
Host::Task<PlayerGameplayData> CreateLocalPlayerData(
    GameSceneManager& hub, std::shared_ptr<Progression::WeaponMasteryRuntime> mastery);
PlayerGameplayData CreateArenaPlayerData(GameSceneManager& hub, const Arena::ArenaPlayerCompleteInfo& info);

}  // namespace Framework
