/*
 * Moves or turns the caster while a skill step runs: running up to a target, charging at it or
 * straight ahead, wandering to a random point, and facing a target. Begin fixes what must not
 * change during the run, such as a direction, a destination or a random offset, and Run then asks
 * the caster's movement engine for one step per frame and checks whether to complete. Animations
 * and speed changes go through the caster too, so End and Interrupt put back what the run left on
 * it. The small JSON helpers read and write the speed modifier of the running step.
 */
#include "game/battle/skills/steps/CasterMovementSteps.h"

#include <algorithm>
#include <cmath>

#include "framework/stat/StatModifier.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/movement/BaseGridMovementEngine.h"
#include "game/core/stats/StatKey.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Skills {

namespace Keys = Attributes::StatKeys;

namespace {

// {"_attributeName": "MoveSpeed", "_modifier": {"_value": 0.5, "_type": "PercentAdd" or 1, "Order": 1}}
Attributes::ModifierData RunningSpeedModFromJson(const nlohmann::json& j) {
    // Anything but an object gives empty data, and without a modifier Begin leaves the stats
    // alone.
    if (!j.is_object()) return {};
    Tallowpine::Stat::StatModifierPtr modifier;
    if (const auto mod = j.find("_modifier"); mod != j.end() && mod->is_object()) {
        Tallowpine::Stat::StatModType type = Tallowpine::Stat::StatModType::Flat;
        // The type may be a name or a number. Numbers are clamped to 0 through 2, so 7 becomes 2
        // and -1 becomes 0; a missing type is Flat.
        if (const auto t = mod->find("_type"); t != mod->end())
            type = t->is_string() ? Tallowpine::Stat::StatModifier::StringToType(t->get<std::string>())
                                  : static_cast<Tallowpine::Stat::StatModType>(std::clamp(t->get<int>(), 0, 2));
        // Without an "Order" the type's number is used, so a "_type" of 1 gets order 1.
        modifier = std::make_shared<Tallowpine::Stat::StatModifier>(mod->value("_value", 0.f), type,
                                                                    mod->value("Order", static_cast<int>(type)), nullptr);
    }
    return Attributes::ModifierData(j.value("_attributeName", std::string()), std::move(modifier));
}

// Writes the type as a number, which the reader above accepts as well as a name, and leaves
// "_modifier" out when there is none.
nlohmann::json RunningSpeedModToJson(const Attributes::ModifierData& data) {
    nlohmann::json out{{"_attributeName", data.AttributeName()}};
    if (const auto& mod = data.Modifier())
        out["_modifier"] = {{"_value", mod->Value()}, {"_type", static_cast<int>(mod->Type())}, {"Order", mod->Order}};
    return out;
}

// The tolerance grows with the values: about 0.001 near 1000, but only 0.000002 near 2. Against
// exactly 0, nothing but 0 matches.
bool RunnerLinedUpAt(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// ---- RunningToTargetTask

void RunningToTargetTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    // Height of the aim point above the caster, measured once at wake. LineUp subtracts it to turn
    // a wanted aim height into a caster position.
    if (const Host::Transform* aim = _aimPoint.get(); aim && Caster())
        _aimHeight = aim->position().y - Caster()->CachedTransform().position().y;
}

void RunningToTargetTask::Begin() {
    SkillTask::Begin();
    _reachTarget = false;
    _timeOutTimer = 0.f;
    Character::Actor* caster = Caster();
    if (!caster) return;
    // Drawn once per run so that the destination does not jitter from frame to frame. The sign
    // follows the caster's half: with an offset of 0.5, a caster at y 2 gets 0 to 0.5 and one at y
    // -1 gets -0.5 to 0.
    _currentOffsetY = caster->CachedTransform().position().y >= 0.f ? Host::Random::Range(0.f, _yRandomOffset)
                                                                     : Host::Random::Range(-_yRandomOffset, 0.f);
    // The flag keeps a second Begin without a stop between from stacking the modifier.
    if (const auto& mod = _speedMod.Modifier(); mod && !_speedModAdded) {
        caster->Stats().AddModifier(_speedMod.AttributeKey(), mod, this);
        _speedModAdded = true;
    }
}

void RunningToTargetTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    Character::IMovementEngine& movement = caster->MovementEngine();
    // A caster that may not move completes the step, so the skill is not held up by it.
    if (movement.LockMovement()) {
        SetIsCompleted(true);
        return;
    }
    // A timeout of 0 or less means no limit.
    if (_timeOut > 0.f) {
        _timeOutTimer = _timeOutTimer + Host::Time::deltaTime();
        if (_timeOutTimer >= _timeOut) {
            // Only raises the flag; stopping and removing the speed modifier are left to Interrupt
            // or End.
            ForceInterruptTask = true;
            return;
        }
    }
    Character::Actor* target = nullptr;
    if (followAlly) {
        // Takes the first ally whose handle still yields an actor.
        for (const Character::ActorHandle& ally : caster->TargetFinder().Allies())
            if ((target = ally.get())) break;
    } else {
        target = caster->TargetFinder().CurrentTargetEnemy();
    }
    // An AI caster that is not following gives up here, while a following one keeps waiting.
    if (!target) {
        // A player-driven caster simply waits for one.
        if (!_follow && caster->EnableAI()) ForceInterruptTask = true;
        return;
    }
    if (_reachTarget) return;
    const Host::Vector3 to = target->CachedTransform().position();
    // A player-driven caster keeps its own facing.
    if (caster->EnableAI()) movement.LookAt(to);
    // Only the horizontal gap is held against the range; the vertical one is left to LineUp.
    const float dx = std::fabs(to.x - caster->CachedTransform().position().x);
    if (dx > _range) {
        if (!_movingAnimation.empty()) {
            caster->AnimationEngine().ChangeAnimation(_movingAnimation, _loopAnimation, false);
            // A caster without a "MoveSpeed" runs its animation at its own pace.
            const float base = caster->Stats().GetBaseValue(Keys::MoveSpeed, 0.f);
            // Keeps the steps in time with the speed: a base of 2 raised to 3 plays the animation
            // at 1.5.
            caster->AnimationEngine().SetTimeScale(base != 0.f ? caster->Stats().GetValue(Keys::MoveSpeed, 0.f) / base : 1.f);
        }
        movement.MoveTo(to);
        return;
    }
    // With _completeIfInRange, LineUp is not called at all and the caster stops at whatever height
    // it is. Otherwise LineUp moves it a little further each frame until it returns true.
    if (_completeIfInRange || LineUp(*caster, *target, dx)) {
        if (!_completeIfInRange) _reachTarget = true;
        SetIsCompleted(true);
    }
}

