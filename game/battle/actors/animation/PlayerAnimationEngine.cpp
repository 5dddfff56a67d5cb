/*
 * Extends the single-skeleton engine with logical animation names and a weapon effect skeleton
 * that follows the body. Animation sets are reduced to last name segments, optionally with a
 * prefix for the name actually played, and then indexed. Changes of animation, flip, pose and time
 * scale go to the base class first and then to the effect, if there is one. The effect is given
 * the same swapped name as the body, so both skeletons need matching animation names.
 */
#include "game/battle/actors/animation/PlayerAnimationEngine.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Character {

namespace Sk = Host::Skeleton;
using Ext = SkeletonAnimationExtension;

void PlayerAnimationEngine::Initialize() {
    // Only once: sets built later by the stage (with a mastery prefix) must keep their prefix when
    // the actor initialises its engines again.
    if (!_configuredSetsNormalized) {
        _configuredSetsNormalized = true;
        // The virtual call lands in this class's override, which normalises every configured set
        // before the base class goes on to initialise.
        if (!_animationSets.empty()) InitializeDefaultSet();
    }
    SpineAnimationEngine::Initialize();
}

bool PlayerAnimationEngine::IsCurrentAnimationComplete() const {
    // The body is asked first; a spawned effect then has to be finished as well, so an effect
    // longer than the body's animation delays completion.
    if (!SpineAnimationEngine::IsCurrentAnimationComplete()) return false;
    Sk::SkeletonAnimation* effect = _effectSkeletonAnimation.get();
    return !effect || Ext::IsCurrentAnimationComplete(effect);
}

void PlayerAnimationEngine::SetTimeScale(float scale) {
    SpineAnimationEngine::SetTimeScale(scale);
    if (Sk::SkeletonAnimation* effect = _effectSkeletonAnimation.get()) effect->timeScale = scale;
}

float PlayerAnimationEngine::TimeScale() const { return SpineAnimationEngine::TimeScale(); }

// A null prefix gives identity entries. With "axe/", an entry "sword/run" becomes Original "run"
// and NewAnimation "axe/run"; nothing is inserted between the two, so the prefix must bring its
// own separator.
void PlayerAnimationEngine::Normalize(AnimationSet& set, const std::string* prefix) {
    for (SwappableAnimation& s : set.MutableSwappableAnimations()) {
        // The segment is copied into a new string before the assignment, because the source of the
        // segment is the very string being overwritten.
        s.Original = std::string(LastNameSegment(s.Original));
        s.NewAnimation = prefix ? *prefix + s.Original : s.Original;
    }
    // Shortening makes names collide: "sword/run" and "axe/run" both end up as "run". The repeats
    // have to go before the set is indexed.
    set.RemoveDuplicate();
}

void PlayerAnimationEngine::AddNewAnimationSet(std::string_view key) {
    SpineAnimationEngine::AddNewAnimationSet(key);
    if (AnimationSet* set = GetAnimationSet(key)) {
        Normalize(*set, nullptr);
        // Indexed after Normalize, since lookups use the table and not the list; otherwise the
        // shortened names wouldn't be found.
        set->InitializeRuntime();
    }
}

void PlayerAnimationEngine::AddNewAnimationSet(std::string_view key, std::string_view prefix) {
    SpineAnimationEngine::AddNewAnimationSet(key);
    if (AnimationSet* set = GetAnimationSet(key)) {
        const std::string p(prefix);
        Normalize(*set, &p);
        set->InitializeRuntime();
    }
}

// Touches every set, not just the default one, and so would reset prefixed entries to their plain
// names. That is why Initialize calls it for configured sets only the first time.
void PlayerAnimationEngine::InitializeDefaultSet() {
    SpineAnimationEngine::InitializeDefaultSet();
    // Configured swaps become identity entries on the logical names; Initialize indexes them next.
    for (AnimationSet& set : _animationSets) Normalize(set, nullptr);
}

void PlayerAnimationEngine::AddAnimationPrefix(std::string_view setKey, std::string_view prefix) {
    AnimationSet* set = GetAnimationSet(setKey);
    if (!set) {
        Host::Log::Error("No animation set " + std::string(setKey));
        return;
    }
    set->AddAnimationNamePrefix(prefix);
}

