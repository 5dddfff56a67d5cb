#pragma once
// The wave stages: a map row of the second data generation ("AdventureMapData") and its spawn
// rows, run room by room and wave by wave by a `WaveSpawner`. Three controller layers stack on the
// battle scene base: `MonsterGameplayScene` (the kill drops of a monster stage),
// `WaveSceneController` (map, monsters, rooms, triggers, portals, stage events, win, lose, the
// loot pull and the stars) and `FreePlaySceneController` (a practice stage on "Map_Tutorial" with
// a hero that is hard to bring down). The developer test scene (TestScene.h) is the one concrete
// scene on this chain.
//
// `WaveStage` is the hub-free work; the layers are templates over the presenter and the hub, as
// every battle scene is, and forward their steps to it.

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/core/DeviceInfo.h"
#include "game/core/AutoPlayRights.h"
#include "game/core/HookWalk.h"
#include "game/core/HubRef.h"
#include "game/core/MapSelectionMemory.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/StageRows.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/scenes/BattleMenuHooks.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/SceneHooksSlot.h"
#include "game/features/scenes/events/StageEvents.h"
#include "game/features/stages/WaveSpawner.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Bound2D.h"

namespace Framework {
class PlayerData;
}  // namespace Framework
namespace Framework::Monsters {
class AIBehaviorDatabase;
class NewMonsterDatabase;
}  // namespace Framework::Monsters
namespace Framework::Items {
class BoosterDatabase;
class ItemSlotFactory;
}  // namespace Framework::Items
namespace Framework::Controls {
class AutoControlPresenter;
}
namespace Tallowpine::SceneManagement {
class AssetPreloader;
}
namespace Tallowpine::Stat {
class StatModifier;
}
namespace Tallowpine::UI {
class BaseScenePresenter;
class ModalDialogManager;
}  // namespace Tallowpine::UI

namespace Framework::Stages {

class TimerViewPresenter;

// What the wave stages need of the hub; the controller fills it from its hub at each step.
struct WaveSceneServices {
    Tallowpine::SceneManagement::ShortTermMemory* memory = nullptr;
    const Monsters::NewMonsterDatabase* monsterDatabase = nullptr;
    const NewAdventureMapDatabase* mapDatabase = nullptr;
    DeviceClass deviceClass = DeviceClass::HighEnd;
    bool canAutoPlay = false;
    std::weak_ptr<const IAutoPlayRights> autoPlayRights;  // the VIP rank's right to auto play
    HubRef hub;  // only handed on to the auto-fight toggle
    const Monsters::AIBehaviorDatabase* aiBehaviorDatabase = nullptr;
    Hook<Tallowpine::SceneManagement::AssetPreloader*()> preloader{"preloader"};
    // Hands the hub to a bot's tree (its type is complete only where the hub is).
    Hook<void(Character::BehaviourTreeInput&)> giveTreeTheHub{"giveTreeTheHub"};
    // The profile's own battle loadout: `CreateLocalPlayerData(hub)`, which each hub type provides.
    Hook<PlayerGameplayData()> createLocalPlayerData{"createLocalPlayerData"};
    PlayerData* playerData = nullptr;
    Items::ItemSlotFactory* itemSlotFactory = nullptr;
    // The pick-up notices' dialogs and icons; none standing alone (no notices then).
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    std::shared_ptr<Items::IDropIcons> dropIcons;
    // Where the chosen boosters named by the scene memory are looked up.
    const Items::BoosterDatabase* boosterDatabase = nullptr;
};

// What lives on the hub's floor: its second-generation monster factory, the statistics' kill
// tracker, the review prompt and the roads out of the test scene. The hub fills them as it builds
// the scene (MakeWaveSceneHooks, game/hub/wiring/SceneHookFillers.h).
struct WaveSceneHooks {
    Hook<std::shared_ptr<AI::INewMonsterFactory>()> makeMonsterFactory{"makeMonsterFactory"};
    Hook<void(const std::string&)> startKillTracker{"startKillTracker"};
    Hook<void(const std::string&)> stopKillTracker{"stopKillTracker"};
    Hook<void()> prepareReview{"prepareReview"};
    // Loads the menu scene, and this scene again.
    Hook<void()> loadMenu{"loadMenu"};
    Hook<void()> loadTestScene{"loadTestScene"};
    // The pause menu's retreat to the world map.
    BattleMenuHooks menu;
};

class WaveStage {
public:
    static constexpr float TriggerWaveOffsetX = 2.f;
    static constexpr float CameraBoundHorizontalOffset = 0.5f;
    static constexpr float DelaySpawnMonsterWave = 3.f;
    static constexpr float MapMaxY = 10.f;
    static constexpr float MapMinY = 0.f;
    // The pull of the drops after a win: collectable after 1 s, at most 3 s in all.
    static constexpr float LootCollectableDelay = 1.f;
    static constexpr float LootPullDeadline = 3.f;
    static constexpr const char* kAllyTree = "AI_Base_Default_Adventure";

