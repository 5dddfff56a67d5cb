/*
 * Runs a battle room by room: it chooses a map row, requests the map and monster templates, enters
 * the first room and lets a WaveSpawner send the monsters. The spawner's events and the per-frame
 * ExecuteStage then drive the stage: the end of a wave opens the next room, and heroes who walk
 * past the trigger start the next spawn. _mapBound and _triggerNextRoomX are the state these steps
 * share, and the order in which they are written matters. A win slows time, pulls in the drops,
 * counts the stars and broadcasts them. Assets are requested before entering, and ExitStage ends
 * whatever is still waiting.
 */
#include "game/features/scenes/WaveScene.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "framework/stat/StatModifier.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/ICameraManager.h"
#include "game/core/engines/IHealth.h"
#include "game/core/stats/StatKey.h"
#include "game/features/items/DropObjects.h"
#include "game/features/progression/PetActor.h"
#include "game/features/scenes/AutoFightTrees.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/StageRooms.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {

namespace WaveBus = Tallowpine::EventSystem;

// Both limits are inclusive: 0.6 health at exactly 120 s gives 1 + 1 + 1 = 3, while 0.59 at 121 s
// gives 1. The result is never below 1, even for zero health.
int WaveStage::StarsFor(float healthFraction, float battleTimeSecs) {
    return 1 + (healthFraction >= 0.6f ? 1 : 0) + (battleTimeSecs <= 120.f ? 1 : 0);
}

std::string WaveStage::MapPathFor(DeviceClass device, int mapId) {
    return std::string(device == DeviceClass::LowEnd ? "Map_LowEnd_" : "Map_") + std::to_string(mapId);
}

// ---- assets

const NewData::AdventureMapData* WaveStage::RequestAdventureMapData() {
    // A row set beforehand wins. Free play relies on this: it calls SetMapData before the base
    // requests its assets.
    if (_mapData.get()) return _mapData;
    const WaveSceneServices services = WaveServices();
    if (services.memory)
        if (const auto selection = services.memory->RetrieveMemory<NewMapSelectionMemory>())
            if (auto chosen = selection->Map()) {
                // _mapData is only a raw pointer, so this member shares ownership of the row.
                // Without it the row could go when ExitStage makes the memory forget the
                // selection.
                _chosenMap = chosen;
                return chosen.get();
            }
    // With no map chosen, the Normal row 0, 0 is played; without a database the result is null.
    return services.mapDatabase ? services.mapDatabase->GetMapDetail(Data::Difficulty::Normal, 0, 0) : nullptr;
}

std::vector<std::shared_ptr<NewData::MonsterMapData>> WaveStage::CreateMonsterList() {
    const WaveSceneServices services = WaveServices();
    std::vector<std::shared_ptr<NewData::MonsterMapData>> rows;
    // Reads _mapData, so the row must be chosen first. A missing database, row or spawn list gives
    // an empty list, not an error.
    if (!services.mapDatabase || !_mapData.get()) return rows;
    if (auto spawns = services.mapDatabase->GetMonstersSpawnData(_mapData.get()))
        rows.assign(spawns->begin(), spawns->end());
    return rows;
}

std::string WaveStage::CreateMapPath() {
    const NewData::AdventureMapData* row = _mapData.get();
    // Without a row the id falls back to 0, so a device that is not low-end asks for "Map_0".
    return MapPathFor(WaveServices().deviceClass, row ? row->MapId : 0);
}

void WaveStage::RequestStageAssets() {
    GameplayScene& scene = Scene();
    // The row comes first because CreateMonsterList and CreateMapPath both read it. A missing row
    // is logged but does not stop the requests.
    _mapData = RequestAdventureMapData();
    if (!_mapData.get()) Host::Log::Error("The wave scene has no map row to play");
    _monsterList = CreateMonsterList();
    RequestMonsters(_monsterList);
    _mapPath = CreateMapPath();
    // EnterStage asks for the map under this same id, "map"; the two must match.
    scene.RequestTemplate("map", static_cast<const std::string&>(_mapPath));
    if (Host::GameObject* effect = _spawnEffect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 3);
    if (Host::GameObject* portal = _portalTemplate.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*portal, 2);
}

