/*
 * Runs one tower battle from the floor chosen in the menu to the win or the loss.
 * RequestStageAssets settles the floor row and asks for its templates. EnterStage takes those
 * templates back by the same keys, sets the room bounds and builds the spawner and the stage
 * events over that row. From then on the spawner's events drive sounds, camera and stage events,
 * while ExecuteStage counts the time down and opens the next wave. The row in _floorData is what
 * the steps share: without it no spawner is built and the stage can't be cleared. Delayed steps
 * are tied to the stage object, so leaving the stage cancels them.
 */
#include "game/features/scenes/TowerScene.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/ICameraManager.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/progression/PetActor.h"
#include "game/features/scenes/MapRooms.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerMemories.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "host/audio/Audio.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {

namespace TowerBus = Tallowpine::EventSystem;

// ---- assets

void TowerStage::RequestStageAssets(const TowerSceneServices& services) {
    // Must run before EnterStage, which reads the _floorData, _musicSound and _requestedBoss set
    // here.
    GameplayScene& scene = Scene();
    std::shared_ptr<TowerFloorMemory> floor = services.memory ? services.memory->RetrieveMemory<TowerFloorMemory>() : nullptr;
    if (!floor) {
        // Started directly: the first floor, with its reward made as the floor detail makes it.
        std::shared_ptr<TowerFloorData> row;
        if (services.towerDatabase && services.towerDatabase->TryGetFloorData(0, row)) {
            // Remembered as if the menu had chosen it, because the victory screen looks up the
            // reward, and the lose screen the retry floor, in this same memory.
            floor = std::make_shared<TowerFloorMemory>(row, MakeTowerFloorReward(services.lootFactory, *row));
            if (services.memory) services.memory->Remember(floor);
        }
    }
    _floorData = floor ? floor->TowerFloorData : nullptr;
    if (!_floorData.get()) {
        Host::Log::Error("The tower scene has no floor to fight");
        return;
    }
    const TowerFloorData& row = *_floorData.get();

    _requestedBoss = false;
    _musicSound = std::string("Music_Map");
    if (!row.BossId.empty() && services.monsterDatabase) {
        // A boss the monster table lacks is left out: the floor is fought without it.
        if (const auto boss = services.monsterDatabase->GetMonsterData(row.BossId)) {
            // The boss is requested under the fixed key "boss", the other monsters under their own
            // ids. EnterStage asks for them by these keys, so both places must change together.
            scene.RequestTemplate("boss", boss->PrefabPath);
            _requestedBoss = true;
            _musicSound = std::string("Music_BossFight");
        } else {
            Host::Log::Error("Tower floor " + std::to_string(row.FloorId) + " names the unknown boss " + row.BossId);
        }
    }
    // An id the monster table lacks is passed over without a log entry. EnterStage then registers
    // just the ids whose template it gets.
    if (services.monsterDatabase)
        for (const std::string& id : row.MonsterIds)
            if (const auto monster = services.monsterDatabase->GetMonsterData(id)) scene.RequestTemplate(id, monster->PrefabPath);
    _mapPath = std::string(services.deviceClass == DeviceClass::LowEnd ? "Map_LowEnd_Tower" : "Map_Tower");
    scene.RequestTemplate("map", _mapPath);
    if (Host::GameObject* effect = _spawnEffect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 5);
}

// ---- entering

