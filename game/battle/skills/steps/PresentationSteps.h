#pragma once
// Presentation steps of a chain: animations on the caster (through its engine, so its lock and
// sets apply) or on effect skeletons (track 0 directly), ending on completion or on an event;
// skeleton resets, animation-set switches with the skills of each set, time scale, sounds and
// camera shakes.

#include <string>
#include <vector>

#include "framework/tasks/Task.h"
#include "game/battle/skills/steps/RigStepBase.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/AuthoredEvent.h"
#include "host/math/Vector.h"
#include "host/skeleton/Callbacks.h"

namespace Host::Skeleton {
class SkeletonAnimation;
}

namespace Framework::Skills {

class PlayActorAnimation : public CasterEventStep {
public:
    PlayActorAnimation() = default;
    Host::AuthoredEvent<>& OnEventTrigger() { return _onEventTrigger; }
    void StagehostAwake() override;
    void Begin() override;
    void Run() override;
    static void DeclareFields(Host::TypeBuilder<PlayActorAnimation>& t);

protected:
    void OnCasterEvent(const Host::Skeleton::Event& e) override;

private:
    std::string _animation;
    std::string _eventName;
    bool _loop = false;
    bool _waitingForCompletion = true;
    Host::AuthoredEvent<> _onEventTrigger;
};

// The skeleton steps' shared fields and event: the event is looked up in (and heard from) the
// first skeleton.
class SkeletonAnimationStep : public Tallowpine::TaskManagement::Task {
public:
    Host::AuthoredEvent<>& OnEventTrigger() { return _onEventTrigger; }
    void StagehostAwake() override;
    static void DeclareFields(Host::TypeBuilder<SkeletonAnimationStep>& t);

protected:
    virtual Host::Skeleton::SkeletonAnimation* FirstSkeleton() const = 0;
    // The handler's condition beyond the event's definition and the first skeleton's animation.
    virtual bool HearsEvents() const { return IsRunning; }

    std::string _animation;
    std::string _eventName;
    bool _loop = false;
    bool _waitingForCompletion = true;

private:
    void OnSkeletonEvent(const Host::Skeleton::Event& e);

    Host::AuthoredEvent<> _onEventTrigger;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _eventData;
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> _eventSubscription;
};

class PlayAnimationTask : public SkeletonAnimationStep {
public:
    PlayAnimationTask() = default;
    void Begin() override;
    void Run() override;
    static void DeclareFields(Host::TypeBuilder<PlayAnimationTask>& t);

protected:
    Host::Skeleton::SkeletonAnimation* FirstSkeleton() const override { return _skeleton.get(); }

private:
    Host::Handle<Host::Skeleton::SkeletonAnimation> _skeleton;
};

class PlayAnimationMultipleSkeletons : public SkeletonAnimationStep {
public:
    PlayAnimationMultipleSkeletons() = default;
    void Begin() override;
    void Run() override;
    static void DeclareFields(Host::TypeBuilder<PlayAnimationMultipleSkeletons>& t);

protected:
    Host::Skeleton::SkeletonAnimation* FirstSkeleton() const override { return _skeletons.empty() ? nullptr : _skeletons[0].get(); }
    bool HearsEvents() const override { return true; }

private:
    std::vector<Host::Handle<Host::Skeleton::SkeletonAnimation>> _skeletons;
};

class NullAnimationTask : public Tallowpine::TaskManagement::Task {
public:
    NullAnimationTask() = default;
    void Begin() override;
    // The authoring reset: the first skeleton under the step's parent.
    void ResetToDefault();
    static void DeclareFields(Host::TypeBuilder<NullAnimationTask>& t);

private:
    Host::Handle<Host::Skeleton::SkeletonAnimation> _skeleton;
};

class ResetAnimation : public Tallowpine::TaskManagement::Task {
public:
    ResetAnimation() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ResetAnimation>& t);

private:
    Host::Handle<Host::Skeleton::SkeletonAnimation> _skeleton;
};

// `_animationEngine` names the object carrying the actor's animation engine.
class ChangeAnimationSet : public Tallowpine::TaskManagement::Task {
public:
    ChangeAnimationSet() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ChangeAnimationSet>& t);

private:
    Host::Handle<Host::GameObject> _animationEngine;
    std::string _setKeyword;
};

// Goes between two animation sets, handing the actor's skills over to the set's own.
class SwapAnimationSet : public Tallowpine::TaskManagement::Task {
public:
    SwapAnimationSet() = default;
    const std::string& CurrentSet() const { return _currentSet; }
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SwapAnimationSet>& t);

private:
    Host::Handle<Host::GameObject> _animationEngine;
    std::string _currentSet = "default";
    std::string _set1 = "default";
    std::string _set2;
    std::vector<Host::Handle<BaseSkill>> _skillSet1;
    std::vector<Host::Handle<BaseSkill>> _skillSet2;
};

class SetAnimationTimeScale : public Tallowpine::TaskManagement::Task, public IStopHandler {
public:
    SetAnimationTimeScale() = default;
    void Begin() override;
    void OnStop() override;
    static void DeclareFields(Host::TypeBuilder<SetAnimationTimeScale>& t);

private:
    Host::Handle<Host::Skeleton::SkeletonAnimation> _skeletonAnimation;
    float _timeScale = 1.f;
};

class PlaySound : public Tallowpine::TaskManagement::Task {
public:
    PlaySound() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<PlaySound>& t);

private:
    std::string _sound;
};

class StopSound : public Tallowpine::TaskManagement::Task {
public:
    StopSound() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<StopSound>& t);

private:
    std::string _sound;
};

// A shake of its duration and strength through the camera manager (vibrato 10: the kit draws
// its own directions, with no randomness, angle, rotation or smoothness settings).
class ShakeCamera : public Tallowpine::TaskManagement::Task {
public:
    ShakeCamera() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ShakeCamera>& t);

private:
    float _duration = 0.2f;
    Host::Vector2 _strength{};
};

class ShakeCameraPreset : public Tallowpine::TaskManagement::Task {
public:
    ShakeCameraPreset() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ShakeCameraPreset>& t);

private:
    Host::CameraKit::ShakePreset _preset;
};

}  // namespace Framework::Skills