void WaveStage::RequestMonsters(const std::vector<std::shared_ptr<NewData::MonsterMapData>>& rows) {
    GameplayScene& scene = Scene();
    // One boss row anywhere in the list sets the boss music for the whole stage, not just for its
    // wave.
    const bool boss = std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && row->IsBoss(); });
    _musicSound = std::string(boss ? "Music_BossFight" : "Music_Map");
    const Monsters::NewMonsterDatabase* monsters = WaveServices().monsterDatabase;
    auto& requested = _requestedMonsters;
    // The map is rebuilt on each call, so ids of an earlier list do not linger.
    requested.clear();
    std::vector<std::string> seen;
    for (const auto& row : rows) {
        // One template per monster id: its first row's, whatever grade the later rows have.
        if (!row || std::find(seen.begin(), seen.end(), row->EnemyId) != seen.end()) continue;
        // The id is marked before the lookup, so one without a template is reported once and its
        // later rows are not tried. Rows A, A, B thus lead to two lookups.
        seen.push_back(row->EnemyId);
        std::string assetId;
        // A lookup that throws out_of_range is treated like a missing database: the id stays
        // empty, and the monster is logged and skipped while the others go on.
        if (monsters) try {
                assetId = monsters->GetMonsterPrefab(*row);
            } catch (const std::out_of_range&) {
                assetId.clear();
            }
        if (assetId.empty()) {
            Host::Log::Error("The wave scene has no template for monster " + row->EnemyId + " of elite id " +
                             std::to_string(row->EliteId));
            continue;
        }
        requested[row->EnemyId] = assetId;
        // The asset id doubles as the request id, which is how EnterStage finds the template again
        // from the values of _requestedMonsters.
        scene.RequestTemplate(assetId, assetId);
    }
}

void WaveStage::RequestAIBehaviour(Data::ItemType masteryType) {
    const WaveSceneServices services = WaveServices();
    Tallowpine::SceneManagement::AssetPreloader* preloader = services.preloader();
    if (!preloader || !services.aiBehaviorDatabase) return;
    // Works on a copy, so the local player's own weapon type stays as it is.
    PlayerGameplayData data = Scene().LocalPlayerData();
    data.MasteryType = masteryType;
    RequestAutoFightTrees(*preloader, *services.aiBehaviorDatabase, data);
}

// ---- entering

void WaveStage::EnterMonsterStage() {
    const WaveSceneServices services = WaveServices();
    // Asks the memory again instead of testing _mapData, which may also hold the fallback row or
    // the one free play has set.
    const auto selection = services.memory ? services.memory->RetrieveMemory<NewMapSelectionMemory>() : nullptr;
    // The loot table rows only for a map the player chose; a practice map drops table-free loot.
    if (const auto chosen = selection ? selection->Map() : nullptr)
        _lootDropFactory = MakeWaveLootDrops(chosen->ItemRewardPlayerLevel, true);
    else _lootDropFactory = MakeWaveLootDrops(0, false);
}

