/*
 * Runs one adventure stage from asset requests to clean-up. The asset step picks the stage row and
 * queues templates by id; entering looks those ids up again, builds the spawner and the stage
 * events, and starts the first wave after a delay. From then on the spawner's events drive the
 * room changes: a wave's end moves the shared `mapBound` to the next room and arms a trigger,
 * which the per-frame step tests until the living heroes have crossed it. Winning runs a coroutine
 * that pulls in the drops before the victory screen, while losing pauses the spawner so that a
 * revive can resume it. Leaving undoes what entering attached to the hero, the teams and the
 * message bus.
 */
#include "game/features/scenes/AdventureScene.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "framework/stat/StatModifier.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/ICameraManager.h"
#include "game/core/LootBag.h"
#include "game/core/engines/IHealth.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/DropObjects.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/PetActor.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/AutoFightTrees.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/scenes/events/StageEvents.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/MapRooms.h"
#include "game/features/scenes/StageRooms.h"
#include "host/audio/Audio.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/templates/TemplateRegistry.h"
#include "host/log/Log.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {

namespace Bus = Tallowpine::EventSystem;

// Both limits are inclusive: a health share of 0.6 at exactly 120 s gives 1 + 1 + 1 = 3 stars,
// while 0.59 at 121 s gives 1.
int AdventureStage::StarsFor(float healthFraction, float battleTimeSecs) {
    return 1 + (healthFraction >= 0.6f ? 1 : 0) + (battleTimeSecs <= 120.f ? 1 : 0);
}

// Asked once when assets are requested, to find an auto-fight booster, and again on entering, to
// apply the boosters. The result is empty without a scene memory or a booster record. Callers test
// each entry for null.
std::vector<BoosterRuntime*> AdventureStage::UsedBoosters(const AdventureSceneServices& services) const {
    if (!services.memory) return {};
    const auto record = services.memory->RetrieveMemory<UseBoosterMemory>();
    return record ? record->UsedBoosters(services.boosterDatabase) : std::vector<BoosterRuntime*>{};
}

// ---- assets

void AdventureStage::RequestStageAssets(const AdventureSceneServices& services) {
    // Chooses the stage row and queues its templates under "map", "boss" and the monster ids.
    // EnterStage fetches them by the same keys, so this has to run first.
    GameplayScene& scene = Scene();
    _freeAutoFight = false;
    for (const BoosterRuntime* booster : UsedBoosters(services))
        if (booster && booster->Id == BoosterId::AutoFight) _freeAutoFight = true;
    // The bots' trees are requested when the player may auto play anyway or brought the free
    // auto-fight booster, so the flag has to be settled before this test.
    if (services.canAutoPlay || _freeAutoFight.get()) RequestBehaviours(services);

    std::shared_ptr<MapSelectionMemory> selection =
        services.memory ? services.memory->RetrieveMemory<MapSelectionMemory>() : nullptr;
    // With no selection in memory the stage falls back to Normal difficulty and row 0, 0. The
    // made-up selection is remembered, so a later lookup in the same memory finds the same stage.
    if (!selection) {
        selection = std::make_shared<MapSelectionMemory>();
        selection->Difficulty = Data::Difficulty::Normal;
        if (services.mapDatabase)
            selection->LevelData = services.mapDatabase->LevelRow(Data::Difficulty::Normal, 0, 0);
        if (services.memory) services.memory->Remember(selection);
    }
    _levelData = selection->Level();
    _difficulty = selection->Difficulty;
    // Without a row nothing below is requested. EnterStage tests the same pointer and stops early
    // as well.
    if (!_levelData.get()) {
        Host::Log::Error("The adventure scene has no stage row to play");
        return;
    }
    const AdventureLevelData& row = *_levelData.get();

    // The plain map music and no boss are the defaults. They change only when the row names a boss
    // that the monster database knows, so an unknown boss id plays as a stage without one.
    _requestedBoss = false;
    _musicSound = std::string("Music_Map");
    if (!row.BossId.empty() && services.monsterDatabase)
        if (const auto boss = services.monsterDatabase->GetMonsterData(row.BossId)) {
            scene.RequestTemplate("boss", boss->PrefabPath);
            _requestedBoss = true;
            _musicSound = std::string("Music_BossFight");
        }
    if (services.monsterDatabase)
        for (const std::string& id : row.MonsterIds)
            if (const auto monster = services.monsterDatabase->GetMonsterData(id)) scene.RequestTemplate(id, monster->PrefabPath);
    // Map 3 is requested as "Map_LowEnd_3" on a low-end device and as "Map_3" on any other.
    _mapPath = std::string(services.deviceClass == DeviceClass::LowEnd ? "Map_LowEnd_" : "Map_") + std::to_string(row.MapId);
    scene.RequestTemplate("map", _mapPath);

    if (Host::GameObject* effect = _spawnEffect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 3);
    // Two, for the left and the right portal that CreatePortals keeps handles to.
    if (Host::GameObject* portal = _portalTemplate.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*portal, 2);
}

