/*
 * Lets screens and effects start skeleton animations from simple triggers: an object being
 * enabled, a tap, or a call that announces a wave. The enable trigger goes through the shared
 * track-0 helper, while the tap figure and the announcer drive a UI skeleton graphic directly.
 * Both of those take the graphic from their own object in CollectReferences and do nothing visible
 * while the handle is empty.
 */
#include "game/battle/actors/animation/SmallAnimationBehaviours.h"

#include <string>

#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "host/core/TypeRegistry.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

void PlaySpineOnEnable::OnEnable() {
    SkeletonAnimationExtension::ChangeAnimation(_skeletonAnimation.get(), _animation, false, false);
}

void RandomSpineAnimationOnClick::Play() {
    if (animList.empty()) return;
    // The step comes before the play and index starts at -1, so the first tap plays entry 0; with
    // three names the taps give 0, 1, 2, 0. The bound is read on each tap, so a list that has
    // become shorter wraps to 0 as well.
    ++index;
    if (index >= static_cast<int>(animList.size())) index = 0;
    if (Host::Skeleton::SkeletonGraphic* g = graphic.get()) g->SetAnimation(animList[static_cast<std::size_t>(index)], true);
}

void RandomSpineAnimationOnClick::OnPointerClick(const Host::UI::PointerEventData&) { Play(); }

void RandomSpineAnimationOnClick::PlaySequence() {
    Host::Skeleton::SkeletonGraphic* g = graphic.get();
    if (g == nullptr || g->state() == nullptr || !g->skeletonData()) return;
    float delay = 0.f;
    for (const auto& animation : g->skeletonData()->animations()) {
        g->state()->AddAnimation(0, animation, false, delay);
        delay += animation.duration();
    }
}

void RandomSpineAnimationOnClick::AddAll() {
    const Host::Skeleton::SkeletonGraphic* g = graphic.get();
    // Checked before the list is cleared, so a missing graphic or missing data leaves the old
    // names in place. The index is not reset, and the next tap goes on from it.
    if (g == nullptr || !g->skeletonData()) return;
    animList.clear();
    for (const auto& animation : g->skeletonData()->animations()) animList.push_back(animation.name());
}

void RandomSpineAnimationOnClick::CollectReferences() { graphic = GetComponent<Host::Skeleton::SkeletonGraphic>(); }

void WaveAnnouncementSpine::PlayStart() {
    Host::Skeleton::SkeletonGraphic* g = graphic.get();
    if (g == nullptr) return;
    // Nothing in this class switches the graphic off again; that is left to the caller.
    g->SetEnabled(true);
    if (Host::Skeleton::AnimationState* state = g->state()) {
        // An empty animation with no mix time takes the track first, so "start" does not follow
        // directly on the entry of an earlier announcement.
        state->SetEmptyAnimation(0, 0.f);
        state->SetAnimation(0, "start", false);
    }
}

void WaveAnnouncementSpine::PlayWave(int waveId) {
    // Both ends are included: 1 and 10 play, while 0 and 11 are logged and leave the track as it
    // was. Wave 7 becomes "wave-7", without zero padding.
    if (waveId < 1 || waveId > 10) {
        Host::Log::Error("This spine do not have wave " + std::to_string(waveId));
        return;
    }
    if (Host::Skeleton::SkeletonGraphic* g = graphic.get()) g->SetAnimation("wave-" + std::to_string(waveId), false);
}

void WaveAnnouncementSpine::CollectReferences() { graphic = GetComponent<Host::Skeleton::SkeletonGraphic>(); }

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::PlaySpineOnEnable, Host::Behaviour)
    .Field("_animation", &Framework::Character::PlaySpineOnEnable::_animation)
    .Field("_skeletonAnimation", &Framework::Character::PlaySpineOnEnable::_skeletonAnimation);
HOST_REGISTER_TYPE(Framework::Character::RandomSpineAnimationOnClick, Host::Behaviour)
    .Field("graphic", &Framework::Character::RandomSpineAnimationOnClick::graphic)
    .Field("index", &Framework::Character::RandomSpineAnimationOnClick::index);
HOST_REGISTER_TYPE(Framework::Character::WaveAnnouncementSpine, Host::Behaviour)
    .Field("graphic", &Framework::Character::WaveAnnouncementSpine::graphic);
