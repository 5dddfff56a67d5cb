/*
 * Runs a move that launches pooled balls on its attack event, and the per-frame life of each ball.
 * Launch picks the first or second ball by `_castCount`, hands it the hero's facing, bound and
 * damage dealer through Fire, and opens or closes the recast window. From then on the ball steers
 * itself: Update carries it between the walls, OnTriggerEnter2D handles enemies and sibling balls,
 * and both kinds of turn add to one count that ends it. Fire has to follow each spawn, since a
 * ball from the pool still holds the speed, direction and count of its last run.
 */
#include "game/battle/moves/PinballMove.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"
#include "host/effects/Effects.h"
#include "host/physics/Physics2D.h"
#include "host/time/Time.h"

namespace Framework::Character {

using Tallowpine::Pooling::PoolFactory;

namespace {
void SpawnPinballEffect(const Host::Handle<Host::GameObject>& effect, Host::Vector3 at) {
    if (Host::GameObject* t = effect.get()) PoolFactory::Spawn(*t, at, Host::Rotation::identity());
}
}  // namespace

// ---- the ball ----

void PinballBullet::Awake() {
    _hitTargetIds.reserve(kHitTargets);
    // The hit effect is spawned at walls, at ball turns and on first enemy contacts, the collide
    // effect only in Turn, hence the larger pool here.
    if (Host::GameObject* t = _hitEffect.get()) PoolFactory::WarmPool(*t, 10);
    if (Host::GameObject* t = _collideEffect.get()) PoolFactory::WarmPool(*t, 2);
}

// The list is emptied first, so running this again does not list an emitter twice.
void PinballBullet::GetAllParticleSystems() {
    _particleSystems.clear();
    for (Host::Effects::ParticleEmitter* emitter : gameObject().GetComponentsInChildren<Host::Effects::ParticleEmitter>(true))
        _particleSystems.emplace_back(emitter);
}

// Clearing a vector keeps its capacity, so the room reserved in Awake still serves the next launch
// from the pool.
void PinballBullet::OnDisable() { _hitTargetIds.clear(); }

// Bound and dealer are kept by address, so both must outlive their use here. The owner's life
// handle stands guard for them: Update and the trigger callback check it before touching either.
void PinballBullet::Fire(Actor& owner, Host::Vector3 direction, Host::Bound2D& bound, Damage::DamageDealer& dealer) {
    _owner = Host::LifeHandle<Actor>(&owner);
    _damageDealer = &dealer;
    _bound = &bound;
    _curDir = direction;
    _collideCount = 0;
    // Turn multiplies `_curSpeed` in place, so each launch has to start again from the authored
    // speed.
    _curSpeed = _originalSpeed;
    _hitTargetIds.clear();
    for (const auto& handle : _particleSystems)
        if (Host::Effects::ParticleEmitter* emitter = handle.get()) {
            emitter->Stop();
            emitter->Play();
        }
}

void PinballBullet::Update() {
    // Its hero is gone, and with it the bound and the dealer: the ball goes back to its pool.
    if (!_owner.value()) {
        PoolFactory::Despawn(&gameObject());
        return;
    }
    Host::Transform& t = transform();
    t.Translate(_curDir.value() * (_curSpeed * Host::Time::deltaTime()));
    const float x = t.position().x;
    const Host::Bound2D& bound = *_bound.get();
    // The lock stops a ball that is still outside the bound from reversing again. With XHigh at 10
    // and a speed of 8, a 0.05 s frame takes the ball from 9.9 to 10.3, where it turns; a 0.01 s
    // frame then brings it only to 10.22. Without the lock it would flip outward there. The lock
    // opens once x lies strictly between the walls.
    if (_lockDir) {
        if (bound.XLow < x && x < bound.XHigh) _lockDir = false;
    } else if (x >= bound.XHigh || x <= bound.XLow) {
        _lockDir = true;
        // A wall turn reverses the direction and counts, but leaves the speed alone; only Turn
        // speeds a ball up.
        _curDir = _curDir.value() * -1.f;
        _collideCount = _collideCount + 1;
        SpawnPinballEffect(_hitEffect, t.position());
        CheckCollisionMax();
    }
}

// The equality test relies on each turn adding exactly one and checking straight after. With a
// maximum of 4 the ball goes back to its pool on the fourth turn, walls and sibling balls counted
// together.
void PinballBullet::CheckCollisionMax() {
    if (_collideCount != _collisionMaxNumber) return;
    SpawnPinballEffect(_hitEffect, transform().position());
    PoolFactory::Despawn(&gameObject());
}

void PinballBullet::Turn(Host::Vector3 direction) {
    const Host::Vector3 at = transform().position();
    SpawnPinballEffect(_hitEffect, at);
    // The gain compounds: with the defaults 8 and 1.2, successive ball contacts give 9.6 and then
    // 11.52.
    _curSpeed = _curSpeed * _speedMulPerCollision;
    _collideCount = _collideCount + 1;
    _curDir = direction;
    SpawnPinballEffect(_collideEffect, at);
    CheckCollisionMax();
}

void PinballBullet::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Actor* owner = _owner.value().get();
    Host::GameObject* other = contact.otherGameObject.get();
    if (!owner || !other) return;
    if (contact.otherLayer == kLayer) {
        const PinballBullet* ball = other->GetComponent<PinballBullet>();
        if (!ball || ball->Owner() != owner) return;  // another hero's ball rolls through
        // Both balls hear the contact, so each turns away from the other; level ones both go left.
        Turn(ball->transform().position().x >= transform().position().x ? Host::Vector3{-1.f, 0.f, 0.f}
                                                                          : Host::Vector3{1.f, 0.f, 0.f});
        return;
    }
    if (!Host::Physics::MaskContains(owner->EnemyLayerMask(), contact.otherLayer)) return;
    Actor* target = other->GetComponent<Actor>();
    if (!target) return;
    // Damage comes before the check for known targets, so a ball that turns and touches the same
    // enemy again hurts it again. The status, the effect and the charge below are given once per
    // target and launch.
    if (Damage::DamageDealer* dealer = _damageDealer.get()) dealer->DealDamage(*owner, *target);
    const int id = target->GetInstanceID();
    if (std::find(_hitTargetIds.begin(), _hitTargetIds.end(), id) != _hitTargetIds.end()) return;
    _hitTargetIds.push_back(id);
    if (Host::GameObject* status = _firstHitStatus.get()) target->StatusEngine().AddStatus(owner, *status, false);
    SpawnPinballEffect(_hitEffect, target->CenterPosition());
    GainHeroCharge(*owner, _firstContactCharge);
}

