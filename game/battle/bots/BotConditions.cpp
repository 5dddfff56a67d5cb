/*
 * Answers yes-or-no questions about the hero and its target for the behaviour tree, as Success or
 * Failure from the conditionals and as a bool from the decorators' Condition. Several nodes take
 * the target or weapon in OnStart and only compare in OnUpdate or Condition, so they must be
 * started before they are asked; others look everything up on each tick. A missing actor mostly
 * gives the negative answer. The delayed skill check is the one that carries state from tick to
 * tick, to wait out a reaction time and roll once per use.
 */
#include "game/battle/bots/BotConditions.h"

#include <algorithm>
#include <cmath>

#include "game/battle/bots/BotFieldReaders.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/engines/IHealth.h"
#include "game/core/engines/IStatusEngine.h"
#include "host/core/TypeLookup.h"
#include "host/random/Random.h"

namespace Framework::Bots {

namespace {
// Empty for a null actor and for one that is not a PlayerActor, since the cast gives null in both
// cases.
std::optional<Data::ItemType> WeaponOf(const Actor* actor) {
    const auto* hero = dynamic_cast<const Character::PlayerActor*>(actor);
    return hero ? hero->LoadoutWeapon() : std::nullopt;
}

float HealthFraction(const Actor& actor) {
    const float max = actor.Health().MaxHealth();
    // A fraction, not a percentage: 30 of 120 gives 0.25. A maximum of 0 gives 0 instead of a
    // division by zero.
    return max > 0.f ? actor.Health().CurrentHealth() / max : 0.f;
}
}  // namespace

// ---- the hero and its target ----

TaskStatus IsDead::OnUpdate(BehaviourTree& tree) {
    Actor* actor = m_actor.Get(tree);
    if (!actor || !actor->IsDead()) return TaskStatus::Failure;
    // The death state is entered only from idle, but a dead actor gives Success in either case.
    if (PlayDeadAnimation && IsInState<Character::IdleState>(*actor)) actor->ChangeState(typeid(Character::DeathState));
    return TaskStatus::Success;
}

TaskStatus IsTargetDead::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero) return TaskStatus::Failure;
    Actor* target = CurrentTarget(*hero);
    // No target counts as a dead one, while a missing hero is a failure.
    return !target || target->IsDead() ? TaskStatus::Success : TaskStatus::Failure;
}

void IsTargetClose::OnStart(BehaviourTree&) {
    // Emptied first, so that a start without a hero leaves no target from the run before.
    target_.Clear();
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus IsTargetClose::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    return HorizontalDistance(PositionOf(*hero), target_.position()) < Distance ? TaskStatus::Success : TaskStatus::Failure;
}

