#pragma once
// The tutorial stage: a first run's short scripted battle on "Map_Tutorial" with a ready-made hero
// (the remote configuration's character and costume set, the default weapon with every skill
// learnt, the play-test stats). It cannot be lost: the hero's health stops at 1000 and there is no
// lose condition. No monster comes before the control instructions are closed ("ectut"); then the
// waves come room by room, and the last one cleared shows the result screen. Entering grants the
// starting resources; leaving in any way marks the tutorial stage done.
//
// `TutorialStage` is the hub-free work, written so the try stages can take its room-by-room flow;
// `TutorialSceneControllerOf<Hub>` is the scene controller over it, and its screens are
// `TutorialScenePresenter` (TutorialScreens.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/Hook.h"
#include "game/core/HookWalk.h"
#include "game/core/MapSelectionMemory.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/SceneHooksSlot.h"
#include "game/features/scenes/events/StageEvents.h"
#include "game/features/stages/AdventureSceneController.h"
#include "game/features/stages/TurnListSpawners.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Save {
struct TutorialSave;
}
namespace Framework {
class PlayerData;
}
namespace Framework::Items {
class AffixFactory;
class ItemFactory;
class ItemSlotFactory;
}  // namespace Framework::Items
namespace Framework::Monsters {
class MonsterDatabase;
class AIBehaviorDatabase;
}  // namespace Framework::Monsters
namespace Framework::Controls {
class ControlViewPresenter;
}
namespace Framework::Progression {
class CostumeDatabase;
class CostumeFactory;
class PetDatabase;
class PetManager;
}  // namespace Framework::Progression
namespace Tallowpine::Stat {
class StatModifier;
}
namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework::Stages {

class TutorialScenePresenter;

// What the tutorial needs of the hub; the controller fills it from its hub at each step.
struct TutorialSceneServices {
    Tallowpine::SceneManagement::ShortTermMemory* memory = nullptr;
    const Monsters::MonsterDatabase* monsterDatabase = nullptr;
    const Items::AffixFactory* affixFactory = nullptr;
    const Progression::WeaponMasteryDatabase* masteryDatabase = nullptr;
    const Progression::CostumeDatabase* costumeDatabase = nullptr;
    const Progression::CostumeFactory* costumeFactory = nullptr;
    Items::ItemFactory* itemFactory = nullptr;
    Items::ItemSlotFactory* itemSlotFactory = nullptr;
    const Monsters::AIBehaviorDatabase* aiBehaviorDatabase = nullptr;
    PlayerData* playerData = nullptr;
    Save::TutorialSave* tutorialSave = nullptr;
    // The map database's stage rows (difficulty, map id, stage id), or null.
    Hook<std::shared_ptr<const AdventureLevelData>(Data::Difficulty, int, int)> stageLookup{"stageLookup"};
    // The profile's own battle loadout, and its loadout for another mastery (the weapon-switch
    // lesson's second hero): `CreateLocalPlayerData(hub[, mastery])`, which each hub type provides.
    Hook<PlayerGameplayData()> createLocalPlayerData{"createLocalPlayerData"};
    Hook<Host::Task<PlayerGameplayData>(std::shared_ptr<Progression::WeaponMasteryRuntime>)>
        createMasteryPlayerData{"createMasteryPlayerData"};
    // The icon database's avatar key of a hero, and an item icon by name.
    Hook<ImageHandle(Data::CharacterType)> avatarOf{"avatarOf"};
    Hook<std::string(const std::string&)> itemIcon{"itemIcon"};
    bool canAutoPlay = false;
    // The pick-up notices' dialogs and icons; none standing alone (no notices then).
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    std::shared_ptr<Items::IDropIcons> dropIcons;
    // The profile's pets and the pet rows (a pet try stage lends one); none standing alone.
    Progression::PetManager* petManager = nullptr;
    const Progression::PetDatabase* petDatabase = nullptr;
};

// What the tutorial and the try stages need of the hub's scenes and databases, which sit a floor
// above: the hub fills them as it builds the scene (MakeTutorialSceneHooks,
// game/hub/wiring/SceneHookFillers.h).
struct TutorialSceneHooks {
    // Loads the menu scene.
    Hook<void()> loadMenu{"loadMenu"};
    // The stage's monster factory over the hub's monster database and affixes.
    Hook<std::shared_ptr<AI::IMonsterFactory>()> makeMonsterFactory{"makeMonsterFactory"};
};

// The hero and costume set the remote configuration names for the tutorial.
struct TutorialHeroChoice {
    Data::CharacterType character = Data::CharacterType::Warrior;
    std::string costumeSetId = "Set6";
    // "tutorial_character" (default "Warrior", and Warrior for a value that is no hero) and
    // "tutorial_costume_id" (default "Set6").
    static TutorialHeroChoice FromRemoteConfig();
};

class TutorialStage : public AdventureSceneController {
public:
    static constexpr float TriggerWaveOffsetX = 2.f;
    static constexpr float CameraBoundHorizontalOffset = 0.5f;
    static constexpr float DelaySpawnMonsterWave = 1.f;
    static constexpr float MapMaxY = 10.f;
    static constexpr float MapMinY = 0.f;
    static constexpr float MinHeroHealth = 1000.f;
    // After entering, the instructions; after the win, the result screen.
    static constexpr float StartTutorialDelay = 2.f;
    static constexpr float ResultDelay = 5.f;
    static constexpr float LoseResultDelay = 2.f;

    // The starting resources every visit grants.
    static constexpr float StartingGold = 700.f;
    static constexpr float StartingGems = 100.f;

    // Set in the scene.
    std::string _musicSound = "Music_Tutorial";
    std::string _spawnSound = "Sound_Spawn";
    std::string _winSound = "Sound_Win";
    std::string _spawnEliteSound = "Sound_SpawnElite";
    Host::Handle<Host::GameObject> _portalTemplate;
    Host::Handle<Host::GameObject> _spawnEffect;
    int _spawnShakePreset = 0;  // index into the camera's shake presets
    Host::Handle<Host::GameObject> _spawnEliteEffect;

    TutorialStage() = default;
    TutorialStage(const TutorialStage&) = default;

    // Handed over by the scene's builder.
    void SetSceneHooks(TutorialSceneHooks hooks) { _sceneHooks.Set(std::move(hooks)); }
    const std::shared_ptr<const TutorialSceneHooks>& SceneHooks() const { return _sceneHooks.Shared(); }

    // The loadout of the tutorial hero, built from the profile's own (its masteries untouched).
    static PlayerGameplayData BuildTutorialLoadout(const TutorialSceneServices& services, const TutorialHeroChoice& choice);
    // Gold, gems, a transmutation and an alteration, a level 1 power rune; silent changes.
    static void GrantStartingResources(PlayerData& profile);

    int NumberOfWaves() const { return _spawner ? _spawner->TotalNumberOfWaves() : 0; }
    AdventureSpawner* StageSpawner() const { return _spawner.get(); }
    const AdventureLevelData* LevelData() const { return _levelData.get(); }
    StageEventController* StageEvents() const { return _stageEventController.get(); }
    float BattleTime() const { return _timer; }
    float TriggerNextRoomX() const { return _triggerNextRoomX; }
    // True once the instructions were closed and the battle has started.
    bool ControlTutorialDone() const { return _controlTutorialDone; }
    // True once the result screen was asked for.
    bool ResultShown() const { return _resultShown; }
    virtual TutorialSceneServices StageServices() const = 0;

    // ---- spawner and camera events
    void OnStartWave(int waveId, bool lastWave);
    void OnEndWave(int waveId, bool lastWave);
    void OnStartTurn(int waveId, int turnId);
    void OnEndTurn(int waveId, int turnId);
    void OnFinishedRoomTransition(int curRoomId, int prevRoomId);
    // "ectut": the instructions were closed; the battle starts 1 s later.
    void OnCompleteControlTutorial();
    // The spawner, then the stage events' stage start (a lesson may hold the spawner there).
    void StartBattle();

protected:
    virtual GameplayScene& Scene() = 0;
    const GameplayScene& Scene() const { return const_cast<TutorialStage*>(this)->Scene(); }
    virtual TutorialScenePresenter* StagePresenter() const = 0;
    virtual Host::GameObject& StageObject() = 0;
    virtual std::shared_ptr<Items::LootDropFactory> MakeStageLootDrops(int monsterLevel) = 0;
    virtual Controls::ControlViewPresenter* ControlPad() const = 0;
    // Loads what was requested since the scene entered (the second hero's moves and skills).
    virtual Host::Task<void> LoadNewRequestedAssets() = 0;

    // What a try stage changes of the tutorial's flow; the tutorial's own by default.
    struct StageRules {
        // No monster before the instructions are closed ("ectut"); else the spawner starts on
        // entering with a first-wave delay of `waveDelay` and the stage events `waveDelay` later.
        bool waitForInstructions = true;
        float waveDelay = DelaySpawnMonsterWave;  // also from entering a room to its wave
        float resultDelay = ResultDelay;
        float maxHeroHealth = 0.f;  // 0: the hero's own
        float bonusDamage = 20.f;   // 0: no damage modifier
        bool dropKillLoot = true;
        // The row's weapon-switch lesson joins the elite events, and the events run every frame.
        bool tutorialEvents = true;
        // A delayed step acts only while the scene presenter and the camera are there.
        bool delayedStepsNeedScreens = false;
    };
    virtual StageRules Rules() const { return {}; }

    // The controller's steps, each after the base's own (the loadout before it). A try stage
    // lends its own loadout and leaves no mark: it overrides these two.
    virtual void PrepareLoadout(const TutorialSceneServices& services);
    virtual void MarkStageDone(const TutorialSceneServices& services);
    // Once the hero has its health floor and modifiers, before the rooms (the try stages' skins).
    virtual void DressHero(Character::PlayerActor& hero, const TutorialSceneServices& services) {
        (void)hero;
        (void)services;
    }
    void RequestStageAssets(const TutorialSceneServices& services);
    void EnterStage(const TutorialSceneServices& services);
    // The row's events, once the screens (the pad the weapon switch needs) are built.
    void AddStageEvents(const TutorialSceneServices& services);
    void ExecuteStage();
    bool StageClear() const;
    void WinStage();
    void LoseStage();
    void SetupStagePlayer(Character::PlayerActor& player);
    void StageHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::HitResult result);
    void ExitStage(const TutorialSceneServices& services);

    Character::PlayerActor* Hero() const { return Scene().LocalPlayer(); }
    ICameraManager* Camera() const { return Scene().GameplayCamera().get(); }
    // Bound to the scene's object: a call due after the scene was left does nothing.
    void DelayedOnStage(float seconds, std::function<void()> call);

private:
    void OpenNextRoom();
    void ShowResult();

    SceneHooksSlot<TutorialSceneHooks> _sceneHooks;
    Host::RuntimeOnly<std::shared_ptr<const AdventureLevelData>> _levelData;  // the map database's row
    Host::RuntimeOnly<std::shared_ptr<AdventureSpawner>> _spawner;
    Host::RuntimeOnly<std::shared_ptr<AI::IMonsterFactory>> _monsterFactory;
    Host::RuntimeOnly<std::shared_ptr<Items::LootDropFactory>> _lootDropFactory;
    Host::RuntimeOnly<std::shared_ptr<StageEventFactory>> _stageEventFactory;
    Host::RuntimeOnly<std::shared_ptr<StageEventController>> _stageEventController;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<float> _triggerNextRoomX;
    Host::RuntimeOnly<bool> _controlTutorialDone;
    Host::RuntimeOnly<bool> _resultShown;
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> _portalLeft;
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> _portalRight;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::PlayerActor>>> _playerActors;
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::Stat::StatModifier>> _damageReductionMod;
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::Stat::StatModifier>> _damageMod;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _controlTutorialListener;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _spawnerEvents;
};