void WaveStage::EnterStage() {
    GameplayScene& scene = Scene();
    Host::Audio::Current().PlayLooping(_musicSound);
    Character::PlayerActor* hero = Hero();
    Host::GameObject* map = scene.RequestedTemplate("map");
    // An alias, not a copy: the bound that EnterFirstRoom leaves here is what the spawner, the
    // trigger and the portals use below.
    Host::Bound2D& room = _mapBound;
    StageRooms::EnterFirstRoom(map, Camera(), room, hero, MapMinY, MapMaxY);
    if (ICameraManager* camera = Camera())
        camera->AddFinishedRoomTransitionCallback([handle = Host::Handle<Host::GameObject>(StageObject()), this](int cur, int prev) {
            if (handle) OnFinishedRoomTransition(cur, prev);
        });

    SetupMonsterSpawner();
    // The trigger lies 2 units beyond the room's right edge: with XHigh at 20 it is at 22.
    _triggerNextRoomX = room.XHigh + TriggerWaveOffsetX;

    // A factory without creators: every event of a wave map's row is the null event.
    _stageEventFactory = std::make_shared<StageEventFactory>();
    _stageEventController = std::make_shared<StageEventController>();
    if (const NewData::AdventureMapData* row = _mapData.get())
        for (const auto& params : row->Events) _stageEventController->AddStageEvent(_stageEventFactory->CreateStageEvent(params));

    if (map) Tallowpine::Pooling::PoolFactory::Spawn(*map, {0.f, 0.f, 0.f}, Host::Rotation::identity());
    CreatePortals();
    // The templates are handed over before the delayed start below, so the spawner has them when
    // it begins. A monster whose template did not load is passed over.
    if (WaveSpawner* spawner = _spawner.get())
        for (const auto& [id, assetId] : static_cast<const std::map<std::string, std::string>&>(_requestedMonsters))
            if (Host::GameObject* monster = scene.RequestedTemplate(assetId)) {
                Tallowpine::Pooling::PoolFactory::WarmPool(*monster, 1);
                spawner->AddMonsterTemplate(id, *monster);
            }
    // OnStartStage is virtual, so a derived scene can add its own steps to the delayed start, as
    // free play does.
    DelayedOnStage(DelaySpawnMonsterWave, [this] { OnStartStage(); });
}

void WaveStage::SetupMonsterSpawner() {
    GameplayScene& scene = Scene();
    _monsterFactory = SceneHooks()->makeMonsterFactory();
    // Without a factory no spawner is made: no waves come, and StageClear stays false.
    if (!_monsterFactory.get()) {
        Host::Log::Error("The wave scene has no monster factory");
        return;
    }
    const NewData::AdventureMapData* row = _mapData.get();
    auto spawner = std::make_shared<WaveSpawner>(scene.TeamManager(), *_monsterFactory.get(), row ? row->MaxAtOnce : 0,
                                                 _monsterList, _mapBound, _spawnEffect.get(), "0");
    _spawner = spawner;
    auto& events = _spawnerEvents;
    // Subscriptions from an earlier setup are dropped first, so the new list holds only those of
    // the spawner just made.
    events.clear();
    events.push_back(spawner->OnStartWave.Subscribe([this](int wave, bool last) { OnStartWave(wave, last); }));
    events.push_back(spawner->OnEndWave.Subscribe([this](int wave, bool last) { OnEndWave(wave, last); }));
    events.push_back(spawner->OnStartTurn.Subscribe([this](int wave, int turn) { OnStartTurn(wave, turn); }));
    events.push_back(spawner->OnEndTurn.Subscribe([this](int wave, int turn) { OnEndTurn(wave, turn); }));
    // Rooms count from 0, but wave ids need not. The first id is kept so that id minus first gives
    // the room: with first id 1, wave 3 is fought in room 2.
    _firstWaveIndex = spawner->FirstWaveId();
}

void WaveStage::OnStartStage() {
    if (WaveSpawner* spawner = _spawner.get()) spawner->StartSpawn(0.f);
    if (StageEventController* events = _stageEventController.get()) events->StartStage();
}

void WaveStage::EnterFreePlay(std::shared_ptr<Tallowpine::Stat::StatModifier>& damageReductionMod, float maxHealth) {
    Character::PlayerActor* hero = Hero();
    if (!hero) return;
    // The modifier is created into the caller's pointer, so the caller keeps hold of it; the stage
    // is named as its source.
    damageReductionMod = std::make_shared<Tallowpine::Stat::StatModifier>(10.f, Tallowpine::Stat::StatModType::Flat, this);
    hero->Stats().AddModifier(Attributes::StatKeys::DmgReduction, damageReductionMod, this);
    hero->Health().SetMinHealth(1000.f);
    hero->Health().SetMaxHealth(maxHealth);
    if (hero->EnableAI()) {
        hero->SetEnableAI(false);
        // Turning the AI off does not by itself change the hero's state, so the hero is also put
        // into idle.
        hero->ChangeState<Character::IdleState>();
    }
}

// A free function because the header only forward-declares the timer presenter, so its template
// layer cannot call the presenter's methods itself.
void SetWaveStageText(TimerViewPresenter& timer) { timer.SetStageText(timer.GetLocalizedString("WorldMap_Stage")); }

