/*
 * Moves an actor freely by writing its transform, clamps it to a rectangular bound and mirrors its
 * graphic to show left or right. The steps check the movement lock, mark the engine as moving,
 * update direction and facing, then write the position. Facing is kept as a sign, and
 * SyncGraphicRotation derives it from the x part of a direction unless the facing lock is held.
 * Initialize has to supply the graphic transform first; until then the sign changes but nothing
 * turns. The free functions at the end compare engines through their facing and position only.
 */
#include "game/battle/actors/movement/SimpleMovementEngine.h"

#include <algorithm>
#include <cmath>

#include "game/battle/actors/Actor.h"
#include "game/core/engines/LockFields.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Character {

namespace {

}  // namespace

Host::Vector3 SimpleMovementEngine::CurrentPosition() const { return transform().position(); }

void SimpleMovementEngine::SetPosition(Host::Vector3 position) { transform().SetPosition(position); }

// Stopping replaces the last step's direction with the facing, (1,0,0) or (-1,0,0), so
// CurrentDirection stays usable while standing.
void SimpleMovementEngine::SetIsMoving(bool moving) {
    _isMoving = moving;
    if (!moving) _currentDirection = FacingDirection();
}

bool SimpleMovementEngine::ReachBoundLeft() const { return CurrentPosition().x <= _movementBound.XLow; }
bool SimpleMovementEngine::ReachBoundRight() const { return CurrentPosition().x >= _movementBound.XHigh; }
bool SimpleMovementEngine::ReachBoundTop() const { return CurrentPosition().y >= _movementBound.YHigh; }
bool SimpleMovementEngine::ReachBoundBottom() const { return CurrentPosition().y <= _movementBound.YLow; }
// The comparisons include the edge: an actor clamped to XHigh = 5 stands at x = 5 and counts as
// having reached it.
bool SimpleMovementEngine::ReachBound() const {
    return ReachBoundBottom() || ReachBoundLeft() || ReachBoundRight() || ReachBoundTop();
}

void SimpleMovementEngine::Initialize(Actor& actor) {
    _graphicTrans = &actor.GraphicTransform();
    // Starts facing right, unless the facing lock is already held, in which case the sign and
    // graphic stay as they are.
    SyncGraphicRotation({1.f, 0.f, 0.f});
}

void SimpleMovementEngine::Teleport(Host::Vector3 position) { SetPosition(position); }

void SimpleMovementEngine::ShowFacing() {
    if (Host::Transform* graphic = _graphicTrans.get()) {
        graphic->SetLocalRotation(_directionSign < 0.f ? Host::Rotation::Flip() : Host::Rotation::identity());
    }
}

// While locked, this leaves the direction, sign and graphic untouched. A direction of (-0.1,5)
// faces left; (0,1) faces right even if the actor faced left before.
void SimpleMovementEngine::SyncGraphicRotation(Host::Vector3 direction) {
    if (_lockFacingDirection) return;
    _currentDirection = direction;
    _directionSign = direction.x < 0.f ? -1.f : 1.f;  // x exactly 0 faces right
    ShowFacing();
}

// Turns the sign and graphic but leaves _currentDirection alone, so the two can disagree until the
// next step or stop.
void SimpleMovementEngine::FlipFacingDirection() {
    if (_lockFacingDirection) return;
    _directionSign = -_directionSign;
    ShowFacing();
}

void SimpleMovementEngine::LookAt(Host::Vector3 position) {
    if (_lockFacingDirection) return;
    // The offset is passed on without normalizing, so CurrentDirection then carries the distance
    // to the point as its length.
    SyncGraphicRotation(position - CurrentPosition());
}

Host::Vector3 SimpleMovementEngine::Bound(Host::Vector3 position) const {
    // std::clamp requires low <= high. Raising the upper limit to at least the lower one keeps
    // that true for an inverted range: low 2 and high -1 give 2 for any x.
    if (_horizontalBound) position.x = std::clamp(position.x, _movementBound.XLow, std::max(_movementBound.XLow, _movementBound.XHigh));
    if (_verticalBound) position.y = std::clamp(position.y, _movementBound.YLow, std::max(_movementBound.YLow, _movementBound.YHigh));
    return position;
}

void SimpleMovementEngine::Bound() { SetPosition(Bound(CurrentPosition())); }

bool SimpleMovementEngine::MoveTo(Host::Vector3 position, float speed) {
    if (_lockMovement) return false;
    const Host::Vector3 current = CurrentPosition();
    // Arrival is measured against the position as asked, before clamping and with z included.
    // False therefore means either locked or already there.
    if ((current - position).sqrMagnitude() <= kArrivedSqrDistance) return false;
    _isMoving = true;
    const Host::Vector3 clamped = Bound(position);
    if (TakesLastGoodPosition()) _lastGoodPos = current;
    const Host::Vector3 goal{clamped.x, clamped.y, 0.f};
    const Host::Vector3 toGoal = goal - current;
    const float distance = toGoal.magnitude();
    const float step = Host::Time::deltaTime() * speed;
    // At speed 10 and a frame of 0.02 s the step is 0.2; with 0.1 left the goal is taken as is,
    // which avoids overshooting and swinging back.
    const Host::Vector3 next = distance <= step || distance == 0.f ? goal : current + toGoal / distance * step;
    // When the last good position was just taken, this is the direction of the step. An engine
    // that declines to record it measures from the older place instead.
    _currentDirection = (next - _lastGoodPos).normalized();
    SyncGraphicRotation(_currentDirection);
    SetPosition(next);
    return true;
}

