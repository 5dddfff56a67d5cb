/*
 * Plays and resets skeleton animations, switches animation sets, and starts sounds and camera
 * shakes. The animation steps split their work on the waiting flag: without it Begin changes the
 * animation and completes at once, with it Begin changes nothing and Run puts the animation on and
 * completes when it has played. An event heard while that animation plays can complete them too,
 * and then invokes their own trigger. The other steps do their work in Begin and complete in the
 * same call, even when the object they act on is gone.
 */
#include "game/battle/skills/steps/PresentationSteps.h"

#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "game/battle/skills/steps/StepFields.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "host/core/AuthoredEventField.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/Skeleton.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

using Character::Actor;
using Character::SkeletonAnimationExtension;

// ---- PlayActorAnimation

void PlayActorAnimation::StagehostAwake() {
    CasterEventStep::StagehostAwake();
    // The listener is set up at awake and not per run, so OnCasterEvent has to check for itself
    // that the step is running.
    ListenCasterEvent(_eventName);
}

void PlayActorAnimation::Begin() {
    CasterEventStep::Begin();
    // A waiting step leaves the change to its first Run, which repeats it whenever needed.
    if (_waitingForCompletion) return;
    if (Actor* caster = Caster()) caster->AnimationEngine().ChangeAnimation(_animation, _loop, false);
    // Reached without a caster as well; only the waiting path depends on having one.
    SetIsCompleted(true);
}

void PlayActorAnimation::Run() {
    CasterEventStep::Run();
    Actor* caster = Caster();
    if (!caster) return;
    // EnsureSetAnimation has to stay first in the condition below. It is called for its effect on
    // every tick, and with the waiting flag ahead of it the short circuit would skip it for steps
    // that do not wait.
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    // A child step that does not wait keeps putting its animation back whenever another replaced it.
    if (animation.EnsureSetAnimation(_animation, _loop, false) && _waitingForCompletion && animation.IsCurrentAnimationComplete())
        SetIsCompleted(true);
}

void PlayActorAnimation::OnCasterEvent(const Host::Skeleton::Event&) {
    Actor* caster = Caster();
    // An event that fires while another animation is on the caster is ignored. The waiting flag is
    // not asked, so the event ends either kind of step.
    if (!IsRunning || !caster || !caster->AnimationEngine().IsPlaying(_animation)) return;
    // Completion is set before the trigger fires, so its listeners already see a completed step.
    SetIsCompleted(true);
    _onEventTrigger.Invoke();
}

void PlayActorAnimation::DeclareFields(Host::TypeBuilder<PlayActorAnimation>& t) {
    t.Field("_animation", &PlayActorAnimation::_animation)
        .Field("_eventName", &PlayActorAnimation::_eventName)
        .Field("_loop", &PlayActorAnimation::_loop)
        .Field("_waitingForCompletion", &PlayActorAnimation::_waitingForCompletion);
    Host::EventField(t, "_onEventTrigger", &PlayActorAnimation::_onEventTrigger);
}

// ---- skeleton steps

void SkeletonAnimationStep::StagehostAwake() {
    Task::StagehostAwake();
    Host::Skeleton::SkeletonAnimation* first = FirstSkeleton();
    // Once the event has been found, a repeated awake stops here and does not subscribe a second
    // time.
    if (_eventName.empty() || !first || _eventData.get()) return;
    // The data and state read below belong to an initialised skeleton, so one that is not valid
    // yet is initialised here instead of relying on it to wake first.
    if (!first->valid()) first->Initialize(false);
    // The name is resolved once to its definition; a name the skeleton does not know leaves null
    // and no subscription is made.
    _eventData = first->skeletonData() ? first->skeletonData()->FindEvent(_eventName) : nullptr;
    if (!_eventData.get() || !first->state()) return;
    // The handler captures this, so the subscription is held in a member of the step and must not
    // outlive it.
    _eventSubscription = first->state()->onEvent.Subscribe(
        [this](Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) { OnSkeletonEvent(e); });
}

