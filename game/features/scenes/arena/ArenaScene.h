#pragma once
// The arena battle: the local hero against an AI-driven copy of another player's recorded hero in
// room 0 of the tower map. Both get the same health boost; a 180 s timer runs in game time; the
// opponent down is a win (also in the frame the hero falls), the hero down or the time up a loss.
// The outcome goes to the result screen, which sends it to the game server.
//
// `ArenaStage` is the hub-free work of the scene; `ArenaSceneControllerOf<Hub>` is the scene
// controller over a hub type, and its screens are `ArenaScenePresenter` (ArenaScreens.h).

#include <functional>
#include <memory>
#include <string>

#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/core/Hook.h"
#include "game/core/HookWalk.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/SceneHooksSlot.h"
#include "game/features/scenes/arena/ArenaSceneHooks.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"

namespace Tallowpine::SceneManagement {
class AssetPreloader;
}
namespace Framework::Monsters {
class AIBehaviorDatabase;
}
namespace Framework::Arena {
class ArenaManager;
}
namespace Framework {
class LootFactory;
class LootHandler;
class GeneralItemIconSlotHandler;
}  // namespace Framework

namespace Framework::Stages {

class ArenaScenePresenter;

// What the stage and its screens need of the hub; the controller fills it from its hub.
struct ArenaSceneServices {
    Tallowpine::SceneManagement::ShortTermMemory* memory = nullptr;
    const Monsters::AIBehaviorDatabase* aiBehaviorDatabase = nullptr;
    Hook<Tallowpine::SceneManagement::AssetPreloader*()> preloader{"preloader"};
    Hook<void(Character::BehaviourTreeInput&)> giveTreeTheHub{"giveTreeTheHub"};
    // The opponent's loadout rebuilt from its snapshot.
    Hook<PlayerGameplayData(const Arena::ArenaPlayerCompleteInfo&)> createArenaPlayerData{
        "createArenaPlayerData"};
    Arena::ArenaManager* arenaManager = nullptr;
    const LootFactory* lootFactory = nullptr;
    const LootHandler* lootHandler = nullptr;
    const GeneralItemIconSlotHandler* iconSlotHandler = nullptr;
};

class ArenaStage {
public:
    static constexpr float CameraBoundHorizontalOffset = 0.5f;
    static constexpr float StoryMapMinY = 0.f;
    static constexpr float StoryMapMaxY = 10.f;
    static constexpr float BattleSeconds = 180.f;
    static constexpr float HeroStartX = -5.f;
    static constexpr float OpponentStartX = 5.f;
    static constexpr int OpponentTeam = 1;

    // Set in the scene.
    std::string _winSound = "Sound_Win";
    std::string _loseSound = "Sound_Lose";
    std::string _musicSound = "Music_Map";
    float defaultHealthPercentageIncrease = 50.f;

    ArenaStage() = default;
    ArenaStage(const ArenaStage&) = default;
    virtual ~ArenaStage() = default;

    // Handed over by the scene's builder; the screens share them.
    void SetSceneHooks(ArenaSceneHooks hooks) { _sceneHooks.Set(std::move(hooks)); }
    const std::shared_ptr<const ArenaSceneHooks>& SceneHooks() const { return _sceneHooks.Shared(); }

    const std::shared_ptr<Character::PlayerActorReference>& OpponentPlayerRef();
    Character::PlayerActor* OpponentPlayer() const;
    const PlayerGameplayData* OpponentGameplayData() const { return _opponentGameplayData.get(); }
    float Timer() const { return _timer; }
    float PlayTime() const { return _playTime; }
    bool TimeUp() const { return _timeUp; }
    const Host::Bound2D& MapBound() const { return _mapBound; }
    const std::shared_ptr<Arena::ArenaBattleData>& BattleData() const { return _battleData; }
    void SetBattleData(std::shared_ptr<Arena::ArenaBattleData> data) { _battleData = std::move(data); }
    virtual ArenaSceneServices StageServices() const = 0;

    // The opponent's trees: null, weapon base, basic attack and one per active skill; and the
    // dodge trees answering each active skill of the local hero. In request order, each once.
    static std::vector<std::string> AISkillPaths(const Monsters::AIBehaviorDatabase& database, const PlayerGameplayData& data);
    static std::vector<std::string> AICounterSkillPaths(const Monsters::AIBehaviorDatabase& database,
                                                        const PlayerGameplayData& opponent, const PlayerGameplayData& local);
    // Those trees asked of the scene's preloader (each once): the opponent's, then the counters to
    // the local hero's skills.
    static void RequestAISkills(const ArenaSceneServices& services, const PlayerGameplayData& opponent);
    static void RequestAICounterSkills(const ArenaSceneServices& services, const PlayerGameplayData& local);
    void SetupAIBehaviorTree(Character::PlayerActor& opponent);
    // The loss the pause menu's withdrawal reports; never cancelled, a failure logged.
    Host::Task<void> SendLostBattleResult();

protected:
    virtual GameplayScene& Scene() = 0;
    const GameplayScene& Scene() const { return const_cast<ArenaStage*>(this)->Scene(); }
    virtual ArenaScenePresenter* StagePresenter() const = 0;
    virtual Host::GameObject& StageObject() = 0;
    // The opponent's weapon skeleton into its loadout, as a blocking load of the scene.
    virtual void LoadOpponentSkeleton(std::shared_ptr<PlayerGameplayData> loadout) = 0;

