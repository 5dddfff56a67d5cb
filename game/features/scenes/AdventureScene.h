#pragma once
// The adventure scene: one stage of a map, cut into rooms from left to right, room n for wave n.
// The heroes are held inside the current room; a cleared wave opens the next room once every
// living hero has walked past its trigger; the stage ends in victory when the spawner reports it
// clear (the drops are pulled to the hero and the stars counted) or in defeat when the local hero
// is down, with one revive per run.
//
// `AdventureStage` is the hub-free work of the scene; `AdventureSceneControllerOf<Hub>` is the scene
// controller that runs it, with the hub as a template parameter as every battle scene has, and its
// screens are `AdventureScenePresenter` (AdventureScreens.h).

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/core/AutoPlayRights.h"
#include "game/core/DeviceInfo.h"
#include "game/core/Hook.h"
#include "game/core/HookWalk.h"
#include "game/core/HubRef.h"
#include "game/core/MapSelectionMemory.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/SceneHooksSlot.h"
#include "game/features/scenes/events/StageEvents.h"
#include "game/features/stages/AdventureSceneController.h"
#include "game/features/stages/TurnListSpawners.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Save {
struct TutorialSave;
}
namespace Framework {
class PlayerData;
class GameSceneManager;
class BoosterRuntime;
}  // namespace Framework
namespace Framework::Items {
class AffixFactory;
class BoosterDatabase;
}  // namespace Framework::Items
namespace Framework::Monsters {
class AIBehaviorDatabase;
class MonsterDatabase;
}  // namespace Framework::Monsters
namespace Framework::Progression {
class WeaponMasteryDatabase;
}
namespace Tallowpine::SceneManagement {
class AssetPreloader;
}
namespace Tallowpine::UI {
class ModalDialogManager;
}
namespace Tallowpine::Stat {
class StatModifier;
}
namespace Framework::Attributes {
class TeamModifier;
}

namespace Framework::Stages {

class AdventureScenePresenter;
}  // namespace Framework::Stages
namespace Framework::Controls {
class AutoControlPresenter;
}
namespace Framework::Stages {
using Controls::AutoControlPresenter;

// What the stage needs of the hub; the controller fills it from its hub at each step.
struct AdventureSceneServices {
    Tallowpine::SceneManagement::ShortTermMemory* memory = nullptr;
    const Monsters::MonsterDatabase* monsterDatabase = nullptr;
    const Items::AffixFactory* affixFactory = nullptr;
    const AdventureMapDatabase* mapDatabase = nullptr;
    std::weak_ptr<const IAutoPlayRights> autoPlayRights;  // the VIP rank's right to auto play
    HubRef hub;  // only handed on to the auto-fight toggle and the graves
    // Hands the hub to a bot's tree (its type is complete only where the hub is).
    Hook<void(Character::BehaviourTreeInput&)> giveTreeTheHub{"giveTreeTheHub"};
    PlayerData* playerData = nullptr;
    Save::TutorialSave* tutorialSave = nullptr;
    // The map database's stage rows (Difficulty, map id, stage id), or null.
    Hook<const AdventureLevelData*(Data::Difficulty, int, int)> stageLookup{"stageLookup"};
    DeviceClass deviceClass = DeviceClass::HighEnd;
    bool canAutoPlay = false;
    const Monsters::AIBehaviorDatabase* aiBehaviorDatabase = nullptr;
    const Progression::WeaponMasteryDatabase* masteryDatabase = nullptr;
    // The scene's preloader as it is when asked (one per scene load): the bots' trees go through it.
    Hook<Tallowpine::SceneManagement::AssetPreloader*()> preloader{"preloader"};
    // The icons of the drops and the booster strip; none before the first drop factory.
    Items::IDropIcons* dropIcons = nullptr;
    // The pick-up notices' dialogs; none without the hub's dialog manager.
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    // Where the chosen boosters named by the scene memory are looked up.
    const Items::BoosterDatabase* boosterDatabase = nullptr;
};

class AdventureStage : public AdventureSceneController {
    // The ally hero's own behaviour, requested under this name and named to its tree.
    static constexpr const char* kAllyTree = "AI_Base_Default_Adventure";

public:
    static constexpr float TriggerWaveOffsetX = 2.f;
    static constexpr float CameraBoundHorizontalOffset = 0.5f;
    static constexpr float DelaySpawnMonsterWave = 1.f;
    static constexpr float MapMinY = 0.f;
    static constexpr float MapMaxY = 10.f;
    // The pull of the drops before the victory screen: collectable after 1 s, at most 4 s in all.
    static constexpr float LootCollectableDelay = 1.f;
    static constexpr float LootPullDeadline = 4.f;
    // The achievements' kill tracker, counting while the stage runs.
    static constexpr const char* kKillTracker = "TOTAL_KILL";

