#pragma once
// An idle wobble: rest for `delay`, shake the z angle for `time`, over and over.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/Transform.h"
#include "host/math/Ease.h"
#include "host/tween/Tween.h"

namespace Tallowpine::UI {

class Shake : public Host::Behaviour {
public:
    Shake() = default;

    float time = 5.f;
    // Degrees per axis; a side-view object turns about z only, so x and y are not used.
    Host::Vector3 strength{0.f, 0.f, 90.f};
    int vibrato = 2;
    float delay = 2.f;
    Host::EaseType ease = Host::EaseType::OutQuad;
    float randomness = 90.f;
    bool fadeout = true;
    Host::Handle<Host::Transform> target;  // own transform when left empty
    Host::RuntimeOnly<Host::Sequence> sequence;

    // Kills the previous wobble and starts a new one, looping for ever.
    void Play();

protected:
    void Awake() override;
};

}  // namespace Tallowpine::UI
