/*
 * Runs the life of a gun bullet from Spawn to its return to the pool. A shell places itself at the
 * gun point, starts its distance check and its movement component, and broadcasts a hit record on
 * contact until its pierce count or its range is used up. A beam hangs on the gun point and
 * reports everything inside its volume once a second. The two spawners lend child bullets from the
 * pool, start them, turn them within a cone and go back to the pool in the same call. Vector and
 * quaternion helpers at the top serve both aiming and steering.
 */
#include "game/battle/combat/projectiles/WeaponBullets.h"

#include <algorithm>
#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/combat/projectiles/ProjectileMath.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Tallowpine::Weapon::Bullet {

namespace PM = Tallowpine::Bullet2D::ProjectileMath;
using Host::Quaternion;
using Host::Vector3;

namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The rotation whose forward (+z) runs along `forward` with its up as close to world up as it can.
Quaternion LookRotation(Vector3 forward) {
    const Vector3 z = forward.normalized();
    // A zero direction has no heading, so it yields the identity rotation instead of dividing by
    // zero further down.
    if (z.sqrMagnitude() == 0.f) return Quaternion::identity();
    Vector3 x = Cross({0.f, 1.f, 0.f}, z);
    if (x.sqrMagnitude() < 1e-12f) x = {1.f, 0.f, 0.f};  // straight up or down
    x = x.normalized();
    const Vector3 y = Cross(z, x);
    // The axes x, y and z form a rotation matrix, converted here to a quaternion. Each branch
    // takes its root from the largest usable term, so that s stays well away from zero. Forward
    // (1, 0, 0) gives trace 1, s about 2.83 and the result (0, 0.707, 0, 0.707), a quarter turn
    // about y. Forward (0, 0, -1) gives trace -1 and takes the y branch with s = 4, a half turn
    // about y.
    const float trace = x.x + y.y + z.z;
    Quaternion q;
    if (trace > 0.f) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1.f + x.x - y.y - z.z) * 2.f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = std::sqrt(1.f + y.y - x.x - z.z) * 2.f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1.f + z.z - x.x - y.y) * 2.f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float d = Dot(a, b);
    // A quaternion and its negative are the same rotation. Flipping b when the dot product is
    // negative makes the blend take the shorter way round.
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.f - t, wb = t;
    // Nearly equal rotations keep the plain linear weights, because sin(theta) would be close to
    // zero as a divisor. The normalising below makes up for the small loss of length.
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float n = std::sqrt(Dot(q, q));
    return n > 0.f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

Vector3 ForwardOf(const Host::Transform& t) { return t.rotationQuaternion() * Vector3{0.f, 0.f, 1.f}; }

void SetWorldRotation(Host::Transform& t, Quaternion q) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the left
    // to get the local value.
    if (const Host::Transform* parent = t.parent()) q = parent->rotationQuaternion().inverse() * q;
    t.SetLocalQuaternion(q);
}

// The aim's Euler angles turned by a uniform draw within the cone.
Quaternion ConeDraw(Quaternion aim, float coneH, float coneV) {
    const Vector3 e = aim.eulerAngles();
    // Each cone value is a half-angle: a coneH of 10 turns the yaw anywhere from -10 to +10
    // degrees, and coneV does the same for the pitch. The two draws are independent and the roll
    // is kept.
    const float x = e.x + Host::Random::Range(-coneV, coneV);
    const float y = e.y + Host::Random::Range(-coneH, coneH);
    return Quaternion::Euler({x, y, e.z});
}

// A child bullet may go back to its pool inside its own Spawn (a composite child does): aim it
// only while that life still runs, so a copy lent out again meanwhile is not turned.
void AimChild(const Host::LifeHandle<BaseBullet>& child, Quaternion rotation) {
    if (BaseBullet* bullet = child.get()) SetWorldRotation(bullet->transform(), rotation);
}

}  // namespace

// --- BaseBullet ---

void BaseBullet::SetEffects(Host::GameObject* main, Host::GameObject* muzzle, Host::GameObject* impact) {
    _mainEffect = main;
    _muzzleEffect = muzzle;
    _impactEffect = impact;
}

// Finds the movement and the damage modifiers on the bullet's own object once, so that spawns and
// hits need no component search. A bullet without a movement component is allowed; Shell code
// tests for null before using it.
void BaseBullet::Awake() {
    _movement = GetComponent<BaseBulletMovement>();
    _modifiers.clear();
    gameObject().GetComponents<IBulletDamageModifier>(_modifiers);
}

