#pragma once
// The common controller of every battle scene: the loadout handed over by the previous screen,
// the two teams, the local hero spawned and equipped, the floating damage numbers, the camera
// manager and the once-per-result poll of a win and a lose condition. A battle mode derives from
// BaseGameplaySceneOf<Presenter> and supplies its conditions and results.
//
// The hub type is a template parameter, so this floor never includes the hub: the concrete scene
// (which sits with the hub or in a test) names it.

#include <functional>
#include <memory>
#include <string>

#include "framework/scenes/BaseSceneController.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/core/Hook.h"
#include "game/core/engines/CountedLock.h"
#include "game/features/items/DropObjects.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/items/LootTableDatabase.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/PetActor.h"
#include "game/features/stages/GameplaySceneSetUp.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host::CameraKit {
class Camera2D;
}
namespace Framework {
class GameSceneManager;
class ICameraManager;
}  // namespace Framework
namespace Framework::Combat {
class TeamManager;
class TeamModel;
}  // namespace Framework::Combat
namespace Framework::Damage {
class DamageSource;
class HitResult;
}  // namespace Framework::Damage

namespace Framework::Stages {

class BossViewPresenter;

// The hub's scene preloader as it is when asked (the hub makes one per scene load); none once the
// hub is gone. The bots' trees of every battle scene go through it.
std::function<Tallowpine::SceneManagement::AssetPreloader*()> ScenePreloaderOf(
    Tallowpine::SceneManagement::BaseSceneManager& hub);

// Hands each behaviour tree of a scene the hub the scene was built over.
template <class THub>
auto TreeHandOverOf(THub* hub) {
    return [hub](auto& tree) { tree.SetSceneManagerToTree(*hub); };
}

// Everything of a battle scene that does not depend on its presenter or hub types. The
// controller template below forwards the scene steps here.
class GameplayScene : public BaseGameplayScene {
public:
    // The seven shared assets every battle requests (id, template path).
    static constexpr const char* kSharedAssets[7][2] = {
        {"damagePlayer", "Text3D_DamagePlayer"}, {"damageCrit", "Text3D_DamageCrit"},
        {"damageNormal", "Text3D_DamageNormal"}, {"currency", "Drop_Currency"},
        {"item", "Drop_Item"},                   {"rune", "Drop_Rune"},
        {"material", "Drop_Material"}};
    static constexpr int kHeroTeam = 0;
    static constexpr int kMonsterTeam = 1;
    static constexpr int kPetLayer = 17;

    // Set in the scene.
    Host::Handle<Host::GameObject> _playerTemplate;
    // Wraps the scene's 2D camera in the game's camera manager as the scene enters; the hub's
    // scene builder hands it over with the camera it places.
    Hook<std::shared_ptr<ICameraManager>(Host::CameraKit::Camera2D&)> makeCameraManager{"makeCameraManager"};
    Host::Handle<Progression::PetActor> _defaultPet;

    // Made on first use and shared with the screens, which read the hero through it.
    const std::shared_ptr<Character::PlayerActorReference>& LocalPlayerRef();
    Character::PlayerActor* LocalPlayer() const { return _localPlayerRef.get() ? _localPlayerRef->Get() : nullptr; }
    const std::shared_ptr<Combat::TeamManager>& TeamManager() const { return _teamManager; }
    const Character::ChargeMeterControllerPtr& ChargeMeterController() const { return ChargeMeter(); }
    const std::shared_ptr<ICameraManager>& GameplayCamera() const { return _gameplayCamera; }
    const PlayerGameplayData& LocalPlayerData() const { return *_localPlayerData; }
    BossViewPresenter* GetBossViewPresenter() const { return _bossViewPresenter.get(); }
    bool EndGame() const { return !_checkingResult.get(); }

    Host::GameObject* DamageTextTemplate(std::string_view id) const;

    // Turns result checking back on (a revived hero fights on).
    void ResetCheckingResult() { _checkingResult = true; }
    void SetCameraFollowActor(Character::Actor& actor);
    Character::PlayerActor* SpawnPlayerActor();

    virtual bool CheckWinCondition() = 0;
    virtual bool CheckLoseCondition() = 0;
    virtual void OnWin() = 0;
    virtual void OnLose() = 0;
    virtual void OnEndGame();
    // Equips a spawned hero: stats, mastery, animation set, weapon effect, charge meter, moves,
    // skills, skins, team, sounds, input, start state and pet, in that order.
    virtual void SetupPlayerActor(Character::PlayerActor& player, const std::string& playerId,
                                  const PlayerGameplayData& playerGameplayData,
                                  const std::shared_ptr<Combat::TeamModel>& playerTeam);
    virtual void OnHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource,
                             Damage::HitResult result);

