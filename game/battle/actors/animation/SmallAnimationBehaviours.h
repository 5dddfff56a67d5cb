#pragma once
// Small skeleton behaviours of screens and effects: an animation played whenever an object is
// enabled, a figure that changes animation on each tap, and the wave announcer.
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Pointer.h"

namespace Host::Skeleton {
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace Host::Skeleton

namespace Framework::Character {

// Plays `_animation` once each time the object is enabled (not restarted when it already plays).
class PlaySpineOnEnable : public Host::Behaviour {
public:
    std::string _animation;
    Host::Handle<Host::Skeleton::SkeletonAnimation> _skeletonAnimation;

protected:
    void OnEnable() override;
};

// Each tap plays the next name of `animList` on track 0, looping, cycling through the list; a tap
// on a figure with an empty list does nothing.
class RandomSpineAnimationOnClick : public Host::Behaviour, public Host::UI::IPointerClickHandler {
public:
    Host::Handle<Host::Skeleton::SkeletonGraphic> graphic;
    std::vector<std::string> animList;
    int index = -1;

    void Play();
    // Every animation of the data on track 0 one after another, each once.
    void PlaySequence();
    // `animList` := every animation of the data, in data order.
    void AddAll();
    void OnPointerClick(const Host::UI::PointerEventData& data) override;
    // The editor's reset: the skeleton on its own object.
    void CollectReferences();
};

// "start", then "wave-1" ... "wave-10".
class WaveAnnouncementSpine : public Host::Behaviour {
public:
    Host::Handle<Host::Skeleton::SkeletonGraphic> graphic;

    void PlayStart();
    void PlayWave(int waveId);
    void CollectReferences();
};

}  // namespace Framework::Character
