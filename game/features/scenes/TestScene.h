#pragma once
// The developer's test scene: the hero, with the play-test stats instead of its own and a health
// floor that keeps it standing, fights every monster kind of the "Monster" sheet in its three
// grades on "Map_Tutorial". No screen of the game loads it; its replay button loads it again, and
// a result leads straight back to the menu. It is the one concrete scene of the wave chain
// (WaveScene.h): `TestSceneControllerOf<Hub>` over `FreePlaySceneController`, with its screens
// in `TestScenePresenter`.

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/scenes/StageRooms.h"
#include "game/features/scenes/WaveScene.h"
#include "host/core/RuntimeOnly.h"

namespace Framework {
class BoosterRuntime;
class DamageOverlayPresenter;
}
namespace Framework::Combat {
class ComboPresenter;
}

namespace Framework::Stages {

class CharacterBarPresenter;
class BossViewPresenter;
class AdventurePausePresenter;
class TutorialResultPresenter;
class PickupNotificationPresenter;

// The battle screens of the test scene.
class TestScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<WaveStage> {
public:
    TestScenePresenter() = default;
    TestScenePresenter(const TestScenePresenter&) = default;

    // The pause menu's view under the screens (no template holds one): continue, home, replay, close.
    static void BuildPauseMenu(Host::Transform& ui);

    // The wave counter shows the wave id + 1.
    void OnNextWave(int currentWave);
    void UpdateTimer(float time);
    void ShowLetGoText();
    void HideLetGoText();

    TimerViewPresenter* Timer() const { return _timer.get(); }
    BossViewPresenter* BossView() const { return _boss.get(); }
    Controls::AutoControlPresenter* AutoControl() const { return _autoControl.get(); }
    Controls::ControlViewPresenter* ControlPad() const { return _controlView.get(); }
    AdventurePausePresenter* PauseMenu() const { return _pause.get(); }
    TutorialResultPresenter* Result() const { return _result.get(); }
    DamageOverlayPresenter* DamageOverlay() const { return _damageOverlay.get(); }

protected:
    void Initialize(WaveStage& stage) override;

private:
    Host::RuntimeOnly<std::shared_ptr<CharacterBarPresenter>> _characterBar;
    Host::RuntimeOnly<std::shared_ptr<Controls::ControlViewPresenter>> _controlView;
    Host::RuntimeOnly<std::shared_ptr<TimerViewPresenter>> _timer;
    Host::RuntimeOnly<std::shared_ptr<Combat::ComboPresenter>> _combo;
    Host::RuntimeOnly<std::shared_ptr<DamageOverlayPresenter>> _damageOverlay;
    Host::RuntimeOnly<std::shared_ptr<AdventurePausePresenter>> _pause;
    Host::RuntimeOnly<std::shared_ptr<TutorialResultPresenter>> _result;
    Host::RuntimeOnly<std::shared_ptr<PickupNotificationPresenter>> _pickupNotification;
    Host::RuntimeOnly<std::shared_ptr<BossViewPresenter>> _boss;
    Host::RuntimeOnly<std::shared_ptr<Controls::AutoControlPresenter>> _autoControl;
    Host::RuntimeOnly<std::shared_ptr<Items::IDropIcons>> _pickupIcons;  // the notices read it
};

// The test scene's work that needs neither the hub nor the controller's template.
class TestStage {
public:
    static constexpr float TestMaxHealth = 2147483648.f;  // 2^31
    static constexpr const char* kKillTracker = "TOTAL_KILL";

    // Every kind of the monster table in grade 0, then every kind in grade 1, then in 2, in the
    // table's order; the "g_boss" kinds left out. Every row stands in wave 0, turn 0, at level 1.
    static std::vector<std::shared_ptr<NewData::MonsterMapData>> MonsterList(const Monsters::NewMonsterDatabase* monsters);
    static std::vector<std::shared_ptr<NewData::MonsterMapData>> MonsterList(const std::vector<std::string>& kinds);
    // The play-test stats of the loadout's hero: every modifier off, the listed bases set.
    static void ApplyPlayTestStats(Character::PlayerActor& hero, Data::ItemType masteryType);
    // The used boosters of the scene memory, or none.
    static std::vector<BoosterRuntime*> UsedBoosters(const WaveSceneServices& services);
};

template <class THub>
class TestSceneControllerOf : public FreePlaySceneController<TestScenePresenter, THub>, public TestStage {
    using Base = FreePlaySceneController<TestScenePresenter, THub>;

public:
    TestSceneControllerOf() = default;
    TestSceneControllerOf(const TestSceneControllerOf&) = default;

