/*
 * Runs one raid battle, from loading its assets to leaving the stage. RequestStageAssets comes
 * first: it takes the level from the short-term memory and fills _preload, which EnterStage turns
 * into warmed pools and spawner templates. EnterStage then schedules OnStartStage, which starts
 * the waves and the clock. ExecuteStage advances _timer and the display, while RaidWon and
 * RaidLost judge the same timer and the count of living monsters. Delayed calls are bound to the
 * stage object, so ExitStage can cancel them together.
 */
#include "game/features/scenes/RaidScene.h"

#include <algorithm>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/boss/BossStates.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/data/tables/Config.h"
#include "game/features/progression/PetActor.h"
#include "game/features/scenes/AutoFightTrees.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/scenes/StageRooms.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "game/core/ICameraManager.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {

namespace RaidBus = Tallowpine::EventSystem;

namespace {

// A monster's idle state, or a hero-shaped actor's (the pet).
void RaidActorToIdle(Character::Actor& actor) {
    // Both states are tested before the change; an actor with neither keeps its present state.
    if (actor.HasState<AI::ActorIdleState>()) actor.ChangeState<AI::ActorIdleState>();
    else if (actor.HasState<Character::IdleState>()) actor.ChangeState<Character::IdleState>();
}

// The kind's default template name; empty for a kind the monster table lacks.
std::string RaidKindTemplate(const Monsters::NewMonsterDatabase* monsters, const std::string& monsterId) {
    if (!monsters) return {};
    try {
        // An unknown id makes the lookup throw out_of_range. Turning that into an empty name lets
        // the caller skip one monster and still load the others.
        return monsters->GetDefaultMonsterPrefab(monsterId);
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace

// ---- assets

void RaidStage::RequestStageAssets(const RaidSceneServices& services) {
    GameplayScene& scene = Scene();
    const auto memory = services.memory ? services.memory->RetrieveMemory<RaidDungeonMemory>() : nullptr;
    // Null when the memory holds no level; the check below and the one in EnterStage both rely on
    // that.
    _raidData = memory ? memory->Data : nullptr;
    scene.RequestTemplate("map", kMapPath);
    auto& preload = _preload;
    // Emptied so that another request doesn't add to the pairs of an earlier one.
    preload.clear();
    if (!_raidData.get() || !services.raidManager) {
        Host::Log::Error("The raid scene has no raid level to fight");
        return;
    }
    for (const auto& row : services.raidManager->GetRaidMapData(*_raidData.get())) {
        // A level can list the same monster in several rows: for A, B, A only two pairs are kept
        // and A's template is requested once.
        if (!row || std::any_of(preload.begin(), preload.end(), [&](const auto& entry) { return entry.first == row->MonsterId; }))
            continue;
        const std::string name = RaidKindTemplate(services.monsterDatabase, row->MonsterId);
        if (name.empty()) {
            Host::Log::Error("The raid has no default template for monster " + row->MonsterId);
            continue;
        }
        preload.emplace_back(row->MonsterId, name);
        // The template name is both key and path here; EnterStage looks the template up by the
        // same name from _preload.
        scene.RequestTemplate(name, name);
    }
    if (services.canAutoPlay) RequestBehaviours(services);
}

void RaidStage::RequestBehaviours(const RaidSceneServices& services) {
    Tallowpine::SceneManagement::AssetPreloader* preloader = services.preloader();
    // The trees are optional: if the preloader or the database is missing, nothing is requested
    // and the raid goes on loading.
    if (preloader && services.aiBehaviorDatabase)
        RequestAutoFightTrees(*preloader, *services.aiBehaviorDatabase, Scene().LocalPlayerData());
}

// ---- entering

void RaidStage::EnterStage(const RaidSceneServices& services) {
    GameplayScene& scene = Scene();
    Host::Audio::Current().PlayLooping(kMusic);
    // A reference, not a copy: what EnterFirstRoom stores in it lands in _mapBound, which the
    // camera callback reads later.
    Host::Bound2D& room = _mapBound;
    StageRooms::EnterFirstRoom(scene.RequestedTemplate("map"), Camera(), room, Hero(), MapMinY, MapMaxY);
    // The camera may call this after the stage object is gone, so the handle is tested before
    // anything is reached through this.
    if (ICameraManager* camera = Camera())
        camera->AddFinishedRoomTransitionCallback([handle = Host::Handle<Host::GameObject>(StageObject()), this](int, int) {
            if (handle) StageRooms::FitCameraToRoom(Camera(), _mapBound);
        });

    _monsterFactory = SceneHooks()->makeMonsterFactory();
    // Returning here also skips the delayed start below, so no wave begins and the raid clock
    // doesn't run.
    if (!_monsterFactory.get() || !_raidData.get() || !services.raidManager) {
        Host::Log::Error("The raid scene has no monster factory or raid level");
        return;
    }
    auto spawner = std::make_shared<RaidDungeonSpawner>(*services.raidManager, _raidData, scene.TeamManager(),
                                                        *_monsterFactory.get(), room, "0");
    _spawner = spawner;
    if (RaidScenePresenter* presenter = StagePresenter())
        if (RaidMonsterText* counter = presenter->monsterCountText.get()) counter->SetMax(spawner->MaxSpawnAtOnce());
    // Only templates that really loaded are handed over, each with one pooled copy made in
    // advance. This comes before SpawnBossMonster so the spawner already has the templates when it
    // needs one.
    for (const auto& [id, name] : _preload)
        if (Host::GameObject* monster = scene.RequestedTemplate(name)) {
            Tallowpine::Pooling::PoolFactory::WarmPool(*monster, 1);
            spawner->AddMonsterTemplate(id, *monster);
        }
    spawner->SpawnBossMonster();
    if (Host::GameObject* map = scene.RequestedTemplate("map"))
        Tallowpine::Pooling::PoolFactory::Spawn(*map, {0.f, 0.f, 0.f}, Host::Rotation::identity());
    RaidBus::Messenger::Broadcast<const RaidModeData*>("playraid", _raidData.get());
    // A raid already lost (the hero down in the pause) never starts.
    DelayedOnStage(DelaySpawnMonsterWave, [this] {
        if (!Scene().EndGame()) OnStartStage();
    });
}

void RaidStage::OnStartStage() {
    if (RaidDungeonSpawner* spawner = Spawner()) spawner->StartSpawn(0.f);
    // The clock starts from zero here, so the wait before the first wave doesn't count as raid
    // time. Setting _started is what lets ExecuteStage advance it.
    _timer = 0.f;
    _started = true;
}

// ---- per frame

int RaidStage::MonstersAlive() const {
    const RaidDungeonSpawner* spawner = Spawner();
    // No spawner counts as no monsters, so the display and the result checks work without one.
    return spawner ? spawner->AliveMonsterCount() : 0;
}

void RaidStage::ExecuteStage() {
    // The raid time counts from the start of the stage until a result is found.
    if (_started.get() && !Scene().EndGame()) _timer = _timer.get() + Host::Time::deltaTime();
    RaidScenePresenter* presenter = StagePresenter();
    if (!presenter) return;
    // The cast drops the fraction of the elapsed time: with a limit of 60, 12.7 seconds played
    // shows 48 left. Past the limit the display stays at 0.
    presenter->UpdateTimer(static_cast<float>(std::max(0, Data::Config::RaidWinTimeCondition - static_cast<int>(_timer.get()))));
    // Updated even after the result, so the count follows the monsters that WinRaid brings down.
    if (RaidMonsterText* counter = presenter->monsterCountText.get()) counter->UpdateCount(MonstersAlive());
}

// ---- results

bool RaidStage::RaidWon() const {
    // Time must be past the limit, not just at it: with a limit of 60 and a cap of 100, 60.1
    // seconds and 99 monsters win, while 100 monsters don't.
    return _timer.get() > static_cast<float>(Data::Config::RaidWinTimeCondition) && MonstersAlive() < Data::Config::MaxRaidMonster;
}

bool RaidStage::RaidLost() const {
    const Character::PlayerActor* hero = Hero();
    // Reaching the cap is already a loss, the exact opposite of the count test in RaidWon. A dead
    // hero loses at any count, so both checks can be true together when the hero falls after the
    // limit; the order the caller asks in then decides. A missing hero isn't a defeat.
    return (hero && hero->IsDead()) || MonstersAlive() >= Data::Config::MaxRaidMonster;
}

void RaidStage::WinRaid(const RaidSceneServices& services) {
    // A death leaves the active list: the fallen are taken from a copy.
    if (RaidDungeonSpawner* spawner = Spawner()) {
        const std::vector<Host::LifeHandle<AI::NpcActor>> alive = spawner->ActiveMonsters();
        for (const auto& monster : alive)
            if (AI::NpcActor* m = monster.get()) m->Health().SetCurrentHealth(0.f);
    }
    // Only the result screen waits; the broadcast below goes out at once.
    DelayedOnStage(ResultScreenDelay, [this] {
        if (RaidScenePresenter* presenter = StagePresenter()) presenter->ShowWin(_raidData);
    });
    RaidBus::Messenger::Broadcast<bool, const RaidModeData*, float, int>("EndRaid", true, _raidData.get(), _timer.get(),
                                                                          services.playerLevel);
}

void RaidStage::LoseRaid(const RaidSceneServices& services) {
    DelayedOnStage(ResultScreenDelay, [this] {
        if (RaidScenePresenter* presenter = StagePresenter()) presenter->ShowLose(_raidData);
    });
    // The monsters jump for joy; a kind without the goblins' jump stays still.
    if (RaidDungeonSpawner* spawner = Spawner())
        for (const auto& monster : spawner->ActiveMonsters())
            if (AI::NpcActor* m = monster.get()) {
                // Cleared first, so a kind without the jump state doesn't go on with what it was
                // doing.
                m->ChangeToEmptyState();
                if (m->HasState<Character::GoblinJumpState>()) m->ChangeState<Character::GoblinJumpState>();
            }
    // A loss at the cap takes the hero down with it.
    if (Character::PlayerActor* hero = Hero()) hero->Health().Damage(hero->Health().MaxHealth(), Damage::DamageType::RAW);
    RaidBus::Messenger::Broadcast<bool, const RaidModeData*, float, int>("EndRaid", false, _raidData.get(), _timer.get(),
                                                                          services.playerLevel);
}

void RaidStage::EndRaid() {
    RaidDungeonSpawner* spawner = Spawner();
    if (!spawner) return;
    // Stopped before the actors are calmed, so the spawner adds no newcomers behind them.
    spawner->TerminateSpawner();
    for (const auto& boss : spawner->BossActiveMonsters())
        if (AI::NpcActor* b = boss.get()) RaidActorToIdle(*b);
    if (Character::PlayerActor* hero = Hero())
        if (auto* pet = hero->PetActor.get()) RaidActorToIdle(*pet);
}

void RaidStage::DelayedOnStage(float seconds, std::function<void()> call) {
    // Binding the call to the stage object is what lets ExitStage cancel it; a delayed call made
    // elsewhere without this target would survive the exit.
    Host::Tweens::DelayedCall(seconds, std::move(call)).SetTarget(StageObject());
}

// ---- leaving

void RaidStage::ExitStage(bool reload, const RaidSceneServices& services) {
    // A reload keeps the level in memory, because the next RequestStageAssets reads it again to
    // replay the same raid.
    if (!reload && services.memory) services.memory->Forget<RaidDungeonMemory>();
    // Needed here too, since a stage can be left before EndRaid has stopped the spawner.
    if (RaidDungeonSpawner* spawner = Spawner()) spawner->TerminateSpawner();
    // Drops a pending wave start or result screen, whose callbacks hold this stage and would
    // otherwise still run after it is left.
    Host::Tweens::KillTarget(StageObject());
}

}  // namespace Framework::Stages
