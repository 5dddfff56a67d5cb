#pragma once
// The animation engine of a body assembled from one skeleton per equipment piece (helm, chest,
// gloves, boots, weapon and its effect). Every part has the same bones and animations: changes go
// to every part, a replaced part resumes where the old one was, and each tick the parts are
// layered by the matching slots of the chest skeleton. The chest part is the master: it answers
// every question about the current animation, its events and its data. Before a chest part is
// attached the master questions answer as for an empty skeleton.

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/battle/actors/animation/AnimationEventListeners.h"
#include "game/battle/actors/animation/AnimationSet.h"
#include "game/core/engines/IAnimationEngine.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"
#include "host/skeleton/Material.h"

namespace Host {
class GameObject;
}
namespace Host::Skeleton {
class MeshRenderer;
class SkeletonAnimation;
}  // namespace Host::Skeleton

namespace Framework::Character {

enum class ItemSkeleton : int { Helm = 0, Chest = 1, GloveL = 2, GloveR = 3, BootL = 4, BootR = 5, Weapon = 6, WeaponEffect = 7 };

class MultiSlotAnimationEngine : public Host::Behaviour, public IAnimationEngine {
public:
    static constexpr const char* HelmSlot = "head";
    static constexpr const char* ChestSlot = "torso";
    static constexpr const char* GloveLSlot = "Rear-arm";
    static constexpr const char* GloveRSlot = "Front-arm";
    static constexpr const char* BootLSlot = "Rear-foot-1";
    static constexpr const char* BootRSlot = "Front-foot-1";
    static constexpr const char* WeaponSlot = "weapon";
    static constexpr const char* WeaponEffectSlot = "Front-arm";
    static constexpr int FramePerSecond = 60;
    static constexpr float DistanceScale = 0.01f;  // as the multi-slot skeletons are authored
    static constexpr int WeaponEffectSortingOrder = 100;  // always above the body parts

    // The chest slot a part is layered by; "head" for the helm and anything unknown.
    static const char* GetSlotName(ItemSkeleton part);

    // One attached part.
    class SkeletonItemSlot {
    public:
        SkeletonItemSlot(ItemSkeleton type, std::string slotName, Host::Skeleton::SkeletonAnimation& skeleton);
        const std::string& SlotName() const { return _slotName; }
        ItemSkeleton type() const { return _type; }
        Host::Skeleton::SkeletonAnimation* SkeletonAnimation() const { return _skeletonAnimation.get(); }
        Host::Skeleton::MeshRenderer* Renderer() const;
        void UpdateSkeletonAnimation(Host::Skeleton::SkeletonAnimation& skeleton);
        // Index of the chest skeleton's slot named SlotName (its setup draw order); -1 for none.
        int Slot = -1;
        // The renderer's sorting order becomes the slot's place in the chest skeleton's data.
        void UpdateDrawOrder();

    private:
        ItemSkeleton _type;
        std::string _slotName;
        Host::Handle<Host::Skeleton::SkeletonAnimation> _skeletonAnimation;
    };

    // The engine's own sets: entries are indexed only by InitializeRuntime.
    class AnimationSet {
    public:
        AnimationSet() = default;
        explicit AnimationSet(std::string keyword) : _keyword(std::move(keyword)) {}
        const std::string& Keyword() const { return _keyword; }
        void SetKeyword(std::string keyword) { _keyword = std::move(keyword); }
        const std::vector<SwappableAnimation>& SwappableAnimations() const { return _swapAnimations; }
        void InitializeRuntime();
        void Clear() { _swapAnimations.clear(); }
        void AddSwapAnimation(std::string original, std::string swap) { _swapAnimations.emplace_back(std::move(original), std::move(swap)); }
        bool HasAnimation(std::string_view name) const { return _swapDict.find(name) != _swapDict.end(); }
        std::string_view GetSwapAnimation(std::string_view name) const;
        // The skeleton animations the set plays.
        std::vector<std::string> AnimationNames() const;

