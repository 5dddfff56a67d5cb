/*
 * Turns a stage table row into a grave and runs the raising of its ally. The creator tests the
 * chance, settles a room, counts the grave against the session limit and builds the ally's loadout
 * before it makes the event. The event's constructor listens for "InteractGrave" and places the
 * grave; a press that finds a hero starts the Raise routine, which waits for both the ally and the
 * full ring. Protect and Release are a pair around that wait: what the first puts on the player is
 * remembered in members, so that the destructor can undo it too when the routine is cut short.
 */
#include "game/features/scenes/events/GraveResurrectionEvent.h"

#include <cmath>
#include <exception>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/stat/StatModifier.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/ICameraManager.h"
#include "game/core/stats/StatKey.h"
#include "game/features/profile/FakePlayerGenerator.h"
#include "game/features/scenes/events/GraveActor.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/core/Engine.h"
#include "host/deferred/Scheduler.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

using Tallowpine::EventSystem::Messenger;
using Tallowpine::EventSystem::Subscription;

namespace {
constexpr const char* kCrowdControlTag = "CrowdControl";
// The limit holds for a whole session; an engine reset starts a new one.
int graveSpawned = 0;
const bool kGraveCountJoinsEngineReset = [] {
    // The constant exists for its initialiser, which registers the reset during static
    // initialisation, before an event can be created.
    Host::Engine::AddResetListener("grave-count", [] { graveSpawned = 0; });
    return true;
}();

void SetMovieMode(bool on) { Messenger::Broadcast<bool>("SetActiveMovieMode", on); }
}  // namespace

// ---- the event

GraveEvent::GraveEvent(const GraveSources& sources, PlayerGameplayData allyData, Host::GameObject& graveTemplate,
                       const Host::Bound2D& roomBound)
    : _sources(sources), _allyData(std::move(allyData)) {
    _interactListener = Subscription(
        "InteractGrave",
        Host::Callback<GraveActor*, const std::vector<Character::PlayerActor*>&>::Bind<&GraveEvent::OnInteractGrave>(*this));
    // The margin keeps the grave off the room's ends: a room from -10 to 10 draws x between -8 and
    // 8.
    float x = Host::Random::Range(roomBound.XLow + kEdgeMargin, roomBound.XHigh - kEdgeMargin);
    if (std::fabs(x) < kEdgeMargin) x += kEdgeMargin;
    GraveActor* grave =
        Tallowpine::Pooling::PoolFactory::Spawn<GraveActor>(graveTemplate, {x, 0.f, 0.f}, Host::Rotation::identity()).get();
    if (grave) {
        if (Host::UI::Text* label = grave->playerName.get())
            label->SetText(_allyData.PlayerName + "\n" + "lv " + std::to_string(_allyData.PlayerLevel));
        grave->InitializeActor(Combat::TeamModel::NullModel());
        // Until this is set, OnInteractGrave turns down each message, as no grave matches an empty
        // handle.
        _grave = Host::Handle<GraveActor>(*grave);
    } else {
        Host::Log::Error("GraveResurrection: the grave template has no grave");
    }
    SetEventState(StageEventState::Executing);
}

// The routine works on this event's members, so it is stopped before they go; Release then frees a
// player it had left protected.
GraveEvent::~GraveEvent() {
    _raise.Kill();
    Release();
}

GraveActor* GraveEvent::Grave() const { return _grave.get(); }

// The first active player tagged "Player" is taken as the one to protect. If the list holds none,
// the grave's animation is reset and no raise starts.
void GraveEvent::OnInteractGrave(GraveActor* grave, const std::vector<Character::PlayerActor*>& players) {
    if (!grave || grave != _grave.get()) return;  // another grave's hero
    Character::PlayerActor* main = nullptr;
    for (Character::PlayerActor* player : players)
        if (player && player->gameObject().activeInHierarchy() && player->Tags().HasTag("Player")) {
            main = player;
            break;
        }
    if (!main) {
        grave->ResetAnim();
        Host::Log::Error("No player in range of grave");
        return;
    }
    _raise.Kill();
    _raise = Host::Scheduler::RunRoutine(Raise(_grave, Host::Handle<Character::PlayerActor>(*main)));
}

// Handles are passed by value because the routine outlives the call and either object may vanish
// while it is suspended; after each wait they are tested again before use.
Host::Task<void> GraveEvent::Raise(Host::Handle<GraveActor> grave, Host::Handle<Character::PlayerActor> player) {
    const float ringSeconds = grave->cooldownTimer;
    ICameraManager* camera = _sources.gameplayCamera;
    SetMovieMode(true);
    if (camera) {
        // The durations are shares of the ring's time: for a cooldownTimer of 2 this zoom lasts
        // 1.32 seconds and the one back 0.66. The two amounts are opposite, so the second cancels
        // the first.
        camera->Zoom(-kCameraZoom, ringSeconds * 0.66f);
        camera->AddFollowTarget(grave->transform(), 1.f, 1.f, 0.f, {0.f, kFollowOffsetY});
    }
    Protect(*player);

    Character::NpcPlayerActor* ally = nullptr;
    // The ally is built while the ring fills, so the longer of the two sets the delay. If it takes
    // 3 seconds and the ring 2, the loop below ends at once; if it takes 1, the ally stays hidden
    // until the ring is full.
    if (_sources.spawnAlly) ally = co_await _sources.spawnAlly(_allyData);
    Host::Handle<Character::NpcPlayerActor> allyHandle(ally);
    if (allyHandle) allyHandle->gameObject().SetActive(false);
    while (grave && !grave->CompleteAnimProgress()) co_await Host::NextFrame();

    if (Character::NpcPlayerActor* raised = allyHandle.get()) {
        raised->gameObject().SetActive(true);
        if (camera) camera->Shake(_sources.shakePreset);
        if (grave) raised->transform().SetPosition(grave->transform().position());
        raised->ChangeState<Character::CharacterStartState>();
        raised->SwitchInputToAI();
        // Attached before the grave is hidden below. The grave is only deactivated, not destroyed,
        // because it has to return where this ally falls.
        if (grave) grave->AttachToActor(*raised);
    } else {
        Host::Log::Error("GraveResurrection: no ally rose from the grave");
    }
    if (grave) grave->gameObject().SetActive(false);

    SetMovieMode(false);
    if (camera) {
        if (grave) camera->RemoveFollowTarget(grave->transform(), 0.f);
        camera->Zoom(kCameraZoom, ringSeconds * 0.33f);
    }
    // Reached whether or not an ally rose, so a failed raise also gives the player back control
    // and completes the event.
    Release();
    SetEventState(StageEventState::Completed);
}