void AdventureStage::RequestBehaviours(const AdventureSceneServices& services) {
    // The preloader is asked for here and not stored, since there is one per scene load. Without
    // it or the behaviour database no trees are requested.
    Tallowpine::SceneManagement::AssetPreloader* preloader = services.preloader();
    if (!preloader || !services.aiBehaviorDatabase) return;
    GameplayScene& scene = Scene();
    RequestAutoFightTrees(*preloader, *services.aiBehaviorDatabase, scene.LocalPlayerData());
    // The hero's own tree, which the base, attack and skill trees are spliced into.
    if (Host::GameObject* hero = scene._playerTemplate.get())
        if (const auto* input = hero->GetComponent<Character::BehaviourTreeInput>(); input && !input->mainTreePath.empty())
            if (!preloader->HasRequest<Host::BehaviourTrees::TreeAsset>(input->mainTreePath))
                preloader->Request<Host::BehaviourTrees::TreeAsset>(input->mainTreePath, input->mainTreePath);
}

// ---- entering

void AdventureStage::EnterStage(const AdventureSceneServices& services) {
    // The order matters: the room bound comes before the spawner and portals that use it, the
    // event handlers and monster templates before the spawner starts, and the boosters before the
    // loot bag reads the hero's multipliers. Without a stage row only the revive listener, the
    // music and the review hook are set up.
    GameplayScene& scene = Scene();
    // Holding the subscription in a member keeps the revive message bound to this stage; ExitStage
    // replaces it with an empty one.
    _resurrectListener = Bus::Subscription("resurrectAd", Bus::Callback<float>::Bind<&AdventureStage::OnResurrectWatchAd>(*this));
    Host::Audio::Current().PlayLooping(_musicSound);
    _mapDatabase = services.mapDatabase;
    _playerData = services.playerData;
    SceneHooks()->prepareReview();
    if (!_levelData.get()) return;
    const AdventureLevelData& row = *_levelData.get();
    Character::PlayerActor* hero = Hero();

    _lootDropFactory = MakeStageLootDrops(row.MonsterLevel);
    // The map names its rooms; the scene's camera keeps them.
    Host::Bound2D& room = mapBound;
    // `room` is a reference to the inherited `mapBound`, not a copy, so the portals, the camera
    // fit and the heroes' edges work from the same bound.
    StageRooms::EnterFirstRoom(scene.RequestedTemplate("map"), Camera(), room, hero, MapMinY, MapMaxY);
    // The camera may call back after the stage object is gone, so the callback tests the handle
    // before it touches `this`.
    if (ICameraManager* camera = Camera())
        camera->AddFinishedRoomTransitionCallback([handle = Host::Handle<Host::GameObject>(StageObject()), this](int cur, int prev) {
            if (handle) OnFinishedRoomTransition(cur, prev);
        });

    _monsterFactory = SceneHooks()->makeMonsterFactory(services);
    // Returning here leaves `_spawner` empty. The later steps test for that, and StageClear then
    // answers false.
    if (!_monsterFactory.get()) {
        Host::Log::Error("The adventure scene has no monster factory");
        return;
    }
    auto adventureSpawner = std::make_shared<AdventureSpawner>(scene.TeamManager(), *_monsterFactory.get(), row, room,
                                                               row.MonsterLevel, _spawnEffect.get());
    // One spawner under two pointers: `_spawner` keeps the adventure type for this class,
    // `spawner` is the inherited member.
    _spawner = adventureSpawner;
    spawner = adventureSpawner;
    auto& events = _spawnerEvents;
    // Subscriptions from an earlier entry are dropped before the new spawner's are added. They are
    // kept in one list so that ExitStage can release them together, because every handler captures
    // `this`.
    events.clear();
    events.push_back(adventureSpawner->OnStartWave.Subscribe([this](int wave, bool last) { OnStartWave(wave, last); }));
    events.push_back(adventureSpawner->OnEndWave.Subscribe([this](int wave, bool last) { OnEndWave(wave, last); }));
    events.push_back(adventureSpawner->OnStartTurn.Subscribe([this](int wave, int turn) { OnStartTurn(wave, turn); }));
    events.push_back(adventureSpawner->OnEndTurn.Subscribe([this](int wave, int turn) { OnEndTurn(wave, turn); }));
    events.push_back(adventureSpawner->OnSpawnBoss.Subscribe([this](Character::Actor& boss) { OnSpawnBoss(boss); }));
    events.push_back(adventureSpawner->OnCompleteSpawning.Subscribe([this] { OnCompleteSpawning(); }));
    // Built before StartSpawn, so the first wave's start already finds an event controller to
    // report to.
    BuildStageEvents(services, *adventureSpawner);

    if (Host::GameObject* map = scene.RequestedTemplate("map"))
        Tallowpine::Pooling::PoolFactory::Spawn(*map, {0.f, 0.f, 0.f}, Host::Rotation::identity());
    CreatePortals();

    // The map's team modifiers: the row's records are shared by every visit, so each stage joins
    // its teams with records of its own.
    _mapModifiers.clear();
    if (const auto& teams = scene.TeamManager())
        for (const auto& modifier : row.MapModifiers) {
            // Both the entry and its inner modifier may be null, and the copy below dereferences
            // both.
            if (!modifier || !modifier->Modifier()) continue;
            auto& own = _mapModifiers.emplace_back(std::make_shared<Attributes::TeamModifier>(
                modifier->MapModId(), modifier->TeamId(), modifier->AttributeName(), modifier->Modifier()->Type(),
                modifier->Modifier()->Value()));
            teams->AddTeamModifiers(*own);
        }

    // The boss was requested under the fixed key "boss" but is registered with the spawner under
    // the row's own boss id.
    if (_requestedBoss.get())
        if (Host::GameObject* boss = scene.RequestedTemplate("boss")) adventureSpawner->AddMonsterTemplate(row.BossId, *boss);
    StageRooms::AddMonsterTemplates(scene, *adventureSpawner, row.MonsterIds);

    // The list is kept for ExitStage, which takes the same boosters off the hero again. They are
    // applied before the find multipliers are read further down; applied later, a gold booster
    // would be missing from the loot bag.
    _usedBoosters = UsedBoosters(services);
    if (hero)
        for (BoosterRuntime* booster : _usedBoosters)
            if (booster) {
                booster->Use();
                booster->Apply(hero->Stats());
            }

    // Started before the spawner, the stage start runs ahead of the first wave in the frame both
    // wake in: an event's draw of wave 0 or the tutorial's pause of the spawner is not too late.
    _stageStart = Host::Scheduler::CallDelayed(DelaySpawnMonsterWave, [this, stage = Host::Handle<Host::GameObject>(StageObject())] {
        // The scheduled call captures `this`, so the stage handle is tested first. ExitStage also
        // kills the call if it is still pending.
        if (stage) StartStageEvents();
    });
    adventureSpawner->StartSpawn(DelaySpawnMonsterWave);
    Bus::Messenger::Broadcast("startAdStage");
    SceneHooks()->startKillTracker(kKillTracker);
    // Tells ExitStage that there is a tracker to stop; the early returns above leave it unset.
    _killTracking = true;
    // The find multipliers' modifiers (a gold booster's among them) scale the stage's pick-ups.
    if (hero)
        if (const auto& bag = hero->LootBag()) {
            // The bag is handed the modifiers as they stand at this moment, boosters included.
            const auto gold = hero->Stats().GetModifiers(Attributes::StatKeys::GoldFindMul);
            bag->AddCurrencyModifiers(Data::CurrencyType::Gold, {gold.begin(), gold.end()});
            const auto gem = hero->Stats().GetModifiers(Attributes::StatKeys::GemFindMul);
            bag->AddCurrencyModifiers(Data::CurrencyType::Gem, {gem.begin(), gem.end()});
        }
}