    // Set in the scene.
    Host::Handle<Host::GameObject> npcTemplate;
    std::string _winSound = "Sound_Win";
    std::string _loseSound = "Sound_Lose";
    std::string _spawnSound = "Sound_Spawn";
    std::string _spawnEliteSound = "Sound_SpawnElite";
    Host::Handle<Host::GameObject> _portalTemplate;
    Host::Handle<Host::GameObject> _spawnEffect;
    Host::Handle<Host::GameObject> _spawnEliteEffect;  // nothing on this chain reads it
    int _spawnShakePreset = 0;                          // index into the camera's shake presets

    WaveStage() = default;
    WaveStage(const WaveStage&) = default;
    virtual ~WaveStage() = default;

    // Handed over by the scene's builder.
    void SetSceneHooks(WaveSceneHooks hooks) { _sceneHooks.Set(std::move(hooks)); }
    const std::shared_ptr<const WaveSceneHooks>& SceneHooks() const { return _sceneHooks.Shared(); }

    // 1 star, +1 for at least 60 % health left, +1 for at most 120 s.
    static int StarsFor(float healthFraction, float battleTimeSecs);
    // "Map_LowEnd_" + id on a device of the low memory class, else "Map_" + id.
    static std::string MapPathFor(DeviceClass device, int mapId);

    // ---- the stage as it runs
    const NewData::AdventureMapData* MapData() const { return _mapData; }
    WaveSpawner* Spawner() const { return _spawner.get(); }
    int NumberOfWaves() const { return _spawner ? _spawner->TotalNumberOfWaves() : 0; }
    int FirstWaveIndex() const { return _firstWaveIndex; }
    float Timer() const { return _timer; }
    float TriggerNextRoomX() const { return _triggerNextRoomX; }
    const Host::Bound2D& MapBound() const { return _mapBound; }
    const std::string& MusicSound() const { return _musicSound; }
    const std::string& MapPath() const { return _mapPath; }
    // Monster id → template asset id, one per monster id (its first spawn row's).
    const std::map<std::string, std::string>& RequestedMonsters() const { return _requestedMonsters; }
    const std::vector<Host::Handle<Character::PlayerActor>>& PlayerActors() const { return _playerActors; }
    StageEventController* StageEvents() const { return _stageEventController.get(); }
    Items::LootDropFactory* LootDrops() const { return _lootDropFactory.get(); }
    Host::GameObject* PortalLeft() const { return _portalLeft.get(); }
    Host::GameObject* PortalRight() const { return _portalRight.get(); }
    Character::NpcPlayerActor* Ally() const { return _npcPlayerActor.get(); }
    bool LootPullDone() const { return _lootPullDone; }
    int Stars() const { return _stars; }
    virtual WaveSceneServices WaveServices() const = 0;

    // ---- the chain's steps, in slot order
    virtual std::vector<std::shared_ptr<NewData::MonsterMapData>> CreateMonsterList();
    virtual std::string CreateMapPath();
    virtual const NewData::AdventureMapData* RequestAdventureMapData();
    virtual void SetupMonsterSpawner();
    virtual void AfterEndGameLoot();
    virtual void OnStartStage();
    virtual void OnStartWave(int waveId, bool lastWave);
    virtual void OnEndWave(int currentWave, bool lastWave);
    virtual void OnStartTurn(int waveId, int turnId);
    virtual void OnEndTurn(int waveId, int turnId);
    void OnFinishedRoomTransition(int curRoomId, int prevRoomId);

    // An allied AI hero beside the local one: made the first time, revived and placed again later.
    Host::Task<Character::NpcPlayerActor*> CreateNpcPlayer(PlayerGameplayData data);
    // The bots' trees of a weapon type: the empty, base, basic-attack and skill trees.
    void RequestAIBehaviour(Data::ItemType masteryType);

