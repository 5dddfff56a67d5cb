/*
 * Answers the events of combo animations with melee casts or pooled shots. The circle sweep and
 * the Bow pick their settings by the current animation's index, the Fighter by counters that run
 * across a whole combo pass, and the Orb by a two-step turn. A melee Attack calls its detector's
 * DealDamage, and shots leave through FireBasicShot. Detectors, muzzles, bones and warmed pools
 * are prepared in InitializeStateMachine, which has to run before the first event.
 */
#include "game/battle/moves/WeaponBasicAttacks.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/moves/MoveMechanics.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/skeleton/Skeleton.h"

namespace Framework::Character {

using Tallowpine::Pooling::PoolFactory;

namespace {
// An index past the end plays nothing, so a counter may run beyond the list.
void PlaySoundAt(const std::vector<std::string>& sounds, std::size_t index) {
    if (index < sounds.size()) PlayStateSound(sounds[index]);
}
}  // namespace

// ---- the heavy melee sweep ----

void CircleSweepBasicAttack::InitializeStateMachine() {
    BasicAttackState::InitializeStateMachine();
    // A short list is only warned about. Attack tests what PerAnimation returns: a missing sound
    // leaves the sweep silent, and a missing range cancels it.
    WarnShortList("_ranges", _ranges.size());
    WarnShortList("_attackSounds", _attackSounds.size());
    _meleeAttack = std::make_unique<AttackCircleCast2D>(&Hero(), &_damageDealer, kMoveTargets);
    (*_meleeAttack).OnSuccess = [this](Actor& target, Host::Vector3, bool, bool) { HitTarget(target); };
}

void CircleSweepBasicAttack::Attack(const Host::Skeleton::Event&) {
    const int i = CurrentAnimationIndex();
    if (const std::string* sound = PerAnimation(_attackSounds, i)) PlayStateSound(*sound);
    const float* range = PerAnimation(_ranges, i);
    // The sound has been played by now, so a swing without a range is still heard.
    if (!range || !_meleeAttack.value()) return;
    Actor& hero = Hero();
    IMovementEngine& movement = hero.MovementEngine();
    const Host::Vector3 at = hero.CachedTransform().position();
    // Only the x offset follows the facing. With the hero at (10, 0), an offset of (1, 0.5) and a
    // sign of -1, the sweep starts at (9, 0.5).
    const Host::Vector3 origin{at.x + movement.DirectionSign() * _hitOriginOffset.x, at.y + _hitOriginOffset.y, at.z};
    _meleeAttack.value()->DealDamage(origin, movement.FacingDirection(), _sweepRadius, *range, hero.EnemyLayerMask());
}

// The radius is left out here, because each weapon declares it under a key of its own.
void CircleSweepBasicAttack::DeclareFields(Host::TypeBuilder<CircleSweepBasicAttack>& t) {
    t.Field("_hitOriginOffset", &CircleSweepBasicAttack::_hitOriginOffset)
        .Field("_ranges", &CircleSweepBasicAttack::_ranges)
        .Field("_attackSounds", &CircleSweepBasicAttack::_attackSounds);
}

// The member comes from the base class, so its address has the type of a CircleSweepBasicAttack
// member. The cast turns it into the GreatSword member pointer that this builder works on.
void GreatSwordBasicAttack::DeclareFields(Host::TypeBuilder<GreatSwordBasicAttack>& t) {
    t.Field("_radius", static_cast<float GreatSwordBasicAttack::*>(&GreatSwordBasicAttack::_sweepRadius));
}

// The same member as the GreatSword's under another key, so the two weapons' settings are not
// interchangeable.
void HammerBasicAttack::DeclareFields(Host::TypeBuilder<HammerBasicAttack>& t) {
    t.Field("_hitRadius", static_cast<float HammerBasicAttack::*>(&HammerBasicAttack::_sweepRadius));
}

// ---- the Fighter's rays ----

void FighterBasicAttack::InitializeStateMachine() {
    BasicAttackState::InitializeStateMachine();
    _meleeAttack = std::make_unique<AttackRaycast2D>(&Hero(), &_damageDealer, kMoveTargets);
    _meleeAttack.value()->OnSuccess = [this](Actor& target, Host::Vector3, bool, bool) { HitTarget(target); };
}

void FighterBasicAttack::Enter() {
    BasicAttackState::Enter();
    // Cleared on entry as well as on exit, so each run begins with the first ray and the first
    // sound.
    AttackCount = 0;
    VoiceCount = 0;
}

void FighterBasicAttack::Exit() {
    BasicAttackState::Exit();
    AttackCount = 0;
    VoiceCount = 0;
}

void FighterBasicAttack::NextComboAttack() {
    // The test has to come before the base call, which moves the combo on. If the pass has two
    // animations with two and one "attack" events, they use ranges 0, 1 and 2, and the next pass
    // begins at 0 again.
    if (IsLastComboAnim()) {  // about to wrap: the lists start over with the pass
        AttackCount = 0;
        VoiceCount = 0;
    }
    BasicAttackState::NextComboAttack();
}

void FighterBasicAttack::Attack(const Host::Skeleton::Event&) {
    // An event without an entry in the list casts nothing.
    if (AttackCount >= 0 && AttackCount < static_cast<int>(_ranges.size()) && _meleeAttack.value()) {
        const Host::Vector2 r = _ranges[static_cast<std::size_t>(AttackCount)];
        Actor& hero = Hero();
        IMovementEngine& movement = hero.MovementEngine();
        const Host::Vector3 at = hero.CachedTransform().position();
        // The start distance is mirrored by the facing before the offset is added. With the hero
        // at x 10, a range of (0.5, 2), a sign of -1 and an x offset of 0.2, the ray starts at 9.7
        // and is 1.5 long.
        const Host::Vector3 start{at.x + r.x * movement.DirectionSign() + _hitOriginOffset.x, at.y + _hitOriginOffset.y, at.z};
        _meleeAttack.value()->DealDamage(start, movement.FacingDirection(), r.y - r.x, hero.EnemyLayerMask());
    }
    // Counts even when no ray was cast, which keeps the counter in step with the animation's
    // events.
    ++AttackCount;
}

// Voices have a counter apart from the blows, so an animation may hold a different number of each.
void FighterBasicAttack::OnVoice(const Host::Skeleton::Event&) {
    if (VoiceCount >= 0) PlaySoundAt(_attackSounds, static_cast<std::size_t>(VoiceCount));
    ++VoiceCount;
}

void FighterBasicAttack::DeclareFields(Host::TypeBuilder<FighterBasicAttack>& t) {
    t.Field("_attackSounds", &FighterBasicAttack::_attackSounds)
        .Field("_hitOriginOffset", &FighterBasicAttack::_hitOriginOffset)
        .Field("_ranges", &FighterBasicAttack::_ranges);
}

// ---- the Bow ----

void BowBasicAttack::InitializeStateMachine() {
    BasicAttackState::InitializeStateMachine();
    WarnShortList("_attackSounds", _attackSounds.size());
    Actor& hero = Hero();
    if (Host::Transform* firePoint = _firePoint.get()) {
        MountMuzzle(hero, *firePoint);
        // A starting place for the fire point. Execute overwrites it on each step when a bone was
        // found; without a bone the fire point keeps it.
        firePoint->SetLocalPosition({1.f, 1.f, 0.f});
    }
    _firePointBone = _boneName.empty() ? nullptr : hero.AnimationEngine().FindBone(_boneName);
    // Filled ahead of the first attack. The strong shot gets fewer instances, as only one
    // animation of the combo fires it.
    if (Host::GameObject* t = _bulletTemplate.get()) PoolFactory::WarmPool(*t, 4);
    if (Host::GameObject* t = _strongBulletTemplate.get()) PoolFactory::WarmPool(*t, 2);
    for (const auto* effect : {&_effectAttack1, &_effectAttack2, &_effectAttack3, &_effectAttack4})
        if (Host::GameObject* t = effect->get()) PoolFactory::WarmPool(*t, 1);
}

void BowBasicAttack::Execute() {
    BasicAttackState::Execute();
    Host::Transform* firePoint = _firePoint.get();
    // Runs after the base step. An "attack" event therefore fires from where the bone stood at the
    // latest Execute.
    if (firePoint && _firePointBone) firePoint->SetPosition(BoneWorldPosition(Hero(), *_firePointBone));
}

void BowBasicAttack::Attack(const Host::Skeleton::Event&) {
    const int i = CurrentAnimationIndex();
    if (const std::string* sound = PerAnimation(_attackSounds, i)) PlayStateSound(*sound);
    Actor& hero = Hero();
    // The bound matches the four entries of the array below and has to change with it. Later
    // animations still fire, but show no effect.
    if (i < 4) {
        const Host::Handle<Host::GameObject>* effects[] = {&_effectAttack1, &_effectAttack2, &_effectAttack3, &_effectAttack4};
        if (Host::GameObject* effect = effects[i]->get())
            PoolFactory::Spawn(*effect, hero.CachedTransform().position(), hero.GraphicTransform().rotation());
    }
    Host::Transform* firePoint = _firePoint.get();
    // Index 3 takes the strong shot, while 0 or 4 take the plain one. There is no fallback: if the
    // chosen template is unset, only the sound and the effect remain.
    Host::GameObject* shot = (i == 3 ? _strongBulletTemplate : _bulletTemplate).get();
    if (firePoint && shot) FireBasicShot(*shot, *firePoint);
}

void BowBasicAttack::DeclareFields(Host::TypeBuilder<BowBasicAttack>& t) {
    using namespace MoveFields;
    // Pairs the template reader and writer for one member. The member pointer is captured by value
    // because the field's callbacks are kept beyond this call, while the builder is only used
    // during it.
    auto templateField = [&t](const char* name, Host::Handle<Host::GameObject> BowBasicAttack::*member) {
        t.Field(
            name, [member](BowBasicAttack& s, const nlohmann::json& j) { ReadTemplate(s.*member, j); },
            [member](const BowBasicAttack& s) { return WriteTemplate(s.*member); });
    };
    t.Field("_attackSounds", &BowBasicAttack::_attackSounds);
    templateField("_bulletTemplate", &BowBasicAttack::_bulletTemplate);
    templateField("_strongBulletTemplate", &BowBasicAttack::_strongBulletTemplate);
    t.Field("_firePoint", &BowBasicAttack::_firePoint).Field("_boneName", &BowBasicAttack::_boneName);
    templateField("_effectAttack1", &BowBasicAttack::_effectAttack1);
    templateField("_effectAttack2", &BowBasicAttack::_effectAttack2);
    templateField("_effectAttack3", &BowBasicAttack::_effectAttack3);
    templateField("_effectAttack4", &BowBasicAttack::_effectAttack4);
}

// ---- the Orb ----

void OrbBasicAttack::InitializeStateMachine() {
    BasicAttackState::InitializeStateMachine();
    WarnShortList("_attackSounds", _attackSounds.size());
    if (Host::GameObject* t = _bulletTemplate.get()) PoolFactory::WarmPool(*t, 4);
    // Each fire point is mounted on its own, so one that is unset does not hold back the other.
    for (const auto* point : {&_firePoint1, &_firePoint2})
        if (Host::Transform* p = point->get()) MountMuzzle(Hero(), *p);
}

void OrbBasicAttack::Attack(const Host::Skeleton::Event&) {
    if (const std::string* sound = PerAnimation(_attackSounds, CurrentAnimationIndex())) PlayStateSound(*sound);
    // Stays null when the fire point whose turn it is has not been set; that event then plays its
    // sound without a shot.
    Host::Transform* from = nullptr;
    if (_atkCount == 0) {
        from = _firePoint1.get();
    } else if (_atkCount == 1) {
        from = _firePoint2.get();
        // The shared increment below brings this back to 0. The count goes 0, 1, 0, 1, and the
        // shots leave from the first and second point in turn.
        _atkCount = -1;
    }
    // The turn moves on whether or not a shot follows, so a missing point or template does not
    // stall it.
    _atkCount = _atkCount + 1;
    if (Host::GameObject* shot = _bulletTemplate.get(); shot && from) FireBasicShot(*shot, *from);
}

void OrbBasicAttack::Exit() {
    BasicAttackState::Exit();
    _atkCount = 0;
}

// The turn counter is not declared, as it is state of the running attack and not a setting.
void OrbBasicAttack::DeclareFields(Host::TypeBuilder<OrbBasicAttack>& t) {
    using namespace MoveFields;
    t.Field("_attackSounds", &OrbBasicAttack::_attackSounds)
        .Field(
            "_bulletTemplate", [](OrbBasicAttack& s, const nlohmann::json& j) { ReadTemplate(s._bulletTemplate, j); },
            [](const OrbBasicAttack& s) { return WriteTemplate(s._bulletTemplate); })
        .Field("_firePoint1", &OrbBasicAttack::_firePoint1)
        .Field("_firePoint2", &OrbBasicAttack::_firePoint2);
}

}  // namespace Framework::Character

// Registered with the fields common to both sweeping weapons; the GreatSword and the Hammer name
// it as their base and add only their radius.
HOST_REGISTER_TYPE(Framework::Character::CircleSweepBasicAttack, Framework::Character::BasicAttackState);
HOST_REGISTER_TYPE(Framework::Character::GreatSwordBasicAttack, Framework::Character::CircleSweepBasicAttack);
HOST_REGISTER_TYPE(Framework::Character::HammerBasicAttack, Framework::Character::CircleSweepBasicAttack);
HOST_REGISTER_TYPE(Framework::Character::FighterBasicAttack, Framework::Character::BasicAttackState);
HOST_REGISTER_TYPE(Framework::Character::BowBasicAttack, Framework::Character::BasicAttackState);
HOST_REGISTER_TYPE(Framework::Character::OrbBasicAttack, Framework::Character::BasicAttackState);
