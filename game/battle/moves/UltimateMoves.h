#pragma once
// The hero's ultimates, held in the fourth slot: a wide box blow from the feet up, a roaring blast,
// a summoned creature that strikes for the hero, a dive of shots and a Fighter's series of ground
// blows. Each darkens the screen with a backdrop while it runs and spends the charge meter on entry;
// the first three turn what the meter held into a damage bonus for the cast.

#include <memory>
#include <string>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/MoveMechanics.h"
#include "game/battle/moves/NamedMove.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Framework::Damage {
class StatusDamageEffect;
}

namespace Framework::Character {

// What every ultimate shares: the backdrop, the arena's starting cooldown, and the guards an
// ultimate holds on top of the base's (its own status lock and, where it has one, invincibility
// that holds in the arena too).
template <class Base>
class UltimateMove : public NamedMove<Base>, public IFourthSkill {
public:
    void ForceStartingCooldown() override { this->StartCooldowning(); }
    const UltimateBackdrop& Backdrop() const { return _backdrop; }
    // "_foreGround" (the backdrop template) and "_zoomInDuration", for each ultimate's fields.
    template <class T> static void DeclareBackdropFields(Host::TypeBuilder<T>& t);

protected:
    void ShowBackdrop() {
        if (Host::GameObject* backdrop = _backdropTemplate.get()) _backdrop.Show(*backdrop);
    }
    void HideBackdrop() { _backdrop.Hide(_zoomInDuration); }
    // The status lock (and invincibility) of the ultimate's own, given back by ReleaseGuards.
    void HoldGuards(bool invincible) {
        Actor& hero = this->Hero();
        hero.StatusEngine().SetIsLocked(_ultimateHolds, true);
        if (invincible) hero.Health().SetInvincible(_ultimateHolds, true);
    }
    void ReleaseGuards() {
        Actor& hero = this->Hero();
        hero.StatusEngine().SetIsLocked(_ultimateHolds, false);
        hero.Health().SetInvincible(_ultimateHolds, false);
        _ultimateHolds.Release();
    }
    // Empties the hero's meter (every reached node goes off); what it held, as a share of its top.
    float SpendCharge();

    Host::Handle<Host::GameObject> _backdropTemplate;
    float _zoomInDuration = 0.5f;
    Host::RuntimeOnly<UltimateBackdrop> _backdrop;
    LockHolds _ultimateHolds;
};

// The three ultimates that turn the meter into damage: a PercentAdd on the hero's "Damage", made at
// set-up and left there, worth the meter's fill share from entry to exit and 0 otherwise.
class ChargeSpendingUltimate : public UltimateMove<SharedSkillState> {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    float ChargeBonus() const;

protected:
    // Whether the move also guards the hero's "DmgReduction" while it runs.
    virtual bool Guarded() const { return true; }
    void OnDestroy() override;
    // The first "attack" of a cast: `sound` plays once.
    void FirstAttack(const std::string& sound);

    Host::RuntimeOnly<bool> _zoom;
    Host::RuntimeOnly<DamageGuard, 1> _damageReductionMod;
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _chargeBuffDamageMod;
    Host::RuntimeOnly<Host::Handle<Actor>> _bonusHero;
};

// A blow over a box `_areaSize` wide, centred on the hero, from its feet upward, on every "attack".
class Bladefall : public ChargeSpendingUltimate {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    static void DeclareFields(Host::TypeBuilder<Bladefall>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;

    Host::Vector2 _areaSize{4.f, 3.f};
    Host::Handle<Host::GameObject> _effect;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaDamage;
};

// A roar: a circle of `_radius` around the hero's centre on every "attack", a hammer sound on
// every "sound". No damage guard.
class AbyssalCry : public ChargeSpendingUltimate {
public:
    void InitializeStateMachine() override;
    static void DeclareFields(Host::TypeBuilder<AbyssalCry>& builder);

protected:
    bool Guarded() const override { return false; }
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;

    std::string _hammerSound;
    std::string _roarSound;
    float _radius = 3.f;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _soundEventData;
};

// Every "attack" summons a creature at the hero's "Summon_Monster" bone that strikes once with the
// move's damage (the charge bonus and the upgrade included) and then dies.
class FallingForEvil : public ChargeSpendingUltimate {
public:
    static constexpr const char* kSummonBone = "Summon_Monster";
    void InitializeStateMachine() override;
    static void DeclareFields(Host::TypeBuilder<FallingForEvil>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;
    void Summon();

    Host::Handle<Host::GameObject> _summonPrefab;
};

// A shot from the muzzle and a burst at the hero on every "attack"; the shots' hits refill the
// meter the entry emptied. Locks the hero's statuses but leaves it vulnerable in the arena.
class PhoenixDive : public UltimateMove<SharedSkillState> {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<PhoenixDive>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnShotHit(Actor& target);

    float _chargePointGain = 0.f;
    Host::Handle<Host::GameObject> _bulletTemplate;
    Host::Handle<Host::Transform> _firePoint;
    Host::Handle<Host::GameObject> _hurtStatus;
    std::string _boneName;
    Host::Handle<Host::GameObject> _effect;
    Host::RuntimeOnly<Host::Skeleton::Bone*> _firePointBone;
    Host::RuntimeOnly<DamageGuard, 1> _damageReductionMod;
};

// Ground blows in a box from `offsetX` along the facing, `_areaSize` wide and high; only the last
// "attack" of the animation (counted in its data at set-up) carries `lastHitEffect`. Invincible for
// the whole move, in the arena too.
class FighterEarthQuake : public UltimateMove<FighterSkillState> {
public:
    float offsetX = -1.f;
    Host::Handle<Damage::StatusDamageEffect> lastHitEffect;
    Host::RuntimeOnly<int> AttackCount;

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    int AttackEvents() const { return _attackEvents; }
    static void DeclareFields(Host::TypeBuilder<FighterEarthQuake>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;

    Host::Vector2 _areaSize{6.f, 2.f};
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _soundEventData;
    Host::RuntimeOnly<DamageGuard, 1> _damageReductionMod;
    Host::RuntimeOnly<int> _attackEvents;
};

extern template class UltimateMove<SharedSkillState>;
extern template class UltimateMove<FighterSkillState>;

}  // namespace Framework::Character
