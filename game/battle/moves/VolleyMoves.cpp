/*
 * Turns a hero's animation events into area hits, pooled effects and pooled shots. RainOfArrows
 * and ArrowSpray hit through an overlap query built in InitializeStateMachine, so that call has to
 * precede their attack events. Barrage, ExplosiveArrow and TacticalRetreat fire through
 * ShotMove::Shoot, and a landed shot comes back through the virtual OnShotHit. Rains and shots can
 * outlast the move that released them, so their callbacks hold a Handle to the move and test it on
 * every use. Protection raised in an Enter is taken down again in the matching Exit.
 */
#include "game/battle/moves/VolleyMoves.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "host/core/Transform.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"
#include "host/random/Random.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

using Tallowpine::Pooling::PoolFactory;

// ---- RainOfArrows ----

void RainOfArrows::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    // The query stays in place after Exit, because a rain dropped earlier may still call RainHits.
    _areaAttack = MakeQuery<AttackOverlapArea>(_chargePointGain);
    _soundEventData = Hero().AnimationEngine().FindEvent("sound");
}

void RainOfArrows::Enter() {
    SharedNamedMove::Enter();
    // Rearms the hit sound, which RainHits plays once per entry. The flag belongs to the move and
    // not to a rain: two rains dropped in one use share one sound.
    _firstAttack = false;
    PlayStateSound(_screamSound);
}

void RainOfArrows::Exit() {
    SharedNamedMove::Exit();
    // Only the tween is stopped here. Rains already spawned keep their event handlers and go on
    // hitting.
    CancelMoveTween();
}

void RainOfArrows::OnOtherEvent(const Host::Skeleton::Event& e) {
    if (!Own(e, _soundEventData)) return;
    // The whistles go on after the move: the routine is nobody's to stop.
    Host::Scheduler::RunRoutine([sound = _arrowSound, count = _repeatArrowSound, delay = _delayRepeatArrowSound]() -> Host::Task<void> {
        // With a count of 3 and a delay of 0.2 the sound plays at 0, 0.2 and 0.4 after the routine
        // starts. A count of zero or less plays nothing.
        for (int i = 0; i < count; ++i) {
            PlayStateSound(sound);
            co_await Host::Delay(delay);
        }
    });
}

// Spawns one pooled rain and subscribes to that instance's own animation events, so damage follows
// the effect's timeline and not the hero's. Without a template the event does nothing.
void RainOfArrows::OnAttack(const Host::Skeleton::Event&) {
    Host::GameObject* rainTemplate = _bulletAnimation.get();
    if (!rainTemplate) return;
    Actor& hero = Hero();
    const Host::Vector3 anchor = hero.CachedTransform().position();
    const float sign = hero.MovementEngine().DirectionSign();
    const Tallowpine::Pooling::Spawned spawned = PoolFactory::Spawn(*rainTemplate, anchor, hero.GraphicTransform().rotation());
    Host::GameObject* rain = spawned.get();
    auto* skeleton = rain ? rain->GetComponent<Host::Skeleton::SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    // The animation state is read right below, so a skeleton that is not valid yet has to be
    // initialized first.
    if (!skeleton->valid()) skeleton->Initialize(false);
    Host::Skeleton::AnimationState* state = skeleton->state();
    if (!state) return;
    const Host::Skeleton::TrackEntry* current = state->GetCurrent(0);
    // An effect whose track 0 already holds the rain animation is not restarted; an empty track or
    // another animation is replaced.
    if (!current || current->animationName() != kRainAnimation) state->SetAnimation(0, kRainAnimation, false);
    // Each rain keeps its own anchor, facing and handlers: a later rain re-anchors nothing.
    const auto& data = skeleton->skeletonData();
    // What one rain's handler needs to tell its events apart and to unsubscribe itself. The event
    // pointers stay null when there is no skeleton data.
    struct Rain {
        const Host::Skeleton::EventData* attack = nullptr;
        const Host::Skeleton::EventData* rung = nullptr;
        const Host::Skeleton::EventData* end = nullptr;
        Host::Skeleton::CallbackId id{};
    };
    // Shared ownership is needed because Add returns the id only after the handler has been handed
    // over. The handler sees the id through this record, where a captured copy would still hold
    // the empty one.
    auto own = std::make_shared<Rain>();
    if (data) *own = {data->FindEvent("attack"), data->FindEvent("rung"), data->FindEvent("end"), {}};
    const Host::Handle<RainOfArrows> self(*this);
    const Host::Handle<Host::Skeleton::SkeletonAnimation> effect(*skeleton);
    // The move and the effect are looked up again at each event. When the move is gone, "attack"
    // and "rung" do nothing, but "end" still cleans up the effect.
    own->id = state->onEvent.Add([self, effect, own, anchor, sign, spawned](Host::Skeleton::TrackEntry& entry,
                                                                             const Host::Skeleton::Event& e) {
        if (entry.trackIndex() != 0 || entry.animationName() != kRainAnimation) return;
        RainOfArrows* move = self.get();
        // The null test keeps an event with no data from matching an entry that was not found; the
        // two branches below do the same.
        if (e.data == own->attack && own->attack) {
            if (move) move->RainHits(anchor, sign);
        } else if (e.data == own->rung && own->rung) {
            if (move) move->ShakeWithPreset();
        } else if (e.data == own->end && own->end) {
            // The handler comes off before the instance returns to the pool. Left on, it could
            // fire in the effect's next use and deal extra hits at this rain's old anchor.
            if (Host::Skeleton::SkeletonAnimation* s = effect.get(); s && s->state()) s->state()->onEvent.Remove(own->id);
            if (Host::GameObject* go = spawned.get()) PoolFactory::Despawn(go);
        }
    });
}

