/*
 * Gives the hero's moves their shared mechanics: animation checks, camera shake, hit reactions,
 * upgrade modifiers, shots and bone positions. Most are free functions that keep no state and
 * quietly do nothing when a service or hero feature is absent. DamageGuard and UltimateBackdrop do
 * keep state between calls, and each pairs an opening call with a closing one: Raise with Lower,
 * Show with Hide.
 */
#include "game/battle/moves/MoveMechanics.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/util/GraphicExtensions.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/skeleton/Skeleton.h"
#include "host/skeleton/SkeletonData.h"
#include "host/tween/Tween.h"
#include "host/ui/Renderer.h"

namespace Framework::Character {

using Tallowpine::Pooling::PoolFactory;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

// Events are matched by the address of their definition, not by name, so a null definition matches
// nothing. The animation must also be playing, which keeps out the same event fired from another
// animation.
bool IsOwnEvent(const Actor& hero, const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition,
                std::string_view animation) {
    return definition && e.data == definition && hero.AnimationEngine().IsPlaying(animation);
}

bool PlayedOnce(Actor& hero, std::string_view animation) {
    IAnimationEngine& engine = hero.AnimationEngine();
    // Completion is asked only once the engine accepts the animation, so that the end of a
    // different one is not taken for this one's.
    return engine.EnsureSetAnimation(animation, false, false) && engine.IsCurrentAnimationComplete();
}

// The result is meant for MoveFinished as animationFound: a move whose animation is missing then
// ends at once instead of waiting for a completion that cannot come.
bool CheckMoveAnimation(const Actor& hero, std::string_view animation, std::string_view move) {
    if (hero.AnimationEngine().HasAnimation(animation)) return true;
    Host::Log::Warning("The move " + std::string(move) + " plays " + std::string(animation) +
                       ", which the hero's animations lack: it ends on its first step");
    return false;
}

bool MoveFinished(Actor& hero, std::string_view animation, bool animationFound) {
    return !animationFound || PlayedOnce(hero, animation);
}

void ShakeCamera(int preset) {
    if (auto camera = ServiceLocator::CameraManager()) camera->Shake(preset);
}

void ShakeCamera(const Host::CameraKit::ShakePreset& preset) {
    if (auto camera = ServiceLocator::CameraManager()) camera->Shake(preset);
}

// Only a PlayerActor has a hit effect; for other actors nothing is spawned.
void SpawnHeroHitEffect(Actor& hero, Host::Vector3 at) {
    auto* player = dynamic_cast<PlayerActor*>(&hero);
    if (Host::GameObject* effect = player ? player->HitEffect() : nullptr)
        PoolFactory::Spawn(*effect, at, Host::Rotation::identity());
}

void GainHeroCharge(Actor& hero, float points) {
    auto* gainable = dynamic_cast<IChargeGainable*>(&hero);
    // An actor that cannot gain charge and one without a meter both end up as null here.
    if (const auto& meter = gainable ? gainable->ChargeController() : nullptr) meter->GainCharge(points);
}

void ReactToHit(Actor& hero, Host::Vector3 at, float chargePoints) {
    SpawnHeroHitEffect(hero, at);
    GainHeroCharge(hero, chargePoints);
}

// The value is a percentage of the base: 120 gives 1.2 - 1 = 0.2, 100 gives 0 and 80 gives -0.2.
// The previous modifier is removed first, so a new upgrade replaces the old one rather than
// stacking. The caller must keep the same pointer between calls for that to work.
void ApplyUpgradeValue(Damage::DamageDealer& dealer, Tallowpine::Stat::StatModifierPtr& modifier, float value,
                       Tallowpine::Stat::ModifierSource source) {
    if (modifier) dealer.DamageSource().RemoveModifier(modifier);
    modifier = std::make_shared<StatModifier>(value / 100.f - 1.f, StatModType::PercentAdd, source);
    dealer.DamageSource().AddModifier(modifier);
}

Tallowpine::Bullet2D::Bullet2D* FireShot(Host::GameObject& shotTemplate, const Host::Transform& muzzle, Actor& hero,
                   Tallowpine::Bullet2D::HitTargetHandlers::Handler onHit) {
    const auto spawned = PoolFactory::Spawn(shotTemplate, muzzle.position(), muzzle.rotation());
    Host::GameObject* shot = spawned.get();
    auto* bullet = shot ? shot->GetComponent<Tallowpine::Bullet2D::Bullet2D>() : nullptr;
    // Reached both when the spawn yields no object and when the object lacks the component, so
    // callers must expect nullptr.
    if (!bullet) {
        Host::Log::Error("Shot template " + shotTemplate.name() + " has no Bullet2D");
        return nullptr;
    }
    bullet->SetEnemyLayer(hero.EnemyLayerMask());
    bullet->SetOwner(&hero);
    bullet->OnHitTarget.Add(std::move(onHit));
    return bullet;
}

// The rotation is reset after parenting, so the muzzle points wherever the hero's graphic does.
void MountMuzzle(Actor& hero, Host::Transform& muzzle) {
    muzzle.SetParent(&hero.GraphicTransform(), false);
    muzzle.SetLocalRotation(Host::Rotation::identity());
}

Host::Vector3 BoneWorldPosition(const Actor& hero, const Host::Skeleton::Bone& bone) {
    // The bone's world coordinates are relative to the skeleton, so the hero's transform is still
    // needed to place them in the scene.
    return hero.CachedTransform().TransformPoint({bone.worldX(), bone.worldY(), 0.f});
}

// ---- the guard ----

void DamageGuard::Raise(Actor& hero) {
    if (_raised) return;
    // Built on the first raise and reused, so it keeps the _reduction of that moment.
    if (!_modifier) _modifier = std::make_shared<StatModifier>(_reduction, StatModType::Flat, this);
    hero.Stats().AddModifier(Attributes::StatKeys::DmgReduction, _modifier, this);
    _raised = true;
}

// Must be given the hero that was raised, since the flag does not record which one it was.
// Lowering an unraised guard does nothing.
void DamageGuard::Lower(Actor& hero) {
    if (!_raised) return;
    hero.Stats().RemoveModifier(Attributes::StatKeys::DmgReduction, _modifier);
    _raised = false;
}

// ---- the backdrop ----

void UltimateBackdrop::Show(Host::GameObject& backdropTemplate) {
    auto camera = ServiceLocator::CameraManager();
    Host::Vector3 centre = camera ? camera->CameraViewCenterPosition() : Host::Vector3{};
    centre.z = 0.f;
    // A fade still running from Hide would go on lowering the alpha set below.
    Host::Tweens::Kill(_fadeTween);
    // Spawned on the first call and then reused while it exists; later calls only move it and
    // restore its alpha.
    if (!_transform.get()) {
        Host::GameObject* backdrop = PoolFactory::Spawn(backdropTemplate, centre, Host::Rotation::identity()).get();
        if (!backdrop) return;
        _transform = Host::Handle<Host::Transform>(backdrop->transform());
        _renderer = Host::Handle<Host::SpriteRenderer>(backdrop->GetComponent<Host::SpriteRenderer>());
    }
    _transform->SetPosition(centre);
    if (Host::SpriteRenderer* renderer = _renderer.get()) Tallowpine::Util::SpriteRendererExtension::SetAlpha(*renderer, kAlpha);
}

// Fades to zero alpha but keeps the object, which is why Show can bring it back without a new
// spawn.
void UltimateBackdrop::Hide(float duration) {
    Host::SpriteRenderer* renderer = _renderer.get();
    if (!renderer) return;
    // The callbacks hold a copy of the handle rather than this object, so they can check whether
    // the renderer still exists on each tween step.
    auto handle = _renderer;
    _fadeTween = Host::Tweens::FadeAlpha(
                     *renderer, [handle] { return handle ? handle->color.a : 0.f; },
                     [handle](float a) {
                         if (Host::SpriteRenderer* r = handle.get()) Tallowpine::Util::SpriteRendererExtension::SetAlpha(*r, a);
                     },
                     0.f, duration)
                     .id();
}

}  // namespace Framework::Character
