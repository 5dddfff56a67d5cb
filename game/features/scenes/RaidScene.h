#pragma once
// The raid battle: a survival fight in the gold-dungeon arena. The raid level's monsters keep
// coming from both sides (RaidDungeonSpawner) while the raid time runs; lasting past
// "RaidWinTimeCondition" seconds with fewer than "MaxRaidMonster" monsters alive wins, the hero
// falling or the monsters alive reaching the cap loses. The result screens show 2.6 s later.
//
// `RaidStage` is the hub-free work of the scene; `RaidSceneControllerOf<Hub>` is the scene
// controller that runs it over a hub type, and its screens are `RaidScenePresenter`
// (RaidSceneScreens.h).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/core/AutoPlayRights.h"
#include "game/core/HookWalk.h"
#include "game/core/HubRef.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/RaidSceneScreens.h"
#include "game/features/scenes/SceneHooksSlot.h"
#include "game/features/stages/raid/RaidDungeonSpawner.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"

namespace Framework {
class GeneralItemIconSlotHandler;
class LootFactory;
class LootHandler;
}  // namespace Framework
namespace Framework::Monsters {
class AIBehaviorDatabase;
class NewMonsterDatabase;
}  // namespace Framework::Monsters
namespace Tallowpine::SceneManagement {
class AssetPreloader;
}

namespace Framework::Stages {

// What the stage and its screens need of the hub; the controller fills it from its hub.
struct RaidSceneServices {
    Tallowpine::SceneManagement::ShortTermMemory* memory = nullptr;
    RaidModeManager* raidManager = nullptr;
    const Monsters::NewMonsterDatabase* monsterDatabase = nullptr;
    const LootFactory* lootFactory = nullptr;
    const LootHandler* lootHandler = nullptr;
    const GeneralItemIconSlotHandler* iconSlotHandler = nullptr;
    std::weak_ptr<const IAutoPlayRights> autoPlayRights;  // the VIP rank's right to auto play
    HubRef hub;  // only handed on to the auto-fight toggle
    bool canAutoPlay = false;
    const Monsters::AIBehaviorDatabase* aiBehaviorDatabase = nullptr;
    Hook<Tallowpine::SceneManagement::AssetPreloader*()> preloader{"preloader"};
    int playerLevel = 0;
    // Hands the hub to the hero's tree as the bot takes over (its type is complete only where the hub is).
    Hook<void(Character::BehaviourTreeInput&)> giveTreeTheHub{"giveTreeTheHub"};
};

class RaidStage {
public:
    static constexpr float CameraBoundHorizontalOffset = 0.5f;
    static constexpr float DelaySpawnMonsterWave = 3.f;
    static constexpr float MapMinY = 0.f;
    static constexpr float MapMaxY = 10.f;
    static constexpr float ResultScreenDelay = 2.6f;
    static constexpr const char* kMapPath = "Map_GoldDungeon";
    static constexpr const char* kMusic = "Music_BossFight";

    // Set in the scene; nothing reads them.
    Host::Handle<Host::GameObject> _waveAnnouncement;
    std::string _winSound = "Sound_Win";
    std::string _loseSound = "Sound_Lose";

    RaidStage() = default;
    RaidStage(const RaidStage&) = default;
    virtual ~RaidStage() = default;

    // Handed over by the scene's builder; the screens share them.
    void SetSceneHooks(RaidSceneHooks hooks) { _sceneHooks.Set(std::move(hooks)); }
    const std::shared_ptr<const RaidSceneHooks>& SceneHooks() const { return _sceneHooks.Shared(); }

    // Seconds of raid time since the stage started.
    float Timer() const { return _timer; }
    bool Started() const { return _started; }
    const Host::Bound2D& MapBound() const { return _mapBound; }
    const std::shared_ptr<RaidModeData>& RaidData() const { return _raidData; }
    RaidDungeonSpawner* Spawner() const { return _spawner.get(); }
    // (monster id, template name) of every kind the level spawns, in order of first appearance.
    const std::vector<std::pair<std::string, std::string>>& PreloadTable() const { return _preload; }
    // Monsters of the spawner alive now; bosses are not among them.
    int MonstersAlive() const;
    virtual RaidSceneServices StageServices() const = 0;
    // The spawner starts and the raid time counts from 0.
    virtual void OnStartStage();

protected:
    virtual GameplayScene& Scene() = 0;
    const GameplayScene& Scene() const { return const_cast<RaidStage*>(this)->Scene(); }
    virtual RaidScenePresenter* StagePresenter() const = 0;
    virtual Host::GameObject& StageObject() = 0;