void GraveEvent::Protect(Character::PlayerActor& player) {
    player.ChangeState<Character::IdleState>();
    // Kept in a member because Release has to remove this very modifier object from the stat.
    _protection = std::make_shared<Tallowpine::Stat::StatModifier>(1.f, Tallowpine::Stat::StatModType::Flat, this);
    player.Stats().AddModifier(Attributes::StatKeys::DmgReduction, _protection, this);
    player.StatusEngine().SetImmune(kCrowdControlTag, true);
    player.StatusEngine().SetIsLocked(_holds, true);
    player.Health().SetInvincible(_holds, true);
    _protected = Host::Handle<Character::PlayerActor>(player);
}

// Mirrors Protect step by step; anything added there needs its undoing here. It runs at the end of
// a raise and again in the destructor, where the cleared handle makes the second pass skip the
// player.
void GraveEvent::Release() {
    Character::PlayerActor* player = _protected.get();
    if (player && _protection) {
        player->Stats().RemoveModifier(Attributes::StatKeys::DmgReduction, _protection);
        player->StatusEngine().SetImmune(kCrowdControlTag, false);
        player->StatusEngine().SetIsLocked(_holds, false);
        player->Health().SetInvincible(_holds, false);
    }
    // Outside the test, so the holds are let go even when the player no longer exists.
    _holds.Release();
    _protection = nullptr;
    _protected = nullptr;
}

// ---- the creator

const std::string& GraveResurrectionCreator::Id() const {
    static const std::string id = "GraveResurrection";
    return id;
}

int GraveResurrectionCreator::GraveSpawned() { return graveSpawned; }
void GraveResurrectionCreator::ResetGraveSpawnedForTests() { graveSpawned = 0; }

// Each failed check yields a null event, so the caller gets an object in every case. The checks
// above the counter use up none of the session's graves.
std::shared_ptr<IStageEvent> GraveResurrectionCreator::Create(const std::vector<std::string>& parameters) {
    const auto chance = StageEventFloatParam(Id(), parameters, 0);
    if (!chance || !PassStageEventChance(*chance)) return std::make_shared<NullStageEvent>();
    if (!_sources.spawner || !_sources.gameplayCamera || !_sources.localPlayer) {
        Host::Log::Error("GraveResurrection: the scene gave no spawner, camera or player");
        return std::make_shared<NullStageEvent>();
    }
    int room = 0;
    if (parameters.size() > 1) {
        const auto given = StageEventIntParam(Id(), parameters, 1);
        if (!given) return std::make_shared<NullStageEvent>();
        room = *given;
    } else {
        // Range leaves out its upper end: 5 waves give rooms 0 to 4. The max keeps the range from
        // being empty when there are no waves, which gives room 0.
        room = Host::Random::Range(0, std::max(_sources.spawner->TotalNumberOfWaves(), 1));  // the boss room too
    }
    Host::Bound2D bound;
    _sources.gameplayCamera->CalculateRoomBound(room, bound);
    bound.YLow = bound.YHigh = 0.f;

    // The first three calls to get here pass and the fourth sees 4 > 3. Counting comes before the
    // template and the loadout, so a failure in those still uses up one.
    if (++graveSpawned > maxGravePerSession) return std::make_shared<NullStageEvent>();
    auto graveTemplate = Host::TemplateRegistry::Get(kGraveTemplate);
    if (!graveTemplate) {
        Host::Log::Error(std::string("GraveResurrection: no template \"") + kGraveTemplate + "\"");
        return std::make_shared<NullStageEvent>();
    }
    PlayerGameplayData allyData;
    // Building the loadout may throw; caught here, it costs the stage its grave and not the whole
    // set-up.
    try {
        allyData = _sources.makeAllyLoadout
                       ? _sources.makeAllyLoadout(*_sources.localPlayer)
                       : Arena::FakePlayerGenerator::CreateFakeArenaDataFromPlayer(_sources.hub, *_sources.localPlayer);
    } catch (const std::exception& e) {
        Host::Log::Error(std::string("GraveResurrection: ") + e.what());
        return std::make_shared<NullStageEvent>();
    }
    return std::make_shared<GraveEvent>(_sources, std::move(allyData), *graveTemplate.get(), bound);
}

}  // namespace Framework::Stages