    // ---- developer operations (no caller in the game)
    void LoseCurrentMap();
    void CheatHp();
    void CheatDamage(float damage);
    void SpawnChestEvent(int id, int wave);

protected:
    virtual GameplayScene& Scene() = 0;
    const GameplayScene& Scene() const { return const_cast<WaveStage*>(this)->Scene(); }
    virtual Host::GameObject& StageObject() = 0;
    virtual Tallowpine::UI::BaseScenePresenter* WavePresenter() const = 0;
    virtual TimerViewPresenter* WaveTimer() const { return nullptr; }
    virtual Controls::AutoControlPresenter* WaveAutoControl() const { return nullptr; }
    // The kill drops with the loot table rows of a player level, or without table rows.
    virtual std::shared_ptr<Items::LootDropFactory> MakeWaveLootDrops(int level, bool withTableRows) = 0;
    virtual Host::Task<void> LoadSkeletonInto(PlayerGameplayData& data) = 0;
    virtual Host::Task<void> LoadNewRequestedAssets() = 0;

    // The controller's steps, each after the base's own.
    void RequestStageAssets();
    void RequestMonsters(const std::vector<std::shared_ptr<NewData::MonsterMapData>>& rows);
    void EnterMonsterStage();
    void EnterStage();
    void ExecuteStage();
    bool StageClear() const;
    bool LocalHeroDead() const;
    void WinStage();
    void LoseStage();
    void SetupStagePlayer(Character::PlayerActor& player);
    void ExitStage(bool reload);
    // Free play: the hero hard to bring down (+10 "DmgReduction", health between 1000 and the cap).
    void EnterFreePlay(std::shared_ptr<Tallowpine::Stat::StatModifier>& damageReductionMod, float maxHealth);
    void SetMapData(const NewData::AdventureMapData* row) { _mapData = row; }

    Character::PlayerActor* Hero() const { return Scene().LocalPlayer(); }
    ICameraManager* Camera() const { return Scene().GameplayCamera().get(); }
    void DelayedOnStage(float seconds, std::function<void()> call);

private:
    SceneHooksSlot<WaveSceneHooks> _sceneHooks;
    void OnEnterNextWave();
    void CreatePortals();
    Host::Task<void> SuckNearbyItems(Host::CancellationToken token);

