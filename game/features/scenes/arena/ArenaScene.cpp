/*
 * Carries an arena fight from its asset requests to the result camera. RequestStageAssets reads
 * the battle record and builds the opponent's loadout; EnterStage uses both to place, boost and
 * wake the fighters. ExecuteStage moves the two clocks, and the win and lose checks read the
 * time-up flag and the actors' deaths. Both outcomes share StartEndSequence, then a delayed second
 * step swaps the battle screen for the result. Those delayed calls hang on the stage object, so
 * ExitStage can cancel them.
 */
#include "game/features/scenes/arena/ArenaScene.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/core/ICameraManager.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/progression/PetActor.h"
#include "game/features/scenes/MapRooms.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "host/audio/Audio.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {

namespace ArenaBus = Tallowpine::EventSystem;

namespace {
// Drops an absent or empty path and one already listed, so a tree keeps the place of its first
// mention.
void AddArenaTreePath(std::vector<std::string>& paths, const std::optional<std::string>& path) {
    if (path && !path->empty() && std::find(paths.begin(), paths.end(), *path) == paths.end()) paths.push_back(*path);
}
}  // namespace

// The holder is made on first use and then kept, so code that takes it before the opponent spawns
// sees the actor once EnterStage sets the value.
const std::shared_ptr<Character::PlayerActorReference>& ArenaStage::OpponentPlayerRef() {
    if (!_opponentRef.get()) _opponentRef = std::make_shared<Character::PlayerActorReference>();
    return _opponentRef;
}

// Never makes the holder, which keeps it const; before anyone has asked for the reference the
// answer is null.
Character::PlayerActor* ArenaStage::OpponentPlayer() const { return _opponentRef.get() ? _opponentRef.get()->Get() : nullptr; }

// ---- assets

std::vector<std::string> ArenaStage::AISkillPaths(const Monsters::AIBehaviorDatabase& database, const PlayerGameplayData& data) {
    // Two active skills with distinct trees give 5 paths: null, base, attack and the two skills.
    // If both skills share one tree, the list has 4.
    std::vector<std::string> paths;
    AddArenaTreePath(paths, database.GetNullBehaviorPath());
    AddArenaTreePath(paths, database.GetBaseBehaviorPath(data.MasteryType));
    AddArenaTreePath(paths, database.GetBasicAttackBehaviorPath(data.MasteryType));
    for (const auto& skill : data.ActiveSkills()) AddArenaTreePath(paths, database.GetSkillBehaviorPath(data.MasteryType, skill.SkillId));
    return paths;
}

std::vector<std::string> ArenaStage::AICounterSkillPaths(const Monsters::AIBehaviorDatabase& database,
                                                         const PlayerGameplayData& opponent, const PlayerGameplayData& local) {
    std::vector<std::string> paths = AISkillPaths(database, opponent);
    // Looked up by the local hero's weapon and skills, not the opponent's, because these trees
    // answer the attacks the opponent will face.
    for (const auto& skill : local.ActiveSkills()) AddArenaTreePath(paths, database.GetDodgeSkillBehaviorPath(local.MasteryType, skill.SkillId));
    return paths;
}

namespace {
// The path doubles as the request's key, so HasRequest recognises a tree asked for earlier and the
// opponent's list may overlap the counter list. Without a preloader nothing is requested.
void RequestTrees(const ArenaSceneServices& services, const std::vector<std::string>& paths) {
    Tallowpine::SceneManagement::AssetPreloader* preloader = services.preloader();
    if (!preloader) return;
    for (const std::string& path : paths)
        if (!preloader->HasRequest<Host::BehaviourTrees::TreeAsset>(path))
            preloader->Request<Host::BehaviourTrees::TreeAsset>(path, path);
}
}  // namespace

void ArenaStage::RequestAISkills(const ArenaSceneServices& services, const PlayerGameplayData& opponent) {
    if (services.aiBehaviorDatabase)
        RequestTrees(services, AISkillPaths(*services.aiBehaviorDatabase, opponent));
}

// Collects the dodge trees alone; the opponent's own trees are left to RequestAISkills, which
// RequestStageAssets calls just before.
void ArenaStage::RequestAICounterSkills(const ArenaSceneServices& services, const PlayerGameplayData& local) {
    if (!services.aiBehaviorDatabase) return;
    std::vector<std::string> paths;
    for (const auto& skill : local.ActiveSkills())
        AddArenaTreePath(
            paths, services.aiBehaviorDatabase->GetDodgeSkillBehaviorPath(local.MasteryType, skill.SkillId));
    RequestTrees(services, paths);
}

