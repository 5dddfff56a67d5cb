/*
 * The ways a projectile can travel. For most classes here StartMovement takes a snapshot of the
 * aim, owner or speed from the Bullet2D on the same object, and Update then moves the transform
 * each frame; MoveParabolicPhysics and BounceMovement instead launch a rigidbody and leave the
 * path to physics. The firing code therefore has to set owner, target and position before
 * StartBullet, which calls StartMovement. Ending the flight is mostly left to the projectile
 * itself, though MoveFollowTarget despawns it and FixedTargetMovement shortens its maximum
 * distance.
 */
#include "game/battle/combat/projectiles/BulletMovements.h"

#include <algorithm>
#include <cmath>

#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/projectiles/ProjectileMath.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Tallowpine::Bullet2D {

namespace PM = ProjectileMath;

namespace {
// Turning about z keeps a direction in the 2D plane.
constexpr Host::Vector3 kViewAxis{0.f, 0.f, 1.f};
// A squared distance: 0.0001 means within 0.01 units.
constexpr float kArrivedSqr = 0.0001f;

// Its right vector along (dx, dy); a zero step keeps facing right rather than turning to NaN.
void FaceAlong(Host::Transform& t, float dx, float dy) { t.SetRotation(Host::Rotation::Euler(PM::AtanDegrees(dy, dx))); }

// A living target wins over the fixed point. Reset sets that point to the origin, so a shot with
// neither set aims at the origin.
Host::Vector3 AimPoint(const Bullet2D& bullet) {
    if (const Host::Transform* target = bullet.Target.get()) return target->position();
    return bullet.TargetPosition;
}

// Projectiles of one owner all report that owner as their source; one without an owner reports
// itself.
Host::GameObject* SpeedModSourceOf(const Host::Behaviour& movement) {
    if (const Bullet2D* bullet = movement.GetComponent<Bullet2D>())
        if (Framework::Character::Actor* owner = bullet->Owner()) return &owner->gameObject();
    return &movement.gameObject();
}
}  // namespace

Host::GameObject* SpeedModMovement::ModSource() const { return SpeedModSourceOf(*this); }
void SpeedModMovement::AddSpeedModifier(Stat::StatModifierPtr modifier) {
    _speedStat.AddModifier(std::move(modifier));
    // Called after the stat has changed, so an override reads the new value.
    OnSpeedChanged();
}
void SpeedModMovement::RemoveSpeedModifier(const Stat::StatModifierPtr& modifier) {
    _speedStat.RemoveModifier(modifier);
    OnSpeedChanged();
}

// --- straight ---

void MoveStraightForward::SetSpeed(float speed) {
    // Field and stat are written together because Awake copies the field into the stat; a speed
    // set before Awake is kept. Modifiers already on the stat stay.
    _speed = speed;
    _speedStat.SetBaseValue(speed);
}

void MoveStraightForward::Awake() { _speedStat.SetBaseValue(_speed); }

void MoveStraightForward::Update() {
    // The right vector is read every frame, so turning the object bends its course.
    transform().Translate(transform().right() * (Host::Time::deltaTime() * _speedStat.Value()));
}

void MoveStraightForward::DeclareFields(Host::TypeBuilder<MoveStraightForward>& t) { t.Field("_speed", &MoveStraightForward::_speed); }

void MoveStraightDirection::Update() {
    const Bullet2D* bullet = Bullet();
    // Matters for a projectile that is not despawned at its maximum distance: it stops there
    // instead of flying on.
    if (bullet && bullet->ReachMaxDistance) return;
    transform().Translate(_direction * (Host::Time::deltaTime() * _speed));
}

void MoveStraightDirection::DeclareFields(Host::TypeBuilder<MoveStraightDirection>& t) {
    t.Field("_speed", &MoveStraightDirection::_speed).Field("_direction", &MoveStraightDirection::_direction);
}

