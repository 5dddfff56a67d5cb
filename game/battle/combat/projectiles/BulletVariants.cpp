/*
 * Implements a bullet that attaches itself to the actor it hits and a bullet that flies out and
 * returns. Both build on Bullet2D: their Update methods run BulletStep first and then their own
 * logic, and most lifecycle overrides call the base version before adding to it. The sticky bullet
 * goes from OnImpact through a timer to a single end event, and Reset makes it ready for another
 * flight. The boomerang fixes both ends of its path in StartBullet, swaps damage dealers at the
 * turn and puts the first one back in Despawn.
 */
#include "game/battle/combat/projectiles/BulletVariants.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/combat/projectiles/ProjectileMath.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Tallowpine::Bullet2D {

void StickyBullet2D::SetGraphics(Host::GameObject* bulletGraphic, Host::Transform* markGraphic) {
    _bulletGraphic = bulletGraphic;
    _markGraphic = markGraphic;
    // Records the resting offset of a mark assigned from code; Awake does the same for one that is
    // already set. A null mark leaves the earlier offset in place.
    if (markGraphic) _defaultPos = markGraphic->localPosition();
}

void StickyBullet2D::Awake() {
    Bullet2D::Awake();
    SetDestroyOnImpact(false);  // it stays on the struck actor, whatever the template says
    if (Host::Transform* mark = _markGraphic.get()) _defaultPos = mark->localPosition();
}

void StickyBullet2D::OnImpact(Framework::Character::Actor& target) {
    _target = &target;
    if (Host::GameObject* graphic = _bulletGraphic.get()) graphic->SetActive(false);
    transform().SetParent(&target.transform(), false);
    // A zero local position puts the bullet on the actor's origin, and being its child makes it
    // follow the actor from then on.
    transform().SetLocalPosition(Host::Vector3::zero());
    if (Host::Transform* mark = _markGraphic.get()) {
        // Raises the mark by the actor's height from its resting offset. With an offset of (0,
        // 0.5, 0) and a height of 2 it sits at (0, 2.5, 0).
        mark->SetLocalPosition(_defaultPos + Host::Vector3{0.f, target.Height(), 0.f});
        mark->gameObject().SetActive(true);
    }
    _startTimer = true;
    // An enabled movement would go on shifting the transform every frame and carry the bullet off
    // the actor.
    if (BaseBulletMovement* movement = Movement()) movement->SetEnabled(false);
}

void StickyBullet2D::Update() {
    BulletStep();
    // Death ends the effect early. Setting _end before invoking also keeps the timer below from
    // raising the event a second time in the same frame. With no target, only the timer can end
    // it.
    if (!_end && _target && _target->IsDead()) {
        _end = true;
        _onEndDuration.Invoke();
    }
    if (_startTimer && !_end) {
        _timer += Host::Time::deltaTime();
        // With a duration of 1 and frames of 0.4 the timer reads 0.4, 0.8, 1.2, so the event fires
        // on the third frame. A duration of 0 fires on the first update after impact.
        if (_timer >= _duration) {
            _end = true;
            _onEndDuration.Invoke();
        }
    }
}

// Undoes what OnImpact changed: the graphic is shown again, the mark is hidden at its resting
// offset and the movement is re-enabled. Clearing _end lets the event fire again on the next
// flight.
void StickyBullet2D::Reset() {
    Bullet2D::Reset();
    _timer = 0.f;
    _startTimer = false;
    _end = false;
    if (Host::GameObject* graphic = _bulletGraphic.get()) graphic->SetActive(true);
    if (Host::Transform* mark = _markGraphic.get()) {
        mark->gameObject().SetActive(false);
        mark->SetLocalPosition(_defaultPos);
    }
    _target = nullptr;
    if (BaseBulletMovement* movement = Movement()) movement->SetEnabled(true);
}

void StickyBullet2D::DeclareFields(Host::TypeBuilder<StickyBullet2D>& t) {
    t.Field("_bulletGraphic", &StickyBullet2D::_bulletGraphic)
        .Field("_markGraphic", &StickyBullet2D::_markGraphic)
        .Field("_duration", &StickyBullet2D::_duration);
}

}  // namespace Tallowpine::Bullet2D