// Has to run before EnterStage, which takes the battle record and the opponent's loadout from the
// members filled here.
void ArenaStage::RequestStageAssets(const ArenaSceneServices& services) {
    GameplayScene& scene = Scene();
    scene.RequestTemplate("map", "Map_Tower");
    // Without a short-term memory the record is null too, so that case ends in the same exception
    // as a missing record.
    auto battle = services.memory ? services.memory->RetrieveMemory<Arena::ArenaBattleData>() : nullptr;
    // The battle tab always writes it before the scene loads; without it there is no opponent.
    if (!battle || !battle->OpponentData || !battle->OpponentData->completePlayerInfo)
        throw std::logic_error("The arena scene needs an ArenaBattleData with the opponent's snapshot");
    // Kept only after the check has passed, so a failed request leaves the member as it was.
    _battleData = battle;
    auto opponent = std::make_shared<PlayerGameplayData>(
        services.createArenaPlayerData(*battle->OpponentData->completePlayerInfo));
    // The member and the skeleton load share one loadout object. The load writes the skeleton into
    // it after this method has returned, so handing over a copy would leave the spawned opponent
    // without it.
    _opponentGameplayData = opponent;
    // The id "enemy" must match the one EnterStage passes to SetupPlayerActor for this fighter.
    scene.RequestPlayerResources("enemy", *opponent);
    LoadOpponentSkeleton(opponent);

    RequestAISkills(services, *opponent);
    RequestAICounterSkills(services, scene.LocalPlayerData());
    Tallowpine::SceneManagement::AssetPreloader* preloader = services.preloader();
    if (!preloader) return;
    // The heroes' own main tree, which the base, attack and skill trees are spliced into.
    if (Host::GameObject* hero = scene._playerTemplate.get())
        if (const auto* input = hero->GetComponent<Character::BehaviourTreeInput>(); input && !input->mainTreePath.empty())
            if (!preloader->HasRequest<Host::BehaviourTrees::TreeAsset>(input->mainTreePath))
                preloader->Request<Host::BehaviourTrees::TreeAsset>(input->mainTreePath, input->mainTreePath);
}

// ---- entering

void ArenaStage::EnterStage() {
    GameplayScene& scene = Scene();
    ArenaBus::Messenger::Broadcast("playarena");
    Host::Audio::Current().PlayLooping(_musicSound);

    if (Host::GameObject* map = scene.RequestedTemplate("map"))
        if (const auto* mapRooms = map->GetComponent<MapRooms>())
            if (auto* cameraRooms = Host::FindObjectOfType<Host::CameraKit::CameraRooms2D>()) cameraRooms->rooms = mapRooms->Rooms();
    // A reference to the member, so the bound computed for room 0 is also what MapBound() returns.
    // The camera limits, start positions and movement bounds below all derive from it.
    Host::Bound2D& room = _mapBound;
    if (ICameraManager* camera = Camera()) {
        camera->CalculateRoomBound(0, room);
        // The camera may go slightly past the room: for a room from -10 to 10 the limits are -10.5
        // and 10.5.
        camera->SetCameraHorizontalBoundaries(room.XLow - CameraBoundHorizontalOffset, room.XHigh + CameraBoundHorizontalOffset);
    }
    if (Host::GameObject* map = scene.RequestedTemplate("map"))
        Tallowpine::Pooling::PoolFactory::Spawn(*map, {0.f, 0.f, 0.f}, Host::Rotation::identity());

    // The fighters start 5 to either side of the room's middle (the origin for a room centred there).
    const float middle = (room.XLow + room.XHigh) * 0.5f;
    Character::PlayerActor* hero = Hero();
    // In a room from 0 to 20 the middle is 10, so the hero starts at 5 and the opponent at 15.
    if (hero) hero->MovementEngine().Teleport({middle + HeroStartX, 0.f, 0.f});

    Character::PlayerActor* opponent = scene.SpawnPlayerActor();
    if (opponent && _opponentGameplayData.get()) {
        // Set before the setup, so OpponentPlayer() already finds the actor while SetupPlayerActor
        // runs.
        OpponentPlayerRef()->SetValue(Host::Handle<Character::PlayerActor>(opponent));
        scene.SetupPlayerActor(*opponent, "enemy", *_opponentGameplayData.get(), scene.TeamManager()->GetTeamModel(OpponentTeam));
        opponent->gameObject().SetName("Opponent");
        opponent->gameObject().SetTag("Enemy");
        // Its actor is a "Player" too (the same template): "Enemy" tells the hero's checks it is not theirs.
        opponent->Tagger().AddTag("Enemy");
        opponent->MovementEngine().Teleport({middle + OpponentStartX, 0.f, 0.f});
        // Comes after SetupPlayerActor, because the controller's override hands the tree its hub
        // there, and the tree needs that before it first runs.
        SetupAIBehaviorTree(*opponent);
    }

    const Arena::ArenaBattleData* battle = _battleData.get();
    // The record's own buff replaces the scene's default only when its flag is set. One value
    // serves both fighters, so neither gains an edge from it.
    const float boost = battle && battle->UseHealthBuff ? battle->HealthBuff : defaultHealthPercentageIncrease;
    for (Character::PlayerActor* fighter : {hero, opponent}) {
        if (!fighter) continue;
        fighter->MovementEngine().MovementBound().Set(room.XLow, room.XHigh, StoryMapMinY, StoryMapMaxY);
        BoostHealth(*fighter, boost);
        fighter->StatusEngine().SetUsingStatusThreshold(true);
    }
    // This flag is global and outlives the stage, so ExitStage has to clear it.
    Data::Constant::IsArenaMode = true;
}