    private:
        std::string _keyword;
        std::vector<SwappableAnimation> _swapAnimations;
        AnimationNameMap _swapDict;
    };

    MultiSlotAnimationEngine() = default;
    MultiSlotAnimationEngine(const MultiSlotAnimationEngine& other);  // configuration only, no parts
    MultiSlotAnimationEngine& operator=(const MultiSlotAnimationEngine&) = delete;

    // Template configuration.
    Host::Handle<Host::Transform> _graphicTransform;  // parts go under it (this object when unset)
    bool _lockColor = false;
    std::vector<AnimationSet>& MutableAnimationSets() { return _animationSets; }
    const std::vector<AnimationSet>& AnimationSets() const { return _animationSets; }

    // --- IAnimationEngine
    float ObjectRelativeScale() const override { return 1.f; }
    CountedLock& AnimationLock() override { return _lock; }
    const CountedLock& AnimationLock() const override { return _lock; }
    bool IsCurrentAnimationComplete() const override;
    const std::string& CurrentAnimationName() const override;
    void SetTimeScale(float scale) override;
    float TimeScale() const override;
    void SetClearStateOnDisable(bool clear) override;
    bool ClearStateOnDisable() const override;
    void Initialize() override;
    void InitializeDefaultSet() override;
    void Tick() override;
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
    Host::Skeleton::Bone* FindBone(std::string_view) override { return nullptr; }
    void UpdateLocal(BoneUpdateCallback) override {}
    std::vector<std::string> GetAnimationNamesContainString(std::string_view sub) const override;
    // Whether the first set (not the current one) lists the name.
    bool HasAnimation(std::string_view animName) const override;
    bool IsPlaying(std::string_view animName) const override;
    void ChangeAnimation(std::string_view animName, bool loop, bool restart) override;
    void ForceChangeAnimation(std::string_view animName, bool loop, bool restart) override;
    bool EnsureSetAnimation(std::string_view animName, bool loop, bool restart) override;
    // The master starts first; the other parts start on the next call, once the master plays it.
    bool ForceEnsureSetAnimation(std::string_view animName, bool loop, bool restart) override;

    // --- beyond the interface
    Host::Skeleton::SkeletonAnimation* SkeletonAnimation() const;  // the master, initialising first
    std::string_view GetSwapAnimation(std::string_view name) const;
    bool HasSwapAnimation(std::string_view name) const;
    float SkeletonAlpha() const;
    void SetSkeletonAlpha(float alpha);
    void SetActiveRenderer(bool active);
    void SetTintColor(Host::Color color);
    void SetActiveTintBlack(bool active);
    void SetWhiteFadingAmount(float value);
    // Every part's own material instance gets alpha `a`; ignores the colour lock.
    void SetTintColorAlpha(float a);
    // Attaches (or replaces) the part of that type with a pooled copy of `partTemplate`.
    void SetGraphicSlot(ItemSkeleton skeleton, Host::GameObject& partTemplate);
    SkeletonItemSlot* FindItemSkeletonSlot(ItemSkeleton type);
    const std::vector<SkeletonItemSlot>& Slots() const { return _slots; }
    void ApplyMasterSlot();

private:
    Host::Skeleton::SkeletonAnimation* Master() const;  // initialising first
    AnimationSet* CurrentSet() const;
    template <class Set> void WriteBlocks(Set&& set);

    std::vector<AnimationSet> _animationSets;
    int _currentAnimationSet = -1;
    bool _initialized = false;
    Host::Handle<Host::Skeleton::SkeletonAnimation> _masterSkeletonAnimation;
    std::unordered_set<std::string, TransparentStringHash, std::equal_to<>> _animationLookup;
    Host::Skeleton::MaterialPropertyBlock _propBlock;
    std::vector<SkeletonItemSlot> _slots;
    CountedLock _lock;
    AnimationEventListeners _eventListeners;
};

}  // namespace Framework::Character
