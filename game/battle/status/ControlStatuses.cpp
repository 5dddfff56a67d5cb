/*
 * Takes control of an actor away while a status runs and hands it back in End. StartStatus runs
 * the base version first, finds the actor, cuts off its skills and then takes lock holds or throws
 * switches; Execute repeats the forced state, since other code can change it between steps.
 * Whatever End has to restore, such as the team, the input flag or the basic attack's cooldown, is
 * read before it is overwritten. Panic and Taunt shut each other out: each makes the actor immune
 * to the other, then clears it, and a shackle does so to both. Where the actor is gone, Execute
 * and End leave early.
 */
#include "game/battle/status/ControlStatuses.h"

#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/ai/CombatMovementStates.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Rigidbody2D.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Status {

using Character::IInputHandler;
using Character::IStatusEngine;
using Character::ITargetFinder;
using Character::LockKind;

namespace {

using Skills::BasicAttackId;
using Skills::BaseSkill;

// Covers the skills that are active at the time of the call. The basic attack is left out because
// a taunt forces it and a charm leaves it as the one skill still usable.
template <class Fn> void ForEachActiveSkillButBasic(Actor& actor, Fn fn) {
    for (BaseSkill* skill : actor.SkillEngine().ActiveSkills())
        if (skill->Id() != BasicAttackId) fn(*skill);
}

}  // namespace

// ---- stun

bool Stun::ValidateAddingCondition(Actor*, Actor* target) {
    // With no target there is nothing to refuse. A target is turned down only while it carries
    // both tags at once; one that is just in the air, or just on the ground, can be stunned.
    if (!target) return true;
    const auto& tags = target->Tags();
    return !(tags.HasTag("OnAir") && tags.HasTag("OnGrounded"));
}

void Stun::StartStatus() {
    AllowFallStatus::StartStatus();
    Actor* target = Target();
    if (!target) return;
    IStatusEngine& statuses = target->StatusEngine();
    // A running knockback or hurt is cleared first, and the immunities that follow keep new ones
    // out until End. Otherwise a hit during the stun could start a reaction that competes with the
    // stun animation.
    statuses.ClearStatuses<Knockback>(true);
    statuses.ClearStatuses<Hurt>(true);
    statuses.SetImmune<Hurt>(true);
    statuses.SetImmune<Knockdown>(true);
    statuses.SetImmune<Knockback>(true);
    target->HoldLocks(_holds, {LockKind::Skill, LockKind::Input, LockKind::Movement});
    target->SkillEngine().InterrupAllSkills();
    // A target caught in the air loses its sideways speed and drops at 2 units per second, so the
    // stun does not carry on the arc of an earlier jump or shove. An actor without a body skips
    // this.
    if (target->Tags().HasTag("OnAir")) {
        if (auto* body = target->Rigidbody()) body->SetVelocity({0.f, -2.f});
    }
    // A target already on the line is pinned now: left dynamic until its first step, the physics
    // step before it would sink it below the line and the fall step would end the stun at once.
    StatusHelper::RestrainAirFlyThroughFloor(*target);
}

void Stun::Execute() {
    AllowFallStatus::Execute();
    if (!IsRunning()) return;  // landed below the line: the fall step ended it
    Actor* target = Target();
    if (!target) return;
    // A dead target ends the stun before the lines below can force the stun animation over
    // whatever its death is showing.
    if (target->IsDead()) {
        Stop();
        return;
    }
    // Repeated on each step, not just at the start, so a state, time scale or animation set by
    // other code in between does not outlast the next step.
    target->ChangeToEmptyState();
    target->AnimationEngine().SetTimeScale(1.f);
    target->MovementEngine().SetIsMoving(false);
    target->AnimationEngine().ForceChangeAnimation("stun", true, false);
    StatusHelper::RestrainAirFlyThroughFloor(*target);
}

// Undoes StartStatus: the three immunities are lifted and this stun's own holds released before
// the actor is sent back to its default state. Holds taken by other statuses stay in force.
void Stun::End() {
    AllowFallStatus::End();
    Actor* target = Target();
    if (!target) return;
    IStatusEngine& statuses = target->StatusEngine();
    statuses.SetImmune<Hurt>(false);
    statuses.SetImmune<Knockdown>(false);
    statuses.SetImmune<Knockback>(false);
    _holds.Release();
    target->BackToDefaultState();
}

// ---- shackle

void Shackle::Awake() { _anim = gameObject().GetComponentInChildren<Host::Skeleton::SkeletonAnimation>(true); }