void RefreshWaveAutoControl(Controls::AutoControlPresenter* autoControl) {
    if (autoControl) autoControl->RefreshControl();
}

// ---- per frame

void WaveStage::ExecuteStage() {
    // Stage events run before the end-of-game test, so they go on executing after the battle has
    // ended.
    if (StageEventController* events = _stageEventController.get())
        if (const WaveSpawner* spawner = _spawner.get()) events->Execute(spawner->CurrentWaveId(), spawner->CurrentTurnId());
    // From here on the clock stands still and no room change can start, so the time used for the
    // stars leaves out the loot pull.
    if (Scene().EndGame()) return;
    _timer = _timer.get() + Host::Time::deltaTime();
    if (!Hero()) return;
    // Every living, active hero must stand strictly past the trigger.
    for (const auto& handle : _playerActors) {
        const Character::PlayerActor* player = handle.get();
        // Heroes who are gone, inactive or dead are not waited for.
        if (!player || !player->gameObject().activeInHierarchy() || player->IsDead()) continue;
        if (player->CachedTransform().position().x <= _triggerNextRoomX.get()) return;
    }
    OnEnterNextWave();
}

void WaveStage::OnEnterNextWave() {
    WaveSpawner* spawner = _spawner.get();
    if (!spawner) return;
    // The camera takes a room number, so the wave id is counted from the first wave.
    if (ICameraManager* camera = Camera()) camera->EnterRoom(spawner->CurrentWaveId() - _firstWaveIndex.get(), true);
    CreatePortals();
    // Moving the trigger to the new room's far edge keeps this method from running again next
    // frame, which would queue another spawn each time.
    _triggerNextRoomX = _mapBound.XHigh + TriggerWaveOffsetX;
    DelayedOnStage(DelaySpawnMonsterWave, [this] {
        // The spawner is looked up again when the delay ends, because ExitStage may have dropped
        // it by then.
        if (WaveSpawner* s = _spawner.get()) s->StartSpawn(0.f);
    });
    // Closes the left edge at the new room's start, so the heroes cannot walk back.
    StageRooms::SetHeroesBoundEdge(_playerActors, true, _mapBound.XLow);
}

// ---- spawner and camera events

void WaveStage::OnStartWave(int waveId, bool lastWave) {
    if (StageEventController* events = _stageEventController.get()) events->StartWave(waveId, lastWave);
    // Sets the trigger from the current bound again, so it lies beyond the room in which this wave
    // is fought.
    _triggerNextRoomX = _mapBound.XHigh + TriggerWaveOffsetX;
}

// Opens the way to the next room by joining both rooms for the camera and moving the heroes' right
// edge. Say room 0 spans 0 to 20 and room 1 spans 20 to 40: the camera may move from 0 to 40 and
// the heroes may walk up to 40.
void WaveStage::OnEndWave(int currentWave, bool lastWave) {
    const int room = currentWave - _firstWaveIndex.get();
    if (StageEventController* events = _stageEventController.get()) events->EndWave(room, lastWave);
    // There is no room after the last wave, so the bound, the edges and the portals stay as they
    // are.
    if (lastWave) return;
    ICameraManager* camera = Camera();
    if (!camera) return;
    Host::Bound2D previous;
    camera->CalculateRoomBound(room, previous);
    Host::Bound2D& bound = _mapBound;
    // This overwrites _mapBound with the next room, but _triggerNextRoomX is left alone on
    // purpose: it still marks the old room's edge, 22 in the example, and crossing it is what
    // calls OnEnterNextWave.
    camera->CalculateRoomBound(room + 1, bound);
    camera->SetCameraHorizontalBoundaries(previous.XLow, bound.XHigh);
    StageRooms::SetHeroesBoundEdge(_playerActors, false, bound.XHigh);
    StageRooms::DespawnPortals(_portalLeft, _portalRight);
}

void WaveStage::OnStartTurn(int waveId, int turnId) {
    Host::Audio::Current().Play(_spawnSound);
    if (StageEventController* events = _stageEventController.get()) events->StartTurn(waveId, turnId);
    if (ICameraManager* camera = Camera()) camera->Shake(_spawnShakePreset);
}