void TowerStage::EnterStage(const TowerSceneServices& services) {
    GameplayScene& scene = Scene();
    Host::Audio::Current().PlayLooping(_musicSound);
    if (!_floorData.get()) return;
    const TowerFloorData& row = *_floorData.get();
    Character::PlayerActor* hero = Hero();

    // The map names its one room; the scene's camera keeps it.
    if (Host::GameObject* map = scene.RequestedTemplate("map"))
        if (const auto* mapRooms = map->GetComponent<MapRooms>())
            if (auto* cameraRooms = Host::FindObjectOfType<Host::CameraKit::CameraRooms2D>()) cameraRooms->rooms = mapRooms->Rooms();
    // A reference to the member, not a copy: the bounds written through it are the ones MapBound()
    // returns, and the hero's limits and the spawner use them too.
    Host::Bound2D& room = _mapBound;
    if (ICameraManager* camera = Camera()) {
        camera->CalculateRoomBound(0, room);
        // The camera may see half a unit past the room on either side: a room from 0 to 20 gives
        // camera limits of -0.5 and 20.5.
        camera->SetCameraHorizontalBoundaries(room.XLow - CameraBoundHorizontalOffset, room.XHigh + CameraBoundHorizontalOffset);
    }
    if (hero) {
        // The hero may move between heights 0 and 10. The pet gets the same width, but its
        // vertical range is 0 to 0.
        hero->MovementEngine().MovementBound().Set(room.XLow, room.XHigh, MapMinY, MapMaxY);
        if (auto* pet = hero->PetActor.get()) pet->MovementEngine().MovementBound().Set(room.XLow, room.XHigh, 0.f, 0.f);
    }
    if (Host::GameObject* map = scene.RequestedTemplate("map"))
        Tallowpine::Pooling::PoolFactory::Spawn(*map, {0.f, 0.f, 0.f}, Host::Rotation::identity());

    // The spawner receives the factory and the floor row as plain objects, not as shared pointers,
    // so the stage's own members are what keeps both alive during the battle.
    _monsterFactory = SceneHooks()->makeMonsterFactory();
    if (!_monsterFactory.get()) {
        Host::Log::Error("The tower scene has no monster factory");
        return;
    }
    auto spawner = std::make_shared<TowerWaveSpawner>(scene.TeamManager(), *_monsterFactory.get(), row, room, row.MonsterLevel,
                                                      _spawnEffect.get());
    _spawner = spawner;
    auto& events = _spawnerEvents;
    // Subscriptions of an earlier entry are dropped first, so that one spawner event doesn't reach
    // the stage twice. The callbacks capture this stage, and ExitStage clears them again.
    events.clear();
    events.push_back(spawner->OnStartWave.Subscribe([this](int wave, bool last) { OnStartWave(wave, last); }));
    events.push_back(spawner->OnEndWave.Subscribe([this](int wave, bool last) { OnEndWave(wave, last); }));
    events.push_back(spawner->OnStartTurn.Subscribe([this](int wave, int turn) { OnStartTurn(wave, turn); }));
    events.push_back(spawner->OnEndTurn.Subscribe([this](int wave, int turns) { OnEndTurn(wave, turns); }));
    events.push_back(spawner->OnSpawnBoss.Subscribe([this](Character::Actor& boss) { OnSpawnBoss(boss); }));

    _stageEventFactory = std::make_shared<StageEventFactory>();
    // The sources carry a raw pointer to the spawner, so the spawner has to exist before the
    // creators are added, and the creators before the row's events are made from them.
    StageEventSources sources;
    sources.monsterDatabase = services.monsterDatabase;
    sources.spawner = spawner.get();
    sources.elite = {.spawnEffect = _spawnEffect, .spawnSound = _spawnEliteSound};
    AddTowerEventCreators(*_stageEventFactory.get(), sources);
    _stageEvents = std::make_shared<StageEventController>();
    AddStageEvents(*_stageEvents.get(), *_stageEventFactory.get(), row.Events());

    // The template requested as "boss" is registered under the row's BossId here, the name the
    // floor data knows it by.
    if (_requestedBoss.get())
        if (Host::GameObject* boss = scene.RequestedTemplate("boss")) spawner->AddMonsterTemplate(row.BossId, *boss);
    for (const std::string& id : row.MonsterIds)
        if (Host::GameObject* monster = scene.RequestedTemplate(id)) {
            Tallowpine::Pooling::PoolFactory::WarmPool(*monster, 1);
            spawner->AddMonsterTemplate(id, *monster);
        }

    // The stage events start before the spawner, so they are already running when the first wave
    // and turn are announced. Both pointers are looked up again when the delay ends.
    DelayedOnStage(DelaySpawnMonsterWave, [this] {
        if (StageEventController* stageEvents = _stageEvents.get()) stageEvents->StartStage();
        if (TowerWaveSpawner* s = Spawner()) s->StartSpawn(0.f);
    });
}

// ---- per frame

void TowerStage::ExecuteStage() {
    // Once the game has ended the countdown stands still and no further wave is released.
    if (Scene().EndGame()) return;
    // Game time: the win's slow motion slows it, the pause menu's time scale 0 stops it. The
    // time-up found here counts from the next frame's checks.
    _countdown = _countdown.get() - Host::Time::deltaTime();
    // Reaching exactly 0 already counts as time up. The countdown may then go below zero; the
    // timer label ignores values of -1 and less.
    _timeUp = _countdown.get() <= 0.f;
    if (TowerScenePresenter* presenter = StagePresenter()) presenter->UpdateTimer(_countdown.get());
    TowerWaveSpawner* spawner = Spawner();
    // The spawner holds after a wave until this flag is cleared. Both tests are needed: it must be
    // waiting, and the wave's monsters must be down. There is no extra pause between waves here.
    if (spawner && spawner->WaitForNextWave() && spawner->IsWaveClear()) spawner->SetWaitForNextWave(false);
}

// ---- spawner events

void TowerStage::OnStartWave(int waveId, bool lastWave) {
    if (StageEventController* stageEvents = _stageEvents.get()) stageEvents->StartWave(waveId, lastWave);
}

void TowerStage::OnEndWave(int waveId, bool lastWave) {
    if (StageEventController* stageEvents = _stageEvents.get()) stageEvents->EndWave(waveId, lastWave);
}

// Sound and shake belong to the turn, so a wave of three turns plays them three times.
void TowerStage::OnStartTurn(int waveId, int turnId) {
    Host::Audio::Current().Play(_spawnSound);
    if (StageEventController* stageEvents = _stageEvents.get()) stageEvents->StartTurn(waveId, turnId);
    if (ICameraManager* camera = Camera()) camera->Shake(_spawnShakePreset);
}