    // Set in the scene.
    std::string _winSound = "Sound_Win";
    std::string _loseSound = "Sound_Lose";
    std::string _spawnSound = "Sound_Spawn";
    std::string _spawnEliteSound = "Sound_SpawnElite";
    Host::Handle<Host::GameObject> _allyTemplate;
    Host::Handle<Host::GameObject> _portalTemplate;
    Host::Handle<Host::GameObject> _spawnEffect;
    Host::Handle<Host::GameObject> _spawnEliteEffect;
    int _spawnShakePreset = 0;  // index into the camera's shake presets

    AdventureStage() = default;
    AdventureStage(const AdventureStage&) = default;

    // Handed over by the scene's builder; the screens share them.
    void SetSceneHooks(AdventureSceneHooks hooks) { _sceneHooks.Set(std::move(hooks)); }
    const std::shared_ptr<const AdventureSceneHooks>& SceneHooks() const { return _sceneHooks.Shared(); }

    // 1 star, +1 for at least 60 % health left, +1 for at most 120 s.
    static int StarsFor(float healthFraction, float battleTimeSecs);

    int NumberOfWaves() const { return _spawner ? _spawner->TotalNumberOfWaves() : 0; }
    AdventureSpawner* StageSpawner() const { return _spawner.get(); }
    const AdventureLevelData* LevelData() const { return _levelData.get(); }
    Data::Difficulty StageDifficulty() const { return _difficulty; }
    float BattleTime() const { return _timer; }
    float TriggerNextRoomX() const { return _triggerNextRoomX; }
    const std::string& MusicSound() const { return _musicSound; }
    bool FreeAutoFight() const { return _freeAutoFight; }
    bool LootPullDone() const { return _lootPullDone; }
    int Stars() const { return _stars; }
    const Host::Vector3& LastKillPosition() const { return _lastKillPosition; }
    // The local hero and any ally, in set-up order.
    const std::vector<Host::Handle<Character::PlayerActor>>& PlayerActors() const { return _playerActors; }
    // The ids requested under "map" and each monster, as asked (for tools and tests).
    const std::string& MapAssetPath() const { return _mapPath; }
    // What the stage needs of the hub, as the controller reads it now.
    virtual AdventureSceneServices StageServices() const = 0;
    // The auto-fight toggle of the screens; none before they are built.
    void SetAutoControl(std::weak_ptr<AutoControlPresenter> autoControl) { _autoControl = std::move(autoControl); }
    // The stage row's events, built at enter; none before.
    StageEventController* StageEvents() const { return _stageEventController.get(); }

    // ---- spawner and camera events
    void OnStartWave(int waveId, bool lastWave);
    void OnEndWave(int currentWave, bool lastWave);
    void OnStartTurn(int waveId, int turnId);
    void OnEndTurn(int waveId, int turnId);
    void OnSpawnBoss(Character::Actor& boss);
    void OnCompleteSpawning() {}
    void OnFinishedRoomTransition(int curRoomId, int prevRoomId);
    // The ally hero the grave raises: spawned the first time, revived and placed again later.
    Host::Task<Character::NpcPlayerActor*> CreateNpcPlayer(PlayerGameplayData data);
    Character::NpcPlayerActor* Ally() const { return _npcPlayerActor.get(); }
    // "resurrectAd": the defeat screen's revive, to that share of the maximum health.
    void OnResurrectWatchAd(float hpPercentage);

    // ---- developer operations (no caller in the game)
    void LoseCurrentMap() { LoseStage(); }
    void Reflection_OnWin() { WinStage(); }
    void CheatHp();
    void CheatDamage(float damage);
    // A "LootChest" stage event for the wave, added to the stage's events.
    void SpawnChestEvent(int id, int wave);
    // Logs the safe-zone row of the hero's level and the experience share it gives on this stage.
    void ShowSafeZone();
    void Reflection_EndSpawn();
    void Reflection_StartSpawn();

protected:
    // The scene the stage runs in (the controller itself).
    virtual GameplayScene& Scene() = 0;
    const GameplayScene& Scene() const { return const_cast<AdventureStage*>(this)->Scene(); }
    virtual AdventureScenePresenter* StagePresenter() const = 0;
    virtual Host::GameObject& StageObject() = 0;
    virtual std::shared_ptr<Items::LootDropFactory> MakeStageLootDrops(int monsterLevel) = 0;
    // Loads the skeleton of the loadout's weapon mastery into it.
    virtual Host::Task<void> LoadSkeletonInto(PlayerGameplayData& data) = 0;
    // Loads what was requested since the scene was entered.
    virtual Host::Task<void> LoadNewRequestedAssets() = 0;

