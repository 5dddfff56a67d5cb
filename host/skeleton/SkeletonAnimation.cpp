/*
 * Builds a skeleton and its animation state from shared data, then poses them once per step.
 * Initialize takes the data it was given or loads it by key, wires the state's callbacks to
 * Forward and leaves the skeleton posed; StepAnimation then needs that pair and does nothing
 * without it. Skeleton and state are created together and retired together, so either one being
 * set implies the other. Enabling and disabling adds the component to SkeletonUpdater and takes it
 * off again.
 */
#include "host/skeleton/SkeletonAnimation.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/skeleton/SkeletonUpdater.h"

namespace Host::Skeleton {

SkeletonAnimation::SkeletonAnimation() : creationOrder_(SkeletonUpdater::NextCreationOrder()) {}

// The skeleton, the state and the callback lists are left out, so a copy starts invalid and
// without listeners until Initialize runs on it. It shares the data pointer but takes its own
// place in the stepping order.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Behaviour(other),
      skeletonDataKey(other.skeletonDataKey),
      initialSkinName(other.initialSkinName),
      animationName(other.animationName),
      loop(other.loop),
      timeScale(other.timeScale),
      clearStateOnDisable(other.clearStateOnDisable),
      unscaledTime(other.unscaledTime),
      data_(other.data_),
      renderer_(other.renderer_),
      creationOrder_(SkeletonUpdater::NextCreationOrder()) {}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }

// Dropping the data makes the next build load by the new key, since Initialize prefers data it
// already holds. A skeleton that is already built keeps running until Initialize(true).
void SkeletonAnimation::SetSkeletonDataKey(std::string key) {
    skeletonDataKey = std::move(key);
    data_.reset();
}

void SkeletonAnimation::ClearSkeletonData() {
    data_.reset();
    Retire();
}

// Moves only what exists: ClearSkeletonData followed by Initialize retires twice, and the second
// call, finding null, must not wipe what the first one parked.
void SkeletonAnimation::Retire() {
    if (skeleton_) retiredSkeleton_ = std::move(skeleton_);
    if (state_) retiredState_ = std::move(state_);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    if (!data_ && !skeletonDataKey.empty()) data_ = SkeletonDataCache::Load(skeletonDataKey);
    // Comes before the data check, so a failed load leaves the component invalid instead of still
    // running the old skeleton.
    Retire();
    if (!data_) return;  // invalid until it gets data; the cache has said why

    skeleton_ = std::make_unique<Host::Skeleton::Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    // An unknown skin is logged and the build goes on.
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
        Log::Error("Skin not found: \"" + initialSkinName + "\" in skeleton \"" + data_->name() + "\"");
    skeleton_->SetSlotsToSetupPose();
    // A material that is already set survives a rebuild.
    if (!renderer_.sharedMaterial()) renderer_.SetSharedMaterial(SkeletonUpdater::SharedMaterial(data_->name()));
    // Must precede SetAnimation, or callbacks raised while the first animation is set would not be
    // forwarded.
    SubscribeForwarders();
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
    // Posed here as well, so rebuild listeners see valid world transforms before the first step.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    OnRebuild.Invoke(*this);
}

void SkeletonAnimation::SubscribeForwarders() {
    // The state dies with this component, so the captured pointer never outlives it.
    state_->onStart.Add([this](TrackEntry& e) { Forward(EventType::Start, e, nullptr); });
    state_->onComplete.Add([this](TrackEntry& e) { Forward(EventType::Complete, e, nullptr); });
    state_->onEnd.Add([this](TrackEntry& e) { Forward(EventType::End, e, nullptr); });
    state_->onEvent.Add([this](TrackEntry& e, const Event& ev) { Forward(EventType::Event, e, &ev); });
}

void SkeletonAnimation::ClearState() {
    if (!state_) return;
    state_->ClearTracks();
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::StepAnimation(float delta) {
    retiredState_.reset();
    retiredSkeleton_.reset();
    if (!state_) return;
    state_->Update(delta * timeScale);
    // Animations blend over what the bones hold, so each step starts from the setup pose, not from
    // the last step's result.
    skeleton_->SetBonesToSetupPose();
    state_->Apply(*skeleton_);
    // Most skeletons have no per-frame listeners: an empty list is not walked.
    if (!UpdateLocal.empty()) UpdateLocal.Invoke(*this);
    if (!skeleton_) return;  // a callback cleared the data
    skeleton_->UpdateWorldTransform();
    if (!UpdateWorld.empty()) UpdateWorld.Invoke(*this);
    if (!state_) return;
    // Events go out after the world transforms, so their listeners read this step's final bones.
    state_->DeliverEvents();
    if (!UpdateComplete.empty()) UpdateComplete.Invoke(*this);
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::OnEnable() { SkeletonUpdater::Add(*this); }

void SkeletonAnimation::OnDisable() {
    SkeletonUpdater::Remove(*this);
    if (clearStateOnDisable) ClearState();
}

void SkeletonAnimation::OnDestroy() { SkeletonUpdater::Remove(*this); }

}  // namespace Host::Skeleton

HOST_REGISTER_TYPE(Host::Skeleton::SkeletonAnimation, Host::Behaviour)
    .Field("skeletonDataAsset", &Host::Skeleton::SkeletonAnimation::skeletonDataKey)
    .Field("initialSkinName", &Host::Skeleton::SkeletonAnimation::initialSkinName)
    .Field("animationName", &Host::Skeleton::SkeletonAnimation::animationName)
    .Field("loop", &Host::Skeleton::SkeletonAnimation::loop)
    .Field("timeScale", &Host::Skeleton::SkeletonAnimation::timeScale)
    .Field("clearStateOnDisable", &Host::Skeleton::SkeletonAnimation::clearStateOnDisable)
    .Field("unscaledTime", &Host::Skeleton::SkeletonAnimation::unscaledTime);
HOST_REGISTER_TYPE(Host::Skeleton::SkeletonGraphic, Host::Skeleton::SkeletonAnimation)
    .Field("color", &Host::Skeleton::SkeletonGraphic::color);
