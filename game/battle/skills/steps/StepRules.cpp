/*
 * Holds the shared pieces from which damage and shooting steps are built: reading the caster's
 * animation and input, finding a dealer, and launching bullets. The functions keep no state of
 * their own; what must last between calls lives in the caller's handle or flag, passed by
 * reference. A launch goes in order: PrepareBulletPool once, then SpawnBullet, then the step's own
 * targeting, and StartBullet last.
 */
#include "game/battle/skills/steps/StepRules.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/combat/projectiles/BulletAddOns.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/GameObject.h"
#include "host/core/Rotation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/templates/TemplateRegistry.h"
#include "host/tween/Tween.h"

namespace Framework::Skills::StepRules {

namespace {
// An event value of 150 moves the caster 2 units.
constexpr float kMotionDistanceScale = 1.f / 75.f;
constexpr float kMotionFramesPerSecond = 60.f;
}  // namespace

bool IsStepEvent(const Character::Actor& caster, const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition,
                 std::string_view animation) {
    // Compares the definition by address, not by name, so it must come from the same skeleton data
    // as the event. A null definition or an empty animation name matches nothing.
    return definition && e.data == definition && !animation.empty() &&
           caster.AnimationEngine().CurrentAnimationName() == animation;
}

bool PlayedToEnd(Character::Actor& caster, std::string_view animation) {
    Character::IAnimationEngine& engine = caster.AnimationEngine();
    // The order matters: the animation is ensured first, so the completion check asks about this
    // one and not about whatever played before.
    return engine.EnsureSetAnimation(animation, false, false) && engine.IsCurrentAnimationComplete();
}

bool TurnCancels(const Character::Actor& caster, int skillId) {
    if (skillId != -1 || caster.EnableAI()) return false;
    // Opposite signs give a negative product: stick 0.5 against facing -1 is -0.5 and cancels. A
    // centred or purely vertical stick gives 0 and doesn't.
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
    // With a float of 150 and 30 frames at time scale 1, the caster goes 2 units in 0.5 s.
    const Host::Vector3 to = caster.CachedTransform().position() + movement.FacingDirection() * (e.floatValue * kMotionDistanceScale);
    const float duration = static_cast<float>(e.intValue) / kMotionFramesPerSecond * caster.AnimationEngine().TimeScale();
    return movement.MoveTweening(to, duration, nullptr, true, false, Host::EaseType::Linear);
}

Damage::DamageDealer& StepDealer(SkillTask& step, Host::Handle<SkillDamageDealer>& named) {
    if (SkillDamageDealer* dealer = named.get()) return dealer->DamageDealer();
    SkillDamageDealer* own = step.gameObject().GetComponent<SkillDamageDealer>();
    if (!own) own = &step.gameObject().AddComponent<SkillDamageDealer>();
    // Stored in the step's handle, so later calls return at the first line and NamedDealer finds
    // the same dealer.
    named = own;
    return own->DamageDealer();
}

Host::Rotation FacingRotation(float from, float to) {
    return from <= to ? Host::Rotation::identity() : Host::Rotation::Flip();
}

void ApplyAttackSpeed(Character::Actor& caster, bool overBase) {
    namespace Keys = Attributes::StatKeys;
    const float speed = caster.Stats().GetValue(Keys::AttackSpeed, 1.f);
    if (!overBase) {
        caster.AnimationEngine().SetTimeScale(speed);
        return;
    }
    // A final speed of 1.5 over a base of 1.2 plays at 1.25. A base of zero falls back to 1
    // instead of dividing by it.
    const float base = caster.Stats().GetBaseValue(Keys::AttackSpeed, 1.f);
    caster.AnimationEngine().SetTimeScale(base != 0.f ? speed / base : 1.f);
}

// The flag belongs to the caller and pairs this with ReleaseCasterDamage: repeated calls do
// nothing until a release clears it.
void FollowCasterDamage(Character::Actor& caster, Damage::DamageDealer& dealer, bool& following) {
    if (following) return;
    dealer.Initialize(caster.Stats());
    following = true;
}

void ReleaseCasterDamage(Character::Actor* caster, Damage::DamageDealer& dealer, bool& following) {
    // Without a caster there are no stats to release from, and the flag stays set.
    if (!following || !caster) return;
    dealer.Release(caster->Stats());
    following = false;
}

void PrepareBulletPool(Host::GameObject* bulletTemplate, int size) {
    if (!bulletTemplate) return;
    // The component goes on the template itself, and before the pool is warmed, so that the copies
    // made there carry it too. The check keeps a second call from adding another.
    if (!bulletTemplate->GetComponent<Tallowpine::Bullet2D::Bullet2DPooling>())
        bulletTemplate->AddComponent<Tallowpine::Bullet2D::Bullet2DPooling>();
    Tallowpine::Pooling::PoolFactory::WarmPool(*bulletTemplate, size);
}

Tallowpine::Bullet2D::Bullet2D* SpawnBullet(Host::GameObject* bulletTemplate, Character::Actor& caster, Host::Vector3 at,
                                            Host::Rotation rotation) {
    if (!bulletTemplate) return nullptr;
    auto* bullet = Tallowpine::Pooling::PoolFactory::Spawn<Tallowpine::Bullet2D::Bullet2D>(*bulletTemplate, at, rotation).get();
    if (!bullet) return nullptr;
    bullet->SetEnemyLayer(caster.EnemyLayerMask());
    bullet->SetOwner(&caster);
    return bullet;
}

void StartBullet(Tallowpine::Bullet2D::Bullet2D& bullet, const Damage::DamageDealer* dealer) {
    // Copied before the start so that the bullet sets off with the step's damage. If either side
    // has no dealer, the bullet keeps its own data.
    if (dealer && bullet.DamageDealer()) bullet.DamageDealer()->CopyData(*dealer);
    bullet.StartBullet();
}

Host::Handle<Host::GameObject> PrefabFromJson(const nlohmann::json& j, const Host::FieldContext& context) {
    if (!j.is_string()) return {};
    const std::string key = j.get<std::string>();
    // The step's own tree is searched first, so an object there wins over a registered template
    // with the same key. Without a root, only the registry is asked.
    if (context.root)
        if (Host::Transform* inTree = context.root->transform().Find(key)) return Host::Handle<Host::GameObject>(&inTree->gameObject());
    return Host::TemplateRegistry::Get(key);
}

Damage::DamageDealer* NamedDealer(const Host::Handle<SkillDamageDealer>& named) {
    SkillDamageDealer* dealer = named.get();
    return dealer ? &dealer->DamageDealer() : nullptr;
}

}  // namespace Framework::Skills::StepRules