// What the tutorial and the try stages need of a hub, filled from it.
template <class THub>
TutorialSceneServices MakeTutorialSceneServices(THub& hubRef) {
    THub* hub = &hubRef;
    TutorialSceneServices services;
    services.memory = hub->GetShortTermMemory();
    if constexpr (requires { hub->MonsterDatabase; }) services.monsterDatabase = hub->MonsterDatabase.get();
    if constexpr (requires { hub->AffixFactory; }) services.affixFactory = hub->AffixFactory.get();
    if constexpr (requires { hub->WeaponMasteryDatabase; })
        services.masteryDatabase = hub->WeaponMasteryDatabase.get();
    if constexpr (requires { hub->CostumeDatabase; }) services.costumeDatabase = hub->CostumeDatabase.get();
    if constexpr (requires { hub->CostumeFactory; }) services.costumeFactory = hub->CostumeFactory.get();
    if constexpr (requires { hub->ItemFactory; }) services.itemFactory = hub->ItemFactory.get();
    if constexpr (requires { hub->ItemSlotFactory; }) services.itemSlotFactory = hub->ItemSlotFactory.get();
    if constexpr (requires { hub->AIBehaviorDatabase; })
        services.aiBehaviorDatabase = hub->AIBehaviorDatabase.get();
    if constexpr (requires { hub->PlayerData; }) services.playerData = hub->PlayerData.get();
    if constexpr (requires { hub->TutorialSave; }) services.tutorialSave = hub->TutorialSave.get();
    if constexpr (requires { hub->PetManager; }) services.petManager = hub->PetManager.get();
    if constexpr (requires { hub->PetDatabase; }) services.petDatabase = hub->PetDatabase.get();
    if constexpr (requires { hub->VipManager; })
        services.canAutoPlay = hub->VipManager && hub->VipManager->CanAutoPlay();
    services.stageLookup = [maps = hub->AdventureMapDatabase.get()](Data::Difficulty d, int map, int stage) {
        return maps ? maps->LevelRow(d, map, stage) : nullptr;
    };
    services.createLocalPlayerData = [hub] { return CreateLocalPlayerData(*hub); };
    services.createMasteryPlayerData = [hub](std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) {
        return CreateLocalPlayerData(*hub, std::move(mastery));
    };
    if constexpr (requires {
                      hub->DialogManager();
                      hub->IconDatabase();
                  }) {
        services.dialogManager = hub->DialogManager();
        services.dropIcons =
            std::make_shared<IconDatabaseDropIcons<std::remove_reference_t<decltype(hub->IconDatabase())>>>(
                hub->IconDatabase());
    }
    services.avatarOf = [hub](Data::CharacterType hero) { return hub->IconDatabase().GetAvatarKey(hero); };
    services.itemIcon = [hub](const std::string& name) -> std::string {
        return hub->IconDatabase().GetItemIcon(name) ? name : std::string();
    };
    return services;
}