    Host::RuntimeOnly<const NewData::AdventureMapData*> _mapData;
    // The chosen map's row, shared while the scene plays it.
    Host::RuntimeOnly<std::shared_ptr<const NewData::AdventureMapData>> _chosenMap;
    Host::RuntimeOnly<std::shared_ptr<AI::INewMonsterFactory>> _monsterFactory;
    Host::RuntimeOnly<std::shared_ptr<WaveSpawner>> _spawner;
    Host::RuntimeOnly<std::vector<std::shared_ptr<NewData::MonsterMapData>>> _monsterList;
    Host::RuntimeOnly<std::shared_ptr<Items::LootDropFactory>> _lootDropFactory;
    Host::RuntimeOnly<std::shared_ptr<StageEventFactory>> _stageEventFactory;
    Host::RuntimeOnly<std::shared_ptr<StageEventController>> _stageEventController;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<float> _triggerNextRoomX;
    Host::RuntimeOnly<Host::Bound2D> _mapBound;
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> _portalLeft;
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> _portalRight;
    Host::RuntimeOnly<std::string> _musicSound;
    Host::RuntimeOnly<std::string> _mapPath;
    Host::RuntimeOnly<int> _firstWaveIndex;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::PlayerActor>>> _playerActors;
    Host::RuntimeOnly<std::map<std::string, std::string>> _requestedMonsters;
    Host::RuntimeOnly<Host::Handle<Character::NpcPlayerActor>> _npcPlayerActor;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _spawnerEvents;
    Host::RuntimeOnly<Host::CancellationTokenSource> _lootPull;
    Host::RuntimeOnly<bool> _lootPullDone;
    Host::RuntimeOnly<int> _stars;
};

// What the wave stages need of a hub, filled from it.
template <class THub>
WaveSceneServices MakeWaveSceneServices(THub& hubRef) {
    THub* hub = &hubRef;
    WaveSceneServices services;
    services.memory = hub->GetShortTermMemory();
    if constexpr (requires { hub->NewMonsterDatabase; }) services.monsterDatabase = hub->NewMonsterDatabase.get();
    if constexpr (requires { hub->NewAdventureMapDatabase; }) services.mapDatabase = hub->NewAdventureMapDatabase.get();
    if constexpr (requires { hub->DeviceInfo; })
        if (hub->DeviceInfo) services.deviceClass = hub->DeviceInfo->GetDeviceClass();
    if constexpr (requires { hub->VipManager; }) {
        services.autoPlayRights = hub->VipManager;
        services.canAutoPlay = hub->VipManager && hub->VipManager->CanAutoPlay();
    }
    if constexpr (std::is_same_v<THub, GameSceneManager>) services.hub = hub;
    services.createLocalPlayerData = [hub] { return CreateLocalPlayerData(*hub); };
    if constexpr (requires { hub->AIBehaviorDatabase; }) services.aiBehaviorDatabase = hub->AIBehaviorDatabase.get();
    if constexpr (requires { hub->PlayerData; }) services.playerData = hub->PlayerData.get();
    if constexpr (requires { hub->ItemSlotFactory; }) services.itemSlotFactory = hub->ItemSlotFactory.get();
    if constexpr (requires { hub->BoosterDatabase; }) services.boosterDatabase = hub->BoosterDatabase.get();
    if constexpr (requires { hub->DialogManager(); hub->IconDatabase(); }) {
        services.dialogManager = hub->DialogManager();
        services.dropIcons = std::make_shared<IconDatabaseDropIcons<std::remove_reference_t<decltype(hub->IconDatabase())>>>(
            hub->IconDatabase());
    }
    services.preloader = ScenePreloaderOf(*hub);
    services.giveTreeTheHub = TreeHandOverOf(hub);
    return services;
}

// The monster stage: the base's requests, then the four drop templates again; at enter the drop
// pools warmed and the kill drops built.
template <class TPresenter, class THub>
class MonsterGameplayScene : public BaseGameplaySceneOf<TPresenter, THub> {
    using Base = BaseGameplaySceneOf<TPresenter, THub>;

public:
    void RequestAssets() override {
        Base::RequestAssets();
        // The same ids as the base's: the loader warns of each and keeps the first.
        for (int i = 3; i < 7; ++i) this->RequestTemplate(GameplayScene::kSharedAssets[i][0], GameplayScene::kSharedAssets[i][1]);
    }

protected:
    MonsterGameplayScene() = default;
    MonsterGameplayScene(const MonsterGameplayScene&) = default;

    void OnEnter() override {
        Base::OnEnter();
        const std::pair<const char*, int> warm[] = {{"currency", 5}, {"item", 1}, {"rune", 1}, {"material", 1}};
        for (const auto& [id, count] : warm)
            if (Host::GameObject* drop = this->RequestedTemplate(id)) Tallowpine::Pooling::PoolFactory::WarmPool(*drop, count);
    }
    std::shared_ptr<Items::LootDropFactory> MonsterLootDrops(int level, bool withTableRows) {
        std::shared_ptr<Items::LootDropFactory> drops;
        if constexpr (requires(THub& hub) { hub.LootTableDatabase; }) drops = this->CreateLootDropFactory(level);
        else drops = this->MakeLootDropFactory({}, {}, level);
        if (drops && !withTableRows) drops->Initialize({});
        return drops;
    }
};

template <class TPresenter, class THub>
class WaveSceneController : public MonsterGameplayScene<TPresenter, THub>, public WaveStage {
    using Base = MonsterGameplayScene<TPresenter, THub>;

public:
    void RequestAssets() override {
        Base::RequestAssets();
        RequireHooks(WaveServices(), "WaveSceneServices");
        RequestStageAssets();
    }
    void Execute() override {
        Base::Execute();
        ExecuteStage();
    }
    void Exit(bool reload) override {
        Base::Exit(reload);
        ExitStage(reload);
    }
    bool CheckWinCondition() override { return StageClear(); }
    bool CheckLoseCondition() override { return LocalHeroDead(); }
    void OnWin() override { WinStage(); }
    void OnLose() override { LoseStage(); }
    void SetupPlayerActor(Character::PlayerActor& player, const std::string& playerId, const PlayerGameplayData& data,
                          const std::shared_ptr<Combat::TeamModel>& team) override {
        GameplayScene::SetupPlayerActor(player, playerId, data, team);
        SetupStagePlayer(player);
    }
    WaveSceneServices WaveServices() const override {
        THub* hub = this->SceneManager();
        return hub ? MakeWaveSceneServices(*hub) : WaveSceneServices{};
    }

protected:
    WaveSceneController() = default;
    WaveSceneController(const WaveSceneController&) = default;