void SkeletonAnimationStep::OnSkeletonEvent(const Host::Skeleton::Event& e) {
    // Definitions are compared by pointer, which works because both come from the first skeleton's
    // data. HearsEvents differs by step: the single skeleton step wants to be running, while the
    // multiple one accepts at any time and relies on the animation check below.
    if (!HearsEvents() || e.data != _eventData.get()) return;
    if (!SkeletonAnimationExtension::IsPlaying(FirstSkeleton(), _animation)) return;
    SetIsCompleted(true);
    _onEventTrigger.Invoke();
}

void SkeletonAnimationStep::DeclareFields(Host::TypeBuilder<SkeletonAnimationStep>& t) {
    t.Field("_animation", &SkeletonAnimationStep::_animation)
        .Field("_eventName", &SkeletonAnimationStep::_eventName)
        .Field("_loop", &SkeletonAnimationStep::_loop)
        .Field("_waitingForCompletion", &SkeletonAnimationStep::_waitingForCompletion);
    Host::EventField(t, "_onEventTrigger", &SkeletonAnimationStep::_onEventTrigger);
}

void PlayAnimationTask::Begin() {
    SkeletonAnimationStep::Begin();
    if (_waitingForCompletion) return;
    SkeletonAnimationExtension::ChangeAnimation(_skeleton.get(), _animation, _loop, false);
    SetIsCompleted(true);
}

void PlayAnimationTask::Run() {
    SkeletonAnimationStep::Run();
    Host::Skeleton::SkeletonAnimation* skeleton = _skeleton.get();
    // As on the caster, the ensure call comes first so that it runs on every tick, waiting or not.
    if (SkeletonAnimationExtension::EnsureSetAnimation(skeleton, _animation, _loop, false) && _waitingForCompletion &&
        SkeletonAnimationExtension::IsCurrentAnimationComplete(skeleton))
        SetIsCompleted(true);
}

// Only the step's own field is listed; the shared ones are declared by SkeletonAnimationStep,
// which the registration names as base.
void PlayAnimationTask::DeclareFields(Host::TypeBuilder<PlayAnimationTask>& t) { t.Field("_skeleton", &PlayAnimationTask::_skeleton); }

void PlayAnimationMultipleSkeletons::Begin() {
    SkeletonAnimationStep::Begin();
    if (_waitingForCompletion) return;
    for (const auto& skeleton : _skeletons) SkeletonAnimationExtension::ChangeAnimation(skeleton.get(), _animation, _loop, false);
    SetIsCompleted(true);
}

void PlayAnimationMultipleSkeletons::Run() {
    SkeletonAnimationStep::Run();
    // Starts true, so a waiting step with an empty list completes on its first Run.
    bool allDone = true;
    for (const auto& handle : _skeletons) {
        Host::Skeleton::SkeletonAnimation* skeleton = handle.get();
        // Kept apart from the && below so that each skeleton gets its animation even after an
        // earlier one was found unfinished. With three skeletons and the second still playing,
        // allDone goes true, false, false, yet the third is still ensured.
        const bool played = SkeletonAnimationExtension::EnsureSetAnimation(skeleton, _animation, _loop, false);
        allDone = allDone && played && SkeletonAnimationExtension::IsCurrentAnimationComplete(skeleton);
    }
    if (_waitingForCompletion && allDone) SetIsCompleted(true);
}

void PlayAnimationMultipleSkeletons::DeclareFields(Host::TypeBuilder<PlayAnimationMultipleSkeletons>& t) {
    StepFields::PathListField(t, "_skeletons", &PlayAnimationMultipleSkeletons::_skeletons);
}

void NullAnimationTask::Begin() {
    Task::Begin();
    // Track 0 is emptied with a mix duration of 0, so the animation is cut and not faded out.
    if (Host::Skeleton::SkeletonAnimation* skeleton = _skeleton.get(); skeleton && skeleton->state())
        skeleton->state()->SetEmptyAnimation(0, 0.f);
    SetIsCompleted(true);
}

void NullAnimationTask::ResetToDefault() {
    // The search starts at the parent so that it reaches skeletons beside the step. A step without
    // a parent ends up with an empty handle.
    Host::Transform* parent = transform().parent();
    _skeleton = Host::Handle<Host::Skeleton::SkeletonAnimation>(
        parent ? parent->gameObject().GetComponentInChildren<Host::Skeleton::SkeletonAnimation>(true) : nullptr);
}