void MoveStraightToTarget::StartMovement() {
    const Bullet2D* bullet = Bullet();
    Framework::Character::Actor* owner = bullet ? bullet->Owner() : nullptr;
    // The owner's current enemy comes first, then the owner's facing. The aim is taken once, so
    // the shot does not home in on an enemy that moves later.
    Framework::Character::Actor* enemy = owner ? owner->TargetFinder().CurrentTargetEnemy() : nullptr;
    if (enemy) {
        const Host::Vector3 enemyPos = enemy->transform().position();
        _dir = (enemyPos - transform().position()).normalized();
        _targetPos = enemyPos;
    } else {
        // Without an owner there is no facing to take: the projectile keeps the way it was fired.
        _dir = owner ? owner->MovementEngine().FacingDirection() : transform().right();
        _targetPos = bullet ? bullet->TargetPosition : Host::Vector3::zero();
    }
    // Depth is dropped so the flight stays in the 2D plane.
    _dir.z = 0.f;
    _targetPos.z = 0.f;
    // Noise bends only the course. With `_noiseAngle` 10 the direction turns by a random amount
    // between -10 and 10, while the facing below still points at the unturned target point.
    if (_noiseAngle > 0.f)
        _dir = Math::MathUtils::AddNoiseDirectionVector(_dir, kViewAxis, Host::Random::Range(-_noiseAngle, _noiseAngle));
    if (_lookAt) {
        const Host::Vector3 d = _targetPos - transform().position();
        FaceAlong(transform(), d.x, d.y);
    }
}

void MoveStraightToTarget::Update() { transform().Translate(_dir * (Host::Time::deltaTime() * _speed)); }

void MoveStraightToTarget::DeclareFields(Host::TypeBuilder<MoveStraightToTarget>& t) {
    t.Field("_speed", &MoveStraightToTarget::_speed)
        .Field("_lookAt", &MoveStraightToTarget::_lookAt)
        .Field("_noiseAngle", &MoveStraightToTarget::_noiseAngle);
}

// A reused projectile would otherwise begin at the speed its last flight ended with.
void MoveStraightAccel::StartMovement() { _speedStat.SetBaseValue(_baseSpeed); }

void MoveStraightAccel::Update() {
    const float dt = Host::Time::deltaTime();
    float b = _speedStat.BaseValue();
    // The base speed moves by `_accel` per second until it passes the target, then is set to it.
    // From 19.5 towards 20 at 10 per second, a 0.1 s frame gives 20.5 and the next frame 20. The
    // sign of `_accel` has to point from the base speed to the target: with a positive one and a
    // base already above the target, the speed jumps to the target on the first frame.
    if ((_accel > 0.f && b < _targetSpeed) || (_accel <= 0.f && b > _targetSpeed))
        b += dt * _accel;
    else
        b = _targetSpeed;
    _speedStat.SetBaseValue(b);
    // Only the base is accelerated; modifiers apply on top through Value().
    transform().Translate(transform().right() * (dt * _speedStat.Value()));
}

void MoveStraightAccel::DeclareFields(Host::TypeBuilder<MoveStraightAccel>& t) {
    t.Field("_baseSpeed", &MoveStraightAccel::_baseSpeed)
        .Field("_targetSpeed", &MoveStraightAccel::_targetSpeed)
        .Field("_accel", &MoveStraightAccel::_accel);
}

// --- arcs ---

void MoveParabolic::StartMovement() {
    _reachTarget = false;
    _startPos = transform().position();
    const Bullet2D* bullet = Bullet();
    // The aim point is fixed here; a target that moves afterwards does not bend the arc.
    _targetPos = bullet ? AimPoint(*bullet) : _startPos;
    // With `_minDistance` 4, a target 2 units away (squared 4) is pushed out to 4 units, while one
    // 3 units away (squared 9) stays where it is.
    const Host::Vector3 offset = _targetPos - _startPos;
    // The squared distance is compared with the distance itself, as the templates were tuned.
    if (offset.sqrMagnitude() <= _minDistance) _targetPos = _startPos + offset.normalized() * _minDistance;
}

