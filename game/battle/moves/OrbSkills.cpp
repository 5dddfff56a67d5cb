/*
 * Drives a summoned creature that attacks once and then dies. StagehostAwake links the skill to
 * its caster: the dealer follows the caster's stats, the area query is built and the skeleton's
 * events are subscribed. While the skill executes, its animation raises the events that strike,
 * shake the camera or play sounds; when the animation completes, execution ends, and OnExit sends
 * the caster to its death state. The two derived skills choose where the blast lands, and one adds
 * a sound event.
 */
#include "game/battle/moves/OrbSkills.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/BaseCharacterState.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/battle/moves/MoveFields.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

using Character::Actor;
using Character::AnimationEventCallback;

void OneAttackSkill::StagehostAwake() {
    BaseSkill::StagehostAwake();
    Actor* caster = Caster();
    if (!caster) return;
    // Awake runs at every spawn of the creature: follow its stats and hear its skeleton once.
    if (_dealerFollows.value().get() != caster) {
        _damageDealer.Initialize(caster->Stats());
        _dealerFollows = Host::Handle<Actor>(*caster);
    }
    // The query is rebuilt at each awake and stands before the subscription below, because the
    // attack event uses it without a null test.
    _areaDamage = std::make_unique<AttackOverlapCircle>(caster, &_damageDealer, kTargets);
    // The lambda gets its own copy of the handle and does not touch the skill. The effect appears
    // at the target's centre, not at the hit point.
    Host::Handle<Host::GameObject> hitEffect = _hitEffect;
    _areaDamage.value()->OnSuccess = [hitEffect](Actor& target, Host::Vector3, bool, bool) {
        if (Host::GameObject* effect = hitEffect.get())
            Tallowpine::Pooling::PoolFactory::Spawn(*effect, target.CenterPosition(), Host::Rotation::identity());
    };
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    _shakeEventData = animation.FindEvent("rung");
    _attackEventData = animation.FindEvent("attack");
    const auto callback = AnimationEventCallback::Bind<&OneAttackSkill::OnAnimationEvent>(*this);
    // Removing the callback first keeps a single subscription when a pooled creature awakes again;
    // a second one would make each attack event strike twice.
    animation.UnsubcribeEvent(callback);
    animation.SubscribeEvent(callback);
    _listened = Host::Handle<Actor>(*caster);
}

void OneAttackSkill::OnCasting() {
    BaseSkill::OnCasting();
    Character::PlayStateSound(_screamSound);
}

void OneAttackSkill::OnExecuting() {
    Actor* caster = Caster();
    if (!caster) return;
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    // Completion is asked only when EnsureSetAnimation returns true; a false result leaves the
    // skill executing for another call.
    if (animation.EnsureSetAnimation(_animation, false, false) && animation.IsCurrentAnimationComplete())
        SetIsExecuting(false);
}

void OneAttackSkill::OnExit() {
    BaseSkill::OnExit();
    // One attack, then the creature is done, also after a stop or a reset of the skill.
    if (Actor* caster = Caster()) caster->ChangeState<Character::DeathState>();
}

void OneAttackSkill::OnDestroy() {
    // The remembered handles are used instead of Caster(), so the actor that was actually
    // subscribed and followed is the one let go. A handle whose actor is gone is skipped.
    if (Actor* caster = _listened.value().get())
        caster->AnimationEngine().UnsubcribeEvent(AnimationEventCallback::Bind<&OneAttackSkill::OnAnimationEvent>(*this));
    if (Actor* caster = _dealerFollows.value().get()) _damageDealer.Release(caster->Stats());
    BaseSkill::OnDestroy();
}

bool OneAttackSkill::Own(const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition) const {
    Actor* caster = Caster();
    // A null definition matches nothing, even an event whose data is null. The animation test
    // keeps out the same event raised by another of the creature's animations.
    return caster && definition && e.data == definition && caster->AnimationEngine().IsPlaying(_animation);
}

void OneAttackSkill::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (Own(e, _attackEventData)) {
        Character::PlayStateSound(_roarSound);
        // BlastCentre is virtual and is asked at the moment of the strike, so the blast lands
        // where the creature or its marker is then, not where the cast began.
        if (Actor* caster = Caster()) _areaDamage.value()->DealDamage(BlastCentre(), _radius, caster->EnemyLayerMask());
    } else if (Own(e, _shakeEventData)) {
        if (auto camera = ServiceLocator::CameraManager()) camera->Shake(_shakePreset);
    } else {
        OnOtherEvent(e);
    }
}

void OneAttackSkill::DeclareFields(Host::TypeBuilder<OneAttackSkill>& t) {
    Character::MoveFields::TemplateField(t, "_hitEffect", &OneAttackSkill::_hitEffect);
    t.Field("_screamSound", &OneAttackSkill::_screamSound)
        .Field("_roarSound", &OneAttackSkill::_roarSound)
        .Field("_animation", &OneAttackSkill::_animation)
        .Field("_radius", &OneAttackSkill::_radius)
        .Field(
            "_shakePreset",
            [](OneAttackSkill& s, const nlohmann::json& j) { Character::MoveFields::ReadShakePreset(s._shakePreset, j); },
            [](const OneAttackSkill& s) { return Character::MoveFields::WriteShakePreset(s._shakePreset); })
        .Field(
            "_damageDealer", [](OneAttackSkill& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
            [](const OneAttackSkill& s) { return Damage::DealerData(s._damageDealer); });
}

// ---- the summoned creature ----

void OrbSummonSkill::StagehostAwake() {
    // The base step comes first because it sets up the listening; the sound definition is looked
    // up only when there is a caster.
    OneAttackSkill::StagehostAwake();
    if (Actor* caster = Caster()) _soundEventData = caster->AnimationEngine().FindEvent("sound");
}

Host::Vector3 OrbSummonSkill::BlastCentre() const {
    Actor* caster = Caster();
    return caster ? caster->CenterPosition() : transform().position();
}

void OrbSummonSkill::OnOtherEvent(const Host::Skeleton::Event& e) {
    // The base passes on whatever was neither attack nor shake, other animations' events included,
    // so the event is filtered again here.
    if (Own(e, _soundEventData)) Character::PlayStateSound(_hammerSound);
}

void OrbSummonSkill::DeclareFields(Host::TypeBuilder<OrbSummonSkill>& t) {
    t.Field("_hammerSound", &OrbSummonSkill::_hammerSound);
}

// ---- the trident ----

Host::Vector3 OrbTridentSkill::BlastCentre() const {
    // A centre set in the template wins over the caster's own centre; the skill's transform is the
    // last resort when there is no caster either.
    if (const Host::Transform* centre = _center.get()) return centre->position();
    Actor* caster = Caster();
    return caster ? caster->CenterPosition() : transform().position();
}

void OrbTridentSkill::DeclareFields(Host::TypeBuilder<OrbTridentSkill>& t) {
    t.Field("_center", &OrbTridentSkill::_center);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::OneAttackSkill, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::OrbSummonSkill, Framework::Skills::OneAttackSkill);
HOST_REGISTER_TYPE(Framework::Skills::OrbTridentSkill, Framework::Skills::OneAttackSkill);