void AdventureStage::BuildStageEvents(const AdventureSceneServices& services, AdventureSpawner& adventureSpawner) {
    // Needs a stage row: it is dereferenced untested here because EnterStage has already returned
    // without one. The sources mostly carry pointers into this stage and its hub services,
    // gathered once for the event creators.
    GameplayScene& scene = Scene();
    const AdventureLevelData& row = *_levelData.get();
    StageEventSources sources;
    sources.monsterDatabase = services.monsterDatabase;
    sources.spawner = &adventureSpawner;
    sources.elite.spawnEffect = _spawnEliteEffect;
    sources.elite.spawnSound = _spawnEliteSound;
    MonsterChestSources& chest = sources.chest;
    chest.spawner = &adventureSpawner;
    chest.lootDropFactory = _lootDropFactory;
    chest.monsterDatabase = services.monsterDatabase;
    chest.gameplayCamera = Camera();
    chest.portalTemplate = _portalTemplate;
    chest.stage = &row;
    // A pointer rather than a value, so a chest sees the room the stage is in when it reads the
    // bound, after OnEndWave has moved it on.
    chest.currentMapBound = &mapBound;
    chest.shakePreset = _spawnShakePreset;
    chest.localPlayer = scene.LocalPlayerRef();
    WeaponSwitchSources& weapon = sources.weaponSwitch;
    weapon.scene = &scene;
    weapon.masteryDatabase = services.masteryDatabase;
    weapon.spawner = &adventureSpawner;
    // The screens are built after enter: the pad is looked up when the event needs it.
    weapon.findControlPad = [this]() -> Controls::ControlViewPresenter* {
        AdventureScenePresenter* presenter = StagePresenter();
        return presenter ? presenter->ControlPad() : nullptr;
    };
    weapon.tutorialSave = services.tutorialSave;
    weapon.aiBehaviorDatabase = services.aiBehaviorDatabase;
    weapon.canAutoPlay = services.canAutoPlay;
    weapon.preloader = services.preloader;
    weapon.currentEquipment = scene.LocalPlayerData().Equipments();
    weapon.loadNewRequestedAssets = [this] { return LoadNewRequestedAssets(); };
    GraveSources& grave = sources.grave;
    // A grave raises its ally through this stage's own CreateNpcPlayer, so the actor and its
    // assets belong to the running scene.
    grave.spawnAlly = [this](PlayerGameplayData data) { return CreateNpcPlayer(std::move(data)); };
    grave.hub = services.hub;
    grave.localPlayer = &scene.LocalPlayerData();
    grave.gameplayCamera = Camera();
    grave.shakePreset = _spawnShakePreset;
    grave.spawner = &adventureSpawner;
    // The hook runs after the fields above are filled and before the creators are made from them,
    // so what it sets reaches the events.
    SceneHooks()->fillStageEventSources(sources);

    // Both objects exist even when the database is missing and the method returns below. The wave
    // and turn handlers then report to a controller without events.
    _stageEventFactory = std::make_shared<StageEventFactory>();
    _stageEventController = std::make_shared<StageEventController>();
    if (!services.monsterDatabase) {
        Host::Log::Error("The adventure scene has no monster database: the stage runs without its events");
        return;
    }
    // The creators have to be registered first, because the next call uses the factory to turn the
    // row's entries into events.
    AddAdventureEventCreators(*_stageEventFactory, sources);
    AddStageEvents(*_stageEventController, *_stageEventFactory, row.Events());
}