void NullAnimationTask::DeclareFields(Host::TypeBuilder<NullAnimationTask>& t) { t.Field("_skeleton", &NullAnimationTask::_skeleton); }

void ResetAnimation::Begin() {
    Task::Begin();
    // Only the pose is reset. The animation state is left alone, so a track that is still playing
    // can pose the skeleton again.
    if (Host::Skeleton::SkeletonAnimation* skeleton = _skeleton.get(); skeleton && skeleton->skeleton())
        skeleton->skeleton()->SetToSetupPose();
    SetIsCompleted(true);
}

void ResetAnimation::DeclareFields(Host::TypeBuilder<ResetAnimation>& t) { t.Field("_skeleton", &ResetAnimation::_skeleton); }

// ---- animation sets

namespace {
// Gives null both for a lost holder and for one without an engine, so callers need a single check.
Character::IAnimationEngine* EngineOn(const Host::Handle<Host::GameObject>& holder) {
    Host::GameObject* go = holder.get();
    return go ? go->GetComponent<Character::IAnimationEngine>() : nullptr;
}
}  // namespace

void ChangeAnimationSet::Begin() {
    Task::Begin();
    if (Character::IAnimationEngine* engine = EngineOn(_animationEngine)) engine->ChangeAnimationSet(_setKeyword);
    SetIsCompleted(true);
}

void ChangeAnimationSet::DeclareFields(Host::TypeBuilder<ChangeAnimationSet>& t) {
    t.Field("_animationEngine", &ChangeAnimationSet::_animationEngine).Field("_setKeyword", &ChangeAnimationSet::_setKeyword);
}

void SwapAnimationSet::Begin() {
    Task::Begin();
    // This has to come before the engine call, which is handed whatever _currentSet holds
    // afterwards. The skills are dealt with even when no engine is found, and _currentSet stays in
    // the step for its next run.
    MonsterSkillRules::SwapSkillSets(_currentSet, _set1, _set2, _skillSet1, _skillSet2);
    if (Character::IAnimationEngine* engine = EngineOn(_animationEngine)) engine->ChangeAnimationSet(_currentSet);
    SetIsCompleted(true);
}

void SwapAnimationSet::DeclareFields(Host::TypeBuilder<SwapAnimationSet>& t) {
    t.Field("_animationEngine", &SwapAnimationSet::_animationEngine)
        .Field("_currentSet", &SwapAnimationSet::_currentSet)
        .Field("_set1", &SwapAnimationSet::_set1)
        .Field("_set2", &SwapAnimationSet::_set2);
    StepFields::PathListField(t, "_skillSet1", &SwapAnimationSet::_skillSet1);
    StepFields::PathListField(t, "_skillSet2", &SwapAnimationSet::_skillSet2);
}

void SetAnimationTimeScale::Begin() {
    Task::Begin();
    // A plain write that outlasts the step, since nothing is restored on completion.
    if (Host::Skeleton::SkeletonAnimation* skeleton = _skeletonAnimation.get()) skeleton->timeScale = _timeScale;
    SetIsCompleted(true);
}

void SetAnimationTimeScale::OnStop() {
    if (Host::Skeleton::SkeletonAnimation* skeleton = _skeletonAnimation.get()) skeleton->timeScale = _timeScale;
}

void SetAnimationTimeScale::DeclareFields(Host::TypeBuilder<SetAnimationTimeScale>& t) {
    t.Field("_skeletonAnimation", &SetAnimationTimeScale::_skeletonAnimation).Field("_timeScale", &SetAnimationTimeScale::_timeScale);
}

// ---- sound and camera

void PlaySound::Begin() {
    Task::Begin();
    // The step does not wait for the sound to end; an empty name plays nothing and still
    // completes.
    if (!_sound.empty()) Host::Audio::Current().Play(_sound, 1.f);
    SetIsCompleted(true);
}

void PlaySound::DeclareFields(Host::TypeBuilder<PlaySound>& t) { t.Field("_sound", &PlaySound::_sound); }