void Shackle::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (!actor) return;
    if (auto* anim = _anim.get()) {
        // The chain closes, then idles.
        anim->SetAnimation("animation", false);
        // A shackle started again within the delay would otherwise have two calls pending, and the
        // older one would cut the new closing animation short.
        Host::Tweens::Kill(_idleCallId);
        // The callback carries a handle and not this status, so if the chain is destroyed within
        // the 0.667 seconds it finds nothing and does nothing.
        const Host::Handle<Host::Skeleton::SkeletonAnimation> chain = _anim;
        _idleCallId = Host::Tweens::DelayedCall(0.667f, [chain] {
                          if (auto* a = chain.get()) a->SetAnimation("idle", true);
                      })
                          .SetTarget(gameObject())
                          .id();
    }
    IStatusEngine& statuses = actor->StatusEngine();
    statuses.SetImmune<Panic>(true);
    statuses.SetImmune<Taunt>(true);
    statuses.ClearStatuses<Panic>(false);
    statuses.ClearStatuses<Taunt>(false);
    // Static is held here on top of the three locks a stun takes, which is what keeps shoves from
    // moving a shackled actor.
    actor->HoldLocks(_holds, {LockKind::Skill, LockKind::Input, LockKind::Static, LockKind::Movement});
    actor->SkillEngine().InterrupAllSkills();
}

void Shackle::Execute() {
    Actor* actor = _actor.get();
    if (!actor) return;
    actor->AnimationEngine().SetTimeScale(1.f);
    actor->MovementEngine().SetIsMoving(false);
    actor->AnimationEngine().ForceChangeAnimation("kk", true, false);
}

void Shackle::End() {
    Actor* actor = _actor.get();
    if (!actor) return;
    // An inactive handler is left locked past the shackle: the direct lock keeps it.
    IInputHandler& input = actor->InputHandler();
    // Has to run before the release below: once the holds are gone, Holds would answer false and
    // the lock would not be carried over.
    if (!input.Active() && _holds.Holds(input.InputLock())) input.SetLock(true);
    _holds.Release();
    actor->StatusEngine().SetImmune<Panic>(false);
    actor->StatusEngine().SetImmune<Taunt>(false);
    actor->BackToDefaultState();
}

// ---- panic

void Panic::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (!actor) return;
    // Only input is held. Movement has to stay free, because Execute drives the actor with MoveTo.
    actor->HoldLocks(_holds, {LockKind::Input});
    actor->ChangeState<AI::ActorIdleState>();
    actor->StatusEngine().SetImmune<Taunt>(true);
    actor->StatusEngine().ClearStatuses<Taunt>(false);
    actor->SkillEngine().InterrupAllSkills();
    // The first destination is picked here, so the first Execute already has somewhere to run.
    _currentDest = Tallowpine::Math::MathUtils::RandomPointInBound2D(actor->MovementEngine().MovementBound());
    _changeDestTimer = 0.f;
}

void Panic::Execute() {
    Actor* actor = _actor.get();
    // While the actor is hurt the whole step is skipped and the timer stands still. With 0.4
    // seconds counted when the hurt begins, 0.6 seconds of running remain after it before a new
    // point is picked.
    if (!actor || actor->IsHurt()) return;
    // The target is dropped and its search switched off on each step; End switches the search on
    // again, and without that the actor would find no enemies after the panic.
    actor->TargetFinder().SetIsUpdatingTargetEnemy(false);
    actor->TargetFinder().SetCurrentTargetEnemy(nullptr);
    _changeDestTimer += Host::Time::deltaTime();
    actor->AnimationEngine().ChangeAnimation("run", true, false);
    actor->MovementEngine().MoveTo(_currentDest);
    if (_changeDestTimer >= CHANGE_DESTINATION_PERIOD) {
        _changeDestTimer = 0.f;
        _currentDest = Tallowpine::Math::MathUtils::RandomPointInBound2D(actor->MovementEngine().MovementBound());
    }
}

void Panic::End() {
    Actor* actor = _actor.get();
    if (!actor) return;
    actor->TargetFinder().SetIsUpdatingTargetEnemy(true);
    _holds.Release();
    actor->StatusEngine().SetImmune<Taunt>(false);
    actor->BackToDefaultState();
}

// ---- taunt

void Taunt::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    _target = Source();
    // Cleared before the early return, so an End that follows cannot write back a cooldown saved
    // by an earlier run.
    _hasBasicAttack = false;
    if (!actor) return;
    actor->StatusEngine().SetImmune<Panic>(true);
    actor->StatusEngine().ClearStatuses<Panic>(false);
    actor->HoldLocks(_holds, {LockKind::Input});
    // The dodge has a lock of its own, and not every actor has the state, hence the check.
    if (auto* dodge = actor->GetState<AI::ActorDodgeState>()) _holds.Take(dodge->Lock);
    Skills::ISkillEngine& skills = actor->SkillEngine();
    skills.InterrupAllSkills();
    if (BaseSkill* basic = skills.GetSkillById(BasicAttackId)) {
        // Given back at the end: left at 0, the basic attack would never cool down again.
        _basicAttackCooldown = basic->CooldownStat().BaseValue();
        _hasBasicAttack = true;
        basic->SetCooldown(0.f);
    }
    // Holds are taken on the single skills and not on the skill engine as a whole, since the basic
    // attack must stay castable.
    ForEachActiveSkillButBasic(*actor, [this](BaseSkill& skill) { _holds.Take(skill.Lock()); });
}