// Runs for each "attack" event of a rain, possibly after Exit. Anchor and sign date from the
// spawn, while the enemy mask is read at the moment of the hit.
void RainOfArrows::RainHits(Host::Vector3 anchor, float sign) {
    if (!_firstAttack) {
        PlayStateSound(_attackSound);
        _firstAttack = true;
    }
    // The box is given by its upper corner at the anchor and its lower corner ahead of it. With an
    // area of 4 by 3, an anchor at (10, 0) and a sign of -1, the corners are (10, 3) and (6, 0).
    _areaAttack.value()->DealDamage({anchor.x, anchor.y + _areaSize.y, 0.f}, {anchor.x + _areaSize.x * sign, anchor.y, 0.f},
                                    Hero().EnemyLayerMask());
}

// The strings are the keys under which the settings are stored, so renaming a member must leave
// its string alone. The runtime-only members are not declared.
void RainOfArrows::DeclareFields(Host::TypeBuilder<RainOfArrows>& t) {
    DeclareMoveFields(t);
    t.Field("_arrowSound", &RainOfArrows::_arrowSound)
        .Field("_repeatArrowSound", &RainOfArrows::_repeatArrowSound)
        .Field("_delayRepeatArrowSound", &RainOfArrows::_delayRepeatArrowSound)
        .Field("_chargePointGain", &RainOfArrows::_chargePointGain)
        .Field("_areaSize", &RainOfArrows::_areaSize);
    MoveFields::TemplateField(t, "_bulletAnimation", &RainOfArrows::_bulletAnimation);
}

// ---- ArrowSpray ----

void ArrowSpray::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    Actor* hero = &Hero();
    _areaAttack = std::make_unique<AttackOverlapArea>(hero, &_damageDealer, kMoveTargets);
    // Runs when the query reports a hit: the reaction with its charge gain comes first, then the
    // status if one is set. The query belongs to the move, which is why the callback can capture
    // this directly.
    _areaAttack.value()->OnSuccess = [this, hero](Actor& target, Host::Vector3 at, bool, bool) {
        ReactToHit(*hero, at, _chargePointGain);
        if (Host::GameObject* status = _status.get()) target.StatusEngine().AddStatus(hero, *status, false);
    };
}

void ArrowSpray::Enter() {
    SharedNamedMove::Enter();
    PlayStateSound(_screamSound);
    Actor& hero = Hero();
    // Two spans of protection start here. The invincibility ends at the "attack" event, while the
    // crowd control immunity and the damage reduction last until Exit.
    hero.Health().SetInvincible(_sprayHolds, true);
    HoldCrowdControlImmunity(true);
    _damageReductionMod.Raise(hero);
}

void ArrowSpray::Exit() {
    SharedNamedMove::Exit();
    HoldCrowdControlImmunity(false);
    _damageReductionMod.Lower(Hero());
    CancelMoveTween();
    // Needed when the move is cut short before its "attack" event, since OnAttack has then not
    // dropped the invincibility.
    _sprayHolds.Release();
}