void MoveParabolic::Update() {
    if (_reachTarget) return;
    const Host::Vector3 s = _startPos;
    const Host::Vector3 t = _targetPos;
    const Host::Vector3 current = transform().position();
    const float step = speed * Host::Time::deltaTime();
    const float d = t.x - s.x;
    float x, y;
    if (d == 0.f) {
        // Straight up or down: no horizontal distance to draw the arc over, so fly the line.
        const Host::Vector3 next = PM::MoveTowards({current.x, current.y, 0.f}, {t.x, t.y, 0.f}, step);
        x = next.x;
        y = next.y;
    } else {
        // `speed` is the horizontal speed, so flight time depends on the horizontal distance and
        // not on the height of the arc.
        x = PM::MoveTowards(current.x, t.x, step);
        const float k = std::clamp((x - s.x) / d, 0.f, 1.f);
        // The straight line from start to target, on which the arc is added; this lets the two
        // ends lie at different heights.
        const float baseY = s.y + (t.y - s.y) * k;
        // The added term is 0 at both ends and `arcHeight` halfway. From x 0 to 8 with height 2, x
        // 4 gives (-4)(4)(2) / -16 = 2, and x 2 gives (-6)(2)(2) / -16 = 1.5.
        y = baseY + (x - t.x) * (x - s.x) * arcHeight / (-0.25f * d * d);
    }
    // Turned along this frame's step before the move, while the old position is still at hand.
    FaceAlong(transform(), x - current.x, y - current.y);
    const Host::Vector3 next{x, y, current.z};
    transform().SetPosition(next);
    if ((next - t).sqrMagnitude() < 1e-10f) {
        // Set before the event, and it stops Update, so the event is raised once per flight.
        _reachTarget = true;
        _onReachTarget.Invoke();
    }
}

void MoveParabolic::DeclareFields(Host::TypeBuilder<MoveParabolic>& t) {
    t.Field("speed", &MoveParabolic::speed)
        .Field("arcHeight", &MoveParabolic::arcHeight)
        .Field("_minDistance", &MoveParabolic::_minDistance);
}

void MoveParabolicPhysics::Awake() {
    _rigidbody2D = GetComponent<Host::Physics::Rigidbody2D>();
    _collider = GetComponent<Host::Physics::Collider2D>();
}

void MoveParabolicPhysics::StartMovement() {
    Host::Physics::Rigidbody2D* body = _rigidbody2D.get();
    // An earlier flight may have left the body kinematic, and then gravity would not pull it down.
    if (body) body->SetIsKinematic(false);
    _reachTarget = false;
    _timer = 0.f;
    const Bullet2D* bullet = Bullet();
    _dest = (bullet ? AimPoint(*bullet) : transform().position()).xy();
    // Off during the flight, so the projectile passes over whatever lies between; Update turns it
    // on again at landing.
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
    const Host::Vector3 p = transform().position();
    const float dx = _dest.x - p.x;
    const float dy = _dest.y - p.y;
    const float T = _movingDuration;
    // The launch angle's own form, atan((dy + 4.905 T²) / dx) with v = dx / (cos θ T), reduces to
    // this; it stays finite when the target is straight above or below.
    _v = T > 0.f ? Host::Vector2{dx / T, (dy + 4.905f * T * T) / T} : Host::Vector2::zero();
    if (body) body->SetVelocity(_v);
}

void MoveParabolicPhysics::Update() {
    if (_reachTarget) return;
    const Host::Vector3 position = transform().position();
    if (Host::Transform* graphic = _lookAtGraphic.get())
        FaceAlong(*graphic, position.x - _lastFramePos.x, position.y - _lastFramePos.y);
    _timer += Host::Time::deltaTime();
    _lastFramePos = position;
    // Landing is decided by time alone; the position is not compared with the destination.
    if (_timer < _movingDuration) return;
    _timer = 0.f;
    _reachTarget = true;
    // Back on before the event, so listeners find a projectile that can already touch things.
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(true);
    if (_stopWhenReachDestination) {
        if (Host::Physics::Rigidbody2D* body = _rigidbody2D.get()) {
            body->SetVelocity(Host::Vector2::zero());
            // Without this, gravity would start pulling the stopped body down again.
            body->SetIsKinematic(true);
        }
    }
    _onReachDestinationEvent.Invoke();
}

Host::GameObject* MoveParabolicPhysics::ModSource() const { return SpeedModSourceOf(*this); }

// The modified value becomes the body's gravity scale; the launch velocity is left as it is.
void MoveParabolicPhysics::AddSpeedModifier(Stat::StatModifierPtr modifier) {
    _speedMod.AddModifier(std::move(modifier));
    if (Host::Physics::Rigidbody2D* body = _rigidbody2D.get()) body->SetGravityScale(_speedMod.Value());
}