void AdventureStage::StartStageEvents() {
    // The stage start reaches the events before the toggle is touched. The toggle is held weakly,
    // so nothing happens to it when the screens are gone. The free right is opened before the
    // refresh, which then works with it in place.
    if (StageEventController* events = _stageEventController.get()) events->StartStage();
    if (auto autoControl = _autoControl.lock()) {
        if (_freeAutoFight.get()) autoControl->OpenFreeAutoFight();
        autoControl->RefreshControl();
    }
}

// ---- per frame

void AdventureStage::ExecuteStage() {
    GameplayScene& scene = Scene();
    StageEventController* events = _stageEventController.get();
    // The events run on after the stage has ended (a chest's loot, a switch's tutorial).
    if (events)
        if (const AdventureSpawner* s = _spawner.get()) events->Execute(s->CurrentWaveId(), s->CurrentTurnId());
    // From here on the timer stands still, so the seconds spent pulling in the drops do not count
    // against the 120 s star.
    if (scene.EndGame()) return;
    _timer = _timer.get() + Host::Time::deltaTime();
    if (AdventureScenePresenter* presenter = StagePresenter()) presenter->UpdateTimer(_timer.get());
    // The trigger is tested only between OnEndWave, which sets `enteringWave`, and OpenNextRoom,
    // which clears it. An event can hold the heroes back meanwhile by blocking the transition.
    if (!Hero() || !enteringWave.get() || (events && events->BlockingWaveTransition())) return;
    for (const auto& handle : _playerActors) {
        Character::PlayerActor* player = handle.get();
        // Destroyed, inactive and dead heroes are passed over, so a fallen ally cannot keep the
        // next room closed.
        if (!player || !player->gameObject().activeInHierarchy() || player->IsDead()) continue;
        // One living hero short of the trigger is enough to wait. The test is strict: with the
        // trigger at 22, a hero standing at exactly 22 still holds the room.
        if (!(player->CachedTransform().position().x > _triggerNextRoomX.get())) return;
    }
    OpenNextRoom();
}

void AdventureStage::OpenNextRoom() {
    // Cleared first, so the next frame does not open the room a second time.
    enteringWave = false;
    AdventureSpawner* adventureSpawner = _spawner.get();
    if (!adventureSpawner) return;
    if (ICameraManager* camera = Camera()) camera->EnterRoom(adventureSpawner->NextWaveId(), true);
    if (AdventureScenePresenter* presenter = StagePresenter()) {
        presenter->HideLetGoText();
        // The spawner is told to start the next wave only in the delayed call below, so its
        // current id still names the cleared wave and + 1 the coming one.
        presenter->OnNextWave(adventureSpawner->CurrentWaveId() + 1);
    }
    // OnEndWave has already removed the old portals and moved `mapBound`, so these appear in the
    // new room.
    CreatePortals();
    DelayedOnStage(DelaySpawnMonsterWave, [this] {
        if (AdventureSpawner* s = _spawner.get()) s->StartNextWave();
    });
    // Closes the way back: the heroes' left edge moves up to the new room only now that they are
    // inside it.
    SetPlayersBoundEdge(true, mapBound.XLow);
}