void ArrowSpray::OnAttack(const Host::Skeleton::Event&) {
    Actor& hero = Hero();
    // From this moment the hero can be hit, whatever the mode.
    hero.Health().SetInvincible(_sprayHolds, false);
    EndInvincibility();
    PlayStateSound(_attackSound);
    const Host::Vector3 f = hero.FrontPosition();
    const float s = hero.MovementEngine().DirectionSign();
    // The box starts at the hero's front, not at its position as the rain's does. With a front of
    // (2, 1), an area of 3 by 2 and a sign of 1, the corners are (2, 3) and (5, 1).
    _areaAttack.value()->DealDamage({f.x, f.y + _areaSize.y, 0.f}, {f.x + _areaSize.x * s, f.y, 0.f}, hero.EnemyLayerMask());
}

void ArrowSpray::DeclareFields(Host::TypeBuilder<ArrowSpray>& t) {
    DeclareMoveFields(t);
    t.Field("_chargePointGain", &ArrowSpray::_chargePointGain).Field("_areaSize", &ArrowSpray::_areaSize);
    MoveFields::TemplateField(t, "_status", &ArrowSpray::_status);
}

// ---- the shooting moves ----

void ShotMove::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    Actor& hero = Hero();
    if (Host::Transform* muzzle = _firePoint.get()) MountMuzzle(hero, *muzzle);
    // Without a bone name the pointer stays null, and Execute then leaves the muzzle where it is.
    _firePointBone = _boneName.empty() ? nullptr : hero.AnimationEngine().FindBone(_boneName);
    // ShotPool is virtual, so each move sets its own warm-up count: 6 by default, 1 for
    // ExplosiveArrow.
    if (Host::GameObject* shot = _bulletTemplate.get()) PoolFactory::WarmPool(*shot, ShotPool());
}

// Carries the bone's world position over to the muzzle after the base step. Only the position is
// written, so a rotation set by Barrage is kept.
void ShotMove::Execute() {
    SharedNamedMove::Execute();
    Host::Transform* muzzle = _firePoint.get();
    if (muzzle && _firePointBone) muzzle->SetPosition(BoneWorldPosition(Hero(), *_firePointBone));
}

void ShotMove::Shoot() {
    Host::GameObject* shotTemplate = _bulletTemplate.get();
    Host::Transform* muzzle = _firePoint.get();
    if (!shotTemplate || !muzzle) return;
    const Host::Handle<ShotMove> self(*this);
    // The shot may land after the move is gone; the hit then has no effect through this callback.
    auto* shot = FireShot(*shotTemplate, *muzzle, Hero(), [self](Tallowpine::Bullet2D::Bullet2D&, Actor& target) {
        if (ShotMove* move = self.get()) move->OnShotHit(target);
    });
    // The shot is started only once FireShot has returned it with the hit callback given; a null
    // result means there is nothing to start.
    if (shot) shot->StartBullet();
}

// The status goes on before the damage, so the target already carries it when the blow is dealt.
// An empty handle skips it, which is how the one-argument overload hits without a status.
void ShotMove::OnShotHit(Actor& target, const Host::Handle<Host::GameObject>& status) {
    Actor& hero = Hero();
    GainHeroCharge(hero, _chargePointGain);
    if (Host::GameObject* s = status.get()) target.StatusEngine().AddStatus(&hero, *s, false);
    _damageDealer.DealDamage(hero, target);
    SpawnHeroHitEffect(hero, target.CenterPosition());
}

// The casts turn pointers to ShotMove members into pointers to members of the derived T, the type
// its builder works on. The template is defined in this source file, so a shooting move in another
// one could not instantiate it implicitly.
template <class T>
void ShotMove::DeclareShotFields(Host::TypeBuilder<T>& t) {
    t.Field("_chargePointGain", static_cast<float T::*>(&ShotMove::_chargePointGain))
        .Field("_firePoint", static_cast<Host::Handle<Host::Transform> T::*>(&ShotMove::_firePoint))
        .Field("_boneName", static_cast<std::string T::*>(&ShotMove::_boneName));
    MoveFields::TemplateField(t, "_bulletTemplate", static_cast<Host::Handle<Host::GameObject> T::*>(&ShotMove::_bulletTemplate));
}

void Barrage::Enter() {
    ShotMove::Enter();
    PlayStateSound(_screamSound);
    HoldCrowdControlImmunity(true);
}