    Progression::PetActor* CreatePetActor(const std::string& playerId, const PlayerGameplayData& data,
                                          const std::shared_ptr<Combat::TeamModel>& petTeam,
                                          Character::PlayerActor& master);
    Progression::PetActor* InitPet(const PlayerGameplayData& data, Character::PlayerActor& master,
                                   const std::shared_ptr<Combat::TeamModel>& petTeam, Progression::PetActor& pet);

    // Developer operations: no caller in the game; the cheat tools reach them.
    void KillAllEnemy();
    void KillPlayer();
    void GodMode();
    void SetPowerMultiplier(float mul);
    void ToggleInvincible();
    void AddCharge(float amount);
    void ClearCharge();
    void WinCurrentMap() { OnWin(); }

protected:
    // The controller's steps, run by BaseGameplaySceneOf.
    void RequestSharedAssets(Tallowpine::SceneManagement::ShortTermMemory* memory);
    void EnterScene(Tallowpine::SceneManagement::ShortTermMemory* memory, const char* controllerName,
                    Host::GameObject& controllerObject);
    void PollResult();
    void ExitScene() { Exit(); }
    void KeepBossView(BossViewPresenter* presenter) { _bossViewPresenter = presenter; }
    // The hub's weapon mastery database (none standing alone).
    virtual const Progression::WeaponMasteryDatabase* MasteryDatabase() const = 0;
    // The player's own stat group (none standing alone): a loadout on it already carries the pets'
    // affixes, which the pet manager keeps there.
    virtual const Attributes::IStatGroup* PlayerStats() const { return nullptr; }
    std::shared_ptr<Progression::WeaponMasteryRuntime> MasteryOf(Data::ItemType type) const;
    // Hands the skeleton load to the scene manager as a blocking loading task.
    virtual void AddBlockingTask(Host::Task<void> task) = 0;
    Host::Task<void> LoadSkeleton(std::shared_ptr<Progression::WeaponMasteryRuntime> mastery);
    // Currency, item, rune, material, range-currency, range-material and null drops from this
    // scene's drop templates, with the loot table rows of the monster level (none without a database).
    std::shared_ptr<Items::LootDropFactory> MakeLootDropFactory(const Items::DropCreatorSources& sources,
                                                                const Items::LootTableDatabase* lootTables, int monsterLevel) const;

private:
    Host::RuntimeOnly<bool> _checkingResult;
    Host::RuntimeOnly<std::shared_ptr<Character::PlayerActorReference>> _localPlayerRef{};
    Host::RuntimeOnly<std::shared_ptr<Combat::TeamManager>> _teamManager;
    Host::RuntimeOnly<std::shared_ptr<ICameraManager>> _gameplayCamera;
    Host::RuntimeOnly<std::shared_ptr<PlayerGameplayData>> _localPlayerData;
    Host::RuntimeOnly<BossViewPresenter*> _bossViewPresenter;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _damageResult;
    Host::RuntimeOnly<Character::LockHolds> _invincibleHold;
};

// The hub's icon database as the drops and their notices ask for icons.
template <class IconDb>
class IconDatabaseDropIcons final : public Items::IDropIcons {
public:
    explicit IconDatabaseDropIcons(IconDb& icons) : _icons(icons) {}
    Host::SpritePtr GoldInGameIcon() override { return _icons.GetGoldInGameIcon(); }
    Host::SpritePtr ItemIcon(const Items::EquipableItem& item) override { return _icons.GetItemIcon(item); }
    Host::SpritePtr RuneIcon(Data::RuneType type) override { return _icons.GetRuneIcon(type); }
    Host::SpritePtr RuneFrame(const std::string& key) override {
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos) return _icons.GetIcon(key, IconDb::RuneTag, false);
        return _icons.GetIcon(key.substr(slash + 1), key.substr(0, slash), false);
    }
    Host::SpritePtr MaterialIcon(const MaterialRuntime& material) override { return _icons.GetMaterialIcon(material.MaterialType); }
    Host::SpritePtr ItemFrame(Data::ItemRarity rarity) override { return _icons.GetItemSlotFrame(rarity); }
    Host::SpritePtr BoosterIcon(const std::string& iconName) override { return _icons.GetBoosterIcon(iconName); }