void TowerStage::OnEndTurn(int waveId, int turnsFinished) {
    if (StageEventController* stageEvents = _stageEvents.get()) stageEvents->EndTurn(waveId, turnsFinished);
}

void TowerStage::OnSpawnBoss(Character::Actor& boss) {
    Host::Audio::Current().Play(_spawnEliteSound);
    TowerScenePresenter* presenter = StagePresenter();
    if (!presenter || !_floorData.get()) return;
    // The boss's id stands in as its name when the monster table has no entry for it, so the bar
    // still shows some text.
    std::string name = _floorData.get()->BossId;
    if (const Monsters::MonsterDatabase* monsters = StageServices().monsterDatabase)
        if (const auto data = monsters->GetMonsterData(name)) name = data->NameKey;
    presenter->ShowBossUI(boss.Health(), presenter->LocalizedText(name));
}

void TowerStage::DelayedOnStage(float seconds, std::function<void()> call) {
    // The stage object is the tween's target, which lets ExitStage cancel calls still pending.
    // Callbacks that capture this stage should go through here, or they could run after it is
    // gone.
    Host::Tweens::DelayedCall(seconds, std::move(call)).SetTarget(StageObject());
}

// ---- results

bool TowerStage::StageClear() const {
    // Without a spawner the stage is not clear, so a scene that failed to set up can't be won.
    const TowerWaveSpawner* s = Spawner();
    return s && s->IsStageClear();
}

bool TowerStage::StageLost() const {
    const Character::PlayerActor* hero = Hero();
    // A missing hero doesn't count as a dead one; then just the countdown can lose the stage.
    return (hero && hero->IsDead()) || _timeUp.get();
}

// The win runs in three steps: slow motion at once, normal speed and zoom after a delay of 0.5,
// the victory screen after 2. The floor is marked complete right away, before that screen opens,
// because its next-floor button asks the progression for the current floor.
void TowerStage::WinStage(const TowerSceneServices& services) {
    const int floorId = _floorData.get() ? _floorData.get()->FloorId : 0;
    TowerBus::Messenger::Broadcast<int>("winTower", floorId);
    TowerBus::Messenger::Broadcast<int, int, float>("wintofir", Data::Constant::CurrentCharacterId(), floorId, _countdown.get());
    if (ICameraManager* camera = Camera()) camera->Zoom(-0.5f, 0.3f);
    Host::Time::setTimeScale(0.3f);
    DelayedOnStage(0.5f, [this] {
        Host::Time::setTimeScale(1.f);
        // Takes back the -0.5 zoom from the start of the win, so the two cancel out.
        if (ICameraManager* camera = Camera()) camera->Zoom(0.5f, 0.3f);
    });
    DelayedOnStage(2.f, [this] {
        Host::Audio::Current().StopGroup(_musicSound);
        Host::Audio::Current().Play(_winSound);
        TowerScenePresenter* presenter = StagePresenter();
        // Hiding comes before OnWin below, which shows the victory view; the other way round the
        // hide could take that view down too.
        if (presenter) presenter->Hide();
        if (Character::PlayerActor* hero = Hero()) {
            hero->InputHandler().SetActive(false);
            hero->ChangeState<Character::IdleState>();
        }
        if (ICameraManager* camera = Camera()) {
            // The room and edge limits are released first so that they don't hold back the zoom
            // and the sideways offset that follow.
            camera->SetActiveRoom(false);
            camera->SetActiveHorizontalCameraBound(false);
            camera->Zoom(-1.f, 0.3f);
            camera->SetFollowOffsetX(2.5f);
        }
        if (presenter) presenter->OnWin(_countdown.get());
    });
    // The floor fought, which a scene started without a floor memory took as floor 0 whatever the
    // player's current floor is.
    if (services.progression && _floorData.get()) services.progression->SetFloorCompletion(floorId, true);
}

void TowerStage::LoseStage() {
    // Spawning is paused first, so no new monsters arrive while the lose screen waits for its own
    // delay.
    if (TowerWaveSpawner* s = Spawner()) s->PauseSpawn();
    Host::Audio::Current().StopGroup(_musicSound);
    Host::Audio::Current().Play(_loseSound);
    if (TowerScenePresenter* presenter = StagePresenter()) presenter->OnLose();
    TowerBus::Messenger::Broadcast<int, int, float>("losetofir", Data::Constant::CurrentCharacterId(),
                                                     _floorData.get() ? _floorData.get()->FloorId : 0, _countdown.get());
}

// ---- leaving

void TowerStage::ExitStage(bool reload) {
    _spawnerEvents.clear();
    if (!reload)
        if (StageEventController* stageEvents = _stageEvents.get()) stageEvents->Dispose();
    // Drops delayed calls not yet run, such as the first spawn or the victory screen, whose
    // callbacks use this stage.
    Host::Tweens::KillTarget(StageObject());
}

}  // namespace Framework::Stages