void Taunt::Execute() {
    Actor* actor = _actor.get();
    if (!actor || actor->IsDead()) return;
    ITargetFinder& finder = actor->TargetFinder();
    finder.SetIsUpdatingTargetEnemy(false);
    actor->SkillEngine().ForceCastSkillById(BasicAttackId);
    // If the taunter no longer exists the target is left as it was, while the basic attack is
    // still forced.
    if (Actor* taunter = _target.get()) {
        finder.SetCurrentTargetEnemy(taunter);
        finder.ForceUpdateTarget();
    }
}

void Taunt::End() {
    Actor* actor = _actor.get();
    if (!actor) return;
    // A silence keeps the skills locked: it takes holds of its own on them before the taunt's go.
    if (auto* silence = actor->StatusEngine().GetStatus<Silence>().get(); silence && silence->IsRunning())
        ForEachActiveSkillButBasic(*actor, [silence](BaseSkill& skill) { silence->HoldSkill(skill); });
    _holds.Release();
    actor->TargetFinder().SetIsUpdatingTargetEnemy(true);
    actor->StatusEngine().SetImmune<Panic>(false);
    if (_hasBasicAttack) {
        // The skill is looked up afresh, as it may have gone since the start. Clearing the flag
        // afterwards keeps a second End from writing the cooldown again.
        if (BaseSkill* basic = actor->SkillEngine().GetSkillById(BasicAttackId)) basic->SetCooldown(_basicAttackCooldown);
        _hasBasicAttack = false;
    }
}

// ---- charm

namespace {
// Adds -90 percent, so a Damage of 200 with no other modifiers comes down to 20. The charm is
// passed as the source, which ties each modifier to one instance.
Tallowpine::Stat::StatModifierPtr CrippleModifier(const Charm* source) {
    return std::make_shared<Tallowpine::Stat::StatModifier>(-0.9f, Tallowpine::Stat::StatModType::PercentAdd, source);
}
}  // namespace

Charm::Charm() : _damageMod(CrippleModifier(this)), _damageReceiveMod(CrippleModifier(this)) {}

// Copies only the base part. The saved team, actor and input flag start at their defaults and are
// filled in by the copy's own StartStatus.
Charm::Charm(const Charm& other)
    : BaseStatus(other), _damageMod(CrippleModifier(this)), _damageReceiveMod(CrippleModifier(this)) {}

void Charm::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (!actor) return;
    IInputHandler& input = actor->InputHandler();
    // Saved before the handler is switched off, and the team id before the swap; read any later,
    // End would restore the charmed state instead of the original one.
    _playerInputActive = input.Active();
    input.SetActive(false);
    _originalTeamId = actor->TeamId();
    actor->SkillEngine().InterrupAllSkills();
    actor->SwapTeam();
    actor->Stats().AddModifier("Damage", _damageMod, this);
    actor->Stats().AddModifier("DmgReduction", _damageReceiveMod, this);
    ForEachActiveSkillButBasic(*actor, [](BaseSkill& skill) { skill.SetIgnore(true); });
}

void Charm::Execute() {
    // Switched off again on each step, in case other code turned the handler on during the charm.
    if (Actor* actor = _actor.get()) actor->InputHandler().SetActive(false);
}

void Charm::End() {
    Actor* actor = _actor.get();
    if (!actor) return;
    // Puts back the saved flag and not simply true, so an actor whose handler was already off when
    // charmed stays off.
    actor->InputHandler().SetActive(_playerInputActive);
    // A swap that could not happen (no other side) leaves nothing to undo.
    if (actor->TeamId() != _originalTeamId) actor->ChangeTeam(_originalTeamId);
    actor->Stats().RemoveModifier("Damage", _damageMod);
    actor->Stats().RemoveModifier("DmgReduction", _damageReceiveMod);
    ForEachActiveSkillButBasic(*actor, [](BaseSkill& skill) { skill.SetIgnore(false); });
}

}  // namespace Framework::Status

HOST_REGISTER_TYPE(Framework::Status::Stun, Framework::Status::AllowFallStatus);
HOST_REGISTER_TYPE(Framework::Status::Shackle, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Panic, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Taunt, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Charm, Framework::Status::BaseStatus);