// A direction too short to pass the length test counts as no input, and the actor is not marked as
// moving. Past that test, speed 4 and a frame of 0.1 s turn (0.5,0) into a step of 0.2 and (1,0)
// into 0.4, while the stored direction is (1,0) for both.
bool SimpleMovementEngine::MoveDirection(Host::Vector3 direction, float speed) {
    if (_lockMovement || direction.sqrMagnitude() <= kArrivedSqrDistance) return false;
    _isMoving = true;
    _currentDirection = Host::Vector3{direction.x, direction.y, 0.f}.normalized();
    SyncGraphicRotation(_currentDirection);
    if (TakesLastGoodPosition()) _lastGoodPos = CurrentPosition();
    // Not normalized: the direction's length scales the step.
    transform().Translate(Host::Vector3{direction.x, direction.y, 0.f} * (Host::Time::deltaTime() * speed));
    Bound();
    return true;
}

int SimpleMovementEngine::MoveTweening(Host::Vector3 position, float duration, std::function<void()> onComplete,
                                       bool checkingObstacle, bool syncGraphicDirection, Host::EaseType easeType) {
    // A refusal returns -1 and drops onComplete without calling it, so a caller that waits for the
    // callback has to check the id. The target is tested against the bound only when
    // checkingObstacle is set.
    if (_static || (checkingObstacle && !CheckingPositionAvailable(position))) return -1;
    // Nothing here sets this back to false when the tween ends; that is left to the caller, for
    // example in onComplete.
    _isMoving = true;
    const Host::Vector3 current = CurrentPosition();
    _currentDirection = Host::Vector3{position.x - current.x, position.y - current.y, 0.f - current.z}.normalized();
    if (syncGraphicDirection) SyncGraphicRotation(_currentDirection);
    // The tween calls back over later frames, so the update goes through a handle in case the
    // engine is gone by then.
    const Host::Handle<SimpleMovementEngine> self(this);
    Host::Tween tween = Host::Tweens::Move(transform(), {position.x, position.y, 0.f}, duration);
    tween.SetEase(easeType).SetTarget(gameObject()).OnUpdate([self] {
        if (SimpleMovementEngine* engine = self.get()) engine->Bound();  // a shove stops at the bound
    });
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween.id();
}

// Takes over the movement lock state and the speed only; position, facing, bound and the static
// lock remain this engine's own.
void SimpleMovementEngine::CopyState(const IMovementEngine& other) {
    _lockMovement.Set(other.LockMovement());
    _speed = other.Speed();
}

void SimpleMovementEngine::DeclareFields(Host::TypeBuilder<SimpleMovementEngine>& builder) {
    builder.Field("_speed", &SimpleMovementEngine::_speed)
        .Field("_lockFacingDirection", DirectLockField(&SimpleMovementEngine::_lockFacingDirection),
               DirectLockValue(&SimpleMovementEngine::_lockFacingDirection))
        .Field("_lockMovement", DirectLockField(&SimpleMovementEngine::_lockMovement),
               DirectLockValue(&SimpleMovementEngine::_lockMovement))
        .Field("_horizontalBound", &SimpleMovementEngine::_horizontalBound)
        .Field("_verticalBound", &SimpleMovementEngine::_verticalBound)
        .Field(
            "_movementBound",
            [](SimpleMovementEngine& e, const nlohmann::json& j) {
                // A missing key reads as 0, so an empty object yields a bound of zero size at the
                // origin. The key names must match those written by the getter below.
                e._movementBound.Set(j.value("XLow", 0.f), j.value("XHigh", 0.f), j.value("YLow", 0.f), j.value("YHigh", 0.f));
            },
            [](const SimpleMovementEngine& e) {
                const Host::Bound2D& b = e._movementBound;
                return nlohmann::json{{"XLow", b.XLow}, {"XHigh", b.XHigh}, {"YLow", b.YLow}, {"YHigh", b.YHigh}};
            });
}

namespace MovementEngineExtension {

// Compares facings only, not positions. Engines facing (1,0,0) and (-1,0,0) have a dot product of
// -1, which gives true; equal facings give 1 and therefore false.
bool IsInFrontOf(const IMovementEngine& movementEngine, const IMovementEngine& target) {
    const Host::Vector3 a = movementEngine.FacingDirection();
    const Host::Vector3 b = target.FacingDirection();
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return std::fabs(dot - 1.f) >= 1e-5f;
}

bool IsInAngleOf(const IMovementEngine& movementEngine, Host::Vector3 center, float angleMin, float angleMax) {
    const Host::Vector3 facing = movementEngine.FacingDirection();
    const Host::Vector3 to = center - movementEngine.CurrentPosition();
    const float lengths = std::sqrt(facing.sqrMagnitude() * to.sqrMagnitude());
    // With the center on the engine itself there is no angle to compute; 0 stands in, so the test
    // passes when the range includes 0.
    float angle = 0.f;
    if (lengths > 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would return NaN and every
        // comparison would fail; the clamp prevents that.
        const float cosine = std::clamp((facing.x * to.x + facing.y * to.y + facing.z * to.z) / lengths, -1.f, 1.f);
        // Converted to degrees, from 0 to 180: facing (1,0,0) with the center at offset (1,1,0)
        // gives 45, and a center straight behind gives 180.
        angle = std::acos(cosine) * 57.29578f;
    }
    return angleMin <= angle && angle <= angleMax;
}

bool IsBehindOf(const IMovementEngine* movementEngine, const IMovementEngine* target) {
    if (!movementEngine || !target) return false;
    const float x = movementEngine->CurrentPosition().x;
    const float targetX = target->CurrentPosition().x;
    // Only x counts. An engine at x = 5 facing right has a target at x = 3 behind it; facing left
    // it does not. Equal x gives true for both facings.
    return movementEngine->DirectionSign() > 0.f ? x >= targetX : x <= targetX;
}

}  // namespace MovementEngineExtension

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::SimpleMovementEngine, Host::Behaviour);