void Barrage::Exit() {
    ShotMove::Exit();
    // Undoes the hold taken in Enter; without it the immunity would outlast the move.
    HoldCrowdControlImmunity(false);
    CancelMoveTween();
}

void Barrage::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Host::Transform* muzzle = _firePoint.get();
    if (!muzzle) return;
    muzzle->SetLocalRotation(Host::Rotation::identity());
    // The tilt replaces the previous one, so the noise of successive shots does not add up.
    muzzle->SetLocalRotation(Host::Rotation::Euler(Host::Random::Range(_angleNoiseRange.x, _angleNoiseRange.y)));
    // Kept so that the rise lasts for one shot. With the muzzle at height 2 and a rise of 0.3 the
    // shot leaves from 2.3; without the restore, a second event before the next Execute would
    // start from 2.3 instead of 2.
    const Host::Vector3 flat = muzzle->position();
    const float rise = Host::Random::Range(_yNoiseRange.x, _yNoiseRange.y);
    muzzle->SetPosition({flat.x, flat.y + rise, flat.z});
    Shoot();
    muzzle->SetPosition(flat);  // the bone places it again on the next step
}

void Barrage::DeclareFields(Host::TypeBuilder<Barrage>& t) {
    DeclareMoveFields(t);
    DeclareShotFields(t);
    t.Field("_angleNoiseRange", &Barrage::_angleNoiseRange).Field("_yNoiseRange", &Barrage::_yNoiseRange);
    MoveFields::TemplateField(t, "_hurtStatus", &Barrage::_hurtStatus);
}

void ExplosiveArrow::Enter() {
    ShotMove::Enter();
    PlayStateSound(_screamSound);
}

void ExplosiveArrow::OnAttack(const Host::Skeleton::Event&) {
    EndInvincibility();
    PlayStateSound(_attackSound);
    Shoot();
}

void ExplosiveArrow::DeclareFields(Host::TypeBuilder<ExplosiveArrow>& t) {
    // No shake setting is named, in keeping with the empty OnCameraShake override.
    DeclareMoveFields(t, {.shake = nullptr});
    DeclareShotFields(t);
}

void TacticalRetreat::ApplySelfStatuses() {
    Actor& hero = Hero();
    // The hero is both source and target of the buff; an unset template adds nothing.
    if (Host::GameObject* buff = _buffStatus.get()) hero.StatusEngine().AddStatus(&hero, *buff, false);
}

void TacticalRetreat::Enter() {
    ShotMove::Enter();
    PlayStateSound(_screamSound);
    HoldCrowdControlImmunity(true);
}

void TacticalRetreat::Exit() {
    ShotMove::Exit();
    HoldCrowdControlImmunity(false);
    CancelMoveTween();
}

void TacticalRetreat::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    // Fires from the muzzle as Execute last placed it, with no noise added.
    Shoot();
}

void TacticalRetreat::DeclareFields(Host::TypeBuilder<TacticalRetreat>& t) {
    DeclareMoveFields(t);
    DeclareShotFields(t);
    MoveFields::TemplateField(t, "_buffStatus", &TacticalRetreat::_buffStatus);
}

}  // namespace Framework::Character

// The list goes in as the trailing arguments of the registration. It names SharedSkillState as the
// base, along with the three skill interfaces.
#define VOLLEY_MOVE_BASES                                                                                          \
    Framework::Character::SharedSkillState, Framework::Character::IFirstSkill, Framework::Character::ISecondSkill, \
        Framework::Character::IThirdSkill
HOST_REGISTER_TYPE(Framework::Character::RainOfArrows, VOLLEY_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::ArrowSpray, VOLLEY_MOVE_BASES);
// ShotMove is registered in its own right because the three shooting moves below name it as their
// base. It implements no skill interface itself, so none is listed.
HOST_REGISTER_TYPE(Framework::Character::ShotMove, Framework::Character::SharedSkillState);
#undef VOLLEY_MOVE_BASES
#define SHOT_MOVE_BASES                                                                                    \
    Framework::Character::ShotMove, Framework::Character::IFirstSkill, Framework::Character::ISecondSkill, \
        Framework::Character::IThirdSkill
HOST_REGISTER_TYPE(Framework::Character::Barrage, SHOT_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::ExplosiveArrow, SHOT_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::TacticalRetreat, SHOT_MOVE_BASES);
#undef SHOT_MOVE_BASES