    void OnEnter() override {
        Base::OnEnter();
        EnterMonsterStage();
        EnterStage();
    }
    GameplayScene& Scene() override { return *this; }
    Host::GameObject& StageObject() override { return this->gameObject(); }
    Tallowpine::UI::BaseScenePresenter* WavePresenter() const override { return this->ScenePresenter(); }
    TimerViewPresenter* WaveTimer() const override {
        if constexpr (requires(TPresenter& p) { p.Timer(); }) {
            TPresenter* presenter = this->ScenePresenter();
            return presenter ? presenter->Timer() : nullptr;
        } else {
            return nullptr;
        }
    }
    Controls::AutoControlPresenter* WaveAutoControl() const override {
        if constexpr (requires(TPresenter& p) { p.AutoControl(); }) {
            TPresenter* presenter = this->ScenePresenter();
            return presenter ? presenter->AutoControl() : nullptr;
        } else {
            return nullptr;
        }
    }
    std::shared_ptr<Items::LootDropFactory> MakeWaveLootDrops(int level, bool withTableRows) override {
        return this->MonsterLootDrops(level, withTableRows);
    }
    Host::Task<void> LoadSkeletonInto(PlayerGameplayData& data) override {
        if (auto mastery = this->MasteryOf(data.MasteryType)) data.PlayerSkeletonDataAsset = co_await mastery->GetSkeletonData();
    }
    Host::Task<void> LoadNewRequestedAssets() override { return this->ManuallyLoadNewRequestedAssets(); }
};

// A practice stage on "Map_Tutorial" (the map row Normal, −1, 0) with a hero that keeps at least
// 1000 health and takes 10 less damage.
template <class TPresenter, class THub>
class FreePlaySceneController : public WaveSceneController<TPresenter, THub> {
    using Base = WaveSceneController<TPresenter, THub>;

public:
    static constexpr const char* kFreePlayMap = "Map_Tutorial";
    static constexpr float FreePlayMaxHealth = 1e9f;

    void RequestAssets() override {
        const WaveSceneServices services = this->WaveServices();
        this->SetMapData(services.mapDatabase ? services.mapDatabase->GetMapDetail(Data::Difficulty::Normal, -1, 0) : nullptr);
        Base::RequestAssets();
        if (services.canAutoPlay) this->RequestAIBehaviour(this->LocalPlayerData().MasteryType);
    }
    std::string CreateMapPath() override { return kFreePlayMap; }

protected:
    FreePlaySceneController() = default;
    FreePlaySceneController(const FreePlaySceneController&) = default;

    void AfterPresenterInitialization() override {
        Base::AfterPresenterInitialization();
        if (TimerViewPresenter* timer = this->WaveTimer()) SetFreePlayStageText(*timer);
    }
    void OnEnter() override {
        Base::OnEnter();
        this->EnterFreePlay(_damageReductionMod, FreePlayMaxHealth);
    }
    void OnStartStage() override {
        Base::OnStartStage();
        RefreshAutoControl(this->WaveAutoControl());
    }
    static void SetFreePlayStageText(TimerViewPresenter& timer);
    static void RefreshAutoControl(Controls::AutoControlPresenter* autoControl);

    Host::RuntimeOnly<std::shared_ptr<Tallowpine::Stat::StatModifier>> _damageReductionMod;
};

// The free-play steps that need no types of the template.
void SetWaveStageText(TimerViewPresenter& timer);
void RefreshWaveAutoControl(Controls::AutoControlPresenter* autoControl);

template <class TPresenter, class THub>
void FreePlaySceneController<TPresenter, THub>::SetFreePlayStageText(TimerViewPresenter& timer) {
    SetWaveStageText(timer);
}
template <class TPresenter, class THub>
void FreePlaySceneController<TPresenter, THub>::RefreshAutoControl(Controls::AutoControlPresenter* autoControl) {
    RefreshWaveAutoControl(autoControl);
}

}  // namespace Framework::Stages