    // The controller's steps, each after the base's own.
    void RequestStageAssets(const ArenaSceneServices& services);
    void EnterStage();
    void AfterScreens();
    void ExecuteStage();
    bool OpponentDown() const;
    bool HeroDownOrTimeUp() const;
    void WinStage();
    void LoseStage();
    void EndStage();
    void ExitStage();

private:
    SceneHooksSlot<ArenaSceneHooks> _sceneHooks;
    Character::PlayerActor* Hero() const { return Scene().LocalPlayer(); }
    ICameraManager* Camera() const { return Scene().GameplayCamera().get(); }
    void DelayedOnStage(float seconds, std::function<void()> call);
    // The shared start of both outcomes: the result screen, the broadcast and the slow motion.
    void StartEndSequence(bool isWin);
    // The camera of the 2 s step: free of the room, zoomed out, the fighters off centre.
    void FrameTheResult();
    void BoostHealth(Character::PlayerActor& fighter, float value);

    Host::RuntimeOnly<std::shared_ptr<Character::PlayerActorReference>> _opponentRef;
    Host::RuntimeOnly<std::shared_ptr<PlayerGameplayData>> _opponentGameplayData;
    Host::RuntimeOnly<std::shared_ptr<Arena::ArenaBattleData>> _battleData;
    Host::RuntimeOnly<Host::Bound2D> _mapBound;
    Host::RuntimeOnly<bool> _timeUp;
    Host::RuntimeOnly<float, 180> _timer;
    Host::RuntimeOnly<float> _playTime;
};

// What the arena stage needs of a hub, filled from it; the opponent's loadout comes from
// `CreateArenaPlayerData(hub, info)`, which each hub type provides.
template <class THub>
ArenaSceneServices MakeArenaSceneServices(THub& hubRef) {
    THub* hub = &hubRef;
    ArenaSceneServices services;
    services.memory = hub->GetShortTermMemory();
    if constexpr (requires { hub->AIBehaviorDatabase; })
        services.aiBehaviorDatabase = hub->AIBehaviorDatabase.get();
    if constexpr (requires { hub->ArenaManager; }) services.arenaManager = hub->ArenaManager.get();
    if constexpr (requires { hub->LootFactory; }) services.lootFactory = hub->LootFactory.get();
    if constexpr (requires { hub->LootHandler; }) services.lootHandler = hub->LootHandler.get();
    if constexpr (requires { hub->IconSlotHandler->General; })
        if (hub->IconSlotHandler) services.iconSlotHandler = hub->IconSlotHandler->General.get();
    services.createArenaPlayerData = [hub](const Arena::ArenaPlayerCompleteInfo& info) {
        return CreateArenaPlayerData(*hub, info);
    };
    services.preloader = ScenePreloaderOf(*hub);
    services.giveTreeTheHub = TreeHandOverOf(hub);
    return services;
}

// The scene controller of the arena scene over a hub type.
template <class THub>
class ArenaSceneControllerOf : public BaseGameplaySceneOf<ArenaScenePresenter, THub>, public ArenaStage {
    using Base = BaseGameplaySceneOf<ArenaScenePresenter, THub>;

public:
    ArenaSceneControllerOf() = default;
    ArenaSceneControllerOf(const ArenaSceneControllerOf&) = default;

    void RequestAssets() override {
        Base::RequestAssets();
        const ArenaSceneServices services = Services();
        RequireHooks(services, "ArenaSceneServices");
        RequestStageAssets(services);
    }
    void Execute() override {
        Base::Execute();
        ExecuteStage();
    }
    void Exit(bool reload) override {
        Base::Exit(reload);
        ExitStage();
    }
    bool CheckWinCondition() override { return OpponentDown(); }
    bool CheckLoseCondition() override { return HeroDownOrTimeUp(); }
    void OnWin() override { WinStage(); }
    void OnLose() override { LoseStage(); }
    void OnEndGame() override {
        Base::OnEndGame();
        EndStage();
    }

    // Both fighters' trees reach the hub (their paths, the preloaded trees) before they first run.
    void SetupPlayerActor(Character::PlayerActor& player, const std::string& playerId, const PlayerGameplayData& data,
                          const std::shared_ptr<Combat::TeamModel>& team) override {
        if (auto* tree = player.GetComponent<Character::BehaviourTreeInput>())
            Services().giveTreeTheHub(*tree);
        Base::SetupPlayerActor(player, playerId, data, team);
    }

    ArenaSceneServices StageServices() const override { return Services(); }
    ArenaSceneServices Services() const {
        THub* hub = this->SceneManager();
        return hub ? MakeArenaSceneServices(*hub) : ArenaSceneServices{};
    }

protected:
    void OnEnter() override {
        Base::OnEnter();
        EnterStage();
    }
    void AfterPresenterInitialization() override {
        Base::AfterPresenterInitialization();
        AfterScreens();
    }
    GameplayScene& Scene() override { return *this; }
    ArenaScenePresenter* StagePresenter() const override { return this->ScenePresenter(); }
    Host::GameObject& StageObject() override { return this->gameObject(); }
    void LoadOpponentSkeleton(std::shared_ptr<PlayerGameplayData> loadout) override {
        if (!loadout) return;
        if (auto mastery = this->MasteryOf(loadout->MasteryType)) this->AddBlockingTask(LoadInto(std::move(mastery), std::move(loadout)));
    }

private:
    static Host::Task<void> LoadInto(std::shared_ptr<Progression::WeaponMasteryRuntime> mastery, std::shared_ptr<PlayerGameplayData> loadout) {
        loadout->PlayerSkeletonDataAsset = co_await mastery->GetSkeletonData();
    }
};

}  // namespace Framework::Stages