void ArenaStage::BoostHealth(Character::PlayerActor& fighter, float value) {
    namespace Keys = Attributes::StatKeys;
    // The modifier must be in place before MaxHealth() is read below; the other way round, the
    // fighter would be filled only to the unboosted maximum.
    auto modifier = std::make_shared<Tallowpine::Stat::StatModifier>(value, Tallowpine::Stat::StatModType::PercentMul, this);
    fighter.Stats().AddModifier(Keys::Hp, modifier, this);
    // The health follows its new maximum: both fighters start full.
    fighter.Health().SetCurrentHealth(fighter.Health().MaxHealth());
}

// The old target is dropped and the input switched before the tree becomes active. An actor
// without a tree component only gets its AI flag set.
void ArenaStage::SetupAIBehaviorTree(Character::PlayerActor& opponent) {
    if (auto* tree = opponent.GetComponent<Character::BehaviourTreeInput>()) {
        opponent.TargetFinder().SetCurrentTargetEnemy(nullptr);
        opponent.SwitchInputToAI();
        tree->SetActive(true);
    }
    opponent.SetEnableAI(true);
}

void ArenaStage::AfterScreens() {
    // The ultimates start cooling down: neither side opens with one.
    for (Character::PlayerActor* fighter : {Hero(), OpponentPlayer()})
        if (fighter)
            if (auto* ultimate = dynamic_cast<Character::IFourthSkill*>(fighter->GetState(typeid(Character::IFourthSkill))))
                ultimate->ForceStartingCooldown();
}

// ---- per frame

void ArenaStage::ExecuteStage() {
    // Both clocks stop once the game has ended, so the 2 s before the result screen do not
    // lengthen the reported battle time.
    if (Scene().EndGame()) return;
    // Game time: the pause menu's time scale 0 stops both. The time-up found here counts from
    // the next frame's checks.
    const float dt = Host::Time::deltaTime();
    // The two clocks mirror each other: after 60 s of play the timer stands at 120 and the play
    // time at 60.
    _timer = _timer.get() - dt;
    _playTime = _playTime.get() + dt;
    _timeUp = _timer.get() <= 0.f;
    if (ArenaScenePresenter* presenter = StagePresenter()) presenter->UpdateTimer(_timer.get());
}

// ---- results

bool ArenaStage::OpponentDown() const {
    // A missing opponent does not count as beaten; the win needs an actor that is dead.
    const Character::PlayerActor* opponent = OpponentPlayer();
    return opponent && opponent->IsDead();
}

// Running out of time loses even with the hero alive, and still does when there is no hero actor.
bool ArenaStage::HeroDownOrTimeUp() const {
    const Character::PlayerActor* hero = Hero();
    return (hero && hero->IsDead()) || _timeUp.get();
}