// Moves the caster toward a place from which it can hit, and tells whether it is there. With an
// aim point it matches the aim to the target's body; without one it matches the heights of the two
// positions.
bool RunningToTargetTask::LineUp(Character::Actor& caster, const Character::Actor& target, float dx) {
    Character::IMovementEngine& movement = caster.MovementEngine();
    const Host::Vector3 own = caster.CachedTransform().position();
    const Host::Vector3 to = target.CachedTransform().position();
    Host::Vector3 dest = own;
    if (const Host::Transform* aim = _aimPoint.get()) {
        // Puts the aim point _offsetY below the target's top. For a target at y 0 with height 2,
        // an aim height of 1.2 and an offset of 0.5, the caster goes to 0.3 and aims at 1.5.
        dest.y = to.y + target.Height() - _aimHeight - _offsetY;
        const Host::Bound2D& bound = movement.MovementBound();
        const bool close = dx <= caster.Width();
        // Stays on its own side of the target, _range away, unless that spot is at or past the
        // bound and the caster is already close; then it crosses over. With the target at -4, a
        // range of 2 and a lower bound of -5, the spot -6 becomes -2.
        if (own.x < to.x)
            dest.x = to.x - _range <= bound.XLow && close ? to.x + _range : to.x - _range;
        else
            dest.x = to.x + _range >= bound.XHigh && close ? to.x - _range : to.x + _range;
        _dest = dest;
        movement.MoveTo(dest);
        const float aimY = aim->position().y;
        // Enough once the aim is inside the target's height, even if the destination has not been
        // reached.
        return aimY > to.y && aimY < to.y + target.Height();
    }
    // A caster nearer in height than the offset keeps its own y and so counts as lined up. With
    // 0.5, a gap of 2 moves it to the target's y plus the drawn offset, and a gap of 0.3 leaves it
    // there.
    if (_yRandomOffset > 0.f)
        dest.y = std::fabs(own.y - to.y) >= _yRandomOffset ? to.y + _currentOffsetY : own.y;
    else
        dest.y = to.y + _offsetY;
    _dest = dest;
    movement.MoveTo(dest);
    // Read after MoveTo, so a move that arrives in this frame counts at once. A following step
    // does not complete this way and keeps tracking.
    return !_follow && RunnerLinedUpAt(caster.CachedTransform().position().y, dest.y);
}

