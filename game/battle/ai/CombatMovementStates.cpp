/*
 * Drives a monster's movement in a fight: dashing after a target, dodging dangerous areas, backing
 * off, raging and running onto the field. Enter usually picks a direction or destination, Execute
 * steers toward it frame by frame, and Exit undoes what Enter switched on. Pursuit, dodge and
 * keep-distance also raise a cooldown flag in Exit, which Update counts down and the brain's
 * decisions read before choosing the state again. Keep-distance relies on a threat stored
 * beforehand by AISafeDistance. The two entrance states lift the horizontal bound while they run
 * and hand over to a state named in their data.
 */
#include "game/battle/ai/CombatMovementStates.h"

#include <algorithm>
#include <cmath>

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/Dash.h"
#include "game/core/AreaManager.h"
#include "game/core/ISkillEngine.h"
#include "host/core/Transform.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::AI {

using Character::Actor;

namespace {

// A null skill or one that is not a Dash gives 0, so a planned landing point is then the actor's
// own position.
float DashDistanceOf(const Skills::BaseSkill* skill) {
    const auto* dash = dynamic_cast<const Skills::Dash*>(skill);
    return dash ? dash->Distance : 0.f;
}

// Drops depth, so that it plays no part in directions and distances on the field.
Host::Vector3 FlatOf(Host::Vector3 v) { return {v.x, v.y, 0.f}; }

// Counts a cooldown flag down in the per-frame update; true on the frame it ends.
bool CountCooldown(Host::RuntimeOnly<bool>& on, Host::RuntimeOnly<float>& timer, float length) {
    // The timer is not cleared here, so the states must reset it themselves before the next count.
    // With a length of 2 and frames of 0.5, the fourth call clears the flag and returns true.
    if (!on) return false;
    timer = timer + Host::Time::deltaTime();
    if (timer < length) return false;
    on = false;
    return true;
}

}  // namespace

// ---- pursuit ----

bool ActorPursuitState::IsCoodowning() const {
    const Skills::BaseSkill* dash = _dash.get();
    // Without a dash only the state's own cooldown counts.
    return _isCooldowning || (dash && (dash->IsCooldowning() || dash->IsLocked()));
}

void ActorPursuitState::InitializeStateMachine() {
    Skills::BaseSkill* dash = SkillsOf().GetSkillById(kPursuitDashSkillId);
    _dash = Host::Handle<Skills::BaseSkill>(dash);
    // The state ends when the dash does: its exit event sends the actor back to the default state.
    // Without a dash the subscription is left empty.
    _dashExit = dash ? dash->OnExitEvent().Subscribe([this] { BackToDefaultState(); }) : Host::EventSubscription{};
}

void ActorPursuitState::Enter() {
    // A chance of 0.3 gives up on a roll of 0.8. This comes before the interruption, so a failed
    // roll leaves running skills alone.
    if (Host::Random::value() > _successChance) return BackToDefaultState();
    SkillsOf().InterrupAllSkills();
    const Actor* target = Self().TargetFinder().CurrentTargetEnemy();
    if (!target) return BackToDefaultState();
    const Host::Vector3 own = Position();
    const Host::Vector3 targetPosition = target->CachedTransform().position();
    // The noise turns the line to the target but keeps its length, so the comparison below still
    // measures against the true distance.
    const Host::Vector3 d = RotateAroundDepth(targetPosition - own, Host::Random::Range(-_noiseAngle, _noiseAngle));
    const Host::Vector3 direction = FlatOf(d).normalized();
    // For a target 5 away straight ahead and nothing in the way, a dash of 4 lands 1 short and
    // goes on (1 against 25), while a dash of 12 lands 7 beyond and is dropped (49 against 25). A
    // dash length of 0 gains nothing and is dropped as well.
    const Host::Vector3 landing = FlatOf(Movement().Bound(own + direction * DashDistanceOf(_dash.get())));
    // A dash that gains no ground is not worth it.
    if ((landing - FlatOf(targetPosition)).sqrMagnitude() >= FlatOf(d).sqrMagnitude()) return BackToDefaultState();
    Movement().MoveDirection(direction);
    // If the cast is refused there will be no dash exit to end the state, so it has to leave here.
    if (!SkillsOf().CastSkillById(kPursuitDashSkillId)) BackToDefaultState();
}