void BaseBullet::Spawn(Host::Transform* target, Host::Transform* gunPoint) {
    _target = target;
    _gunPoint = gunPoint;
    // Turns on the per-frame distance check, which Update runs until it returns false or Despawn
    // clears the flag.
    _checking = true;
}

void BaseBullet::Despawn() { _checking = false; }

void BaseBullet::Update() {
    if (_checking && !_CheckReachMaxDistance()) _checking = false;
}

void BaseBullet::SendHitEvent(IBulletHitEventInfo& hitInfo) {
    // Listeners get a pointer to a record that the bullet keeps and fills again for later hits, so
    // they should copy what they need rather than hold on to the pointer.
    EventSystem::Messenger::Broadcast<IBulletHitEventInfo*>(EVENT_BULLET_HIT, &hitInfo);
}

Quaternion BaseBullet::AimRotation(const Host::Transform& gunPoint, bool level) {
    const Vector3 f = ForwardOf(gunPoint);
    // Dropping y levels the aim, and LookRotation restores the unit length: (0.6, 0.8, 0) aims
    // along (1, 0, 0). A gun pointing exactly up or down leaves a zero vector and so the identity
    // rotation.
    return LookRotation(level ? Vector3{f.x, 0.f, f.z} : f);
}

void BaseBullet::SpawnEffect(Host::GameObject* prefab, Vector3 position, Quaternion rotation) const {
    // A bullet may have no prefab set for an effect; that effect is then skipped.
    if (!prefab) return;
    if (Host::GameObject* effect =
            Tallowpine::Pooling::PoolFactory::Spawn(*prefab, position, Host::Rotation::identity()).get())
        SetWorldRotation(effect->transform(), rotation);
}

void BaseBullet::DeclareFields(Host::TypeBuilder<BaseBullet>& t) {
    t.Field("_mainEffect", &BaseBullet::_mainEffect)
        .Field("_muzzleEffect", &BaseBullet::_muzzleEffect)
        .Field("_impactEffect", &BaseBullet::_impactEffect)
        .Field("_maxDistance", &BaseBullet::_maxDistance)
        .Field("_enemyLayer", &BaseBullet::_enemyLayer)
        .Field("Pierce", &BaseBullet::Pierce);
}

float DamageDistanceMod::GetModifier() const {
    const BaseBullet* bullet = GetComponent<BaseBullet>();
    const Host::Transform* gun = bullet ? bullet->GunPoint() : nullptr;
    // Without a bullet, a gun point or a maximum distance there is nothing to scale by, and the
    // damage stays unchanged. The test for zero also guards the division below.
    if (!bullet || !gun || bullet->MaxDistance() == 0.f) return 1.f;
    const float d2 = (transform().position() - gun->position()).sqrMagnitude();
    const float D = bullet->MaxDistance();
    // Falls with the square of the distance, from 1 at the gun to the final percentage at the
    // maximum distance. With 0.4 and a maximum of 10, a hit at 5 gives 1 - 0.6 * 25 / 100 = 0.85,
    // and one at 10 gives 0.4. The result is not clamped beyond that.
    return 1.f - (1.f - _finalPercentage) * d2 / (D * D);
}

void DamageDistanceMod::DeclareFields(Host::TypeBuilder<DamageDistanceMod>& t) {
    t.Field("_finalPercentage", &DamageDistanceMod::_finalPercentage);
}

// --- movements ---

void BaseBulletMovement::Move(Host::Transform* target, Host::Transform* gunPoint) {
    _target = target;
    _gunPoint = gunPoint;
    _moving = true;
    // Restarts the frame count, so a bullet lent out again gets its first-frame behaviour once
    // more.
    _step = 0;
}

Util::LayerMask BaseBulletMovement::TargetLayerMask() const {
    const BaseBullet* bullet = GetComponent<BaseBullet>();
    // An object without a bullet gives the empty mask, which contains no layer.
    return bullet ? bullet->EnemyLayer() : 0;
}

void BaseBulletMovement::Update() {
    if (!_moving) return;
    if (!_MovementMethod()) _moving = false;
    // Counted after the movement method, so that the first frame after Move sees step 0.
    ++_step;
}