namespace Framework {

namespace PM = Tallowpine::Bullet2D::ProjectileMath;

// Writes both values: Awake builds the stat from _speed, so a call before Awake is kept, while the
// stat update covers calls made later.
void BoomerangBullet::SetSpeed(float speed) {
    _speed = speed;
    _speedStat.SetBaseValue(speed);
}

void BoomerangBullet::Awake() {
    Bullet2D::Awake();
    _speedStat = Tallowpine::Stat::Stat(_speed, 0.f, Tallowpine::Stat::Stat::kMaxFloat);
}

void BoomerangBullet::StartBullet() {
    Bullet2D::StartBullet();
    _originalDamageDealer = DamageDealer();
    _startingPos = Host::Vector3{StartingPosition.x, StartingPosition.y, 0.f};
    const Host::Vector3 right = transform().right();
    // The far end is fixed at launch from the facing. From (2, 1) facing (1, 0) with a distance of
    // 5 it is (7, 1); turning later does not move it.
    _targetPos = _startingPos + Host::Vector3{right.x, right.y, 0.f} * _forwardDistance;
    _moveForward = true;
    // The return dealer starts as a copy of the outbound one; the pointer test avoids copying it
    // onto itself.
    if (Damage::DamageDealer* current = DamageDealer(); current && current != &_turnBackDamageDealer)
        _turnBackDamageDealer.CopyData(*current);
}

void BoomerangBullet::Update() {
    BulletStep();
    if (!IsUpdating()) return;  // ended by its distance
    // The stat is read every frame, so a modifier takes effect in mid-flight. A value of 10 over
    // 0.02 seconds gives a step of 0.2.
    const float step = Host::Time::deltaTime() * _speedStat.Value();
    const Host::Vector3 position = transform().position();
    if (_moveForward) {
        const Host::Vector3 next = PM::MoveTowards(position, _targetPos, step);
        // The turn compares x alone, so a shot straight up or down turns back on its first frame.
        if (next.x == _targetPos.x) {
            _moveForward = false;
            SetDamageDealer(&_turnBackDamageDealer);
        }
        transform().SetPosition({next.x, next.y, 0.f});
    } else {
        // Heads for the recorded launch point and not for the owner, who may have moved since.
        const Host::Vector3 next = PM::MoveTowards(position, _startingPos, step);
        transform().SetPosition({next.x, next.y, 0.f});
        if (next.x == _startingPos.x) Despawn();
    }
}

// Restores the outbound dealer after the base has finished. Otherwise a reused bullet would begin
// with the return dealer, and StartBullet would record that as the original.
void BoomerangBullet::Despawn() {
    Bullet2D::Despawn();
    SetDamageDealer(_originalDamageDealer);
}

// Falls back to the bullet itself when there is no owner, so the result is never null.
Host::GameObject* BoomerangBullet::ModSource() const {
    if (Character::Actor* owner = Owner()) return &owner->gameObject();
    return &gameObject();
}

void BoomerangBullet::AddSpeedModifier(Tallowpine::Stat::StatModifierPtr modifier) { _speedStat.AddModifier(std::move(modifier)); }
void BoomerangBullet::RemoveSpeedModifier(const Tallowpine::Stat::StatModifierPtr& modifier) { _speedStat.RemoveModifier(modifier); }

// _speedStat is not listed because Awake rebuilds it from _speed.
void BoomerangBullet::DeclareFields(Host::TypeBuilder<BoomerangBullet>& t) {
    t.Field("_forwardDistance", &BoomerangBullet::_forwardDistance).Field("_speed", &BoomerangBullet::_speed);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Tallowpine::Bullet2D::StickyBullet2D, Tallowpine::Bullet2D::Bullet2D);
// The base list mirrors the class declaration, including the ISpeedMod interface; keep the two in
// step.
HOST_REGISTER_TYPE(Framework::BoomerangBullet, Tallowpine::Bullet2D::Bullet2D, Tallowpine::Bullet2D::ISpeedMod);