    std::vector<std::shared_ptr<NewData::MonsterMapData>> CreateMonsterList() override {
        return MonsterList(this->WaveServices().monsterDatabase);
    }
    void RequestAssets() override {
        const WaveSceneServices services = this->WaveServices();
        if (services.memory && !services.memory->template HasMemory<LocalPlayerMemory>())
            services.memory->Remember(std::make_shared<LocalPlayerMemory>(services.createLocalPlayerData()));
        Base::RequestAssets();  // the free-play map row (Normal, −1, 0) and the chain's requests
        // The bots' trees always, VIP auto-play or not.
        this->RequestAIBehaviour(this->LocalPlayerData().MasteryType);
    }
    void SetupPlayerActor(Character::PlayerActor& player, const std::string& playerId, const PlayerGameplayData& data,
                          const std::shared_ptr<Combat::TeamModel>& team) override {
        Base::SetupPlayerActor(player, playerId, data, team);
        ApplyPlayTestStats(player, data.MasteryType);
    }
    void Execute() override {
        Base::Execute();
        if (TestScenePresenter* presenter = this->ScenePresenter()) presenter->UpdateTimer(this->Timer());
    }
    void Exit(bool reload) override {
        Base::Exit(reload);
        ExitTestScene(reload);
    }
    void OnStartStage() override {
        if (Controls::AutoControlPresenter* autoControl = this->WaveAutoControl()) ShowAutoControl(*autoControl);
        Base::OnStartStage();
    }
    void OnStartWave(int waveId, bool lastWave) override {
        Base::OnStartWave(waveId, lastWave);
        if (TestScenePresenter* presenter = this->ScenePresenter()) {
            if (const WaveSpawner* spawner = this->Spawner()) presenter->OnNextWave(spawner->CurrentWaveId());
            presenter->HideLetGoText();
        }
    }
    void OnEndWave(int currentWave, bool lastWave) override {
        Base::OnEndWave(currentWave, lastWave);
        if (!lastWave)
            if (TestScenePresenter* presenter = this->ScenePresenter()) presenter->ShowLetGoText();
    }
    void OnEndGame() override {
        Base::OnEndGame();
        this->SceneHooks()->loadMenu();
    }
    void OnHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                     Damage::HitResult result) override {
        Base::OnHitResult(attacker, defender, source, result);
        SpawnTestKillLoot(attacker, defender, result);
    }
    // "resurrectAd": back on its feet with that share of its maximum health.
    void OnResurrectWatchAd(float hpPercentage);
    void ApplyBoosterEffect();
    void RemoveBoosterEffects();
    const std::vector<BoosterRuntime*>& AppliedBoosters() const { return _usedBoosters; }

protected:
    void OnEnter() override {
        Base::OnEnter();
        EnterTestScene();
    }

private:
    void EnterTestScene();
    void ExitTestScene(bool reload);
    void SpawnTestKillLoot(Character::Actor* attacker, Character::Actor* defender, const Damage::HitResult& result);
    static void ShowAutoControl(Controls::AutoControlPresenter& autoControl);

    Host::RuntimeOnly<std::shared_ptr<Tallowpine::Stat::StatModifier>> _damageReductionMod;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _resurrectListener;
    Host::RuntimeOnly<std::vector<BoosterRuntime*>> _usedBoosters;
};

// The steps that need the complete types of the hero, the boosters and the screens.
void EnterTestSceneHero(WaveStage& stage, Character::PlayerActor* hero,
                        std::shared_ptr<Tallowpine::Stat::StatModifier>& damageReductionMod);
void ReviveTestSceneHero(WaveStage& stage, Character::PlayerActor* hero, Controls::AutoControlPresenter* autoControl,
                         float hpPercentage);
void ApplyTestBoosters(Character::PlayerActor* hero, const std::vector<BoosterRuntime*>& boosters, bool use);
void RemoveTestBoosters(Character::PlayerActor* hero, const std::vector<BoosterRuntime*>& boosters);

template <class THub>
void TestSceneControllerOf<THub>::EnterTestScene() {
    _resurrectListener = Tallowpine::EventSystem::Subscription(
        "resurrectAd", Tallowpine::EventSystem::Callback<float>::template Bind<&TestSceneControllerOf::OnResurrectWatchAd>(*this));
    ApplyBoosterEffect();
    EnterTestSceneHero(*this, this->LocalPlayer(), _damageReductionMod);
}

template <class THub>
void TestSceneControllerOf<THub>::ApplyBoosterEffect() {
    _usedBoosters = UsedBoosters(this->WaveServices());
    ApplyTestBoosters(this->LocalPlayer(), _usedBoosters, true);
}

template <class THub>
void TestSceneControllerOf<THub>::RemoveBoosterEffects() {
    RemoveTestBoosters(this->LocalPlayer(), _usedBoosters);
    _usedBoosters.clear();
}

template <class THub>
void TestSceneControllerOf<THub>::ExitTestScene(bool reload) {
    RemoveBoosterEffects();
    if (!reload)
        if (auto* memory = this->WaveServices().memory) memory->template Forget<UseBoosterMemory>();
    this->SceneHooks()->stopKillTracker(kKillTracker);
    _resurrectListener = Tallowpine::EventSystem::Subscription();
}

template <class THub>
void TestSceneControllerOf<THub>::OnResurrectWatchAd(float hpPercentage) {
    ReviveTestSceneHero(*this, this->LocalPlayer(), this->WaveAutoControl(), hpPercentage);
    this->ResetCheckingResult();
    if (WaveSpawner* spawner = this->Spawner()) spawner->ResumeSpawn();
}

template <class THub>
void TestSceneControllerOf<THub>::SpawnTestKillLoot(Character::Actor* attacker, Character::Actor* defender,
                                                    const Damage::HitResult& result) {
    StageRooms::SpawnKillLoot(this->LootDrops(), attacker, defender, result);
}

template <class THub>
void TestSceneControllerOf<THub>::ShowAutoControl(Controls::AutoControlPresenter& autoControl) {
    autoControl.FreePass = true;
    autoControl.Show();
    autoControl.RefreshControl();
}

}  // namespace Framework::Stages