void PinballBullet::DeclareFields(Host::TypeBuilder<PinballBullet>& t) {
    t.Field("_originalSpeed", &PinballBullet::_originalSpeed)
        .Field("_speedMulPerCollision", &PinballBullet::_speedMulPerCollision)
        .Field("_collisionMaxNumber", &PinballBullet::_collisionMaxNumber);
    // The trail emitters by their paths from the template's root, pointed into each copy.
    using Self = PinballBullet;
    // The three functions read, write and remap the list, because handles to child emitters have
    // to be stored as paths and redirected when the object is copied.
    t.Field(
        "_particleSystems",
        std::function<void(Self&, const nlohmann::json&, const Host::FieldContext&)>(
            [](Self& s, const nlohmann::json& j, const Host::FieldContext& context) {
                // A value that is not an array leaves the list empty, and entries that are not
                // strings are skipped.
                s._particleSystems.clear();
                if (!j.is_array()) return;
                for (const auto& path : j)
                    if (path.is_string())
                        s._particleSystems.emplace_back(Host::detail::ResolveTemplatePath(context, path.get<std::string>())
                                                            .gameObject()
                                                            .GetComponent<Host::Effects::ParticleEmitter>());
            }),
        std::function<nlohmann::json(const Self&)>([](const Self& s) {
            // Writes the same kind of paths that the reader above resolves, so the two must change
            // together.
            nlohmann::json out = nlohmann::json::array();
            for (const auto& emitter : s._particleSystems) out.push_back(Host::detail::PathFromRoot(s, emitter.id()));
            return out;
        }),
        std::function<void(Self&, const Host::HandleRemap&)>([](Self& s, const Host::HandleRemap& map) {
            for (auto& emitter : s._particleSystems) map.Remap(emitter);
        }));
    MoveFields::TemplateField(t, "_firstHitStatus", &PinballBullet::_firstHitStatus);
    MoveFields::TemplateField(t, "_hitEffect", &PinballBullet::_hitEffect);
    MoveFields::TemplateField(t, "_collideEffect", &PinballBullet::_collideEffect);
}

// ---- the move ----