void MoveParabolicPhysics::RemoveSpeedModifier(const Stat::StatModifierPtr& modifier) {
    _speedMod.RemoveModifier(modifier);
    if (Host::Physics::Rigidbody2D* body = _rigidbody2D.get()) body->SetGravityScale(_speedMod.Value());
}

void MoveParabolicPhysics::DeclareFields(Host::TypeBuilder<MoveParabolicPhysics>& t) {
    t.Field("_movingDuration", &MoveParabolicPhysics::_movingDuration)
        .Field("_stopWhenReachDestination", &MoveParabolicPhysics::_stopWhenReachDestination)
        .Field("_lookAtGraphic", &MoveParabolicPhysics::_lookAtGraphic);
}

// --- homing and fixed points ---

void MoveFollowTarget::StartMovement() {
    const Bullet2D* bullet = Bullet();
    // The handle is copied, so changing the projectile's Target in flight has no effect until the
    // next start.
    _target = bullet ? bullet->Target : Host::Handle<Host::Transform>();
    _end = false;
}

void MoveFollowTarget::Update() {
    const Host::Transform* target = _target.get();
    if (target && target->gameObject().activeInHierarchy()) {
        const Host::Vector3 goal = target->position();
        const Host::Vector3 next = PM::MoveTowards(transform().position(), goal, Host::Time::deltaTime() * _speed);
        transform().SetPosition(next);
        // Compared with a squared distance: 0.25 means within 0.5 units. The projectile keeps
        // following after this, but the event is raised only once per flight.
        if (!_end && (goal - next).sqrMagnitude() <= _minDistance) {
            _end = true;
            _onReachTarget.Invoke();
        }
        return;
    }
    // A target lost before it was reached always despawns the projectile. Once it has been
    // reached, `_despawnOnLostTarget` decides; with it off, the projectile stays where it is.
    if (_despawnOnLostTarget || !_end) {
        _end = true;
        _onLostTarget.Invoke();
        if (Bullet2D* bullet = Bullet()) bullet->Despawn();
    }
}

void MoveFollowTarget::DeclareFields(Host::TypeBuilder<MoveFollowTarget>& t) {
    t.Field("_speed", &MoveFollowTarget::_speed)
        .Field("_minDistance", &MoveFollowTarget::_minDistance)
        .Field("_despawnOnLostTarget", &MoveFollowTarget::_despawnOnLostTarget);
}

void FixedTargetMovement::StartMovement() {
    const Bullet2D* bullet = Bullet();
    const Host::Transform* target = bullet ? bullet->Target.get() : nullptr;
    // Only the position at the start counts. Without a target the destination is the projectile's
    // own place, so the flight ends at once and the reach event is not raised.
    _dest = target ? target->position() : transform().position();
    // Keeping its own depth makes the arrival test compare x and y only.
    _dest.z = transform().position().z;
}

void FixedTargetMovement::Update() {
    const Host::Vector3 position = transform().position();
    if ((_dest - position).sqrMagnitude() <= kArrivedSqr) {
        // Ending through the distance check gives the projectile its normal finish, with the
        // event, the effect and the optional despawn. This runs on an Update after the arrival, so
        // the reach event below comes first.
        if (Bullet2D* bullet = Bullet()) bullet->SetMaxDistance(0.f);  // the projectile's own step ends it
        return;
    }
    const Host::Vector3 next = PM::MoveTowards(position, _dest, Host::Time::deltaTime() * _speed);
    transform().SetPosition(next);
    if ((_dest - next).sqrMagnitude() <= kArrivedSqr) _onReachDestination.Invoke();
}

void FixedTargetMovement::DeclareFields(Host::TypeBuilder<FixedTargetMovement>& t) { t.Field("_speed", &FixedTargetMovement::_speed); }

void MoveRandomInBound::StartMovement() {
    const Bullet2D* bullet = Bullet();
    _currentPos = Math::MathUtils::RandomPointInBound2D(bullet ? bullet->MovementBound() : Host::Bound2D::zero());
}

void MoveRandomInBound::Update() {
    _timer += Host::Time::deltaTime();
    if (_timer >= _changePositionPeriod) {
        _timer = 0.f;
        const Bullet2D* bullet = Bullet();
        // The bound is read anew for each pick, so a shared bound that has changed takes effect at
        // the next point.
        _currentPos = Math::MathUtils::RandomPointInBound2D(bullet ? bullet->MovementBound() : Host::Bound2D::zero());
    }
    // Reaching the point early means waiting there until the period is over.
    transform().SetPosition(PM::MoveTowards(transform().position(), _currentPos, Host::Time::deltaTime() * _speed));
}