    // The controller's steps, each after the base's own.
    void RequestStageAssets(const AdventureSceneServices& services);
    void EnterStage(const AdventureSceneServices& services);
    void ExecuteStage();
    bool StageClear() const;
    bool LocalHeroDead() const;
    void WinStage();
    void DropSeasonalWinLoot(const AdventureLevelData& row);
    void LoseStage();
    void EndStage();
    void SetupStagePlayer(Character::PlayerActor& player);
    void StageHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::HitResult result);
    void ExitStage(bool reload, const AdventureSceneServices& services);

private:
    SceneHooksSlot<AdventureSceneHooks> _sceneHooks;
    Character::PlayerActor* Hero() const { return Scene().LocalPlayer(); }
    ICameraManager* Camera() const { return Scene().GameplayCamera().get(); }
    void RequestBehaviours(const AdventureSceneServices& services);
    void BuildStageEvents(const AdventureSceneServices& services, AdventureSpawner& adventureSpawner);
    // One second after enter: the events' stage start, then the auto-fight toggle.
    void StartStageEvents();
    void CreatePortals();
    void DespawnPortals();
    void OpenNextRoom();
    // Sets one edge of every player actor's movement bound and its pet's.
    void SetPlayersBoundEdge(bool left, float value);
    void DelayedOnStage(float seconds, std::function<void()> call);
    Host::Task<void> SuckNearbyItemBeforeShowUI(Host::CancellationToken token);
    std::vector<BoosterRuntime*> UsedBoosters(const AdventureSceneServices& services) const;

    Host::RuntimeOnly<std::shared_ptr<const AdventureLevelData>> _levelData;  // the map database's row
    // Kept at enter for the developer's safe-zone line.
    Host::RuntimeOnly<const AdventureMapDatabase*> _mapDatabase;
    Host::RuntimeOnly<const PlayerData*> _playerData;
    Host::RuntimeOnly<Data::Difficulty> _difficulty;
    Host::RuntimeOnly<std::shared_ptr<AdventureSpawner>> _spawner;
    Host::RuntimeOnly<std::shared_ptr<AI::IMonsterFactory>> _monsterFactory;
    Host::RuntimeOnly<std::shared_ptr<Items::LootDropFactory>> _lootDropFactory;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _freeAutoFight;
    Host::RuntimeOnly<bool> _requestedBoss;
    Host::RuntimeOnly<bool> _lootPullDone;
    Host::RuntimeOnly<bool> _killTracking;
    Host::RuntimeOnly<int> _stars;
    Host::RuntimeOnly<float> _triggerNextRoomX;
    Host::RuntimeOnly<std::string> _musicSound;
    Host::RuntimeOnly<std::string> _mapPath;
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> _portalLeft;
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> _portalRight;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::PlayerActor>>> _playerActors;
    Host::RuntimeOnly<Host::Vector3> _lastKillPosition;
    Host::RuntimeOnly<std::vector<BoosterRuntime*>> _usedBoosters;
    Host::RuntimeOnly<std::weak_ptr<AutoControlPresenter>> _autoControl;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _resurrectListener;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _spawnerEvents;
    Host::RuntimeOnly<Host::CancellationTokenSource> _lootPull;
    Host::RuntimeOnly<Host::Handle<Character::NpcPlayerActor>> _npcPlayerActor;
    Host::RuntimeOnly<std::shared_ptr<StageEventFactory>> _stageEventFactory;
    Host::RuntimeOnly<std::shared_ptr<StageEventController>> _stageEventController;
    Host::RuntimeOnly<Host::RoutineHandle> _stageStart;
    // The row's map modifiers as this stage's teams hold them (a record per stay, by address).
    Host::RuntimeOnly<std::vector<std::shared_ptr<Attributes::TeamModifier>>> _mapModifiers;
};