void BaseBulletMovement::Forward(float dt) { transform().Translate(ForwardOf(transform()) * (Speed() * dt)); }

bool BulletStraightMovement::_MovementMethod() {
    Forward(Host::Time::deltaTime());
    return true;
}

bool BulletStraightPositionMovement::_MovementMethod() {
    // Aims at the target once, on the first frame, then flies straight even if the target moves.
    // This replaces any rotation set after Spawn, such as a spawner's cone draw. With no target on
    // that frame the bullet keeps the rotation it has.
    if (_step == 0)
        if (const Host::Transform* target = Target())
            SetWorldRotation(transform(), LookRotation(target->position() - transform().position()));
    Forward(Host::Time::deltaTime());
    return true;
}

void BulletSensor::OnTriggerEnter(const Host::Physics::Contact3D& contact) {
    // The first object on a wanted layer is kept; later contacts are ignored while a target is
    // held.
    if (Target || !Host::Physics::MaskContains(TargetLayerMask, contact.otherLayer)) return;
    if (Host::GameObject* other = contact.otherGameObject.get()) Target = &other->transform();
}

void BulletSensorMovement::Awake() { _sensor = GetComponentInChildren<BulletSensor>(true); }

void BulletSensorMovement::Start() {
    // The sensor gets its own copy of the bullet's enemy mask here, and that copy does not follow
    // later changes to the bullet.
    if (BulletSensor* sensor = _sensor.get()) sensor->TargetLayerMask = TargetLayerMask();
}

bool BulletSensorMovement::_MovementMethod() {
    const float dt = Host::Time::deltaTime();
    const BulletSensor* sensor = _sensor.get();
    const Host::Transform* sensed = sensor ? sensor->Target.get() : nullptr;
    // Flies straight until the sensor has found something; the target passed to Move plays no
    // part.
    if (!sensed) {
        Forward(dt);
        return true;
    }
    const Vector3 goal = sensed->position();
    SetWorldRotation(transform(), LookRotation(goal - transform().position()));
    // Lands on the goal instead of overshooting: at speed 20 and a frame of 0.02 the step is 0.4,
    // and from 0.3 away the bullet stops exactly on it.
    transform().SetPosition(PM::MoveTowards(transform().position(), goal, dt * Speed()));
    return true;
}

void BulletFollowMovement::Move(Host::Transform* target, Host::Transform* gunPoint) {
    BaseBulletMovement::Move(target, gunPoint);
    // The delay starts again with every launch, so a reused bullet also flies straight first.
    _delayTimer = 0.f;
}

bool BulletFollowMovement::_MovementMethod() {
    const float dt = Host::Time::deltaTime();
    // The comparison includes equality, so even a delay of 0 gives one straight frame. A delay of
    // 0.05 with frames of 0.02 gives three, and following starts on the fourth.
    if (_delayTimer <= _delayBeforeStartingFollow) {
        _delayTimer += dt;
        Forward(dt);
        return true;
    }
    const Host::Transform* target = Target();
    if (!target) {
        Forward(dt);
        return true;
    }
    const Vector3 v = target->position() - transform().position();
    // Far from the target the bullet keeps flying along its nose and turns gradually. Within the
    // ignore distance it faces the target at once and steps straight to it, which keeps a slow
    // turn from making it circle.
    if (v.sqrMagnitude() > _sqrIgnoreRotationDistance) {
        Forward(dt);
        // Turns by a share of the angle still left, not by a fixed number of degrees: a turning
        // speed of 5 and a frame of 0.02 give 0.1, so 90 degrees shrink to 81. Slerp clamps the
        // share, so a long frame cannot turn past the target.
        SetWorldRotation(transform(), Slerp(transform().rotationQuaternion(), LookRotation(v), _turningSpeed * dt));
    } else {
        SetWorldRotation(transform(), LookRotation(v));
        transform().SetPosition(PM::MoveTowards(transform().position(), target->position(), dt * Speed()));
    }
    return true;
}

void BulletFollowMovement::DeclareFields(Host::TypeBuilder<BulletFollowMovement>& t) {
    t.Field("_delayBeforeStartingFollow", &BulletFollowMovement::_delayBeforeStartingFollow)
        .Field("_turningSpeed", &BulletFollowMovement::_turningSpeed)
        .Field("_ignoreRotaionDistance", &BulletFollowMovement::_ignoreRotaionDistance);
}