void IsTargetOnAir::OnStart(BehaviourTree&) {
    target_.Clear();
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus IsTargetOnAir::OnUpdate(BehaviourTree&) {
    // The ground is at height 0, so any positive y is in the air.
    return target_ && target_.position().y > 0.f ? TaskStatus::Success : TaskStatus::Failure;
}

void IsFacingActorTarget::OnStart(BehaviourTree&) {
    target_.Clear();
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus IsFacingActorTarget::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    // Compares the side the target is on with the side the hero faces: with the target at 3 and
    // the hero at 5 the offset is -2, which matches a hero facing negative x.
    return SameSide(target_.position().x - PositionOf(*hero).x, FacingSign(*hero)) ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus IsHealthDifferentOk::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    Actor* target = hero ? CurrentTarget(*hero) : nullptr;
    if (!target) return TaskStatus::Failure;
    // Health is compared only when the flag is set and the target has the Player tag; any other
    // target passes.
    if (!OnlyAgainstPlayer || !target->Tags().HasTag("Player")) return TaskStatus::Success;
    // The difference is between fractions, in either direction: 0.9 against 0.6 passes with a
    // limit of 0.35 but not with 0.25.
    return std::fabs(HealthFraction(*hero) - HealthFraction(*target)) <= healthPercentageDiff ? TaskStatus::Success
                                                                                               : TaskStatus::Failure;
}

TaskStatus IsTargetUsingSkill::OnUpdate(BehaviourTree& tree) {
    Actor* target = target_actor.Get(tree);
    auto* skill = target ? CurrentStateAs<Character::BaseSkillState>(*target) : nullptr;
    if (!skill) return TaskStatus::Failure;
    // Written only on success, so the variable still names the last skill seen after the target
    // has stopped using it.
    target_lastSkill.Set(tree, skill);
    return TaskStatus::Success;
}

// ---- the opponent's skill, after a reaction delay ----

void IsTargetUsingSkillDelayReact::Forget(BehaviourTree& tree) {
    // Without this, a second use of the same state object would look like the one already rolled
    // for and get no reaction.
    target_lastSkill.Set(tree, nullptr);
    justEntered_ = rolledSuccess_ = false;
}

// The tick that first sees the skill starts a delay, the first tick past it rolls once, and a
// successful roll is held until the skill ends. Seen at 10 with a delay of 0.3, the answer is
// Failure up to 10.3 and the roll falls on the next tick after that.
TaskStatus IsTargetUsingSkillDelayReact::OnUpdate(BehaviourTree& tree) {
    Actor* target = target_actor.Get(tree);
    if (!target) return TaskStatus::Failure;
    const std::optional<std::type_index> watched = checkSkillType.Get(tree);
    auto* state = CurrentStateAs<Character::BaseSkillState>(*target);
    // The type must match exactly: a skill derived from the watched one is not accepted.
    if (!watched || !state || std::type_index(typeid(*state)) != *watched) {
        Forget(tree);
        return TaskStatus::Failure;
    }
    if (rolledSuccess_) return TaskStatus::Success;
    const double now = bt::GameClock();
    if (justEntered_) {
        if (now < reactEnd_) return TaskStatus::Failure;
        // At exactly reactEnd_ neither branch returns; the check for a known state below then
        // gives Failure and the roll waits one more tick.
        if (now > reactEnd_) {
            justEntered_ = false;
            // A failed roll is final for this use, because the remembered state keeps a new delay
            // from starting.
            rolledSuccess_ = Host::Random::value() < SuccessChance.Get(tree);
            return rolledSuccess_ ? TaskStatus::Success : TaskStatus::Failure;
        }
    }
    if (target_lastSkill.Get(tree) == state) return TaskStatus::Failure;  // one roll per use
    justEntered_ = true;
    // A delay that is still running is kept, not renewed: if the skill is seen at 10 with a delay
    // of 0.5, dropped and used again at 10.2, the roll still waits for 10.5.
    if (now > reactEnd_) {
        const float delay = useRandomDelay.Get(tree) ? Host::Random::Range(min_reactTime.Get(tree), max_reactTime.Get(tree))
                                                     : DelayReactTime.Get(tree);
        reactEnd_ = now + delay;
    }
    target_lastSkill.Set(tree, state);
    return TaskStatus::Failure;
}

// ---- tags, statuses and weapons ----

TaskStatus TargetHasStatus::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    Actor* target = hero ? CurrentTarget(*hero) : nullptr;
    return target && target->StatusEngine().HasStatusWithTag(tag) ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus TargetHasTag::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    Actor* target = hero ? CurrentTarget(*hero) : nullptr;
    return target && target->Tags().HasTag(tag) ? TaskStatus::Success : TaskStatus::Failure;
}

void HasStatus::OnLoad(BehaviourTree&) {
    // Reset first, so that a reload with an unknown name does not keep the class found before.
    statusClass_.reset();
    // statusType is the bare class name, as the namespace is added here. A name not in the
    // registry leaves the class empty, and OnUpdate then fails.
    if (const Host::TypeInfo* info = Host::TypeRegistry::Find("Framework::Status::" + statusType)) statusClass_ = info->type;
}

