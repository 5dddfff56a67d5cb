/*
 * Runs an endless tween sequence on a transform, started by Awake and restarted by Play. The
 * sequence member holds the one running loop, which is why Play kills it before building another.
 */
#include "framework/ui/Shake.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

// A copy starts its own wobble when it awakes; it never shares the original's sequence.

void Shake::Awake() {
    if (!target) target = &transform();
    Play();
}

void Shake::Play() {
    sequence.Kill();
    Host::Transform* t = target.get();
    // Checked after the kill, so a lost target still ends the old wobble.
    if (!t) return;
    Host::Tween wobble = Host::Tweens::ShakeRotation(*t, time, strength.z, vibrato, randomness, fadeout);
    wobble.SetEase(ease);
    sequence = Host::Tweens::MakeSequence();
    // The rest comes first: with the default values each round waits 2 and then shakes for 5.
    sequence.AppendInterval(delay).Append(wobble);
    sequence.SetLoops(Host::kLoopForever, Host::LoopType::Restart).SetTarget(*t);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::Shake, Host::Behaviour)
    .Field("time", &Tallowpine::UI::Shake::time)
    .Field("vibrato", &Tallowpine::UI::Shake::vibrato)
    .Field("delay", &Tallowpine::UI::Shake::delay)
    .Field("randomness", &Tallowpine::UI::Shake::randomness)
    .Field("fadeout", &Tallowpine::UI::Shake::fadeout)
    .Field("target", &Tallowpine::UI::Shake::target);