// --- shell ---

void ShellBullet::Spawn(Host::Transform* target, Host::Transform* gunPoint) {
    // With no gun point there is no place or aim to start from, so neither the distance check nor
    // the movement is started.
    if (!gunPoint) return;
    _pierceCounter = 0;
    const Quaternion aim = AimRotation(*gunPoint, _ignoreVerticalAngle);
    transform().SetPosition(gunPoint->position());
    SetWorldRotation(transform(), aim);
    // The range and the hit direction are measured from this stored point, so a gun that moves
    // after the shot does not change them.
    _gunPointFiringPosition = gunPoint->position();
    // Squared once at launch to spare a root each frame. The maximum distance must therefore be
    // set before Spawn; the spawners do so for their children.
    _sqrDis = MaxDistance() * MaxDistance();
    SpawnEffect(MuzzleEffectPrefab(), gunPoint->position(), aim);
    BaseBullet::Spawn(target, gunPoint);
    if (BaseBulletMovement* movement = Movement()) movement->Move(target, gunPoint);
}

bool ShellBullet::_CheckReachMaxDistance() {
    // Despawn clears the checking flag, so the return value is then false and the check ends. A
    // maximum of 30 is stored as 900: at 31 units out, 961 exceeds it and the shell ends.
    if ((transform().position() - _gunPointFiringPosition).sqrMagnitude() > _sqrDis) Despawn();
    return IsChecking();
}

void ShellBullet::OnTriggerEnter(const Host::Physics::Contact3D& contact) {
    if (!gameObject().activeInHierarchy()) return;  // a second contact of the frame it ended in
    // Each contact uses up a count, whether or not its draw below succeeds. With Pierce 2.5 the
    // first contact has a gap of 1.5, so it hits for certain and the shell flies on; the second
    // has a gap of 0.5, so it hits half the time and the shell ends. With Pierce 0 the first
    // contact has a gap of 1, hits and ends the shell.
    ++_pierceCounter;
    const float gap = std::abs(Pierce - static_cast<float>(_pierceCounter));
    const float chance = std::min(gap, 1.f);
    if (Host::Random::value() <= chance) {
        float damage = _damage;
        // Modifiers multiply, so their order does not matter: 100 damage with factors 0.85 and 0.5
        // is reported as 42.5.
        for (const IBulletDamageModifier* modifier : Modifiers()) damage *= modifier->GetModifier();
        _hitInfo.SetDamage(damage);
        _hitInfo.SetHitCollider(contact.otherCollider.get());
        _hitInfo.SetHitPosition(transform().position());
        // Not normalised: its length is the straight distance from the firing point.
        _hitInfo.SetHitDirection(transform().position() - _gunPointFiringPosition);
        SendHitEvent(_hitInfo);
    }
    // Tested outside the draw, so a last contact that fails it still ends the shell.
    if (gap <= 1.f) Despawn();
}

