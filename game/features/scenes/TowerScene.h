#pragma once
// The tower floor battle: one room, the floor's waves back to back from TowerWaveSpawner, its
// stage events, and a countdown of 180 s of game time. Every monster of every wave down before
// the countdown runs out is a win (the floor completes, its reward is granted); a fallen hero or
// the time running out is a loss with a retry.
//
// `TowerStage` is the hub-free work of the scene; `TowerSceneControllerOf<Hub>` is the scene
// controller that runs it, with the hub as a template parameter as every battle scene has, and
// its screens are `TowerScenePresenter` (TowerScreens.h).

#include <memory>
#include <string>
#include <vector>

#include "game/core/DeviceInfo.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/SceneHooksSlot.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/scenes/TowerScreens.h"
#include "game/features/scenes/events/StageEvents.h"
#include "game/features/stages/TurnListSpawners.h"
#include "game/features/stages/tower/TowerProgression.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Bound2D.h"

namespace Framework {
class LootFactory;
class LootHandler;
class TowerDatabase;
class GeneralItemIconSlotHandler;
}  // namespace Framework
namespace Framework::Monsters {
class MonsterDatabase;
}

namespace Framework::Stages {

// What the stage and its screens need of the hub; the controller fills it from its hub.
struct TowerSceneServices {
    Tallowpine::SceneManagement::ShortTermMemory* memory = nullptr;
    const Monsters::MonsterDatabase* monsterDatabase = nullptr;
    const TowerDatabase* towerDatabase = nullptr;
    TowerProgression* progression = nullptr;
    const LootFactory* lootFactory = nullptr;
    const LootHandler* lootHandler = nullptr;
    const GeneralItemIconSlotHandler* iconSlotHandler = nullptr;
    DeviceClass deviceClass = DeviceClass::HighEnd;
};

class TowerStage {
public:
    static constexpr float CameraBoundHorizontalOffset = 0.5f;
    static constexpr float DelaySpawnMonsterWave = 2.f;
    static constexpr float MapMinY = 0.f;
    static constexpr float MapMaxY = 10.f;
    static constexpr int CountdownSeconds = 180;

    // Set in the scene.
    std::string _winSound = "Sound_Win";
    std::string _loseSound = "Sound_Lose";
    std::string _spawnSound = "Sound_Spawn";
    std::string _spawnEliteSound = "Sound_SpawnElite";
    Host::Handle<Host::GameObject> _spawnEffect;
    int _spawnShakePreset = 0;  // index into the camera's shake presets

    // Handed over by the scene's builder; the screens share them.
    void SetSceneHooks(TowerSceneHooks hooks) { _sceneHooks.Set(std::move(hooks)); }
    const std::shared_ptr<const TowerSceneHooks>& SceneHooks() const { return _sceneHooks.Shared(); }

    TowerStage() = default;
    TowerStage(const TowerStage&) = default;
    virtual ~TowerStage() = default;

    const TowerFloorData* FloorData() const { return _floorData.get(); }
    TowerWaveSpawner* Spawner() const { return _spawner.get(); }
    const StageEventController* StageEvents() const { return _stageEvents.get(); }
    const Host::Bound2D& MapBound() const { return _mapBound; }
    const std::string& MusicSound() const { return _musicSound; }
    const std::string& MapAssetPath() const { return _mapPath; }
    float Countdown() const { return _countdown; }
    bool TimeUp() const { return _timeUp; }
    virtual TowerSceneServices StageServices() const = 0;

    // ---- spawner events
    void OnStartWave(int waveId, bool lastWave);
    void OnEndWave(int waveId, bool lastWave);
    void OnStartTurn(int waveId, int turnId);
    void OnEndTurn(int waveId, int turnsFinished);
    void OnSpawnBoss(Character::Actor& boss);

protected:
    virtual GameplayScene& Scene() = 0;
    const GameplayScene& Scene() const { return const_cast<TowerStage*>(this)->Scene(); }
    virtual TowerScenePresenter* StagePresenter() const = 0;
    virtual Host::GameObject& StageObject() = 0;