void ActorPursuitState::Exit() {
    // Set however the pursuit ended, so an attempt that was given up also has to wait before the
    // next one.
    _isCooldowning = true;
    _cooldownTimer = 0.f;
    if (Skills::BaseSkill* dash = _dash.get(); dash && dash->IsExecuting()) dash->Stop();
    Animation().ChangeAnimation("idle", true, false);
}

// Counted in Update and not in Execute because the flag goes up in Exit, when the state is no
// longer the one executing.
void ActorPursuitState::Update() { CountCooldown(_isCooldowning, _cooldownTimer, _cooldown); }

void ActorPursuitState::DeclareFields(Host::TypeBuilder<ActorPursuitState>& t) {
    t.Field("_successChance", &ActorPursuitState::_successChance)
        .Field("_cooldown", &ActorPursuitState::_cooldown)
        .Field("_endPursuitRange", &ActorPursuitState::_endPursuitRange)
        .Field("_noiseAngle", &ActorPursuitState::_noiseAngle);
}

// ---- dodge ----

float ActorDodgeState::DangerousThreshold() const {
    // At low health the threshold rises by the lost share of its own size. If 25% health is below
    // the limit, a threshold of -10 becomes -10 + 0.75 * 10 = -2.5. Taking the absolute value
    // makes it rise for negative thresholds too.
    const float h = Self().Health().HealthPercentage();
    if (h > HEALTH_THRESHOLD) return _dangerousThreshold;
    return _dangerousThreshold + (1.f - h) * std::fabs(_dangerousThreshold);
}

void ActorDodgeState::InitializeStateMachine() {
    Skills::BaseSkill* dash = SkillsOf().GetSkillById(kDodgeDashSkillId);
    _dash = Host::Handle<Skills::BaseSkill>(dash);
    _dashExit = dash ? dash->OnExitEvent().Subscribe([this] { BackToDefaultState(); }) : Host::EventSubscription{};
}

void ActorDodgeState::Enter() {
    // Cleared before the early return, so a dash from an earlier dodge is not mistaken for a
    // current one.
    _canDash = false;
    const Stages::AreaManager* areas = Stages::AreaManager::Current();
    const Host::Vector3 own = Position();
    Stages::BaseArea* area = areas ? areas->GetFirstNegativeArea(own, 1 - Self().TeamId()) : nullptr;
    _area = Host::Handle<Stages::BaseArea>(area);
    // Leaves before interrupting anything: with no dangerous area here, running skills carry on.
    if (!area) return BackToDefaultState();
    _cornerBounce = false;
    _cornerTimer = 0.f;
    _cooldownTimer = 0.f;
    SkillsOf().InterrupAllSkills();
    Host::Vector3 direction = (own - area->CachedTransform().position()).normalized();
    // Measured along the straight line away from the area, before noise is added. If that point
    // lies outside the bound, the noisy direction is reversed and the actor escapes across the
    // area instead of into the edge.
    const Host::Vector3 planned = own + direction * DashDistanceOf(_dash.get());
    direction = RotateAroundDepth(direction, Host::Random::Range(-_noiseAngle, _noiseAngle));
    if (!Movement().MovementBound().Contains(planned)) direction = -direction;
    direction.z = 0.f;
    _direction = direction;
    Movement().MoveDirection(direction);
    // Remembers whether a dash took over. If not, Execute moves the actor on foot.
    _canDash = SkillsOf().CastSkillById(kPursuitDashSkillId);
}

void ActorDodgeState::Execute() {
    Stages::BaseArea* area = _area.get();
    // The area may be gone before the dodge is over, and then there is nothing left to flee.
    if (!area) return BackToDefaultState();
    // A running dash does its own moving, and its exit event ends the state.
    if (_canDash) return;
    if (_cornerBounce) {
        _cornerTimer = _cornerTimer + Delta();
        // After an edge test the direction is held for this long before it is tested again, so the
        // actor does not flip back and forth each frame beside an edge.
        if (_cornerTimer >= _avoidConnerCooldown) {
            _cornerBounce = false;
            _cornerTimer = 0.f;
        }
    } else {
        const Host::Vector3 own = Position();
        const Host::Bound2D& bound = Movement().MovementBound();
        Host::Vector3 direction = _direction;
        const float y = own.y + Movement().CurrentDirection().y;
        if (y >= bound.YHigh || y <= bound.YLow) direction.y = -direction.y;
        // With XHigh at 10, an actor at 9.8 heading 0.7 to the right would reach 10.5, so x turns
        // to -0.7. The two axes are handled separately, and in a corner both can turn.
        const float x = own.x + direction.x;
        if (x <= bound.XLow || x >= bound.XHigh) direction.x = -direction.x;
        _direction = direction;
        _cornerBounce = true;
    }
    Animation().ChangeAnimation("run", true, false);
    Movement().MoveDirection(_direction);
    // On foot, the dash is tried again as soon as it is neither cooling down nor locked.
    if (const Skills::BaseSkill* dash = _dash.get(); dash && !dash->IsCooldowning() && !dash->IsLocked())
        _canDash = SkillsOf().CastSkillById(kPursuitDashSkillId);
    // Reached only on foot: once the area is no longer active, the dodge has done its work.
    if (!area->IsActive()) BackToDefaultState();
}

