#include "game/battle/skills/steps/StepRules.h"

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/GameObject.h"
#include "host/core/Rotation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/tween/Tween.h"

namespace Framework::Skills::StepRules {

namespace {
constexpr float kMotionDistanceScale = 1.f / 75.f;
constexpr float kMotionFramesPerSecond = 60.f;
}  // namespace

bool IsStepEvent(const Character::Actor& caster, const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition,
                 std::string_view animation) {
    return definition && e.data == definition && !animation.empty() &&
           caster.AnimationEngine().CurrentAnimationName() == animation;
}

bool PlayedToEnd(Character::Actor& caster, std::string_view animation) {
    Character::IAnimationEngine& engine = caster.AnimationEngine();
    return engine.EnsureSetAnimation(animation, false, false) && engine.IsCurrentAnimationComplete();
}

bool TurnCancels(const Character::Actor& caster, int skillId) {
    if (skillId != -1 || caster.EnableAI()) return false;
    return caster.InputHandler().JoystickDirection().x * caster.MovementEngine().CurrentDirection().x < 0.f;
}

void FaceTargetAtBegin(Character::Actor& caster) {
    if (!caster.EnableAI()) return;
    if (Character::Actor* target = caster.TargetFinder().CurrentTargetEnemy())
        caster.MovementEngine().LookAt(target->CachedTransform().position());
}

void ReportHit(const SkillTask& step, Character::Actor& caster, Character::Actor& target) {
    SendHitTag(&caster, &target, step.SkillId());
}

int StepMotion(Character::Actor& caster, const Host::Skeleton::Event& e) {
    Character::IMovementEngine& movement = caster.MovementEngine();
    const Host::Vector3 to = caster.CachedTransform().position() + movement.FacingDirection() * (e.floatValue * kMotionDistanceScale);
    const float duration = static_cast<float>(e.intValue) / kMotionFramesPerSecond * caster.AnimationEngine().TimeScale();
    return movement.MoveTweening(to, duration, nullptr, true, false, Host::EaseType::Linear);
}

Damage::DamageDealer& StepDealer(SkillTask& step, Host::Handle<SkillDamageDealer>& named) {
    if (SkillDamageDealer* dealer = named.get()) return dealer->DamageDealer();
    SkillDamageDealer* own = step.gameObject().GetComponent<SkillDamageDealer>();
    if (!own) own = &step.gameObject().AddComponent<SkillDamageDealer>();
    named = own;
    return own->DamageDealer();
}

Host::Rotation FacingRotation(float from, float to) {
    return from <= to ? Host::Rotation::identity() : Host::Rotation::Flip();
}

}  // namespace Framework::Skills::StepRules