private:
    IconDb& _icons;
};

template <class TPresenter, class TManager = GameSceneManager>
class BaseGameplaySceneOf : public Tallowpine::SceneManagement::BaseSceneControllerOf<TManager, TPresenter>,
                            public GameplayScene {
    using Controller = Tallowpine::SceneManagement::BaseSceneControllerOf<TManager, TPresenter>;

public:
    void RequestAssets() override {
        RequestSharedAssets(Memory());
        RequestPlayerResources("local", LocalPlayerData());
        // The weapon's skeleton loads in the background; the scene waits for it before entering.
        if (auto mastery = MasteryOf(LocalPlayerData().MasteryType)) AddBlockingTask(LoadSkeleton(std::move(mastery)));
    }
    // The loot drops of a monster level, for the modes that drop loot.
    std::shared_ptr<Items::LootDropFactory> CreateLootDropFactory(int monsterLevel) {
        TManager* hub = this->SceneManager();
        if (!hub) return MakeLootDropFactory({}, {}, monsterLevel);
        Items::DropCreatorSources sources{hub->LootFactory.get(), hub->ItemFactory.get(), hub->RuneDatabase.get(),
                                          nullptr, nullptr, hub->IconSlotHandler.get()};
        if (hub->PlayerData) {
            sources.runeBag = &hub->PlayerData->RuneBag;
            sources.materialBag = &hub->PlayerData->MaterialBag;
        }
        using Icons = IconDatabaseDropIcons<std::remove_reference_t<decltype(hub->IconDatabase())>>;
        if (!_dropIcons) _dropIcons = std::make_shared<Icons>(hub->IconDatabase());
        sources.icons = _dropIcons.get();
        return MakeLootDropFactory(sources, hub->LootTableDatabase.get(), monsterLevel);
    }
    void Execute() override {
        Controller::Execute();
        PollResult();
    }
    void Exit(bool reload) override {
        Controller::Exit(reload);
        ExitScene();
    }

    // The hub's icons as the drops ask for them; none before the first drop factory.
    Items::IDropIcons* DropIcons() const { return _dropIcons.get(); }

private:
    Host::RuntimeOnly<std::shared_ptr<Items::IDropIcons>> _dropIcons;  // made with the first drop factory

public:
    // As standing alone: a loadout without a path (no weapon effect) requests nothing.
    void RequestTemplate(std::string key, std::string_view path) override {
        if (path.empty()) return;
        this->template RequestAsset<Host::GameObject>(key, std::string(path));
    }
    Host::GameObject* RequestedTemplate(std::string_view key) const override {
        const std::string id(key);
        if (!this->template HasRequestedAsset<Host::GameObject>(id)) return nullptr;
        return this->template GetRequestedAsset<Host::GameObject>(id).get();
    }

protected:
    BaseGameplaySceneOf() = default;
    BaseGameplaySceneOf(const BaseGameplaySceneOf&) = default;

    void OnEnter() override {
        Controller::OnEnter();
        EnterScene(Memory(), typeid(*this).name(), this->gameObject());
    }
    void AfterPresenterInitialization() override {
        Controller::AfterPresenterInitialization();
        // A scene presenter with a boss bar offers it as BossView().
        if constexpr (requires(TPresenter& p) { p.BossView(); })
            if (auto* presenter = this->ScenePresenter()) KeepBossView(presenter->BossView());
    }
    const Progression::WeaponMasteryDatabase* MasteryDatabase() const override {
        TManager* hub = this->SceneManager();
        return hub ? hub->WeaponMasteryDatabase.get() : nullptr;
    }
    const Attributes::IStatGroup* PlayerStats() const override {
        if constexpr (requires(TManager& hub) { hub.PlayerData->Stat(); }) {
            TManager* hub = this->SceneManager();
            return hub && hub->PlayerData ? hub->PlayerData->Stat() : nullptr;
        } else {
            return nullptr;
        }
    }
    void AddBlockingTask(Host::Task<void> task) override {
        if (TManager* hub = this->SceneManager()) hub->AddBlockLoadingTask(std::move(task));
    }

private:
    Tallowpine::SceneManagement::ShortTermMemory* Memory() const {
        TManager* hub = this->SceneManager();
        return hub ? hub->GetShortTermMemory() : nullptr;
    }
};

}  // namespace Framework::Stages