// What the adventure stage needs of a hub, filled from it; the scene asks at each step, and the
// hub's wiring test walks it over the shipped hub.
template <class THub>
AdventureSceneServices MakeAdventureSceneServices(THub& hubRef, Items::IDropIcons* dropIcons) {
    THub* hub = &hubRef;
    AdventureSceneServices services;
    services.memory = hub->GetShortTermMemory();
    if constexpr (requires { hub->MonsterDatabase; }) services.monsterDatabase = hub->MonsterDatabase.get();
    if constexpr (requires { hub->AffixFactory; }) services.affixFactory = hub->AffixFactory.get();
    services.mapDatabase = hub->AdventureMapDatabase.get();
    services.stageLookup = [maps = services.mapDatabase](Data::Difficulty d, int map,
                                                         int stage) -> const AdventureLevelData* {
        return maps ? maps->GetLevelData(d, map, stage) : nullptr;
    };
    if constexpr (requires { hub->VipManager; }) {
        services.autoPlayRights = hub->VipManager;
        services.canAutoPlay = hub->VipManager && hub->VipManager->CanAutoPlay();
    }
    if constexpr (requires { hub->PlayerData; }) services.playerData = hub->PlayerData.get();
    if constexpr (requires { hub->TutorialSave; }) services.tutorialSave = hub->TutorialSave.get();
    if constexpr (requires { hub->DeviceInfo; })
        if (hub->DeviceInfo) services.deviceClass = hub->DeviceInfo->GetDeviceClass();
    if constexpr (std::is_same_v<THub, GameSceneManager>) services.hub = hub;
    if constexpr (requires { hub->AIBehaviorDatabase; })
        services.aiBehaviorDatabase = hub->AIBehaviorDatabase.get();
    if constexpr (requires { hub->WeaponMasteryDatabase; })
        services.masteryDatabase = hub->WeaponMasteryDatabase.get();
    if constexpr (requires { hub->BoosterDatabase; }) services.boosterDatabase = hub->BoosterDatabase.get();
    services.preloader = ScenePreloaderOf(*hub);
    services.dropIcons = dropIcons;
    if constexpr (requires { hub->DialogManager(); }) services.dialogManager = hub->DialogManager();
    services.giveTreeTheHub = TreeHandOverOf(hub);
    return services;
}

// The scene controller of the adventure scene over a hub type.
template <class THub>
class AdventureSceneControllerOf : public BaseGameplaySceneOf<AdventureScenePresenter, THub>, public AdventureStage {
    using Base = BaseGameplaySceneOf<AdventureScenePresenter, THub>;

public:
    AdventureSceneControllerOf() = default;
    AdventureSceneControllerOf(const AdventureSceneControllerOf&) = default;

    void RequestAssets() override {
        Base::RequestAssets();
        const AdventureSceneServices services = Services();
        RequireHooks(services, "AdventureSceneServices");
        RequestStageAssets(services);
    }
    void Execute() override {
        Base::Execute();
        ExecuteStage();
    }
    void Exit(bool reload) override {
        Base::Exit(reload);
        ExitStage(reload, Services());
    }
    bool CheckWinCondition() override { return StageClear(); }
    bool CheckLoseCondition() override { return LocalHeroDead(); }
    void OnWin() override { WinStage(); }
    void OnLose() override { LoseStage(); }
    void OnEndGame() override {
        GameplayScene::OnEndGame();
        EndStage();
    }
    void SetupPlayerActor(Character::PlayerActor& player, const std::string& playerId, const PlayerGameplayData& data,
                          const std::shared_ptr<Combat::TeamModel>& team) override {
        GameplayScene::SetupPlayerActor(player, playerId, data, team);
        SetupStagePlayer(player);
    }
    void OnHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                     Damage::HitResult result) override {
        GameplayScene::OnHitResult(attacker, defender, source, result);
        StageHitResult(attacker, defender, result);
    }

    AdventureSceneServices StageServices() const override { return Services(); }
    AdventureSceneServices Services() const {
        THub* hub = this->SceneManager();
        return hub ? MakeAdventureSceneServices(*hub, this->DropIcons()) : AdventureSceneServices{};
    }

protected:
    void OnEnter() override {
        Base::OnEnter();
        EnterStage(Services());
    }
    GameplayScene& Scene() override { return *this; }
    AdventureScenePresenter* StagePresenter() const override { return this->ScenePresenter(); }
    Host::GameObject& StageObject() override { return this->gameObject(); }
    Host::Task<void> LoadSkeletonInto(PlayerGameplayData& data) override {
        if (auto mastery = this->MasteryOf(data.MasteryType)) data.PlayerSkeletonDataAsset = co_await mastery->GetSkeletonData();
    }
    Host::Task<void> LoadNewRequestedAssets() override { return this->ManuallyLoadNewRequestedAssets(); }
    std::shared_ptr<Items::LootDropFactory> MakeStageLootDrops(int monsterLevel) override {
        if constexpr (requires(THub& hub) { hub.LootTableDatabase; }) return this->CreateLootDropFactory(monsterLevel);
        else return this->MakeLootDropFactory({}, {}, monsterLevel);
    }
};

}  // namespace Framework::Stages