    // The controller's steps, each after the base's own.
    void RequestStageAssets(const TowerSceneServices& services);
    void EnterStage(const TowerSceneServices& services);
    void ExecuteStage();
    bool StageClear() const;
    bool StageLost() const;
    void WinStage(const TowerSceneServices& services);
    void LoseStage();
    void ExitStage(bool reload);

private:
    SceneHooksSlot<TowerSceneHooks> _sceneHooks;
    Character::PlayerActor* Hero() const { return Scene().LocalPlayer(); }
    ICameraManager* Camera() const { return Scene().GameplayCamera().get(); }
    void DelayedOnStage(float seconds, std::function<void()> call);

    Host::RuntimeOnly<std::shared_ptr<TowerFloorData>> _floorData;
    Host::RuntimeOnly<std::shared_ptr<TowerWaveSpawner>> _spawner;
    Host::RuntimeOnly<std::shared_ptr<AI::IMonsterFactory>> _monsterFactory;
    Host::RuntimeOnly<std::shared_ptr<StageEventFactory>> _stageEventFactory;
    Host::RuntimeOnly<std::shared_ptr<StageEventController>> _stageEvents;
    Host::RuntimeOnly<Host::Bound2D> _mapBound;
    Host::RuntimeOnly<std::string> _musicSound;
    Host::RuntimeOnly<std::string> _mapPath;
    Host::RuntimeOnly<bool> _requestedBoss;
    Host::RuntimeOnly<float, CountdownSeconds> _countdown;
    Host::RuntimeOnly<bool> _timeUp;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _spawnerEvents;
};

// The scene controller of the tower scene over a hub type.
template <class THub>
class TowerSceneControllerOf : public BaseGameplaySceneOf<TowerScenePresenter, THub>, public TowerStage {
    using Base = BaseGameplaySceneOf<TowerScenePresenter, THub>;

public:
    TowerSceneControllerOf() = default;
    TowerSceneControllerOf(const TowerSceneControllerOf&) = default;

    void RequestAssets() override {
        Base::RequestAssets();
        RequestStageAssets(Services());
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
    bool CheckLoseCondition() override { return StageLost(); }
    void OnWin() override { WinStage(Services()); }
    void OnLose() override { LoseStage(); }

    TowerSceneServices StageServices() const override { return Services(); }
    TowerSceneServices Services() const {
        TowerSceneServices services;
        THub* hub = this->SceneManager();
        if (!hub) return services;
        services.memory = hub->GetShortTermMemory();
        if constexpr (requires { hub->MonsterDatabase; }) services.monsterDatabase = hub->MonsterDatabase.get();
        if constexpr (requires { hub->TowerDatabase; }) services.towerDatabase = hub->TowerDatabase.get();
        if constexpr (requires { hub->towerProgress; }) services.progression = hub->towerProgress.get();
        if constexpr (requires { hub->LootFactory; }) services.lootFactory = hub->LootFactory.get();
        if constexpr (requires { hub->LootHandler; }) services.lootHandler = hub->LootHandler.get();
        if constexpr (requires { hub->IconSlotHandler; })
            if (hub->IconSlotHandler) services.iconSlotHandler = hub->IconSlotHandler->General.get();
        if constexpr (requires { hub->DeviceInfo; })
            if (hub->DeviceInfo) services.deviceClass = hub->DeviceInfo->GetDeviceClass();
        return services;
    }

protected:
    void OnEnter() override {
        Base::OnEnter();
        EnterStage(Services());
    }
    GameplayScene& Scene() override { return *this; }
    TowerScenePresenter* StagePresenter() const override { return this->ScenePresenter(); }
    Host::GameObject& StageObject() override { return this->gameObject(); }
};

}  // namespace Framework::Stages