void MoveRandomInBound::DeclareFields(Host::TypeBuilder<MoveRandomInBound>& t) {
    t.Field("_changePositionPeriod", &MoveRandomInBound::_changePositionPeriod).Field("_speed", &MoveRandomInBound::_speed);
}

// --- waves and circles ---

void MoveSinWave::StartMovement() {
    _pos = transform().position();
    // The swing axis is fixed for the flight, while the forward direction is read every frame.
    _axis = transform().up();
    if (_randomInRange) {
        // The drawn values overwrite the configured frequency and magnitude, so in this mode only
        // the ranges matter.
        _frequency = Host::Random::Range(_frequencyRange.x, _frequencyRange.y);
        _magnitude = Host::Random::Range(_magnitudeRange.x, _magnitudeRange.y);
    }
}

void MoveSinWave::Update() {
    // `_pos` runs along the centre line without the wave. Adding the swing to the transform's own
    // position would pile up the offsets from frame to frame.
    _pos += transform().right() * (Host::Time::deltaTime() * _speed);
    // The phase follows the game clock, not the flight: two shots fired together wave together.
    const float w = static_cast<float>(std::sin(Host::Time::time() * static_cast<double>(_frequency)));
    transform().SetPosition(_pos + _axis * (w * _magnitude));
}

void MoveSinWave::DeclareFields(Host::TypeBuilder<MoveSinWave>& t) {
    t.Field("_speed", &MoveSinWave::_speed)
        .Field("_frequency", &MoveSinWave::_frequency)
        .Field("_magnitude", &MoveSinWave::_magnitude)
        .Field("_randomInRange", &MoveSinWave::_randomInRange)
        .Field("_frequencyRange", &MoveSinWave::_frequencyRange)
        .Field("_magnitudeRange", &MoveSinWave::_magnitudeRange);
}

void SpiralMovement::StartMovement() { _rotSpeed = _initRotSpeed; }

void SpiralMovement::Update() {
    const float dt = Host::Time::deltaTime();
    // A slowing spin needs a negative `_lerpRotSpeed`: from 300 to 100 at -50, a 0.1 s frame gives
    // 295, and the floor later holds it at 100.
    float r = _rotSpeed + _lerpRotSpeed * dt;
    // The target is the floor; the ceiling is the higher of the two rates. With the ceiling at the
    // start rate alone, a spin speeding up (100 to 300) would bounce between them every frame.
    if (r < _targetRotSpeed)
        r = _targetRotSpeed;
    else if (r > std::max(_initRotSpeed, _targetRotSpeed))
        r = std::max(_initRotSpeed, _targetRotSpeed);
    _rotSpeed = r;
    // Constant forward speed with a turning heading draws a circle whose radius is speed over turn
    // rate, so the path widens as the spin slows. At speed 5 and 100 degrees per second (1.745
    // radians) the radius is about 2.9.
    transform().Translate(transform().right() * (dt * _outwardSpeed));
    transform().SetRotation(Host::Rotation::Euler(_rotSpeed * dt) * transform().rotation());
}

void SpiralMovement::DeclareFields(Host::TypeBuilder<SpiralMovement>& t) {
    t.Field("_initRotSpeed", &SpiralMovement::_initRotSpeed)
        .Field("_targetRotSpeed", &SpiralMovement::_targetRotSpeed)
        .Field("_lerpRotSpeed", &SpiralMovement::_lerpRotSpeed)
        .Field("_outwardSpeed", &SpiralMovement::_outwardSpeed);
}

// --- bouncing and rolling ---

void BounceMovement::Awake() { _rb = GetComponent<Host::Physics::Rigidbody2D>(); }

void BounceMovement::StartMovement() {
    const Bullet2D* bullet = Bullet();
    const Framework::Character::Actor* owner = bullet ? bullet->Owner() : nullptr;
    Host::Vector3 direction = owner ? (transform().position() - owner->transform().position()).normalized() : Host::Vector3{};
    // No owner, or fired from the owner's own centre: away along the way it was fired.
    if (direction.sqrMagnitude() == 0.f) direction = transform().right();
    // Overwritten at every start with the launch direction times `_minVelocity`; from here on the
    // rigidbody carries the projectile.
    _initialVelocity = direction * _minVelocity;
    if (Host::Physics::Rigidbody2D* body = _rb.get()) body->SetVelocity(_initialVelocity.xy());
}

