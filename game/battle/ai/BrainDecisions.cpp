/*
 * Answers the brain's questions by reading an actor's engines, its target finder and the fields
 * its AI states keep. Decisions that depend on a state fetch it through StateOf and settle on a
 * fixed answer when the actor lacks it. Cooldowns and locks held by those states feed back here,
 * so a state that has just run can hold off its own return. A few decisions also act: they cast a
 * skill, store a threat or mark the actor dead, so asking them has effects beyond the answer. The
 * registrations at the end tie the classes to the names they are looked up by.
 */
#include "game/battle/ai/BrainDecisions.h"

#include <typeinfo>

#include "game/battle/actors/movement/IdleMovementStates.h"
#include "game/battle/ai/CombatMovementStates.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/battle/skills/Dash.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "game/core/AreaManager.h"
#include "game/core/ISkillEngine.h"
#include "host/core/Transform.h"

namespace Framework::AI {

namespace {

// HasState is asked first, so GetState runs only for a state the actor has; callers must handle
// the null.
template <class S> S* StateOf(Actor& actor) { return actor.HasState<S>() ? actor.GetState<S>() : nullptr; }

// Squared, which spares a square root; ranges compared with it normally have to be squared too.
float SqrDistance(const Actor& a, const Actor& b) {
    return (a.CachedTransform().position() - b.CachedTransform().position()).sqrMagnitude();
}

// Shared by the hurt and executing-skill decisions, so both agree on which ids count; an id of 3
// does not.
bool IsActiveSkillId(int id) { return id == 0 || id == 1 || id == 2; }

}  // namespace

bool AIDead::Decide(Actor& machine) const {
    if (machine.IsDead()) return true;
    // Zero health counts as dead. The flag set below makes later calls return at the first line,
    // even if health has risen since.
    if (machine.Health().CurrentHealth() > 0.f) return false;
    machine.SetIsDead(true);
    return true;
}

bool AIWin::Decide(Actor& machine) const { return machine.Win(); }

bool AIIsHurt::Decide(Actor& machine) const {
    // A stunned or shackled actor never reports being hurt, so those statuses are not cut short by
    // a hurt reaction.
    if (machine.IsDead() || HoldsStatusNamed(machine, "Stun") || HoldsStatusNamed(machine, "Shackle")) return false;
    if (!machine.IsHurt()) return false;
    const Skills::BaseSkill* current = machine.SkillEngine().CurrentSkill();
    // With no skill running, or one outside the active ids, nothing needs protecting and the hurt
    // goes through.
    if (!current || !IsActiveSkillId(current->Id())) return true;
    // Only a multi-task skill still on its way to the target lets the hurt through.
    if (typeid(*current) != typeid(Skills::MultiTaskSkill)) return false;
    // The exact type was matched just above, so static_cast is enough; a class derived from
    // MultiTaskSkill has already been turned down. No current task also lets the hurt through.
    const auto* task = static_cast<const Skills::MultiTaskSkill*>(current)->CurrentTask();
    return !task || dynamic_cast<const Skills::RunningToTargetTask*>(task) != nullptr;
}

bool AIIsBeingCC::Decide(Actor& machine) const { return machine.StatusEngine().HasStatusWithTag("CrowdControl"); }

// Both parts are needed: the status alone is no use to an actor that has no rage state to enter.
bool IsRage::Decide(Actor& machine) const { return machine.HasState<ActorRageState>() && HoldsStatusNamed(machine, "Rage"); }

bool AIEnemyFound::Decide(Actor& machine) const { return machine.TargetFinder().HasEnemyInSight(); }

bool AIHasCurrentTarget::Decide(Actor& machine) const { return machine.TargetFinder().CurrentTargetEnemy() != nullptr; }

bool NeedToPursuitTarget::Decide(Actor& machine) const {
    const ActorPursuitState* pursuit = StateOf<ActorPursuitState>(machine);
    // The cooldown check covers the pursuit's own timer as well as its dash being on cooldown or
    // locked.
    if (!pursuit || pursuit->IsCoodowning()) return false;
    const Actor* target = machine.TargetFinder().CurrentTargetEnemy();
    return target && SqrDistance(machine, *target) >= pursuit->EndPursuitRange();
}

// True means there is no need to back off. On a no, the threat stored here is the one
// ActorKeepDistanceState runs from, so this has to be asked before that state is entered.
bool AISafeDistance::Decide(Actor& machine) const {
    ActorKeepDistanceState* keep = StateOf<ActorKeepDistanceState>(machine);
    if (!keep) return false;
    // During the cooldown the distance counts as kept, whatever is near, and the stored threat is
    // left as it was.
    if (keep->IsCooldowning()) return true;
    Actor* threat = keep->FindPotentialThreat();
    // Stored even when null, which clears a threat from an earlier call.
    keep->SetCurrentThreat(threat);
    // With a distance of 4, a threat 3 away gives 9 against 16 and is too close; at exactly 4 the
    // actor is far enough.
    return !threat || SqrDistance(machine, *threat) >= keep->Distance() * keep->Distance();
}

bool AIKeepDistanceCooldown::Decide(Actor& machine) const {
    const ActorKeepDistanceState* keep = StateOf<ActorKeepDistanceState>(machine);
    return keep && keep->IsCooldowning();
}

bool InsideNegativeArea::Decide(Actor& machine) const {
    const ActorDodgeState* dodge = StateOf<ActorDodgeState>(machine);
    // A cooldown or a held lock answers no even inside an area, which keeps the brain from
    // choosing a dodge it may not make.
    if (!dodge || dodge->IsCooldowning() || dodge->Lock.IsLocked()) return false;
    const Stages::AreaManager* areas = Stages::AreaManager::Current();
    // 1 - TeamId() swaps teams 0 and 1, so the lookup is made with the opposing team's number.
    return areas && areas->InsideNegativeArea(machine.CachedTransform().position(), 1 - machine.TeamId(),
                                              dodge->DangerousThreshold());
}

// Needs an enemy in sight, a home, and a come-home state that is neither cooling down nor already
// current. After that, either low home health or a nearby enemy targeting the home is enough.
bool IsHomeInDanger::Decide(Actor& machine) const {
    Character::ITargetFinder& finder = machine.TargetFinder();
    if (!finder.HasEnemyInSight()) return false;
    const ActorComeHomeState* comeHome = StateOf<ActorComeHomeState>(machine);
    const Actor* home = comeHome ? comeHome->Home() : nullptr;
    if (!home || comeHome->IsCoodowning || machine.IsCurrentState<ActorComeHomeState>()) return false;
    const Skills::ISkillEngine& skills = machine.SkillEngine();
    // A basic attack may be dropped to go home; any other running skill is left to finish first.
    if (skills.IsBusy() && skills.CurrentSkill() && skills.CurrentSkill()->Id() != Skills::BasicAttackId) return false;
    // Health is compared as a fraction: with the default 0.3, a home at 30% or less is in danger
    // wherever its enemies stand.
    if (home->Health().HealthPercentage() <= _dangerousHealthThreshold) return true;
    // Enemies near the guard itself that are after its home.
    for (const Character::ActorHandle& handle : finder.Enemies()) {
        // The handle can be empty, hence the null check. With the default range of 3, an enemy
        // counts up to a squared distance of 9 from the guard, not from the home.
        const Actor* enemy = handle.get();
        if (enemy && enemy->TargetFinder().CurrentTargetEnemy() == home &&
            SqrDistance(machine, *enemy) <= _dangerousRange * _dangerousRange)
            return true;
    }
    return false;
}

bool AIReachHome::Decide(Actor& machine) const {
    const ActorComeHomeState* comeHome = StateOf<ActorComeHomeState>(machine);
    const Actor* home = comeHome ? comeHome->Home() : nullptr;
    // The limit is already a squared distance, so it is compared as it stands.
    return home && SqrDistance(machine, *home) <= Character::kArrivedSqrDistance;
}

bool AIReachMovementBound::Decide(Actor& machine) const { return machine.MovementEngine().ReachBound(); }

bool AIReachRandMovementDest::Decide(Actor& machine) const {
    const auto* wander = StateOf<Character::ActorRandomMovement>(machine);
    return wander && wander->ReachTaget;
}

bool AIRandomMovementDurationEnd::Decide(Actor& machine) const {
    const auto* wander = StateOf<Character::ActorRandomMovement>(machine);
    return wander && wander->IsMovingDurationEnd;
}

bool AIReachWaypoint::Decide(Actor& machine) const {
    const auto* patrol = StateOf<Character::ActorPatrolWaypoint>(machine);
    return patrol && patrol->ReachWayPoint();
}

bool IsMovingNextWave::Decide(Actor& machine) const {
    const auto* wave = StateOf<Skills::MinionMoveNextWaveState>(machine);
    return wave && wave->IsMovingNextWave();
}

bool AIIsMoving::Decide(Actor& machine) const { return machine.MovementEngine().IsMoving(); }

bool AICompleteAnimation::Decide(Actor& machine) const { return machine.AnimationEngine().IsCurrentAnimationComplete(); }

bool AILockedByExecutingSkill::Decide(Actor& machine) const { return machine.SkillEngine().IsBusy(); }

bool AIHasWaitingSkills::Decide(Actor& machine) const { return machine.SkillEngine().HasWaitingSkills(); }

bool HasAvailableActiveSkill::Decide(Actor& machine) const { return machine.SkillEngine().HasAvailableSkill(); }

bool AINoSkillAvailable::Decide(Actor& machine) const {
    // Not the plain opposite of HasAvailableActiveSkill: while a skill runs and no other is ready,
    // both answer no.
    return !machine.SkillEngine().HasAvailableSkill() && !machine.SkillEngine().IsBusy();
}

bool AIHasExecutingActiveSkill::Decide(Actor& machine) const {
    const Skills::BaseSkill* current = machine.SkillEngine().CurrentSkill();
    return current && IsActiveSkillId(current->Id());
}

// The answer is whether the cast was accepted, so a brain should ask this only where it wants the
// cast to happen.
bool AICastSkillBrain::Decide(Actor& machine) const { return machine.SkillEngine().CastSkillById(SkillId); }

bool AISkillBrain::Decide(Actor& machine) const { return machine.SkillEngine().CastRandomAvailableSkill(); }

bool HasLootAround::Decide(Actor& machine) const {
    const ActorLootState* loot = StateOf<ActorLootState>(machine);
    return loot && loot->HasLootAround();
}

bool AILootItem::Decide(Actor& machine) const {
    const ActorLootState* loot = StateOf<ActorLootState>(machine);
    return loot && loot->IsLooting;
}

bool IsAutoLootCooldowning::Decide(Actor& machine) const {
    const ActorLootState* loot = StateOf<ActorLootState>(machine);
    // Here a missing loot state gives yes, unlike the two loot decisions above: an actor that
    // cannot loot is treated as still waiting.
    return !loot || loot->IsCooldowning();
}

bool IsSemiAuto::Decide(Actor&) const { return false; }

}  // namespace Framework::AI