// The scene controller of the tutorial scene over a hub type; a try stage gives its own stage and
// scene presenter (derived from the tutorial's).
template <class THub, class TStage = TutorialStage, class TPresenter = TutorialScenePresenter>
class TutorialSceneControllerOf : public BaseGameplaySceneOf<TPresenter, THub>, public TStage {
    using Base = BaseGameplaySceneOf<TPresenter, THub>;

public:
    TutorialSceneControllerOf() = default;
    TutorialSceneControllerOf(const TutorialSceneControllerOf&) = default;

    void RequestAssets() override {
        const TutorialSceneServices services = Services();
        RequireHooks(services, "TutorialSceneServices");
        this->PrepareLoadout(services);
        Base::RequestAssets();
        this->RequestStageAssets(services);
    }
    void Execute() override {
        Base::Execute();
        this->ExecuteStage();
    }
    void Exit(bool reload) override {
        Base::Exit(reload);
        this->ExitStage(Services());
    }
    bool CheckWinCondition() override { return this->StageClear(); }
    bool CheckLoseCondition() override { return false; }
    void OnWin() override { this->WinStage(); }
    void OnLose() override { this->LoseStage(); }
    void SetupPlayerActor(Character::PlayerActor& player, const std::string& playerId, const PlayerGameplayData& data,
                          const std::shared_ptr<Combat::TeamModel>& team) override {
        GameplayScene::SetupPlayerActor(player, playerId, data, team);
        this->SetupStagePlayer(player);
    }
    void OnHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                     Damage::HitResult result) override {
        GameplayScene::OnHitResult(attacker, defender, source, result);
        this->StageHitResult(attacker, defender, result);
    }

    TutorialSceneServices StageServices() const override { return Services(); }
    TutorialSceneServices Services() const {
        THub* hub = this->SceneManager();
        return hub ? MakeTutorialSceneServices(*hub) : TutorialSceneServices{};
    }

