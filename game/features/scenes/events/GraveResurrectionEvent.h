#pragma once
// The "GraveResurrection" event of adventure stages: the grave of a made-up hero near the
// player's level stands in one room; pressed, it fills its ring while the camera closes in and the
// player is frozen and protected, then the hero rises as an AI ally beside the player. When the
// ally dies its grave stands again where it fell. At most three graves per run of the program.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/HubRef.h"
#include "game/core/engines/CountedLock.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/events/StageEvents.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"
#include "host/math/Bound2D.h"
#include "game/core/Hook.h"

namespace Framework {
class GameSceneManager;
class ICameraManager;
}  // namespace Framework
namespace Framework::Character {
class NpcPlayerActor;
class PlayerActor;
}  // namespace Framework::Character
namespace Tallowpine::Stat {
class StatModifier;
}

namespace Framework::Stages {

class AdventureSpawner;
class GraveActor;

// What the adventure scene hands its grave events.
struct GraveSources {
    // The scene's one ally, built on the first call and revived on later ones.
    Hook<Host::Task<Character::NpcPlayerActor*>(PlayerGameplayData)> spawnAlly{"spawnAlly"};
    HubRef hub;
    const PlayerGameplayData* localPlayer = nullptr;
    // The raised ally's loadout from the player's; unset, the fake fighter of the arena's
    // generator (the event checks, as that needs the hub). May throw, and then no grave is made.
    OptionalHook<PlayerGameplayData(const PlayerGameplayData&)> makeAllyLoadout{
        "makeAllyLoadout", [](const PlayerGameplayData& player) { return player; }};
    ICameraManager* gameplayCamera = nullptr;
    int shakePreset = 0;
    AdventureSpawner* spawner = nullptr;
};

class GraveEvent : public BaseStageEvent {
public:
    static constexpr float kEdgeMargin = 2.f;
    static constexpr float kCameraZoom = 1.25f;
    static constexpr float kFollowOffsetY = 2.3f;

    GraveEvent(const GraveSources& sources, PlayerGameplayData allyData, Host::GameObject& graveTemplate,
               const Host::Bound2D& roomBound);
    ~GraveEvent() override;

    GraveActor* Grave() const;
    const PlayerGameplayData& AllyData() const { return _allyData; }

private:
    void OnInteractGrave(GraveActor* grave, const std::vector<Character::PlayerActor*>& players);
    Host::Task<void> Raise(Host::Handle<GraveActor> grave, Host::Handle<Character::PlayerActor> player);
    void Protect(Character::PlayerActor& player);
    void Release();

    GraveSources _sources;
    PlayerGameplayData _allyData;
    Host::Handle<GraveActor> _grave;
    Tallowpine::EventSystem::Subscription _interactListener;
    Host::RoutineHandle _raise;
    Host::Handle<Character::PlayerActor> _protected;
    std::shared_ptr<Tallowpine::Stat::StatModifier> _protection;
    Character::LockHolds _holds;
};

class GraveResurrectionCreator : public IEventCreator {
public:
    static constexpr int maxGravePerSession = 3;
    static constexpr const char* kGraveTemplate = "Gameplay/Grave_NPC";

    explicit GraveResurrectionCreator(GraveSources sources) : _sources(std::move(sources)) {}
    const std::string& Id() const override;
    std::shared_ptr<IStageEvent> Create(const std::vector<std::string>& parameters) override;

    // Grave events whose chance passed this session (since the engine last reset), so a long
    // session meets at most three graves.
    static int GraveSpawned();
    // Lets a test start a session again within one case.
    static void ResetGraveSpawnedForTests();

private:
    GraveSources _sources;
};

}  // namespace Framework::Stages