void AdventureStage::SetPlayersBoundEdge(bool left, float value) { StageRooms::SetHeroesBoundEdge(_playerActors, left, value); }

// ---- spawner and camera events

void AdventureStage::OnStartWave(int waveId, bool lastWave) {
    if (StageEventController* events = _stageEventController.get()) events->StartWave(waveId, lastWave);
}

void AdventureStage::OnEndWave(int currentWave, bool lastWave) {
    // The events hear of every wave's end, the last one included. The return below skips only the
    // room change, as no room follows the last wave.
    if (StageEventController* events = _stageEventController.get()) events->EndWave(currentWave, lastWave);
    if (lastWave) return;
    ICameraManager* camera = Camera();
    if (!camera) return;
    enteringWave = true;
    if (AdventureScenePresenter* presenter = StagePresenter()) presenter->ShowLetGoText();
    // Opens the passage between two rooms. With rooms from 0 to 20 and 20 to 40, the trigger lies
    // at 20 + 2 = 22, the camera may range from 0 to 40 and the heroes' right edge becomes 40.
    // Their left edge is left alone until OpenNextRoom sets it to 20.
    Host::Bound2D previous;
    camera->CalculateRoomBound(currentWave, previous);
    Host::Bound2D& room = mapBound;
    // Writes the next room straight into `mapBound`, which is why the cleared room's bound was
    // calculated into a local of its own.
    camera->CalculateRoomBound(currentWave + 1, room);
    _triggerNextRoomX = room.XLow + TriggerWaveOffsetX;
    camera->SetCameraHorizontalBoundaries(previous.XLow, room.XHigh);
    SetPlayersBoundEdge(false, room.XHigh);
    DespawnPortals();
}

void AdventureStage::OnStartTurn(int waveId, int turnId) {
    // Sound and shake come once per turn, however many monsters the turn brings.
    Host::Audio::Current().Play(_spawnSound);
    if (StageEventController* events = _stageEventController.get()) events->StartTurn(waveId, turnId);
    if (ICameraManager* camera = Camera()) camera->Shake(_spawnShakePreset);
}

void AdventureStage::OnEndTurn(int waveId, int turnId) {
    if (StageEventController* events = _stageEventController.get()) events->EndTurn(waveId, turnId);
}

void AdventureStage::OnSpawnBoss(Character::Actor& boss) {
    AdventureScenePresenter* presenter = StagePresenter();
    if (!presenter || !_levelData.get()) return;
    // The hub's services are read afresh rather than kept from entering. If the database is
    // missing or does not know the boss, the raw boss id is passed on as the text key.
    const AdventureSceneServices services = StageServices();
    std::string name = _levelData.get()->BossId;
    if (services.monsterDatabase)
        if (const auto data = services.monsterDatabase->GetMonsterData(_levelData.get()->BossId)) name = data->NameKey;
    presenter->ShowBossUI(boss.Health(), presenter->LocalizedText(name));
}

// Narrows the camera from the two-room span OnEndWave gave it to the new room alone. The ids are
// not needed, since `mapBound` already describes that room.
void AdventureStage::OnFinishedRoomTransition(int, int) { StageRooms::FitCameraToRoom(Camera(), mapBound); }

// Fills the two handles that DespawnPortals later works on; the positions come from `mapBound`, so
// it must hold the wanted room by then.
void AdventureStage::CreatePortals() { StageRooms::SpawnPortals(_portalTemplate.get(), mapBound, _portalLeft, _portalRight); }

void AdventureStage::DespawnPortals() { StageRooms::DespawnPortals(_portalLeft, _portalRight); }

void AdventureStage::DelayedOnStage(float seconds, std::function<void()> call) {
    // The call is tied to the stage object, and ExitStage kills that target's tweens. This is what
    // lets the callers capture a bare `this`.
    Host::Tweens::DelayedCall(seconds, std::move(call)).SetTarget(StageObject());
}

// ---- results

bool AdventureStage::StageClear() const {
    const AdventureSpawner* s = _spawner.get();
    // A stage without a spawner does not count as clear, so a failed set-up is not taken for a
    // victory.
    return s && s->IsStageClear();
}

bool AdventureStage::LocalHeroDead() const {
    const Character::PlayerActor* hero = Hero();
    // A missing hero is not a dead one: no defeat is reported while there is no local hero.
    return hero && hero->IsDead();
}