void ActorDodgeState::Exit() {
    _isCooldowning = true;
    if (Skills::BaseSkill* dash = _dash.get(); dash && dash->IsExecuting()) dash->Stop();
    Animation().ChangeAnimation("idle", true, false);
}

void ActorDodgeState::Update() { CountCooldown(_isCooldowning, _cooldownTimer, _cooldown); }

void ActorDodgeState::DeclareFields(Host::TypeBuilder<ActorDodgeState>& t) {
    t.Field("_dangerousThreshold", &ActorDodgeState::_dangerousThreshold)
        .Field("_cooldown", &ActorDodgeState::_cooldown)
        .Field("_avoidConnerCooldown", &ActorDodgeState::_avoidConnerCooldown)
        .Field("_noiseAngle", &ActorDodgeState::_noiseAngle)
        .Field("Lock", Character::DirectLockField(&ActorDodgeState::Lock), Character::DirectLockValue(&ActorDodgeState::Lock));
}

// ---- keep distance ----

Actor* ActorKeepDistanceState::FindPotentialThreat() const {
    const Actor& self = Self();
    const Host::Vector3 own = Position();
    Actor* nearest = nullptr;
    float best = 0.f;
    for (const Character::ActorHandle& handle : self.TargetFinder().Enemies()) {
        Actor* enemy = handle.get();
        // Empty handles, the actor itself and inactive objects are skipped, so none of them can
        // become the threat.
        if (!enemy || enemy == &self || !enemy->gameObject().activeInHierarchy()) continue;
        const float d2 = (enemy->CachedTransform().position() - own).sqrMagnitude();
        // The first candidate is taken whatever its distance; on a tie the earlier one stays.
        if (!nearest || d2 < best) {
            nearest = enemy;
            best = d2;
        }
    }
    return nearest;
}

// Points away from the threat, then mirrors the axis that would cross the bound. At x 9.5 with
// XHigh 10, a direction of (1, 0) leads to 10.5 and becomes (-1, 0), back past the threat. Without
// a threat the direction is zero.
void ActorKeepDistanceState::ComputeRunDirection() {
    const Actor* threat = _threat.get();
    const Host::Vector3 own = Position();
    Host::Vector3 away = threat ? (own - threat->CachedTransform().position()).normalized() : Host::Vector3{};
    const Host::Bound2D& bound = Movement().MovementBound();
    const Host::Vector3 candidate{own.x + away.x, own.y + away.y, 0.f};
    if (!bound.Contains(candidate)) {
        if (candidate.y >= bound.YHigh || candidate.y <= bound.YLow) away.y = -away.y;
        if (own.x + away.x <= bound.XLow || own.x + away.x >= bound.XHigh) away.x = -away.x;
    }
    _runDirection = Host::Vector3{away.x, away.y, 0.f};
}

void ActorKeepDistanceState::Enter() {
    _durationTimer = 0.f;
    _directionTimer = 0.f;
    _cooldownTimer = 0.f;
    // Only a basic attack is cut short; another skill that is running is left to go on.
    if (const Skills::BaseSkill* current = SkillsOf().CurrentSkill(); current && current->Id() == Skills::BasicAttackId)
        SkillsOf().InteruptCurrentSkill();
    ComputeRunDirection();
}

void ActorKeepDistanceState::Execute() {
    _durationTimer = _durationTimer + Delta();
    // Despite its name this is the full length of the run: the state ends here even if the threat
    // is still close.
    if (_durationTimer >= _minDuration) return BackToDefaultState();
    // If the threat has gone, the actor stops being steered and waits out the remaining time.
    if (!_threat.get()) return;
    Animation().EnsureSetAnimation(_runAnimation, true, false);
    _directionTimer = _directionTimer + Delta();
    // The direction is worked out afresh only at this interval, so between updates the actor runs
    // straight even if the threat moves.
    if (_directionTimer >= _changeDirCooldown) {
        _directionTimer = 0.f;
        ComputeRunDirection();
    }
    Movement().MoveDirection(_runDirection);
}

