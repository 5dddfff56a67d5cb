#pragma once
// The hero in a battle: an actor whose input switches between the player's pad and its behaviour
// tree, with a combo counter, health regeneration, reactions to its own hits (combo, health and
// charge gains, kill experience), camera shakes when hurt or knocked, the charge aura and passives,
// and loot picked up by touch. NpcPlayerActor is an AI hero standing in for another player.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/util/SceneletHelpers.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/core/HeroLoadout.h"
#include "game/core/HitEvents.h"
#include "game/core/IPassive.h"
#include "game/core/LootBag.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/RoutineHandle.h"
#include "host/events/MulticastEvent.h"
#include "host/physics/Contact2D.h"

namespace Host {
class Renderer;
}
namespace Host::Skeleton {
class SkeletonAnimation;
}
namespace Framework {
class PlayerGameplayData;
}  // namespace Framework
namespace Framework::Character {
class SkinEquipmentMixer;
}  // namespace Framework::Character
namespace Framework::Progression {
class WeaponMasteryRuntime;
class PetActor;
}  // namespace Framework::Progression
namespace Framework::Status {
class BaseStatus;
}
namespace Framework::Damage {
class DamageSource;
class HitResult;
}

namespace Framework::Character {

class MultiInputHandler;
using Data::ChargeLevel;

namespace HeroEvents {
inline constexpr const char* ChargeUp = "chup";      // hero, node: a charge level was reached
inline constexpr const char* ChargeDown = "chdown";  // hero, node: a charge level was lost
}  // namespace HeroEvents

class PlayerActor : public Actor,
                    public IChargeGainable,
                    public Host::Physics::ITriggerListener2D,
                    public Damage::IHitListener {
public:
    PlayerActor() = default;
    // A copy keeps the template's settings; listeners, routines and charge passives start empty.
    ~PlayerActor() override;

    // Stores the flag and, with a multi-input handler, makes the tree (true) or the pad (false) the
    // current control.
    void SetEnableAI(bool enable) override;
    bool EnableAI() const override { return _enableAIFlag; }
    // Switch the control without touching the flag.
    void SwitchInputToAI();
    void SwitchInputToPlayer();

    // The perk a charge level applies and removes, replacing an earlier one. A perk is a component
    // of its template's copy, kept by handle: one that is gone is skipped.
    void AddChargeSkill(ChargeLevel level, IPassive& skill);
    // One of the hit effects at random; nullptr without any.
    Host::GameObject* HitEffect() const;
    void SetActiveChargeEffect(bool active);
    void SetChargeEffect(ChargeLevel level);

    int CurrentCombo() const { return _currentCombo; }
    const std::string& HurtSound() const { return _hurtSound; }
    void SetHurtSound(std::string name) { _hurtSound = std::move(name); }
    const std::string& LastHitSound() const { return _lastHitSound; }
    void SetLastHitSound(std::string name) { _lastHitSound = std::move(name); }
    bool DisablePickupLoot = false;
    const std::shared_ptr<Items::LootBag>& LootBag() const { return _lootBag; }
    void SetLootBag(std::shared_ptr<Items::LootBag> bag) { _lootBag = std::move(bag); }
    Host::RuntimeOnly<std::shared_ptr<Progression::WeaponMasteryRuntime>> Mastery;
    Host::RuntimeOnly<LoadoutSlot<Framework::PlayerGameplayData>> PlayerGameplayData;
    // The loadout's reads for the battle; null without one.
    const IHeroLoadout* Loadout() const { return PlayerGameplayData.Reads(); }
    // What a bot's tree reads of the battle loadout, whose type sits a floor up: the weapon, the
    // slot of a skill, the skill of a slot and a skill by its id text (nothing without a loadout).
    std::optional<Data::ItemType> LoadoutWeapon() const;
    bool TryGetLoadoutSkillSlot(int skillId, Data::SkillSlotType& slot) const;
    std::optional<int> LoadoutSkillIdInSlot(Data::SkillSlotType slot) const;
    std::optional<int> LoadoutActiveSkillId(const std::string& id) const;
    Host::RuntimeOnly<std::shared_ptr<Framework::Character::SkinEquipmentMixer>> SkinEquipmentMixer;
    Host::RuntimeOnly<Host::Handle<Progression::PetActor>> PetActor;
    const ChargeMeterControllerPtr& ChargeController() const override { return _chargeController; }
    void SetChargeController(ChargeMeterControllerPtr controller) override { _chargeController = std::move(controller); }

    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    void Reset() override;

    // The controls the input assembly found (nullptr when absent).
    MultiInputHandler* MultiInput() const;
    IInputHandler* PlayerInputHandler() const;
    IInputHandler* AutoInputHandler() const;

    // Per template.
    // Indexes into the gameplay camera's shake presets.
    int hitShake = 0;
    int knockShake = 0;
    Host::Handle<Host::GameObject> chargeUpEffect;
    float resetComboDelay = 3.f;
    Host::Handle<Host::Skeleton::SkeletonAnimation> chargeAnimation;
    Host::Handle<Host::Renderer> chargeRenderer;
    std::vector<Host::Handle<Host::GameObject>> hitEffects;

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<PlayerActor>& builder);

protected:
    void AddStatesManually() override;
    void OnDestroy() override;