// Shared by End and Interrupt and fit to run twice, as the flag lets the modifier be removed only
// once.
void RunningToTargetTask::StopRunning() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    caster->MovementEngine().SetIsMoving(false);
    caster->AnimationEngine().ChangeAnimation(_idleAnimation, true, false);
    if (_speedModAdded) {
        caster->Stats().RemoveModifier(_speedMod.AttributeKey(), _speedMod.Modifier());
        _speedModAdded = false;
    }
}

void RunningToTargetTask::End() {
    SkillTask::End();
    StopRunning();
}

void RunningToTargetTask::Interrupt() {
    SkillTask::Interrupt();
    StopRunning();
    // Marks the step complete as well, so an interrupted run is not taken up again by Run, which
    // returns early once completed.
    SetIsCompleted(true);
}

void RunningToTargetTask::DeclareFields(Host::TypeBuilder<RunningToTargetTask>& t) {
    t.Field("_timeOut", &RunningToTargetTask::_timeOut)
        .Field("_aimPoint", &RunningToTargetTask::_aimPoint)
        .Field("_movingAnimation", &RunningToTargetTask::_movingAnimation)
        .Field("_idleAnimation", &RunningToTargetTask::_idleAnimation)
        .Field("_loopAnimation", &RunningToTargetTask::_loopAnimation)
        .Field("_follow", &RunningToTargetTask::_follow)
        .Field("followAlly", &RunningToTargetTask::followAlly)
        .Field("_range", &RunningToTargetTask::_range)
        .Field("_completeIfInRange", &RunningToTargetTask::_completeIfInRange)
        .Field("_offsetY", &RunningToTargetTask::_offsetY)
        .Field("_yRandomOffset", &RunningToTargetTask::_yRandomOffset)
        .Field(
            "_speedMod", [](RunningToTargetTask& s, const nlohmann::json& j) { s._speedMod = RunningSpeedModFromJson(j); },
            [](const RunningToTargetTask& s) { return RunningSpeedModToJson(s._speedMod); });
}

// ---- ChargeToTargetTask

void ChargeToTargetTask::Begin() {
    SkillTask::Begin();
    _blockByObstacle = false;
    Character::Actor* caster = Caster();
    Character::Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    // Without a target there is no direction to charge in, so the step is over at once.
    if (!target) {
        SetIsCompleted(true);
        return;
    }
    const Host::Vector3 at = _aimPoint ? _aimPoint->position() : target->CachedTransform().position();
    // Taken once at the start, so the charge does not bend after a target that moves.
    Host::Vector3 dir = at - caster->CachedTransform().position();
    dir.z = 0.f;
    _chargeDir = dir;
}