// Used outside the namespace, so it spells out the full class name. A decision added to the header
// needs its own line below to be registered.
#define RPG_REGISTER_DECISION(Name) HOST_REGISTER_TYPE(Framework::AI::Name, Tallowpine::AI::BrainDecision)
RPG_REGISTER_DECISION(AIDead);
RPG_REGISTER_DECISION(AIWin);
RPG_REGISTER_DECISION(AIIsHurt);
RPG_REGISTER_DECISION(AIIsBeingCC);
RPG_REGISTER_DECISION(IsRage);
RPG_REGISTER_DECISION(AIEnemyFound);
RPG_REGISTER_DECISION(AIHasCurrentTarget);
RPG_REGISTER_DECISION(NeedToPursuitTarget);
RPG_REGISTER_DECISION(AISafeDistance);
RPG_REGISTER_DECISION(AIKeepDistanceCooldown);
// The skills' position score of the same short name came first: brains name this one
// "InsideNegativeAreaDecision".
[[maybe_unused]] static const Host::TypeRegistration insideNegativeAreaDecisionRegistration =
    Host::TypeRegistry::Register<Framework::AI::InsideNegativeArea, Tallowpine::AI::BrainDecision>(
        "Framework::AI::InsideNegativeAreaDecision");
RPG_REGISTER_DECISION(IsHomeInDanger);
RPG_REGISTER_DECISION(AIReachHome);
RPG_REGISTER_DECISION(AIReachMovementBound);
RPG_REGISTER_DECISION(AIReachRandMovementDest);
RPG_REGISTER_DECISION(AIRandomMovementDurationEnd);
RPG_REGISTER_DECISION(AIReachWaypoint);
RPG_REGISTER_DECISION(IsMovingNextWave);
RPG_REGISTER_DECISION(AIIsMoving);
RPG_REGISTER_DECISION(AICompleteAnimation);
RPG_REGISTER_DECISION(AILockedByExecutingSkill);
RPG_REGISTER_DECISION(AIHasWaitingSkills);
RPG_REGISTER_DECISION(HasAvailableActiveSkill);
RPG_REGISTER_DECISION(AINoSkillAvailable);
RPG_REGISTER_DECISION(AIHasExecutingActiveSkill);
RPG_REGISTER_DECISION(AICastSkillBrain);
RPG_REGISTER_DECISION(AISkillBrain);
RPG_REGISTER_DECISION(HasLootAround);
RPG_REGISTER_DECISION(AILootItem);
RPG_REGISTER_DECISION(IsAutoLootCooldowning);
RPG_REGISTER_DECISION(IsSemiAuto);
#undef RPG_REGISTER_DECISION
