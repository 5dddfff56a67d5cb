/*
 * Declares the abstract interface through which callers play animations, swap sets and skins, and
 * reach the skeleton's bones, slots and events. Locking is the part with code here: the SetLock
 * forms and Lock all go through the one CountedLock that AnimationLock returns. Playback comes in
 * plain and forced forms, and the Ensure pair also reports completion, so a caller can repeat the
 * request each tick and move on once it returns true.
 */
#pragma once
// The animation engine over the skeletal-animation runtime: animation sets, ensure-once-per-frame
// playback, skins, and the runtime's events, bones and slots.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/engines/CountedLock.h"
#include "host/events/Callback.h"

namespace Host::Skeleton {
// Declarations are enough because the interface names these types only through pointers,
// references and template arguments. Code that looks inside them needs their full definitions.
class Animation;
class Bone;
class Skin;
class SkeletonAnimation;
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Character {

using AnimationEventCallback = Host::Callback<Host::Skeleton::TrackEntry&, const Host::Skeleton::Event&>;
using BoneUpdateCallback = std::function<void(Host::Skeleton::SkeletonAnimation&)>;

class IAnimationEngine {
public:
    virtual ~IAnimationEngine() = default;

    virtual float ObjectRelativeScale() const = 0;
    // Counted: the plain form is the shared direct holder, the other a holder's own hold.
    virtual CountedLock& AnimationLock() = 0;
    // Lets the const Lock() read the state without being able to set it.
    virtual const CountedLock& AnimationLock() const = 0;
    void SetLock(bool locked) { AnimationLock().Set(locked); }
    // Independent of the plain form: after SetLock(true) and SetLock(holder, true), a plain
    // SetLock(false) still leaves Lock() true until the holder gives its hold back.
    void SetLock(LockHolds& holder, bool locked) { AnimationLock().Set(holder, locked); }
    bool Lock() const { return AnimationLock().IsLocked(); }
    virtual bool IsCurrentAnimationComplete() const = 0;
    // Returned by reference, so copy the name if it must outlast a change of animation.
    virtual const std::string& CurrentAnimationName() const = 0;
    virtual void SetTimeScale(float scale) = 0;
    virtual float TimeScale() const = 0;
    virtual void SetClearStateOnDisable(bool clear) = 0;
    virtual bool ClearStateOnDisable() const = 0;
    virtual void Initialize() = 0;
    virtual void InitializeDefaultSet() = 0;
    virtual void Tick() = 0;
    virtual void SubscribeEvent(const AnimationEventCallback& callback) = 0;
    virtual void UnsubcribeEvent(const AnimationEventCallback& callback) = 0;
    virtual void InterruptAnimation() = 0;
    // Names arrive as views; an implementation that keeps one past the call must copy it.
    virtual void ChangeAnimationSet(std::string_view key) = 0;
    virtual void ChangeToDefaultAnimationSet() = 0;
    virtual void ResetPose() = 0;
    virtual void SetFlipX(bool flip) = 0;
    virtual void SetFlipY(bool flip) = 0;
    virtual void SetActiveRagdoll(bool active) = 0;
    virtual float GetAnimationDuration(std::string_view animName) const = 0;
    virtual float FrameToSeconds(int frameNumber) const = 0;
    // Passed as shared ownership, so an engine that stores the pointer keeps the skin alive after
    // the caller drops its own.
    virtual void SetSkin(std::shared_ptr<const Host::Skeleton::Skin> skin) = 0;
    virtual void ApplySkin() = 0;
    virtual bool TryFindSkin(std::string_view skinName, std::shared_ptr<const Host::Skeleton::Skin>& skin) = 0;
    virtual const Host::Skeleton::Animation* FindAnimation(std::string_view animName) const = 0;
    virtual int FindSlotIndex(std::string_view slotName) const = 0;
    virtual const Host::Skeleton::EventData* FindEvent(std::string_view eventName) const = 0;
    virtual Host::Skeleton::Bone* FindBone(std::string_view name) = 0;
    // The function is taken by value and may be kept, so anything it captures by reference must
    // live as long as it can still run.
    virtual void UpdateLocal(BoneUpdateCallback update) = 0;
    virtual std::vector<std::string> GetAnimationNamesContainString(std::string_view sub) const = 0;
    virtual bool HasAnimation(std::string_view animName) const = 0;
    virtual bool IsPlaying(std::string_view animName) const = 0;
    virtual void ChangeAnimation(std::string_view animName, bool loop, bool restart) = 0;
    // The forced form is for changes that must go through while the animation lock is held.
    virtual void ForceChangeAnimation(std::string_view animName, bool loop, bool restart) = 0;
    // True once the animation was already playing and has completed (never on the frame it starts).
    virtual bool EnsureSetAnimation(std::string_view animName, bool loop, bool restart) = 0;
    virtual bool ForceEnsureSetAnimation(std::string_view animName, bool loop, bool restart) = 0;
};

}  // namespace Framework::Character