void ShellBullet::Despawn() {
    BaseBullet::Despawn();
    if (BaseBulletMovement* movement = Movement()) movement->Stop();
    // Placed before the object goes back to the pool, while its position is still that of the end
    // point. This runs for a shell that reaches its maximum distance as well as for one that ends
    // on a contact.
    SpawnEffect(ImpactEffectPrefab(), transform().position(), Quaternion::identity());
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void ShellBullet::DeclareFields(Host::TypeBuilder<ShellBullet>& t) {
    t.Field("_damage", &ShellBullet::_damage).Field("_ignoreVerticalAngle", &ShellBullet::_ignoreVerticalAngle);
}

// --- beam ---

ContinuousBullet::ContinuousBullet() {
    _targetColliders.reserve(10);
    _hitInfoList.reserve(10);
    _hitInfoStorage.reserve(10);
}

// Leaves the contact lists and records out on purpose of ownership: the lists hold pointers into
// the other beam's records, so a copy starts with empty lists and its own storage.
ContinuousBullet::ContinuousBullet(const ContinuousBullet& other) : BaseBullet(other), _damagePerSec(other._damagePerSec) {
    _targetColliders.reserve(10);
    _hitInfoList.reserve(10);
    _hitInfoStorage.reserve(10);
}

void ContinuousBullet::Spawn(Host::Transform* target, Host::Transform* gunPoint) {
    if (gunPoint) {
        // As a child with zero offset and no rotation of its own, the beam follows the gun point
        // as it moves and turns.
        transform().SetParent(gunPoint, false);
        transform().SetLocalPosition(Vector3::zero());
        transform().SetLocalQuaternion(Quaternion::identity());
    }
    BaseBullet::Spawn(target, gunPoint);
}

void ContinuousBullet::OnTriggerEnter(const Host::Physics::Contact3D& contact) {
    if (!Host::Physics::MaskContains(EnemyLayer(), contact.otherLayer)) return;
    _targetColliders.push_back(contact.otherCollider);
    IBulletHitEventInfo* record = nullptr;
    // Takes a spare record if there is one and makes a new one only when none is left, so the
    // number of records follows the largest number of simultaneous contacts.
    if (_hitInfoStorage.empty()) {
        record = &_records.emplace_back();
    } else {
        record = _hitInfoStorage.back();
        _hitInfoStorage.pop_back();
    }
    // Pushed in the same call as the collider, so both lists keep the same length and index i
    // means the same contact in each.
    _hitInfoList.push_back(record);
}

void ContinuousBullet::OnTriggerExit(const Host::Physics::Contact3D& contact) {
    const auto found = std::find(_targetColliders.begin(), _targetColliders.end(), contact.otherCollider);
    // Colliders that were refused on entry because of their layer are not in the list, and their
    // exit is ignored.
    if (found == _targetColliders.end()) return;
    const auto i = found - _targetColliders.begin();
    // The record has to be read by index before the erasures shift the lists. Both lists then lose
    // the same index, which keeps them paired.
    _hitInfoStorage.push_back(_hitInfoList[static_cast<std::size_t>(i)]);
    _hitInfoList.erase(_hitInfoList.begin() + i);
    _targetColliders.erase(found);
}

void ContinuousBullet::Update() {
    BaseBullet::Update();
    _timer += Host::Time::deltaTime();
    if (_timer < 1.f) return;
    // Starts again from zero, dropping any excess: with frames of 0.3 the reports come at 1.2
    // seconds, not at 1. A report carries the whole per-second damage, however long a collider has
    // been inside.
    _timer = 0.f;
    // By index: a listener may end the beam, never the lists.
    for (std::size_t i = 0; i < _hitInfoList.size(); ++i) {
        _hitInfoList[i]->SetDamage(_damagePerSec);
        _hitInfoList[i]->SetHitCollider(_targetColliders[i].get());
        SendHitEvent(*_hitInfoList[i]);
    }
}

void ContinuousBullet::Despawn() {
    BaseBullet::Despawn();
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void ContinuousBullet::DeclareFields(Host::TypeBuilder<ContinuousBullet>& t) {
    t.Field("_damagePerSec", &ContinuousBullet::_damagePerSec);
}

// --- spawners ---

void MultiTargetBullet::Set(int targetNumber, Host::GameObject* child, float coneH, float coneV, bool lockY) {
    _targetNumber = targetNumber;
    _childBulletPrefab = child;
    _coneAngleHorizontal = coneH;
    _coneAngleVertical = coneV;
    _lockY = lockY;
    // The buffer is sized here to match the new target number; a negative number gives an empty
    // buffer.
    _targetColliders.assign(static_cast<std::size_t>(std::max(targetNumber, 0)), nullptr);
}

void MultiTargetBullet::Awake() {
    BaseBullet::Awake();
    // Sizes the buffer for a target number that came from the declared field rather than through
    // Set.
    _targetColliders.assign(static_cast<std::size_t>(std::max(_targetNumber, 0)), nullptr);
}

void MultiTargetBullet::Spawn(Host::Transform*, Host::Transform* gunPoint) {
    if (gunPoint) {
        // The targets come from this search around the gun point, and the target argument is
        // ignored. The loop below indexes the buffer up to the count returned, so that count must
        // not exceed the buffer's size.
        const int found = Host::Physics::Physics3D::OverlapSphere(gunPoint->position(), MaxDistance(), _targetColliders, EnemyLayer());
        SpawnEffect(MuzzleEffectPrefab(), gunPoint->position(), LookRotation(ForwardOf(*gunPoint)));
        const Quaternion aim = AimRotation(*gunPoint, _lockY);
        Host::GameObject* prefab = _childBulletPrefab.get();
        for (int i = 0; prefab && i < found; ++i) {
            Host::Physics::Collider3D* enemy = _targetColliders[static_cast<std::size_t>(i)];
            const auto copy = Tallowpine::Pooling::PoolFactory::Spawn<BaseBullet>(*prefab);
            BaseBullet* child = copy.get();
            if (!child) continue;
            // Range and mask go in before the child's Spawn, because a shell works out its squared
            // range there.
            child->SetMaxDistance(MaxDistance());
            child->SetEnemyLayer(EnemyLayer());
            child->Spawn(enemy ? &enemy->transform() : nullptr, gunPoint);
            // Comes after the child's Spawn, since a shell sets its own rotation there and would
            // overwrite the cone draw.
            AimChild(copy, ConeDraw(aim, _coneAngleHorizontal, _coneAngleVertical));
        }
    }
    // The spawner is done after one call. It goes back to the pool even when there was no gun
    // point, prefab or enemy.
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void MultiTargetBullet::DeclareFields(Host::TypeBuilder<MultiTargetBullet>& t) {
    t.Field("_damage", &MultiTargetBullet::_damage)
        .Field("_targetNumber", &MultiTargetBullet::_targetNumber)
        .Field("_childBulletPrefab", &MultiTargetBullet::_childBulletPrefab)
        .Field("_coneAngleHorizontal", &MultiTargetBullet::_coneAngleHorizontal)
        .Field("_coneAngleVertical", &MultiTargetBullet::_coneAngleVertical)
        .Field("_lockY", &MultiTargetBullet::_lockY);
}

void CompositeBullet::Set(int count, Host::GameObject* child, float coneH, float coneV, bool lockY) {
    _numberOfChildBullet = count;
    _childBulletPrefab = child;
    _coneAngleHorizontal = coneH;
    _coneAngleVertical = coneV;
    _lockY = lockY;
}

void CompositeBullet::Spawn(Host::Transform* target, Host::Transform* gunPoint) {
    if (gunPoint) {
        SpawnEffect(MuzzleEffectPrefab(), gunPoint->position(), LookRotation(ForwardOf(*gunPoint)));
        const Quaternion aim = AimRotation(*gunPoint, _lockY);
        Host::GameObject* prefab = _childBulletPrefab.get();
        // A missing prefab or a count of zero or less makes no children, but the spawner still
        // returns to the pool.
        for (int i = 0; prefab && i < _numberOfChildBullet; ++i) {
            const auto copy = Tallowpine::Pooling::PoolFactory::Spawn<BaseBullet>(*prefab);
            BaseBullet* child = copy.get();
            if (!child) continue;
            child->SetMaxDistance(MaxDistance());
            child->SetEnemyLayer(EnemyLayer());
            // Children take over the pierce value as well, and all of them get the same target.
            child->Pierce = Pierce;
            child->Spawn(target, gunPoint);
            AimChild(copy, ConeDraw(aim, _coneAngleHorizontal, _coneAngleVertical));
        }
    }
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

// Not reached through the base Update: Spawn above does not call the base Spawn, so the checking
// flag is not set and the test stops before this call.
bool CompositeBullet::_CheckReachMaxDistance() { throw std::logic_error("CompositeBullet has no distance check"); }

void CompositeBullet::DeclareFields(Host::TypeBuilder<CompositeBullet>& t) {
    t.Field("_childBulletPrefab", &CompositeBullet::_childBulletPrefab)
        .Field("_numberOfChildBullet", &CompositeBullet::_numberOfChildBullet)
        .Field("_coneAngleHorizontal", &CompositeBullet::_coneAngleHorizontal)
        .Field("_coneAngleVertical", &CompositeBullet::_coneAngleVertical)
        .Field("_lockY", &CompositeBullet::_lockY);
}

}  // namespace Tallowpine::Weapon::Bullet

// The weapon family's abstract bases are not registered: their short names are the 2D family's
// ("BaseBulletMovement"), and the registry keeps short names unique.
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::DamageDistanceMod, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::BulletStraightMovement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::BulletStraightPositionMovement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::BulletRayMovement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::BulletSensor, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::BulletSensorMovement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::BulletFollowMovement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::ShellBullet, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::ContinuousBullet, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::MultiTargetBullet, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Weapon::Bullet::CompositeBullet, Host::Behaviour);