void AdventureStage::WinStage() {
    if (AdventureScenePresenter* presenter = StagePresenter()) {
        presenter->PrepareVictory();
        if (TimerViewPresenter* timer = presenter->Timer()) timer->OnWinLose();
    }
    // The delayed zoom of 0.5 takes back this -0.5, and the same call returns the time scale from
    // 0.3 to 1.
    if (ICameraManager* camera = Camera()) camera->Zoom(-0.5f, 0.3f);
    Host::Time::setTimeScale(0.3f);
    DelayedOnStage(0.5f, [this] {
        Host::Time::setTimeScale(1.f);
        if (ICameraManager* camera = Camera()) camera->Zoom(0.5f, 0.3f);
    });
    // A replaced source never cancels its old tokens: end a pull still running first.
    _lootPull.Cancel();
    _lootPull = Host::CancellationTokenSource();
    // Not awaited: the messages and the seasonal drop below go ahead, and the victory screen is
    // shown from inside the coroutine.
    SuckNearbyItemBeforeShowUI(_lootPull.Token()).Forget();
    if (const AdventureLevelData* row = _levelData.get()) {
        Bus::Messenger::Broadcast<int, int, int>("cadstage", static_cast<int>(_difficulty.get()), row->MapId, row->StageId);
        Bus::Messenger::Broadcast<int, const AdventureLevelData*, float>(
            "winad", static_cast<int>(Data::Constant::CurrentCharacter), row, _timer.get());
        DropSeasonalWinLoot(*row);
    }
}

void AdventureStage::DropSeasonalWinLoot(const AdventureLevelData& row) {
    const Items::LootDropFactory* drops = _lootDropFactory.get();
    // Nothing is dropped without a factory, a seasonal loot, a real loot type or a creator for
    // that type. Otherwise the loot falls where StageHitResult last noted a kill, with Legendary
    // rarity whatever monster that was.
    if (!drops) return;
    const LootPtr loot = SceneHooks()->seasonalWinLoot(row);
    if (!loot || loot->LootType() == Data::LootType::Null) return;
    if (const Items::IDropCreator* creator = drops->GetDropCreator(loot->LootType()))
        creator->CreateDropObject(*loot, row.MonsterLevel, MonsterRarity::Legendary, _lastKillPosition);
}

Host::Task<void> AdventureStage::SuckNearbyItemBeforeShowUI(Host::CancellationToken token) {
    _lootPullDone = false;
    const bool pulled = co_await StageRooms::PullDropsToHero(Hero(), LootCollectableDelay, LootPullDeadline, token, "adventure");
    // A pull that reports false ends here, without stars, win sound or victory screen.
    if (!pulled) co_return;

    // The hero is looked up again after the wait instead of being held across it.
    Character::PlayerActor* hero = Hero();
    // Health is read after the pull, not at the moment of victory. No hero or a maximum of 0
    // counts as a share of 0, which avoids a division by zero and leaves the time star as the only
    // extra one.
    const float health = hero && hero->Health().MaxHealth() > 0.f ? hero->Health().CurrentHealth() / hero->Health().MaxHealth() : 0.f;
    _stars = StarsFor(health, _timer.get());

    Host::Audio::Current().StopGroup(_musicSound);
    Host::Audio::Current().Play(_winSound);
    AdventureScenePresenter* presenter = StagePresenter();
    if (presenter) presenter->HideBattleUI();
    // Input is switched off before the idle state is set, so the hero stays put behind the victory
    // screen.
    if (hero) {
        hero->InputHandler().SetActive(false);
        hero->ChangeState<Character::IdleState>();
    }
    if (ICameraManager* camera = Camera()) {
        // The room and its horizontal bound are released first, so they no longer limit the zoom
        // and the sideways offset that follow.
        camera->SetActiveRoom(false);
        camera->SetActiveHorizontalCameraBound(false);
        camera->Zoom(-1.f, 0.3f);
        camera->SetFollowOffsetX(2.5f);
    }
    // Set after the stars are counted and before the screen opens, so whatever the screen asks of
    // the stage is final.
    _lootPullDone = true;
    if (presenter) presenter->OnWin(_stars.get(), _timer.get());
}

void AdventureStage::LoseStage() {
    AdventureScenePresenter* presenter = StagePresenter();
    if (presenter) presenter->PrepareDefeat();
    if (presenter)
        if (TimerViewPresenter* timer = presenter->Timer()) timer->OnWinLose();
    if (const AdventureLevelData* row = _levelData.get())
        Bus::Messenger::Broadcast<int, const AdventureLevelData*, float>(
            "losead", static_cast<int>(Data::Constant::CurrentCharacter), row, _timer.get());
    // Paused, not torn down: OnResurrectWatchAd resumes this same spawner where the defeat stopped
    // it.
    if (AdventureSpawner* s = _spawner.get()) s->PauseSpawn();
    Host::Audio::Current().StopGroup(_musicSound);
    Host::Audio::Current().Play(_loseSound);
    if (presenter) presenter->OnLose(_timer.get());
}