void Pinball::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    DisableCooldown = true;  // the move starts it itself: at the second launch or the window's end
    if (Host::Transform* muzzle = _firePoint.get()) MountMuzzle(Hero(), *muzzle);
    for (const auto* ball : {&_firstBullet, &_secondBullet})
        if (Host::GameObject* t = ball->get()) PoolFactory::WarmPool(*t, 1);
}

void Pinball::Enter() {
    SharedNamedMove::Enter();
    _secondCastTimer = 0.f;  // a second entry restarts the window's count
    // Two launches complete a cycle, and the count stays at 2 until the next entry starts over
    // with the first ball. A count of 1 is kept, which is what makes this entry the second cast.
    if (_castCount == 2) _castCount = 0;
    PlayStateSound(_screamSound);
}

void Pinball::Exit() {
    SharedNamedMove::Exit();
    CancelMoveTween();  // the window stays open: its routine goes on
}

// Runs from 0 as the window opens towards 1 as it ends: 1.5 s into a 3 s window gives 0.5. A
// duration of zero or less gives 1 and avoids the division.
float Pinball::RecastTimerPercentage() const {
    return _allowSecondCastDuration > 0.f ? _secondCastTimer / _allowSecondCastDuration : 1.f;
}

void Pinball::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Launch();
}

void Pinball::Launch() {
    Host::Transform* muzzle = _firePoint.get();
    Host::GameObject* ballTemplate = (_castCount == 0 ? _firstBullet : _secondBullet).get();
    // Leaving here changes neither the count nor the window, so such an attack event does not use
    // up a cast.
    if (!muzzle || !ballTemplate) return;
    muzzle->SetLocalRotation(Host::Rotation::identity());
    Actor& hero = Hero();
    PinballBullet* ball = PoolFactory::Spawn<PinballBullet>(*ballTemplate, muzzle->position(), Host::Rotation::identity()).get();
    if (ball) {
        ball->SetFirstContactCharge(_chargePointGain);
        ball->Fire(hero, hero.MovementEngine().FacingDirection(), hero.MovementEngine().MovementBound(), _damageDealer);
    }
    // The cast counts even when the pool gave no ball, so the window and the cooldown still follow
    // their normal course.
    const int before = _castCount;
    _castCount = before + 1;
    if (before == 0) {
        _isRecastCooldowning = true;
        // The routine holds a handle instead of `this` and resolves it anew after each frame, so
        // it ends quietly if the move is destroyed while it waits.
        const Host::Handle<Pinball> self(*this);
        _checkCastCor = Host::Scheduler::RunRoutine([self]() -> Host::Task<void> {
            for (;;) {
                Pinball* move = self.get();
                if (!move) co_return;
                move->_secondCastTimer = move->_secondCastTimer + Host::Time::deltaTime();
                if (move->_secondCastTimer >= move->_allowSecondCastDuration) {
                    // An unused second cast is forfeited: the count returns to 0, and the next
                    // launch is a first ball again.
                    move->_castCount = 0;
                    move->CloseWindow();
                    co_return;
                }
                co_await Host::NextFrame();
            }
        });
    } else if (before == 1 && _checkCastCor.value().IsRunning()) {
        // The routine must stop before the window closes; left running, it would count on and
        // start the cooldown a second time.
        _checkCastCor.value().Kill();
        CloseWindow();
    }
}

// Reached from the timeout and from the second launch. The count is left to the callers: the
// timeout has set it to 0, while the second launch leaves it at 2 for Enter to reset.
void Pinball::CloseWindow() {
    _isRecastCooldowning = false;
    _secondCastTimer = 0.f;
    _checkCastCor = {};
    StartCooldowning();
}

void Pinball::OnDestroy() {
    _checkCastCor.value().Kill();
    SharedNamedMove::OnDestroy();
}

void Pinball::DeclareFields(Host::TypeBuilder<Pinball>& t) {
    DeclareMoveFields(t);
    t.Field("_allowSecondCastDuration", &Pinball::_allowSecondCastDuration)
        .Field("_chargePointGain", &Pinball::_chargePointGain)
        .Field("_firePoint", &Pinball::_firePoint);
    MoveFields::TemplateField(t, "_firstBullet", &Pinball::_firstBullet);
    MoveFields::TemplateField(t, "_secondBullet", &Pinball::_secondBullet);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::PinballBullet, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::Pinball, Framework::Character::SharedSkillState, Framework::Character::IFirstSkill,
                   Framework::Character::ISecondSkill, Framework::Character::IThirdSkill,
                   Framework::Character::IRecastableSkill);