void ActorKeepDistanceState::Exit() {
    Animation().EnsureSetAnimation(_idleAnimation, true, false);
    Movement().SetIsMoving(false);
    _isCooldowning = true;
}

void ActorKeepDistanceState::Update() {
    // Clearing the timer at the end lets the next cooldown start from zero.
    if (CountCooldown(_isCooldowning, _cooldownTimer, _cooldownDuration)) _cooldownTimer = 0.f;
}

void ActorKeepDistanceState::DeclareFields(Host::TypeBuilder<ActorKeepDistanceState>& t) {
    t.Field("_runAnimation", &ActorKeepDistanceState::_runAnimation)
        .Field("_idleAnimation", &ActorKeepDistanceState::_idleAnimation)
        .Field("_distance", &ActorKeepDistanceState::_distance)
        .Field("_cooldownDuration", &ActorKeepDistanceState::_cooldownDuration)
        .Field("_minDuration", &ActorKeepDistanceState::_minDuration)
        .Field("_changeDirCooldown", &ActorKeepDistanceState::_changeDirCooldown);
}

// ---- rage ----

void ActorRageState::InitializeStateMachine() {
    // Kept as a member so that Exit can remove the very modifier Enter added; it is built once and
    // reused for later rages.
    _cooldownModifier = std::make_shared<Tallowpine::Stat::StatModifier>(-0.5f, Tallowpine::Stat::StatModType::PercentAdd, this);
}

void ActorRageState::Enter() {
    SkillsOf().InterrupAllSkills();
    _sqrRange = 0.f;
    if (Skills::BaseSkill* attack = SkillsOf().GetSkillById(kRageSkillId)) {
        attack->AddCooldownModifier(_cooldownModifier);
        // Squared once here for the distance test in Execute. Without the skill it stays 0, so the
        // actor keeps running at its target.
        _sqrRange = attack->CastingRange() * attack->CastingRange();
    }
}

void ActorRageState::Execute() {
    // Tried on each pass, before any movement. While the engine is busy the actor neither runs nor
    // counts toward idling.
    SkillsOf().CastSkillById(kRageSkillId);
    if (SkillsOf().IsBusy()) return;
    const Actor* target = Self().TargetFinder().CurrentTargetEnemy();
    if (!target) return;
    const Host::Vector3 targetPosition = target->CachedTransform().position();
    // Exactly at casting range the actor stops. Moving resets the idle delay, so the run animation
    // is held for _delayIdle after it comes into range.
    if ((targetPosition - Position()).sqrMagnitude() > _sqrRange) {
        Animation().ChangeAnimation("run", true, false);
        Movement().MoveTo(targetPosition);
        _delayTimer = 0.f;
        return;
    }
    _delayTimer = _delayTimer + Delta();
    if (_delayTimer >= _delayIdle) Animation().ChangeAnimation("idle", true, false);
}

void ActorRageState::Exit() {
    // Must mirror Enter, or the changed cooldown would outlast the rage.
    if (Skills::BaseSkill* attack = SkillsOf().GetSkillById(kRageSkillId)) attack->RemoveCooldownModifier(_cooldownModifier);
}

void ActorRageState::DeclareFields(Host::TypeBuilder<ActorRageState>& t) { t.Field("_delayIdle", &ActorRageState::_delayIdle); }

// ---- engage ----

void ActorEngageBattleState::Enter() {
    // Lifted because the actor may start beyond the left or right edge and has to run in; Exit
    // puts the limit back.
    Movement().SetUsingHorizontalBound(false);
    const Host::Vector2 centre = Movement().MovementBound().Center();
    _destination = Host::Vector3{centre.x, centre.y, 0.f};
}

void ActorEngageBattleState::Execute() {
    Actor& self = Self();
    // Rage takes precedence over the entrance and returns at once, before any movement is ordered.
    if (self.HasState<ActorRageState>() && HoldsStatusNamed(self, "Rage")) return self.ChangeState<ActorRageState>();
    Animation().ChangeAnimation("run", true, false);
    Movement().MoveTo(_destination);
    const Host::Bound2D& bound = Movement().MovementBound();
    const float x = Position().x;
    // The hand-over comes on crossing into the bound, not on reaching its centre. If the name
    // finds no class, the actor keeps heading for the centre.
    if (x >= bound.XLow && x <= bound.XHigh) {
        if (auto next = StateClassNamed(_nextState)) self.ChangeState(*next);
    }
}