void WaveStage::OnEndTurn(int waveId, int turnId) {
    if (StageEventController* events = _stageEventController.get()) events->EndTurn(waveId, turnId);
}

// The room ids are not needed: _mapBound already holds the room being entered.
void WaveStage::OnFinishedRoomTransition(int, int) { StageRooms::FitCameraToRoom(Camera(), _mapBound); }

void WaveStage::CreatePortals() { StageRooms::SpawnPortals(_portalTemplate.get(), _mapBound, _portalLeft, _portalRight); }

void WaveStage::DelayedOnStage(float seconds, std::function<void()> call) {
    // The stage object is set as the tween's target so that ExitStage can kill every pending call
    // through it; the calls capture the stage and must not run after that.
    Host::Tweens::DelayedCall(seconds, std::move(call)).SetTarget(StageObject());
}

// ---- results

bool WaveStage::StageClear() const {
    const WaveSpawner* spawner = _spawner.get();
    // Without a spawner the stage does not count as cleared, so a failed setup is no win.
    return spawner && spawner->IsStageClear();
}

bool WaveStage::LocalHeroDead() const {
    const Character::PlayerActor* hero = Hero();
    // A hero who does not exist yet is not a dead one, so the stage cannot be lost before the hero
    // is there.
    return hero && hero->IsDead();
}

void WaveStage::LoseStage() {
    // Spawning is only paused; the spawner itself stays until ExitStage.
    if (WaveSpawner* spawner = _spawner.get()) spawner->PauseSpawn();
    Host::Audio::Current().StopGroup(_musicSound);
    Host::Audio::Current().Play(_loseSound);
}

void WaveStage::WinStage() {
    // This zoom is undone by the opposite one in the delayed call, which also sets the time scale
    // back to 1.
    if (ICameraManager* camera = Camera()) camera->Zoom(-0.5f, 0.3f);
    Host::Time::setTimeScale(0.3f);
    DelayedOnStage(0.5f, [this] {
        Host::Time::setTimeScale(1.f);
        if (ICameraManager* camera = Camera()) camera->Zoom(0.5f, 0.3f);
    });
    // A replaced source never cancels its old tokens: end a pull still running first.
    _lootPull.Cancel();
    _lootPull = Host::CancellationTokenSource();
    // The pull runs on its own: WinStage returns at once, and the token is the way to stop it.
    SuckNearbyItems(_lootPull.Token()).Forget();
}

Host::Task<void> WaveStage::SuckNearbyItems(Host::CancellationToken token) {
    _lootPullDone = false;
    const bool pulled = co_await StageRooms::PullDropsToHero(Hero(), LootCollectableDelay, LootPullDeadline, token, "wave");
    // A pull that reports false ends here: _lootPullDone stays false, no stars are counted and
    // nothing is broadcast.
    if (!pulled) co_return;
    AfterEndGameLoot();
}

void WaveStage::AfterEndGameLoot() {
    Host::Audio::Current().StopGroup(_musicSound);
    Host::Audio::Current().Play(_winSound);
    if (Tallowpine::UI::BaseScenePresenter* presenter = WavePresenter()) presenter->Hide();
    Character::PlayerActor* hero = Hero();
    if (hero) {
        // Input goes off before the change to idle, so the player cannot steer the hero out of it
        // again.
        hero->InputHandler().SetActive(false);
        hero->ChangeState<Character::IdleState>();
    }
    if (ICameraManager* camera = Camera()) {
        camera->SetActiveRoom(false);
        camera->SetActiveHorizontalCameraBound(false);
        camera->Zoom(-1.f, 0.3f);
        camera->SetFollowOffsetX(2.5f);
    }
    // A missing hero or a maximum of zero counts as no health, which also avoids dividing by zero.
    // 450 of 600 health is 0.75 and earns the health star; with a time of 90 s that makes 3.
    const float health = hero && hero->Health().MaxHealth() > 0.f ? hero->Health().CurrentHealth() / hero->Health().MaxHealth() : 0.f;
    _stars = StarsFor(health, _timer.get());
    _lootPullDone = true;
    // Sent last, so listeners that ask the stage find the stars and the finished flag already set.
    WaveBus::Messenger::Broadcast<int, float>("AfterEndGameLoot", _stars.get(), _timer.get());
}