void StopSound::Begin() {
    Task::Begin();
    if (!_sound.empty()) Host::Audio::Current().StopGroup(_sound);
    SetIsCompleted(true);
}

void StopSound::DeclareFields(Host::TypeBuilder<StopSound>& t) { t.Field("_sound", &StopSound::_sound); }

void ShakeCamera::Begin() {
    Task::Begin();
    // The shake is only started here: with the default duration of 0.2 the step completes in this
    // same call while the shake runs on. The designated initialisers must keep the order in which
    // ShakePreset declares its members.
    if (const auto camera = ServiceLocator::CameraManager())
        camera->Shake(Host::CameraKit::ShakePreset{.name = {},
                                                   .strength = _strength,
                                                   .duration = _duration,
                                                   .vibrato = 10.f,
                                                   .randomness = 0.1f,
                                                   .initialAngle = -1.f,
                                                   .rotation = {},
                                                   .smoothness = 0.1f});
    SetIsCompleted(true);
}

void ShakeCamera::DeclareFields(Host::TypeBuilder<ShakeCamera>& t) {
    t.Field("_duration", &ShakeCamera::_duration).Field("_strength", &ShakeCamera::_strength);
}

void ShakeCameraPreset::Begin() {
    Task::Begin();
    if (const auto camera = ServiceLocator::CameraManager()) camera->Shake(_preset);
    SetIsCompleted(true);
}

void ShakeCameraPreset::DeclareFields(Host::TypeBuilder<ShakeCameraPreset>& t) {
    t.Field(
        "_preset",
        [](ShakeCameraPreset& s, const nlohmann::json& j) {
            // Cleared first, so a second read keeps nothing of the first, and the fallbacks below
            // are the preset's own defaults. JSON that is not an object leaves just those
            // defaults.
            s._preset = {};
            if (!j.is_object()) return;
            s._preset.name = j.value("name", std::string());
            // Strength is taken only as an array of two: [0.5, 0.2] gives x 0.5 and y 0.2, while
            // [0.5] is passed over and the default stays. An element that is not a number makes
            // get<float> throw.
            if (const auto k = j.find("strength"); k != j.end() && k->is_array() && k->size() == 2)
                s._preset.strength = {(*k)[0].get<float>(), (*k)[1].get<float>()};
            s._preset.duration = j.value("duration", s._preset.duration);
            s._preset.vibrato = j.value("vibrato", s._preset.vibrato);
            s._preset.ignoreTimeScale = j.value("ignoreTimeScale", false);
        },
        [](const ShakeCameraPreset& s) {
            // Writes the same five keys the reader takes, so a new preset field has to be added to
            // both lambdas or it is lost on a round trip.
            return nlohmann::json{{"name", s._preset.name},
                                  {"strength", {s._preset.strength.x, s._preset.strength.y}},
                                  {"duration", s._preset.duration},
                                  {"vibrato", s._preset.vibrato},
                                  {"ignoreTimeScale", s._preset.ignoreTimeScale}};
        });
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::PlayActorAnimation, Framework::Skills::CasterEventStep);
// Abstract, as FirstSkeleton is pure virtual, but registered so that the two skeleton steps can
// name it as base.
HOST_REGISTER_TYPE(Framework::Skills::SkeletonAnimationStep, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::PlayAnimationTask, Framework::Skills::SkeletonAnimationStep);
HOST_REGISTER_TYPE(Framework::Skills::PlayAnimationMultipleSkeletons, Framework::Skills::SkeletonAnimationStep);
HOST_REGISTER_TYPE(Framework::Skills::NullAnimationTask, Tallowpine::TaskManagement::Task)
    .Message("Reset", &Framework::Skills::NullAnimationTask::ResetToDefault);
HOST_REGISTER_TYPE(Framework::Skills::ResetAnimation, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::ChangeAnimationSet, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SwapAnimationSet, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetAnimationTimeScale, Tallowpine::TaskManagement::Task, Framework::Skills::IStopHandler);
HOST_REGISTER_TYPE(Framework::Skills::PlaySound, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::StopSound, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::ShakeCamera, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::ShakeCameraPreset, Tallowpine::TaskManagement::Task);