TaskStatus HasStatus::OnUpdate(BehaviourTree& tree) {
    Actor* actor = m_actor.Get(tree);
    return actor && statusClass_ && actor->StatusEngine().HasStatus(*statusClass_) ? TaskStatus::Success : TaskStatus::Failure;
}

void HasWeapon::OnStart(BehaviourTree& tree) {
    if (UseLocalActor) {
        weapon_ = WeaponOf(Hero());
    } else if (dynamic_cast<Character::PlayerActor*>(targetActor.Get(tree))) {
        weapon_ = WeaponOf(targetActor.Get(tree));
    }
}

TaskStatus HasWeapon::OnUpdate(BehaviourTree&) {
    // An unknown weapon or an empty list gives Failure.
    const bool listed = weapon_ && std::find(itemTypes.begin(), itemTypes.end(), *weapon_) != itemTypes.end();
    return listed ? TaskStatus::Success : TaskStatus::Failure;
}

// ---- decorators ----

void NotHaveThisWeapon::OnStart(BehaviourTree& tree) {
    BotConditionDecorator::OnStart(tree);
    // Read once per start, so a weapon changed while the node runs is noticed at the next start.
    weapon_ = WeaponOf(AIVariableHelper::GetMyActor(tree));
}

// An empty optional is unequal to any item type, so a hero with no known weapon passes.
bool NotHaveThisWeapon::Condition(BehaviourTree&) { return weapon_ != itemType; }

void OnAir::OnLoad(BehaviourTree& tree) {
    BotConditionDecorator::OnLoad(tree);
    hero_ = AIVariableHelper::GetMyActor(tree);
}

bool OnAir::Condition(BehaviourTree&) {
    const Actor* hero = hero_.get();
    // The height is read on each call, from the hero found at load; without a hero the answer is
    // false.
    return hero && PositionOf(*hero).y > 0.f;
}

void TargetClose::OnStart(BehaviourTree& tree) {
    BotConditionDecorator::OnStart(tree);
    target_.Clear();
    if (Actor* actor = myActor.Get(tree)) target_.Take(*actor);
}

bool TargetClose::Condition(BehaviourTree& tree) {
    Actor* actor = myActor.Get(tree);
    // The actor's position is current, but the target is the one taken at start.
    return actor && target_ && HorizontalDistance(PositionOf(*actor), target_.position()) < distanceFromTarget;
}

void TargetUseWeapon::OnStart(BehaviourTree& tree) {
    BotConditionDecorator::OnStart(tree);
    weapon_ = WeaponOf(targetActor.Get(tree));
}

// The reverse of NotHaveThisWeapon for a missing weapon: an empty optional equals no item type, so
// the condition is false.
bool TargetUseWeapon::Condition(BehaviourTree&) { return weapon_ == itemType; }

}  // namespace Framework::Bots

HOST_REGISTER_TASK(Framework::Bots::IsDead, "IsDead")
    .Field("m_actor", &Framework::Bots::IsDead::m_actor)
    .Field("PlayDeadAnimation", &Framework::Bots::IsDead::PlayDeadAnimation);
HOST_REGISTER_TASK(Framework::Bots::IsTargetDead, "IsTargetDead");
HOST_REGISTER_TASK(Framework::Bots::IsTargetClose, "IsTargetClose").Field("Distance", &Framework::Bots::IsTargetClose::Distance);
HOST_REGISTER_TASK(Framework::Bots::IsTargetOnAir, "IsTargetOnAir");
HOST_REGISTER_TASK(Framework::Bots::IsFacingActorTarget, "IsFacingActorTarget");
HOST_REGISTER_TASK(Framework::Bots::IsHealthDifferentOk, "IsHealthDifferentOk")
    .Field("healthPercentageDiff", &Framework::Bots::IsHealthDifferentOk::healthPercentageDiff)
    .Field("OnlyAgainstPlayer", &Framework::Bots::IsHealthDifferentOk::OnlyAgainstPlayer);