// ---- heroes

void WaveStage::SetupStagePlayer(Character::PlayerActor& player) {
    // Kept as handles, which ExecuteStage tests before use, so an actor that has gone does no harm
    // in the list.
    _playerActors.push_back(Host::Handle<Character::PlayerActor>(&player));
}

Host::Task<Character::NpcPlayerActor*> WaveStage::CreateNpcPlayer(PlayerGameplayData data) {
    // The stage may be left while this waits: everything below reads the stage through this handle.
    const Host::Handle<Host::GameObject> stage(StageObject());
    if (!data.PlayerSkeletonDataAsset) {
        co_await LoadSkeletonInto(data);
        // The handle is tested after each wait, before any member is touched again.
        if (!stage) co_return nullptr;
    }
    GameplayScene& scene = Scene();
    // The hero's resources and the trees have to be requested before the load below, which fetches
    // what has been newly requested.
    scene.RequestPlayerResources("local", data);
    const WaveSceneServices services = WaveServices();
    StageRooms::RequestAllyTrees(services.preloader(), services.aiBehaviorDatabase, scene, data,
                                 npcTemplate.get(), kAllyTree);
    try {
        co_await LoadNewRequestedAssets();
    } catch (const std::exception& error) {
        // A failed load is logged and not passed on; the ally is still tried with whatever did
        // load.
        Host::Log::Error(std::string("The ally hero's assets did not all load: ") + error.what());
    }
    if (!stage) co_return nullptr;

    // The handle to an earlier ally goes in with the request, so a later call can revive that ally
    // instead of making a second one.
    Character::NpcPlayerActor* ally = StageRooms::SpawnOrReviveAlly(_npcPlayerActor, npcTemplate.get(), scene, data, "wave");
    if (!ally) co_return nullptr;
    Character::PlayerActor* hero = Hero();
    StageRooms::PlaceAllyHero(*ally, hero, services.giveTreeTheHub, kAllyTree);
    co_return ally;
}

// ---- leaving

void WaveStage::ExitStage(bool reload) {
    // The subscriptions go first, so that stopping the spawner below does not call back into a
    // stage that is being left.
    _spawnerEvents.clear();
    const WaveSceneServices services = WaveServices();
    if (!reload) {
        // A reload keeps the selection, so the same map is chosen again on the next entry.
        if (services.memory) services.memory->Forget<NewMapSelectionMemory>();
        if (StageEventController* events = _stageEventController.get()) events->Dispose();
    }
    // The spawner's loop belongs to this scene: it stops here, and dropping the spawner ends
    // every wait it is in before it touches the spawner, its monsters or the teams again.
    if (WaveSpawner* spawner = _spawner.get()) spawner->TerminateSpawner();
    _spawner = nullptr;
    _lootPull.Cancel();
    // Ends the delayed calls made through DelayedOnStage, such as a spawn still waiting for its 3
    // s.
    Host::Tweens::KillTarget(StageObject());
    _playerActors.clear();
}

// ---- developer operations

void WaveStage::LoseCurrentMap() { Scene().OnLose(); }

void WaveStage::CheatHp() {
    Character::PlayerActor* hero = Hero();
    if (!hero) return;
    hero->Health().SetMaxHealth(1e10f);
    // The maximum is raised first and then read back, so the current health matches the value the
    // hero really holds.
    hero->Health().SetCurrentHealth(hero->Health().MaxHealth());
}

void WaveStage::CheatDamage(float damage) {
    if (Character::PlayerActor* hero = Hero()) hero->Stats().SetBaseValue(Attributes::StatKeys::Damage, damage);
}

void WaveStage::SpawnChestEvent(int id, int wave) {
    // The chest event drives the first generation's spawner; a wave stage has none to give it.
    Host::Log::Error("The wave scene cannot place chest " + std::to_string(id) + " in wave " + std::to_string(wave) +
                     ": its stage events have no chest creator");
}

}  // namespace Framework::Stages
