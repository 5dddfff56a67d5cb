#pragma once
// Statuses that shield or hide their target while they run: immune to classes or tags of statuses,
// spared the hurt reaction, less damage from hits in front, no damage at all, out of targeting,
// faded out until it acts. Immunities go through the engine's counted list: each holder adds its
// own entry and takes it back at its end, so holders overlap without stepping on each other.
//
// Status classes in data are named by their registered type name ("Stun").

#include <string>
#include <typeindex>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/stat/StatModifier.h"
#include "game/battle/status/BaseStatus.h"
#include "game/core/HitEvents.h"
#include "game/core/engines/CountedLock.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Character {
class BaseHealth;
}

namespace Framework::Skills {
class BaseSkill;
}

namespace Framework::Status {

// Immune to one status class while it runs; the entry is put back whenever someone else's release
// took it away meanwhile.
class ImmuneStatusType : public BaseStatus {
public:
    std::type_index type = typeid(void);  // none when the data named no known class
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<ImmuneStatusType>& t);

protected:
    void Execute() override;
    void End() override;

private:
    Host::Handle<Actor> _actor;
};

// Immune to each of a list of status classes, one entry per class, re-armed like the single form.
class ImmuneStatusTypes : public BaseStatus {
public:
    std::vector<std::type_index> types;
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<ImmuneStatusTypes>& t);

protected:
    void Execute() override;
    void End() override;

private:
    Host::Handle<Actor> _actor;
};

// Immune to statuses whose every tag is immune; this adds one tag's entry.
class ImmuneStatusTag : public BaseStatus {
public:
    std::string tag;
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<ImmuneStatusTag>& t);

protected:
    void End() override;

private:
    Host::Handle<Actor> _actor;
};

// Cannot be taunted while it runs.
class Purity : public BaseStatus {
public:
    void StartStatus() override;

protected:
    void End() override;

private:
    Host::Handle<Actor> _actor;
};

// Keeps the actor's hurt flag down, so hits play no hurt reaction.
class ImmuneHurt : public BaseStatus {
public:
    void StartStatus() override;

protected:
    void Execute() override;

private:
    Host::Handle<Actor> _actor;
};

// Hits from an attacker facing the target get Flat 10 more "DmgReduction", for that hit only.
class ImmuneFrontDamage : public BaseStatus, public Damage::IHitListener {
public:
    ImmuneFrontDamage();
    // A copy has its own modifier, sourced by itself.
    ImmuneFrontDamage(const ImmuneFrontDamage& other);
    const Tallowpine::Stat::StatModifierPtr& Modifier() const { return _mod; }
    void OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource& source) override;

private:
    Tallowpine::Stat::StatModifierPtr _mod;
};

// The target's health takes no damage while it runs.
class Invincible : public BaseStatus {
public:
    void StartStatus() override;

protected:
    void End() override;

private:
    Host::Handle<Actor> _actor;
    Character::LockHolds _holds;
};

// Takes invincibility away from the health above it while it runs; at its end the health is
// invincible again exactly when someone still holds its invincibility.
class RemoveInvincible : public BaseStatus {
public:
    void StartStatus() override;

protected:
    void End() override;

private:
    Host::Handle<Character::BaseHealth> _health;
    Character::LockHolds _holds;
};

// Undying and untouchable: invincible, out of the scene's targeting register, no collider and no
// new status (not even forced) while it runs.
class Zombie : public BaseStatus {
public:
    void StartStatus() override;

protected:
    void Execute() override;
    void End() override;

private:
    Host::Handle<Actor> _actor;
    Character::LockHolds _holds;  // invincibility and the status lock
};

// Faded out until the actor takes a hit or casts a skill.
class Invisible : public BaseStatus, public Damage::IHitListener {
public:
    Invisible() = default;
    // A copy listens once it is enabled.
    void StartStatus() override;
    void OnHitTag(Actor* attacker, Actor* defender, int skillId) override;
    void OnCast(Actor* caster, Skills::BaseSkill* skill);

protected:
    void Execute() override;
    void End() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _cast;
};

}  // namespace Framework::Status