HOST_REGISTER_TASK(Framework::Bots::IsTargetUsingSkill, "IsTargetUsingSkill")
    .Field("target_actor", &Framework::Bots::IsTargetUsingSkill::target_actor)
    .Field("target_lastSkill", &Framework::Bots::IsTargetUsingSkill::target_lastSkill);
// DelayReactTime is used only while useRandomDelay is off, and the min and max pair only while it
// is on.
HOST_REGISTER_TASK(Framework::Bots::IsTargetUsingSkillDelayReact, "IsTargetUsingSkillDelayReact")
    .Field("checkSkillType", &Framework::Bots::IsTargetUsingSkillDelayReact::checkSkillType)
    .Field("target_actor", &Framework::Bots::IsTargetUsingSkillDelayReact::target_actor)
    .Field("DelayReactTime", &Framework::Bots::IsTargetUsingSkillDelayReact::DelayReactTime)
    .Field("useRandomDelay", &Framework::Bots::IsTargetUsingSkillDelayReact::useRandomDelay)
    .Field("min_reactTime", &Framework::Bots::IsTargetUsingSkillDelayReact::min_reactTime)
    .Field("max_reactTime", &Framework::Bots::IsTargetUsingSkillDelayReact::max_reactTime)
    .Field("target_lastSkill", &Framework::Bots::IsTargetUsingSkillDelayReact::target_lastSkill)
    .Field("SuccessChance", &Framework::Bots::IsTargetUsingSkillDelayReact::SuccessChance);
HOST_REGISTER_TASK(Framework::Bots::TargetHasStatus, "TargetHasStatus").Field("tag", &Framework::Bots::TargetHasStatus::tag);
HOST_REGISTER_TASK(Framework::Bots::TargetHasTag, "TargetHasTag").Field("tag", &Framework::Bots::TargetHasTag::tag);
HOST_REGISTER_TASK(Framework::Bots::HasStatus, "HasStatus")
    .Field("m_actor", &Framework::Bots::HasStatus::m_actor)
    .Field("statusType", &Framework::Bots::HasStatus::statusType);
// targetActor is ignored while UseLocalActor is set.
HOST_REGISTER_TASK(Framework::Bots::HasWeapon, "HasWeapon")
    .Field("itemTypes", &Framework::Bots::HasWeapon::itemTypes)
    .Field("UseLocalActor", &Framework::Bots::HasWeapon::UseLocalActor)
    .Field("targetActor", &Framework::Bots::HasWeapon::targetActor);
HOST_REGISTER_TASK(Framework::Bots::Failure, "Failure");
HOST_REGISTER_TASK(Framework::Bots::NotHaveThisWeapon, "NotHaveThisWeapon")
    .Field("itemType", &Framework::Bots::NotHaveThisWeapon::itemType)
    .Field("ReturnStatus", &Framework::Bots::NotHaveThisWeapon::ReturnStatus);
HOST_REGISTER_TASK(Framework::Bots::OnAir, "OnAir").Field("ReturnStatus", &Framework::Bots::OnAir::ReturnStatus);
HOST_REGISTER_TASK(Framework::Bots::TargetClose, "TargetClose")
    .Field("myActor", &Framework::Bots::TargetClose::myActor)
    .Field("distanceFromTarget", &Framework::Bots::TargetClose::distanceFromTarget)
    .Field("ReturnStatus", &Framework::Bots::TargetClose::ReturnStatus);
HOST_REGISTER_TASK(Framework::Bots::TargetUseWeapon, "TargetUseWeapon")
    .Field("targetActor", &Framework::Bots::TargetUseWeapon::targetActor)
    .Field("itemType", &Framework::Bots::TargetUseWeapon::itemType)
    .Field("ReturnStatus", &Framework::Bots::TargetUseWeapon::ReturnStatus);
