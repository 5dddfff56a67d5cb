#pragma once
// The hero's animation engine: one skeleton holds every weapon's animations under "<group>/<name>",
// the sets list each logical name once and a per-mastery prefix picks the weapon's own animation;
// a weapon's effect skeleton, spawned under the hero's graphic, repeats every change of the body
// one call behind it.

#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
class GameObject;
class Transform;
}  // namespace Host
namespace Host::Skeleton {
class SkeletonData;
}

namespace Framework::Character {

class PlayerAnimationEngine : public SpineAnimationEngine {
public:
    PlayerAnimationEngine() = default;

    Host::Handle<Host::Transform> _graphicTransform;  // the effect goes under it (this object when unset)

    // The first time, sets configured on the template are reduced to their logical names too.
    void Initialize() override;
    bool IsCurrentAnimationComplete() const override;
    void SetTimeScale(float scale) override;
    float TimeScale() const override;
    void InitializeDefaultSet() override;
    void AddNewAnimationSet(std::string_view key) override;
    void ResetPose() override;
    void SetFlipX(bool flip) override;
    void SetFlipY(bool flip) override;
    void ForceChangeAnimation(std::string_view animName, bool loop, bool restart) override;
    bool ForceEnsureSetAnimation(std::string_view animName, bool loop, bool restart) override;

    // A set of every logical name (last segments, the first in data order), playing prefix + name.
    void AddNewAnimationSet(std::string_view key, std::string_view prefix);
    // Every entry of the set `setKey` plays prefix + its logical name; an unknown key logs an error.
    void AddAnimationPrefix(std::string_view setKey, std::string_view prefix);
    // Empties the set list; the caller adds a set and makes it current before playing.
    void CleanAnimationSet();
    // The body gets new data and is rebuilt from scratch; the sets are left as they are.
    void SetSkeletonDataAsset(std::shared_ptr<const Host::Skeleton::SkeletonData> data);
    // Spawns the weapon effect from its pool under the graphic object and follows it from now on.
    void SpawEffect(Host::GameObject& effectTemplate);
    Host::Skeleton::SkeletonAnimation* EffectSkeleton() const { return _effectSkeletonAnimation.get(); }

private:
    void Normalize(AnimationSet& set, const std::string* prefix);
    Host::RuntimeOnly<Host::Handle<Host::Skeleton::SkeletonAnimation>> _effectSkeletonAnimation;
    Host::RuntimeOnly<bool> _configuredSetsNormalized;
};

}  // namespace Framework::Character