void AdventureStage::EndStage() { Bus::Messenger::Broadcast("EndAdventureGame"); }

// ---- heroes and hits

void AdventureStage::SetupStagePlayer(Character::PlayerActor& player) {
    // Kept as handles because the list does not own the actors; a destroyed one reads as null in
    // ExecuteStage.
    _playerActors.push_back(Host::Handle<Character::PlayerActor>(&player));
    if (auto* tree = player.GetComponent<Character::BehaviourTreeInput>()) {
        tree->AddAdventureSceneToTree(*this);
        // The trees and their paths come through the hub, whoever switches the bot on later.
        StageServices().giveTreeTheHub(*tree);
    }
    // Only the local hero is taken off the bot, and the idle state ends whatever the bot had
    // begun. An ally keeps its AI setting.
    if (&player == Hero() && player.EnableAI()) {
        player.SetEnableAI(false);
        player.ChangeState<Character::IdleState>();
    }
}

void AdventureStage::StageHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::HitResult result) {
    // A null result leaves the earlier position standing. DropSeasonalWinLoot uses the last one
    // noted.
    if (AI::NpcActor* monster = StageRooms::SpawnKillLoot(_lootDropFactory.get(), attacker, defender, result))
        _lastKillPosition = monster->CenterPosition();
}

// ---- the revive

void AdventureStage::OnResurrectWatchAd(float hpPercentage) {
    // Takes back the defeat step by step: sound, health, dead flag, screens, input, result check
    // and spawner.
    Host::Audio::Current().StopGroup(_loseSound);
    Host::Audio::Current().PlayLooping(_musicSound);
    Character::PlayerActor* hero = Hero();
    if (hero) {
        // The argument is a percentage, not a share: 50 with a maximum of 800 sets the health to
        // 400.
        hero->Health().SetCurrentHealth(hero->Health().MaxHealth() * hpPercentage / 100.f);
        // The same modifier object is captured by the delayed call below, so that call removes
        // this very bonus and no other. The hero goes in as a handle, as he may be gone by then.
        auto modifier = std::make_shared<Tallowpine::Stat::StatModifier>(10.f, Tallowpine::Stat::StatModType::Flat, this);
        hero->Stats().AddModifier(Attributes::StatKeys::DmgReduction, modifier, this);
        // Not bound to the scene: the removal comes 3 s later even when the scene has been left.
        Host::Tweens::DelayedCall(3.f, [handle = Host::Handle<Character::PlayerActor>(hero), modifier] {
            if (Character::PlayerActor* revived = handle.get())
                revived->Stats().RemoveModifier(Attributes::StatKeys::DmgReduction, modifier);
        });
        // Health was raised first, so the hero is not marked alive while still at zero.
        hero->SetIsDead(false);
        hero->BackToDefaultState();
    }
    if (AdventureScenePresenter* presenter = StagePresenter()) presenter->ShowCoreUI();
    if (hero)
        if (auto autoControl = _autoControl.lock()) {
            // The toggle's state decides who steers the revived hero, so a player who was on auto
            // play stays on it.
            if (autoControl->IsAutoPlay()) hero->SwitchInputToAI();
            else hero->SwitchInputToPlayer();
        }
    // Comes after the hero is alive again; otherwise LocalHeroDead would still hold and the next
    // check would report the defeat once more.
    Scene().ResetCheckingResult();
    if (AdventureSpawner* s = _spawner.get()) s->ResumeSpawn();
}

// ---- the ally hero

Host::Task<Character::NpcPlayerActor*> AdventureStage::CreateNpcPlayer(PlayerGameplayData data) {
    // The stage may end while this waits: everything below reads the stage through this handle.
    const Host::Handle<Host::GameObject> stage(StageObject());
    // `data` is taken by value, so the coroutine has its own copy to fill across the waits. The
    // skeleton is loaded only when the caller did not supply one.
    if (!data.PlayerSkeletonDataAsset) {
        co_await LoadSkeletonInto(data);
        if (!stage) co_return nullptr;
    }
    GameplayScene& scene = Scene();
    scene.RequestPlayerResources("local", data);
    // Read after the wait above, so the preloader and the databases are the current ones.
    const AdventureSceneServices services = StageServices();
    StageRooms::RequestAllyTrees(services.preloader(), services.aiBehaviorDatabase, scene, data,
                                 _allyTemplate.get(), kAllyTree);
    try {
        // A failed load is logged and the method goes on; callers still have to expect a null
        // ally, which is returned when none could be spawned or revived.
        co_await LoadNewRequestedAssets();
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("The ally hero's assets did not all load: ") + error.what());
    }
    if (!stage) co_return nullptr;

    // The handle is kept between calls, so a second grave brings back the same actor instead of
    // adding another.
    Character::NpcPlayerActor* ally = StageRooms::SpawnOrReviveAlly(_npcPlayerActor, _allyTemplate.get(), scene, data, "adventure");
    if (!ally) co_return nullptr;
    Character::PlayerActor* hero = Hero();
    StageRooms::PlaceAllyHero(*ally, hero, services.giveTreeTheHub, kAllyTree);
    co_return ally;
}