    // The controller's steps, each after the base's own.
    void RequestStageAssets(const RaidSceneServices& services);
    void EnterStage(const RaidSceneServices& services);
    void ExecuteStage();
    bool RaidWon() const;
    bool RaidLost() const;
    void WinRaid(const RaidSceneServices& services);
    void LoseRaid(const RaidSceneServices& services);
    void EndRaid();
    void ExitStage(bool reload, const RaidSceneServices& services);

private:
    SceneHooksSlot<RaidSceneHooks> _sceneHooks;
    Character::PlayerActor* Hero() const { return Scene().LocalPlayer(); }
    ICameraManager* Camera() const { return Scene().GameplayCamera().get(); }
    void DelayedOnStage(float seconds, std::function<void()> call);
    void RequestBehaviours(const RaidSceneServices& services);

    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _started;
    Host::RuntimeOnly<Host::Bound2D> _mapBound;
    Host::RuntimeOnly<std::shared_ptr<RaidModeData>> _raidData;
    Host::RuntimeOnly<std::vector<std::pair<std::string, std::string>>> _preload;
    Host::RuntimeOnly<std::shared_ptr<AI::INewMonsterFactory>> _monsterFactory;
    Host::RuntimeOnly<std::shared_ptr<RaidDungeonSpawner>> _spawner;
};

// What the raid stage needs of a hub, filled from it.
template <class THub>
RaidSceneServices MakeRaidSceneServices(THub& hubRef) {
    THub* hub = &hubRef;
    RaidSceneServices services;
    services.memory = hub->GetShortTermMemory();
    if constexpr (requires { hub->RaidModeManager; }) services.raidManager = hub->RaidModeManager.get();
    if constexpr (requires { hub->NewMonsterDatabase; })
        services.monsterDatabase = hub->NewMonsterDatabase.get();
    if constexpr (requires { hub->LootFactory; }) services.lootFactory = hub->LootFactory.get();
    if constexpr (requires { hub->LootHandler; }) services.lootHandler = hub->LootHandler.get();
    if constexpr (requires { hub->IconSlotHandler; })
        if (hub->IconSlotHandler) services.iconSlotHandler = hub->IconSlotHandler->General.get();
    if constexpr (requires { hub->VipManager; }) {
        services.autoPlayRights = hub->VipManager;
        services.canAutoPlay = hub->VipManager && hub->VipManager->CanAutoPlay();
    }
    if constexpr (requires { hub->PlayerData; })
        if (hub->PlayerData) services.playerLevel = hub->PlayerData->PlayerLevel();
    if constexpr (std::is_same_v<THub, GameSceneManager>) services.hub = hub;
    if constexpr (requires { hub->AIBehaviorDatabase; })
        services.aiBehaviorDatabase = hub->AIBehaviorDatabase.get();
    services.preloader = ScenePreloaderOf(*hub);
    services.giveTreeTheHub = TreeHandOverOf(hub);
    return services;
}

// The scene controller of the raid scene over a hub type.
template <class THub>
class RaidSceneControllerOf : public BaseGameplaySceneOf<RaidScenePresenter, THub>, public RaidStage {
    using Base = BaseGameplaySceneOf<RaidScenePresenter, THub>;

public:
    RaidSceneControllerOf() = default;
    RaidSceneControllerOf(const RaidSceneControllerOf&) = default;

    void RequestAssets() override {
        Base::RequestAssets();
        const RaidSceneServices services = Services();
        RequireHooks(services, "RaidSceneServices");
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
    bool CheckWinCondition() override { return RaidWon(); }
    bool CheckLoseCondition() override { return RaidLost(); }
    void OnWin() override { WinRaid(Services()); }
    void OnLose() override { LoseRaid(Services()); }
    void OnEndGame() override {
        Base::OnEndGame();
        EndRaid();
    }

    RaidSceneServices StageServices() const override { return Services(); }
    RaidSceneServices Services() const {
        THub* hub = this->SceneManager();
        return hub ? MakeRaidSceneServices(*hub) : RaidSceneServices{};
    }

protected:
    void OnEnter() override {
        Base::OnEnter();
        EnterStage(Services());
    }
    GameplayScene& Scene() override { return *this; }
    RaidScenePresenter* StagePresenter() const override { return this->ScenePresenter(); }
    Host::GameObject& StageObject() override { return this->gameObject(); }
};

}  // namespace Framework::Stages