void BounceMovement::Update() {
    if (!_facingMovingDirection) return;
    const Host::Physics::Rigidbody2D* body = _rb.get();
    if (!body) return;
    // The graphic is drawn facing left.
    transform().SetRotation(body->velocity().x > 0.f ? Host::Rotation::Flip() : Host::Rotation::identity());
}

void BounceMovement::OnCollisionEnter2D(const Host::Physics::Contact2D& contact) {
    // Collisions with other tags raise no event.
    if (contact.CompareTag(_wallTag)) _onBouncing.Invoke();
}

void BounceMovement::DeclareFields(Host::TypeBuilder<BounceMovement>& t) {
    t.Field("_initialVelocity", &BounceMovement::_initialVelocity)
        .Field("_minVelocity", &BounceMovement::_minVelocity)
        .Field("_maxVelocity", &BounceMovement::_maxVelocity)
        .Field("_facingMovingDirection", &BounceMovement::_facingMovingDirection)
        .Field("_wallTag", &BounceMovement::_wallTag);
}

void BounceThrowMovement::DeclareFields(Host::TypeBuilder<BounceThrowMovement>& t) {
    t.Field("_range", &BounceThrowMovement::_range)
        .Field("_steps", &BounceThrowMovement::_steps)
        .Field("_initialStepX", &BounceThrowMovement::_initialStepX)
        .Field("_initialStepY", &BounceThrowMovement::_initialStepY)
        .Field("_xLossPerStep", &BounceThrowMovement::_xLossPerStep)
        .Field("_yLossPerStep", &BounceThrowMovement::_yLossPerStep);
}

// The reference point for the rolling direction, taken once and not updated when the object moves.
void RollingMovingDirection::Awake() { _startPos = transform().position(); }

void RollingMovingDirection::Rolling() {
    const Host::Vector3 position = transform().position();
    // Rolls away from the starting point: at x 3 with a start of 5 it goes left, at 7 it goes
    // right. Exactly at the start it goes left.
    const float sign = position.x <= _startPos.x ? -1.f : 1.f;
    Host::Tween tween = Host::Tweens::Move(transform(), position + Host::Vector3{sign * _distance, 0.f, 0.f}, _duration);
    tween.OnComplete([this] { _onComplete.Invoke(); });
    // Kept for OnDisable, which kills the tween: its completion callback captures `this` and must
    // not outlive the object.
    _id = tween.id();
}

void RollingMovingDirection::OnDisable() { Host::Tweens::Kill(_id); }

void RollingMovingDirection::DeclareFields(Host::TypeBuilder<RollingMovingDirection>& t) {
    t.Field("_duration", &RollingMovingDirection::_duration).Field("_distance", &RollingMovingDirection::_distance);
}

}  // namespace Tallowpine::Bullet2D

HOST_REGISTER_TYPE(Tallowpine::Bullet2D::SpeedModMovement, Tallowpine::Bullet2D::BaseBulletMovement, Tallowpine::Bullet2D::ISpeedMod);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveStraightForward, Tallowpine::Bullet2D::SpeedModMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveStraightDirection, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveStraightToTarget, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveStraightAccel, Tallowpine::Bullet2D::SpeedModMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveParabolic, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveParabolicFixedPosition, Tallowpine::Bullet2D::MoveParabolic);
// ISpeedMod is named here directly because this movement does not get it through SpeedModMovement.
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveParabolicPhysics, Tallowpine::Bullet2D::BaseBulletMovement, Tallowpine::Bullet2D::ISpeedMod);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveFollowTarget, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::FixedTargetMovement, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveRandomInBound, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveSinWave, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::SpiralMovement, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::BounceMovement, Tallowpine::Bullet2D::BaseBulletMovement);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::MoveToTargetPosition, Tallowpine::Bullet2D::BaseBulletMovement);
// This and the next are registered as plain behaviours, not projectile movements, so StartBullet
// does not start them.
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::BounceThrowMovement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::RollingMovingDirection, Host::Behaviour);