void PlayerAnimationEngine::CleanAnimationSet() { _animationSets.clear(); }

void PlayerAnimationEngine::SetSkeletonDataAsset(std::shared_ptr<const Sk::SkeletonData> data) {
    if (Sk::SkeletonAnimation* body = SkeletonAnimation()) {
        body->SetSkeletonData(std::move(data));
        // True forces a rebuild even though the body is already valid; the calls with false
        // elsewhere are made only for skeletons that aren't.
        body->Initialize(true);
    }
}

void PlayerAnimationEngine::SpawEffect(Host::GameObject& effectTemplate) {
    Host::Transform* parent = _graphicTransform ? _graphicTransform.get() : &transform();
    // Pooled from the first use on, so a replaced part goes back to be reused.
    Tallowpine::Pooling::PoolFactory::WarmPool(effectTemplate, 1);
    Host::GameObject& copy = *Tallowpine::Pooling::PoolFactory::Spawn(effectTemplate, parent);
    Sk::SkeletonAnimation* effect = copy.GetComponentInChildren<Sk::SkeletonAnimation>(true);
    if (!effect) {
        Host::Log::Error("Effect template " + effectTemplate.name() + " has no skeleton");
        return;
    }
    if (!effect->valid()) effect->Initialize(false);  // parses its data now, not on the first swing
    // Reached only with a usable skeleton, so a template without one leaves the previously
    // followed effect in place.
    _effectSkeletonAnimation = Host::Handle<Sk::SkeletonAnimation>(*effect);
}

void PlayerAnimationEngine::ResetPose() {
    SpineAnimationEngine::ResetPose();
    if (Sk::SkeletonAnimation* effect = _effectSkeletonAnimation.get(); effect && effect->skeleton())
        effect->skeleton()->SetToSetupPose();
}

// The handle is resolved on each call, so with no effect, or one that has no skeleton yet, only
// the body is flipped.
void PlayerAnimationEngine::SetFlipX(bool flip) {
    SpineAnimationEngine::SetFlipX(flip);
    if (Sk::SkeletonAnimation* effect = _effectSkeletonAnimation.get(); effect && effect->skeleton())
        effect->skeleton()->scaleX = flip ? -1.f : 1.f;
}

void PlayerAnimationEngine::SetFlipY(bool flip) {
    SpineAnimationEngine::SetFlipY(flip);
    if (Sk::SkeletonAnimation* effect = _effectSkeletonAnimation.get(); effect && effect->skeleton())
        effect->skeleton()->scaleY = flip ? -1.f : 1.f;
}

// The caller's `restart` reaches the body only; the effect is always given false.
void PlayerAnimationEngine::ForceChangeAnimation(std::string_view animName, bool loop, bool restart) {
    SpineAnimationEngine::ForceChangeAnimation(animName, loop, restart);
    if (Sk::SkeletonAnimation* effect = _effectSkeletonAnimation.get())
        Ext::ChangeAnimation(effect, GetSwapAnimation(animName), loop, false);
}

bool PlayerAnimationEngine::ForceEnsureSetAnimation(std::string_view animName, bool loop, bool restart) {
    SkeletonAnimation();
    // A name the current set doesn't list gives false without starting anything, so a caller must
    // not simply repeat until true for unknown names.
    if (!HasSwapAnimation(animName)) return false;
    const bool body = SpineAnimationEngine::ForceEnsureSetAnimation(animName, loop, restart);
    Sk::SkeletonAnimation* effect = _effectSkeletonAnimation.get();
    if (!effect) return body;
    if (!body) return false;  // the body has just started it; the effect follows on the next call
    // With an effect, a new animation takes three calls: the first starts the body, the second
    // finds it playing and starts the effect, and the third finds both and returns true.
    return Ext::EnsureSetAnimation(effect, GetSwapAnimation(animName), loop, false);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::PlayerAnimationEngine, Framework::Character::SpineAnimationEngine)
    .Field("graphicTransform", &Framework::Character::PlayerAnimationEngine::_graphicTransform);