    // Its own hits only, once InitializeActor has run.
    void OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result) override;
    void OnAddStatus(Actor* source, Actor* target, Status::BaseStatus* status);
    void OnActiveCharge(ChargeNode& node);
    void OnDeactiveCharge(ChargeNode& node);

    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _addStatusListener;

private:
    void GainCharge(std::string_view stat);
    void Heal(std::string_view stat);
    void PlaySound(const std::string& name) const;

    std::string _lastHitSound;
    std::string _hurtSound;
    bool _enableAIFlag = true;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _multiInputHandler;
    Host::RuntimeOnly<IInputHandler*> _playerInput;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _playerInputComponent;
    Host::RuntimeOnly<IInputHandler*> _autoInput;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _autoInputComponent;
    Host::RuntimeOnly<Host::RoutineHandle> _hpRegenCor;
    Host::RuntimeOnly<Host::RoutineHandle> _checkingComboCor;
    Host::RuntimeOnly<std::unique_ptr<ActorStatBridge>> _statBridge;
    Host::RuntimeOnly<bool> _canResetCombo;
    Host::RuntimeOnly<float> _comboResetTimer;
    Host::RuntimeOnly<int> _currentCombo;
    Host::RuntimeOnly<std::map<ChargeLevel, Host::Handle<Host::Component>>> _chargeSkills;
    IPassive* ChargeSkill(ChargeLevel level) const;
    Host::RuntimeOnly<std::shared_ptr<Items::LootBag>> _lootBag;
    Host::RuntimeOnly<ChargeMeterControllerPtr> _chargeController;
    Host::RuntimeOnly<Host::EventSubscription> _activeChargeSubscription;
    Host::RuntimeOnly<Host::EventSubscription> _deactiveChargeSubscription;
};

// An AI hero standing in for another player, with a name plate; it never shakes the camera.
class NpcPlayerActor : public PlayerActor {
public:
    NpcPlayerActor();
    NpcPlayerActor(const NpcPlayerActor& other);

    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;

    // The world-space name plate: its text and whether it shows.
    std::string playerName;
    bool playerNameVisible = false;

private:
    void OnActorDie(Actor* actor);
    Tallowpine::EventSystem::Subscription _dieListener;
};

// Through which screens and scene parts reach the current hero.
class PlayerActorReference : public Tallowpine::Util::SceneletReference<Host::Handle<PlayerActor>> {
public:
    PlayerActor* Get() const { return Value().get(); }
};

}  // namespace Framework::Character
