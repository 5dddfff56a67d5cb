#pragma once
// The animation engine over one skeleton component: the actor's logical animation names resolved
// through the current animation set, played on track 0, plus the skeleton's skins, events, bones
// and slots. Monsters and other skeleton actors use it; the hero's engine extends it.

#include <string>
#include <string_view>
#include <vector>

#include "game/battle/actors/animation/AnimationEventListeners.h"
#include "game/battle/actors/animation/AnimationSet.h"
#include "game/core/engines/IAnimationEngine.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host::Skeleton {
class SkeletonAnimation;
}

namespace Framework::Character {

// The set logic shared by the engine over a world skeleton and the one over a UI skeleton; they
// differ in which component they drive and in how the default set is made.
class SkeletonAnimationEngineBase : public Host::Behaviour, public IAnimationEngine {
public:
    static constexpr int FramePerSecond = 60;
    static constexpr float DistanceScale = 0.013333334f;  // one animation-event unit: 1/75 world unit

    SkeletonAnimationEngineBase() = default;
    // A copy (template instance, pooled copy) keeps the configured sets and looks its own skeleton up.
    SkeletonAnimationEngineBase(const SkeletonAnimationEngineBase& other);
    SkeletonAnimationEngineBase& operator=(const SkeletonAnimationEngineBase&) = delete;

    // --- IAnimationEngine
    float ObjectRelativeScale() const override;
    CountedLock& AnimationLock() override { return _lock; }
    const CountedLock& AnimationLock() const override { return _lock; }
    bool IsCurrentAnimationComplete() const override;
    const std::string& CurrentAnimationName() const override;
    void SetTimeScale(float scale) override;
    float TimeScale() const override;
    void SetClearStateOnDisable(bool clear) override;
    bool ClearStateOnDisable() const override;
    void Initialize() override;
    void Tick() override {}  // skeletons advance through the shared updater
    void SubscribeEvent(const AnimationEventCallback& callback) override;
    void UnsubcribeEvent(const AnimationEventCallback& callback) override;
    void InterruptAnimation() override;
    void ChangeAnimationSet(std::string_view key) override;
    void ChangeToDefaultAnimationSet() override;
    void ResetPose() override;
    void SetFlipX(bool flip) override;
    void SetFlipY(bool flip) override;
    void SetActiveRagdoll(bool) override {}
    float GetAnimationDuration(std::string_view animName) const override;
    float FrameToSeconds(int frameNumber) const override;
    void SetSkin(std::shared_ptr<const Host::Skeleton::Skin> skin) override;
    void ApplySkin() override;
    bool TryFindSkin(std::string_view skinName, std::shared_ptr<const Host::Skeleton::Skin>& skin) override;
    const Host::Skeleton::Animation* FindAnimation(std::string_view animName) const override;
    int FindSlotIndex(std::string_view slotName) const override;
    const Host::Skeleton::EventData* FindEvent(std::string_view eventName) const override;
    Host::Skeleton::Bone* FindBone(std::string_view name) override;
    void UpdateLocal(BoneUpdateCallback update) override;
    std::vector<std::string> GetAnimationNamesContainString(std::string_view sub) const override;
    bool HasAnimation(std::string_view animName) const override;
    bool IsPlaying(std::string_view animName) const override;
    void ChangeAnimation(std::string_view animName, bool loop, bool restart) override;
    void ForceChangeAnimation(std::string_view animName, bool loop, bool restart) override;
    bool EnsureSetAnimation(std::string_view animName, bool loop, bool restart) override;
    bool ForceEnsureSetAnimation(std::string_view animName, bool loop, bool restart) override;

    // --- beyond the interface
    // The skeleton driven; found (initialising the engine) on first use. Null when there is none.
    Host::Skeleton::SkeletonAnimation* SkeletonAnimation() const;
    const std::vector<AnimationSet>& AnimationSets() const { return _animationSets; }
    // Template configuration: sets added here are indexed by the next Initialize.
    std::vector<AnimationSet>& MutableAnimationSets() { return _animationSets; }
    // "" for an empty name; the current set's swap when it lists the name; the name otherwise.
    std::string_view GetSwapAnimation(std::string_view name) const;
    bool HasSwapAnimation(std::string_view name) const;
    // The first set; null while the list is empty.
    AnimationSet* GetDefaultAnimationSet();
    AnimationSet* CurrentAnimationSet() const;

protected:
    virtual Host::Skeleton::SkeletonAnimation* FindSkeletonComponent() const = 0;
    // The component, initialising first while it has not been found.
    Host::Skeleton::SkeletonAnimation* Component() const;

    std::vector<AnimationSet> _animationSets;
    int _currentAnimationSet = -1;

private:
    Host::Handle<Host::Skeleton::SkeletonAnimation> _skeletonAnimation;
    bool _initialized = false;
    CountedLock _lock;
    AnimationEventListeners _eventListeners;
};

class SpineAnimationEngine : public SkeletonAnimationEngineBase {
public:
    void InitializeDefaultSet() override;
    // A new set listing every skeleton animation under its own name (not made current); a key in
    // use logs "Duplicate set <key>" and changes nothing.
    virtual void AddNewAnimationSet(std::string_view key);
    // The first set whose keyword equals `key`; null when none does.
    AnimationSet* GetAnimationSet(std::string_view key);

protected:
    Host::Skeleton::SkeletonAnimation* FindSkeletonComponent() const override;
};

}  // namespace Framework::Character