// ---- leaving

void AdventureStage::ExitStage(bool reload, const AdventureSceneServices& services) {
    // Boosters come off through the list saved on entering, which does not depend on the scene
    // memory that is cleared below.
    if (Character::PlayerActor* hero = Hero())
        for (BoosterRuntime* booster : _usedBoosters)
            if (booster) booster->Remove(hero->Stats());
    _usedBoosters.clear();
    _spawnerEvents.clear();
    // On a reload the memory stays, so RequestStageAssets finds the same stage and the same
    // boosters again.
    if (!reload && services.memory) {
        services.memory->Forget<MapSelectionMemory>();
        services.memory->Forget<UseBoosterMemory>();
    }
    if (!reload)
        if (StageEventController* events = _stageEventController.get()) events->Dispose();
    if (StageEventFactory* factory = _stageEventFactory.get()) factory->Dispose();
    _stageEventController = nullptr;
    _stageEventFactory = nullptr;
    if (_killTracking) SceneHooks()->stopKillTracker(kKillTracker);
    _killTracking = false;
    // This and the next three lines silence what could still call into the stage: the delayed
    // stage start, the loot pull, the revive message and the tweens bound to the stage object.
    _stageStart.Kill();
    _lootPull.Cancel();
    _resurrectListener = Bus::Subscription();
    Host::Tweens::KillTarget(StageObject());
    _playerActors.clear();
    // The teams are given back the very records EnterStage added, so this has to happen before the
    // list is cleared.
    if (const auto& teams = Scene().TeamManager())
        for (const auto& modifier : _mapModifiers) teams->RemoveTeamModifiers(*modifier);
    _mapModifiers.clear();
}

// ---- developer operations

void AdventureStage::CheatHp() {
    Character::PlayerActor* hero = Hero();
    if (!hero) return;
    hero->Stats().SetBaseValue(Attributes::StatKeys::Hp, 1e10f);
    // Set after the base value, so the current health is filled up to the raised maximum.
    hero->Health().SetCurrentHealth(hero->Health().MaxHealth());
}

void AdventureStage::CheatDamage(float damage) {
    if (Character::PlayerActor* hero = Hero()) hero->Stats().SetBaseValue(Attributes::StatKeys::Damage, damage);
}

void AdventureStage::SpawnChestEvent(int id, int wave) {
    StageEventFactory* factory = _stageEventFactory.get();
    StageEventController* events = _stageEventController.get();
    if (!factory || !events) return;
    // The parameters are text, and the wave comes before the id although the arguments run the
    // other way: id 7 in wave 2 gives "1", "test", "2", "7".
    const Data::StageEventParams params{"LootChest", {"1", "test", std::to_string(wave), std::to_string(id)}};
    if (auto event = factory->CreateStageEvent(params)) events->AddStageEvent(std::move(event));
}

void AdventureStage::ShowSafeZone() {
    const AdventureMapDatabase* maps = _mapDatabase.get();
    const PlayerData* player = _playerData.get();
    if (!maps || !player) return;
    const int level = player->PlayerLevel();
    const SafeZoneData* zone = nullptr;
    // The row comes back through `zone`, so both the answer and the pointer are tested before it
    // is used.
    if (!maps->TryGetSafeZoneData(level, zone) || !zone) {
        Host::Log::Warning("No safe zone for level " + std::to_string(level));
        return;
    }
    // Without a stage row the hero's own level stands in for the monsters'.
    const int monsterLevel = _levelData.get() ? _levelData.get()->MonsterLevel : level;
    Host::Log::Info("SafeZoneData: " + zone->ToString() + " ==== ExpMul: " + std::to_string(zone->ExpMultiplier(level, monsterLevel)));
}

void AdventureStage::Reflection_EndSpawn() {
    Scene().KillAllEnemy();
    if (AdventureSpawner* s = _spawner.get()) s->PauseSpawn();
}

void AdventureStage::Reflection_StartSpawn() {
    // Goes through StartSpawn with no delay, unlike the revive, which calls ResumeSpawn.
    if (AdventureSpawner* s = _spawner.get()) s->StartSpawn(0.f);
}

}  // namespace Framework::Stages
