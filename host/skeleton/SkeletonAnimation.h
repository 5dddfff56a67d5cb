#pragma once
// The skeleton component: skeleton data, a posed skeleton, its animation state and its renderer
// state. The shared updater (SkeletonUpdater) steps every enabled one once per frame; nothing is
// drawn headless, but every value a back end would draw is here for tests to read.

#include <memory>
#include <string>
#include <string_view>

#include "host/core/Component.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/Callbacks.h"
#include "host/skeleton/Material.h"
#include "host/skeleton/Skeleton.h"

namespace Host::Skeleton {

class SkeletonAnimation;

// Components on a skeleton's object that hear its animations; they join on enable and leave on
// disable. Delivered after the entry's and the state's own callbacks.
class ISkeletonListener {
public:
    virtual ~ISkeletonListener() = default;
    virtual void OnAnimationStart(SkeletonAnimation& skeleton, TrackEntry& entry) { (void)skeleton, (void)entry; }
    virtual void OnAnimationComplete(SkeletonAnimation& skeleton, TrackEntry& entry) { (void)skeleton, (void)entry; }
    virtual void OnAnimationEnd(SkeletonAnimation& skeleton, TrackEntry& entry) { (void)skeleton, (void)entry; }
    virtual void OnAnimationEvent(SkeletonAnimation& skeleton, TrackEntry& entry, const Event& e) {
        (void)skeleton, (void)entry, (void)e;
    }
};

class SkeletonAnimation : public Behaviour {
public:
    SkeletonAnimation();
    SkeletonAnimation(const SkeletonAnimation& other);  // same data and settings, a fresh state
    ~SkeletonAnimation() override;

    // Settings read by Initialize (and editable in templates).
    std::string skeletonDataKey;    // loaded through SkeletonDataCache
    std::string initialSkinName;    // empty: the default skin
    std::string animationName;      // played on track 0 at initialisation, when set
    bool loop = false;
    float timeScale = 1.f;          // playback speed factor of this skeleton
    bool clearStateOnDisable = false;
    bool unscaledTime = false;      // steps on real time, ignoring the game's time scale

    // Data to use instead of the key (a preloaded asset); Initialize(true) applies it.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    void SetSkeletonDataKey(std::string key);
    // Drops the data reference (so the cache can release it); the component becomes invalid.
    void ClearSkeletonData();
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    // Builds skeleton and state from the data; when already valid, only with `overwrite`.
    // Tells the rebuild listeners whenever it builds.
    void Initialize(bool overwrite);
    bool valid() const { return skeleton_ != nullptr; }

    // Null while invalid.
    Host::Skeleton::Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    // Track 0 shorthand and clean-up.
    TrackEntry* SetAnimation(std::string_view name, bool loop) { return state_ ? state_->SetAnimation(0, name, loop) : nullptr; }
    void ClearState();  // every track cleared, setup pose

    MeshRenderer& meshRenderer() { return renderer_; }
    const MeshRenderer& meshRenderer() const { return renderer_; }

    // Bone callbacks of each step: after the animations posed the local values, after the world
    // transforms, and when the step is done.
    CallbackList<SkeletonAnimation&> UpdateLocal, UpdateWorld, UpdateComplete;
    // Initialize built a new skeleton (followers look their bones up again).
    CallbackList<SkeletonAnimation&> OnRebuild;

    // One step of `delta` seconds: tracks, pose, bone callbacks, world transforms, then the
    // events of the step. The updater calls it; tests may too.
    void StepAnimation(float delta);

    // Place in the fixed stepping order: creation order.
    std::uint64_t creationOrder() const { return creationOrder_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Forward(EventType type, TrackEntry& entry, const Event* e);
    void SubscribeForwarders();
    void Retire();

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Host::Skeleton::Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    // A rebuild from inside one of its own callbacks must not free what the callback runs on:
    // the old skeleton and state live until the next step.
    std::unique_ptr<Host::Skeleton::Skeleton> retiredSkeleton_;
    std::unique_ptr<AnimationState> retiredState_;
    MeshRenderer renderer_;
    std::uint64_t creationOrder_ = 0;
};

// The variant drawn on a UI canvas: its own graphic colour (alpha fades with the dialog) and,
// like dialogs, real time by default.
class SkeletonGraphic : public SkeletonAnimation {
public:
    SkeletonGraphic() { unscaledTime = true; }
    SkeletonGraphic(const SkeletonGraphic&) = default;
    Color color = Color::white();
};

}  // namespace Host::Skeleton