protected:
    void OnEnter() override {
        Base::OnEnter();
        this->EnterStage(Services());
    }
    void AfterPresenterInitialization() override {
        Base::AfterPresenterInitialization();
        this->AddStageEvents(Services());
    }
    GameplayScene& Scene() override { return *this; }
    TutorialScenePresenter* StagePresenter() const override { return this->ScenePresenter(); }
    Host::GameObject& StageObject() override { return this->gameObject(); }
    std::shared_ptr<Items::LootDropFactory> MakeStageLootDrops(int monsterLevel) override {
        if constexpr (requires(THub& hub) { hub.LootTableDatabase; }) return this->CreateLootDropFactory(monsterLevel);
        else return this->MakeLootDropFactory({}, {}, monsterLevel);
    }
    Controls::ControlViewPresenter* ControlPad() const override;
    Host::Task<void> LoadNewRequestedAssets() override { return this->ManuallyLoadNewRequestedAssets(); }
};

}  // namespace Framework::Stages

#include "game/features/scenes/TutorialScreens.h"

template <class THub, class TStage, class TPresenter>
Framework::Controls::ControlViewPresenter* Framework::Stages::TutorialSceneControllerOf<THub, TStage, TPresenter>::ControlPad() const {
    TutorialScenePresenter* presenter = this->ScenePresenter();
    return presenter ? presenter->ControlPad() : nullptr;
}