void ArenaStage::EndStage() {
    if (Character::PlayerActor* hero = Hero())
        if (auto* tree = hero->GetComponent<Character::BehaviourTreeInput>()) tree->SetVariableToTree("EndGame", true);
}

void ArenaStage::StartEndSequence(bool isWin) {
    ArenaScenePresenter* presenter = StagePresenter();
    if (presenter && _battleData.get()) presenter->StartShowBattleResultSequence(*_battleData.get(), isWin);
    if (presenter) presenter->SetBattleTime(_playTime.get());
    // Falls back to an empty name when there is no loadout, so the outcome event still goes out.
    const std::string opponentName = _opponentGameplayData.get() ? _opponentGameplayData.get()->PlayerName : std::string();
    // The event carries the time left on the timer, whereas the result screen gets the time
    // played.
    ArenaBus::Messenger::Broadcast<int, std::string, float>(isWin ? "winare" : "losearena", Data::Constant::CurrentCharacterId(),
                                                              opponentName, _timer.get());
    if (ICameraManager* camera = Camera()) camera->Zoom(-0.5f, 0.3f);
    Host::Time::setTimeScale(0.3f);
    // The time scale is global, so this call must bring it back to 1; it also zooms by the
    // opposite amount.
    DelayedOnStage(0.5f, [this] {
        Host::Time::setTimeScale(1.f);
        if (ICameraManager* camera = Camera()) camera->Zoom(0.5f, 0.3f);
    });
}

// The room and horizontal limits are released first, since the wider, shifted view may reach
// beyond the bounds EnterStage set.
void ArenaStage::FrameTheResult() {
    if (ICameraManager* camera = Camera()) {
        camera->SetActiveRoom(false);
        camera->SetActiveHorizontalCameraBound(false);
        camera->Zoom(-1.f, 0.3f);
        camera->SetFollowOffsetX(2.5f);
    }
}

void ArenaStage::WinStage() {
    StartEndSequence(true);
    DelayedOnStage(2.f, [this] {
        Host::Audio::Current().StopGroup(_musicSound);
        Host::Audio::Current().Play(_winSound);
        // Looked up when the delay ends rather than captured at its start.
        ArenaScenePresenter* presenter = StagePresenter();
        if (presenter) presenter->Hide();
        if (Character::PlayerActor* hero = Hero()) {
            // Input goes off before the change to idle, so no further command pulls the hero out
            // of that state.
            hero->InputHandler().SetActive(false);
            hero->ChangeState<Character::IdleState>();
        }
        FrameTheResult();
        if (presenter) presenter->OnWin(_playTime.get());
    });
}

// Follows WinStage's timing with the losing sound, but leaves the hero's input and state alone.
void ArenaStage::LoseStage() {
    StartEndSequence(false);
    DelayedOnStage(2.f, [this] {
        Host::Audio::Current().StopGroup(_musicSound);
        Host::Audio::Current().Play(_loseSound);
        ArenaScenePresenter* presenter = StagePresenter();
        if (presenter) presenter->Hide();
        FrameTheResult();
        if (presenter) presenter->OnLose(_playTime.get());
    });
}

Host::Task<void> ArenaStage::SendLostBattleResult() {
    // A local copy keeps the record alive across the await, and nothing after it touches the
    // stage, so the scene may go away while the send is under way.
    const std::shared_ptr<Arena::ArenaBattleData> battle = _battleData;
    if (!battle || !battle->MainPlayerData || !battle->OpponentData) co_return;
    try {
        // The false is the result from the local player's side. A standard exception ends in the
        // log and does not reach the awaiting caller.
        co_await Arena::ArenaWebRequest::SendBattleResult(battle->MainPlayerData->userId, battle->OpponentData->userId, false);
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("The withdrawn arena battle's loss was not sent: ") + error.what());
    }
}

// The calls passed in capture the stage, so each is tied to the stage object and must not outlive
// it.
void ArenaStage::DelayedOnStage(float seconds, std::function<void()> call) {
    Host::Tweens::DelayedCall(seconds, std::move(call)).SetTarget(StageObject());
}

// ---- leaving

void ArenaStage::ExitStage() {
    Data::Constant::IsArenaMode = false;
    // Drops delayed steps still waiting, such as a result step when the scene is left within its 2
    // s.
    Host::Tweens::KillTarget(StageObject());
}

}  // namespace Framework::Stages
