#pragma once
// A particle system as the game tunes it: on or off (the component's enabled flag), its start
// colour, its start-size multiplier and its main duration. Headless, nothing is emitted or drawn; a renderer reads
// these values.

#include "host/core/Component.h"
#include "host/math/Vector.h"

namespace Host {
template <class T> class TypeBuilder;

namespace Effects {

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    Color startColor = Color::white();
    float startSizeMultiplier = 1.f;
    float duration = 5.f;  // seconds of the main emission, which a clean-up times itself by

    static void DeclareFields(TypeBuilder<ParticleSystem>& builder);
};

}  // namespace Effects
}  // namespace Host