bool ChargeToTargetTask::NextStepBlocked(Character::Actor& caster) const {
    const auto* gridMover = caster.gameObject().GetComponent<Character::BaseGridMovementEngine>();
    // Obstacles are known only to the grid movement engine; with any other engine the charge
    // counts as unblocked.
    if (!gridMover) return false;
    // Looks one frame ahead, so the caster stops before entering the blocked place.
    const Host::Vector3 step = static_cast<const Host::Vector3&>(_chargeDir) * (_speed * Host::Time::deltaTime());
    return gridMover->IsBlockedAt(caster.CachedTransform().position() + step);
}

void ChargeToTargetTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    // Once blocked, the step stays blocked until the next Begin and no longer tests the path.
    if (_checkingObstacle && !_blockByObstacle && NextStepBlocked(*caster)) {
        _blockByObstacle = true;
        caster->MovementEngine().SetIsMoving(false);
    }
    if (_checkingObstacle && _blockByObstacle) {
        Character::IAnimationEngine& animation = caster->AnimationEngine();
        // Completes only when the hit animation is the one in place and has finished, so the end
        // of the animation before it is not mistaken for this one.
        if (animation.EnsureSetAnimation(_hitAnimation, false, false) && animation.IsCurrentAnimationComplete())
            SetIsCompleted(true);
        return;
    }
    Character::IMovementEngine& movement = caster->MovementEngine();
    movement.MoveDirection(_chargeDir, _speed);
    // Without an obstacle, the edge of the movement area is what ends the charge.
    if (movement.ReachBound()) SetIsCompleted(true);
}

void ChargeToTargetTask::DeclareFields(Host::TypeBuilder<ChargeToTargetTask>& t) {
    t.Field("_aimPoint", &ChargeToTargetTask::_aimPoint)
        .Field("_speed", &ChargeToTargetTask::_speed)
        .Field("_checkingObstacle", &ChargeToTargetTask::_checkingObstacle)
        .Field("_hitAnimation", &ChargeToTargetTask::_hitAnimation);
}

// ---- ChargeCurrentDirectionTask

void ChargeCurrentDirectionTask::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    _startPos = caster->CachedTransform().position();
    // Only the horizontal part of the facing is used, so the charge runs level.
    _chargeDir = Host::Vector3{caster->MovementEngine().FacingDirection().x, 0.f, 0.f};
}

void ChargeCurrentDirectionTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    Character::IMovementEngine& movement = caster->MovementEngine();
    const bool moved = movement.MoveDirection(_chargeDir, _speed);
    const Host::Vector3 travelled = caster->CachedTransform().position() - static_cast<const Host::Vector3&>(_startPos);
    // Ends on a refused move, on the distance covered or on a checked bound. The distance is
    // compared squared and after the move: with 3, a caster 3 away gives 9 against 9 and stops,
    // and a long frame can carry it slightly past.
    if (!moved || travelled.sqrMagnitude() >= _distance * _distance ||
        (_checkBoundH && (movement.ReachBoundLeft() || movement.ReachBoundRight())) ||
        (_checkBoundV && (movement.ReachBoundTop() || movement.ReachBoundBottom())))
        SetIsCompleted(true);
}

void ChargeCurrentDirectionTask::DeclareFields(Host::TypeBuilder<ChargeCurrentDirectionTask>& t) {
    t.Field("_speed", &ChargeCurrentDirectionTask::_speed)
        .Field("_distance", &ChargeCurrentDirectionTask::_distance)
        .Field("_checkBoundH", &ChargeCurrentDirectionTask::_checkBoundH)
        .Field("_checkBoundV", &ChargeCurrentDirectionTask::_checkBoundV);
}

// ---- RandomMovementTask

