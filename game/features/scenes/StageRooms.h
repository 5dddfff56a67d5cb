#pragma once
// The room-by-room walk that the adventure, tutorial and try stages share: the portals at the
// current room's edges, the heroes' movement bounds moved one edge at a time, the camera held to a
// room widened by half a unit on each side, and the loot a kill drops.

#include <functional>
#include <string>
#include <vector>

#include "game/core/Hook.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/math/Bound2D.h"

namespace Host {
class GameObject;
}
namespace Framework {
class ICameraManager;
class PlayerGameplayData;
}
namespace Framework::Character {
class Actor;
class BehaviourTreeInput;
class NpcPlayerActor;
class PlayerActor;
}  // namespace Framework::Character
namespace Framework::AI {
class NpcActor;
}
namespace Framework::Damage {
class HitResult;
}
namespace Framework::Items {
class LootDropFactory;
}
namespace Framework::Monsters {
class AIBehaviorDatabase;
}
namespace Tallowpine::SceneManagement {
class AssetPreloader;
}
namespace Framework::Stages {
class AdventureSpawner;
class GameplayScene;
}  // namespace Framework::Stages

namespace Framework::Stages {

struct StageRooms {
    static constexpr float CameraBoundHorizontalOffset = 0.5f;

    // A portal from the template's pool at each edge of the room, the right one turned about.
    static void SpawnPortals(Host::GameObject* portalTemplate, const Host::Bound2D& room,
                             Host::LifeHandle<Host::GameObject>& left, Host::LifeHandle<Host::GameObject>& right);
    static void DespawnPortals(Host::LifeHandle<Host::GameObject>& left, Host::LifeHandle<Host::GameObject>& right);
    // Sets one edge of every hero's movement bound and of its pet's.
    static void SetHeroesBoundEdge(const std::vector<Host::Handle<Character::PlayerActor>>& heroes, bool left, float value);
    // The map's rooms become the camera's; `room` takes room 0, which holds the camera, the hero
    // (between minY and maxY) and its pet (on the floor).
    static void EnterFirstRoom(Host::GameObject* map, ICameraManager* camera, Host::Bound2D& room, Character::PlayerActor* hero,
                               float minY, float maxY);
    // Each monster the scene loaded, its pool warmed with one and its template given to the spawner.
    static void AddMonsterTemplates(const GameplayScene& scene, AdventureSpawner& spawner, const std::vector<std::string>& ids);
    // The camera's horizontal bounds: the room and half a unit on each side.
    static void FitCameraToRoom(ICameraManager* camera, const Host::Bound2D& room);
    // A killing hit on a monster (one without the "NoLoot" tag) drops its loot at the monster's
    // centre; returns that monster, or null for any other hit.
    // The win's pull of the drops: the "Gameplay/LootMagnet" child on the hero, every live drop
    // made collectable after `collectableDelay`, then a wait until the magnet has nothing in flight
    // or `deadline` seconds from the start have passed (game time). False when cancelled.
    static Host::Task<bool> PullDropsToHero(Character::PlayerActor* hero, float collectableDelay, float deadline,
                                            Host::CancellationToken token, const char* sceneName);
    // What an ally hero's bot runs on, each requested once (nothing without a preloader): the
    // auto-fight trees of the ally's weapon with the local hero's skills, the ally's own tree
    // `allyTree` under its name and the template's main tree (the one its tree input splices the
    // others into).
    static void RequestAllyTrees(Tallowpine::SceneManagement::AssetPreloader* preloader,
                                 const Monsters::AIBehaviorDatabase* database, const Stages::GameplayScene& scene,
                                 const PlayerGameplayData& ally, const Host::GameObject* allyTemplate, const char* allyTree);
    // An ally hero beside the local one (3 to its right), picking up loot (its pet not), its tree
    // handed the hub and told to play `treePath`, held to the hero's bound and driven by its AI.
    static void PlaceAllyHero(Character::NpcPlayerActor& ally, Character::PlayerActor* hero,
                              const Hook<void(Character::BehaviourTreeInput&)>& giveTreeTheHub,
                              const char* treePath);
    // The scene's ally hero: the one `held` names, back at full health and out of its death, else a
    // copy of `allyTemplate` set up from `data` in the hero team and kept in `held`. None without a
    // template (logged with `sceneName`).
    static Character::NpcPlayerActor* SpawnOrReviveAlly(Host::Handle<Character::NpcPlayerActor>& held,
                                                        Host::GameObject* allyTemplate, Stages::GameplayScene& scene,
                                                        const PlayerGameplayData& data, const char* sceneName);
    static AI::NpcActor* SpawnKillLoot(Items::LootDropFactory* drops, Character::Actor* attacker, Character::Actor* defender,
                                       const Damage::HitResult& result);
};

}  // namespace Framework::Stages