void ActorEngageBattleState::Exit() { Movement().SetUsingHorizontalBound(true); }

void ActorEngageBattleState::DeclareFields(Host::TypeBuilder<ActorEngageBattleState>& t) {
    t.Field("_nextState", &ActorEngageBattleState::_nextState);
}

// ---- fast run ----

void FastRunEngagementState::InitializeStateMachine() {
    // The callback is bound to this object, so OnDestroy has to drop the subscription.
    _hitTagListener = Tallowpine::EventSystem::Subscription(
        Skills::Events::HitTag,
        Host::Callback<Actor*, Actor*, int>::Bind<&FastRunEngagementState::OnHitTag>(*this));
}

void FastRunEngagementState::OnHitTag(Actor*, Actor*, int) {
    // Whoever hit whom: the first blow anywhere ends every rush, even a finished one.
    if (!machine()) return;
    // Self() dereferences the machine, which is why a missing one is ruled out above.
    if (auto next = StateClassNamed(_nextState)) Self().ChangeState(*next);
}

void FastRunEngagementState::Enter() {
    // The rush happens once until Reset; a later entry passes straight on to the next state.
    if (_engaged) {
        if (auto next = StateClassNamed(_nextState)) Self().ChangeState(*next);
        return;
    }
    Movement().SetUsingHorizontalBound(false);
    const Host::Bound2D& bound = Movement().MovementBound();
    const Host::Vector2 centre = bound.Center();
    Movement().LookAt({centre.x, centre.y, 0.f});
    const Host::Vector3 own = Position();
    // Clamping starts the run from the nearest point in the bound. With a bound from -5 to 5, an
    // actor at -8 facing right counts from -5 and gets a destination between -5 and 0, at most
    // half the width further in.
    const Host::Vector3 start{std::clamp(own.x, bound.XLow, bound.XHigh), std::clamp(own.y, bound.YLow, bound.YHigh), own.z};
    const float r = Host::Random::Range(0.f, bound.Width() * 0.5f);
    _destination = start + Host::Vector3{r * Movement().DirectionSign(), 0.f, 0.f};
}

void FastRunEngagementState::Execute() {
    // Tested before the destination is moved below, so the braking stretch begins on the next
    // pass.
    const bool arrived = (Position() - _destination).sqrMagnitude() <= Character::kArrivedSqrDistance;
    if (!_brake) {
        Animation().ChangeAnimation(_runAnim, true, false);
        Movement().MoveTo(_destination);
        if (arrived) {
            // Adds a braking stretch of two body widths: at width 1 facing right, a destination of
            // -2 becomes 0.
            _destination = _destination + Host::Vector3{2.f * Self().Width() * Movement().DirectionSign(), 0.f, 0.f};
            _brake = true;
        }
        return;
    }
    Animation().ChangeAnimation(_brakeAnim, true, false);
    Movement().MoveTo(_destination);
    if (arrived) {
        if (auto next = StateClassNamed(_nextState)) Self().ChangeState(*next);
    }
}

void FastRunEngagementState::Exit() {
    // Set on leaving for whatever reason, including a hit elsewhere that ended the rush early.
    _engaged = true;
    Movement().SetUsingHorizontalBound(true);
}

// Clears both flags together; with only _engaged cleared, a new rush would begin in its braking
// stretch.
void FastRunEngagementState::Reset() {
    _engaged = false;
    _brake = false;
}

void FastRunEngagementState::OnDestroy() { _hitTagListener.Reset(); }

void FastRunEngagementState::DeclareFields(Host::TypeBuilder<FastRunEngagementState>& t) {
    t.Field("_nextState", &FastRunEngagementState::_nextState)
        .Field("_runAnim", &FastRunEngagementState::_runAnim)
        .Field("_brakeAnim", &FastRunEngagementState::_brakeAnim);
}

}  // namespace Framework::AI

HOST_REGISTER_TYPE(Framework::AI::ActorPursuitState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorDodgeState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorKeepDistanceState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorRageState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorEngageBattleState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::FastRunEngagementState, Tallowpine::StateMachine::State);