void RandomMovementTask::Begin() {
    SkillTask::Begin();
    _reachTarget = false;
    _standingTimer = 0.f;
    Character::Actor* caster = Caster();
    if (!caster) return;
    Character::IMovementEngine& movement = caster->MovementEngine();
    // Either a point anywhere in the movement area or an offset from where the caster stands now.
    Host::Vector3 destination = _global ? Tallowpine::Math::MathUtils::RandomPointInBound2D(movement.MovementBound())
                                        : caster->CachedTransform().position() + Tallowpine::Math::MathUtils::RandomPointInBound2D(_localBound);
    // A local offset taken near the edge can point outside the movement area, so the result goes
    // through the engine's Bound.
    destination = movement.Bound(destination);
    destination.z = 0.f;
    _destination = destination;
}

void RandomMovementTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    // Second half of the step: having arrived, the caster stands for _standingDuration before
    // completing.
    if (_reachTarget) {
        _standingTimer = _standingTimer + Host::Time::deltaTime();
        if (_standingTimer >= _standingDuration) {
            _standingTimer = 0.f;
            _reachTarget = false;
            SetIsCompleted(true);
        }
        return;
    }
    caster->AnimationEngine().EnsureSetAnimation(_runAnimation, true, false);
    caster->MovementEngine().MoveTo(_destination);
    // Tested after the move with squared lengths, which saves a root. Standing time starts to
    // count on the next Run.
    if ((caster->CachedTransform().position() - static_cast<const Host::Vector3&>(_destination)).sqrMagnitude() <= Character::kArrivedSqrDistance) {
        caster->AnimationEngine().EnsureSetAnimation(_idleAnimation, true, false);
        _reachTarget = true;
    }
}

void RandomMovementTask::End() {
    SkillTask::End();
    // Needed for a run cut short on the way, which would otherwise leave the run animation
    // playing.
    if (Character::Actor* caster = Caster()) caster->AnimationEngine().EnsureSetAnimation(_idleAnimation, true, false);
}

void RandomMovementTask::Interrupt() {
    SkillTask::Interrupt();
    if (Character::Actor* caster = Caster()) caster->AnimationEngine().EnsureSetAnimation(_idleAnimation, true, false);
}

void RandomMovementTask::DeclareFields(Host::TypeBuilder<RandomMovementTask>& t) {
    t.Field("_runAnimation", &RandomMovementTask::_runAnimation)
        .Field("_idleAnimation", &RandomMovementTask::_idleAnimation)
        .Field("_global", &RandomMovementTask::_global)
        .Field("_standingDuration", &RandomMovementTask::_standingDuration)
        .Field(
            "_localBound",
            [](RandomMovementTask& s, const nlohmann::json& j) {
                // Missing edges read as 0, so an empty object gives a bound without size and the
                // caster stays about where it is.
                s._localBound.Set(j.value("XLow", 0.f), j.value("XHigh", 0.f), j.value("YLow", 0.f), j.value("YHigh", 0.f));
            },
            [](const RandomMovementTask& s) {
                const Host::Bound2D& b = s._localBound;
                return nlohmann::json{{"XLow", b.XLow}, {"XHigh", b.XHigh}, {"YLow", b.YLow}, {"YHigh", b.YHigh}};
            });
}

// ---- FacingTargetTask

void FacingTargetTask::Begin() {
    SkillTask::Begin();
    if (!_once) return;
    if (Character::Actor* caster = Caster())
        if (Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy())
            caster->MovementEngine().LookAt(target->CachedTransform().position());
    // Completes even without a caster or target, so a skill is not held up by having nothing to
    // face.
    SetIsCompleted(true);
}

void FacingTargetTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    // Without _once the caster is turned toward its current target each frame, and nothing in this
    // step completes it; the end has to come from outside.
    if (_once || !caster) return;
    if (Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy())
        caster->MovementEngine().LookAt(target->CachedTransform().position());
}

void FacingTargetTask::DeclareFields(Host::TypeBuilder<FacingTargetTask>& t) { t.Field("_once", &FacingTargetTask::_once); }

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::RunningToTargetTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ChargeToTargetTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ChargeCurrentDirectionTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::RandomMovementTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::FacingTargetTask, Framework::Skills::SkillTask);
