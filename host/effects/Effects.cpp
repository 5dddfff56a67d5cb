/*
 * Declares the fields of the three effect components and registers each as a Behaviour.
 */
#include "host/effects/Effects.h"

#include "host/effects/ParticleSystem.h"

#include "host/core/TypeRegistry.h"

namespace Host::Effects {

// Declares nothing: the path is runtime state, refilled for every strike.
void LightningBoltPath::DeclareFields(TypeBuilder<LightningBoltPath>&) {}

void ParticleEmitter::DeclareFields(TypeBuilder<ParticleEmitter>& builder) {
    // Only the setting that Awake reads is declared; the playing flag and play count are runtime
    // state and stay out.
    builder.Field("playOnAwake", &ParticleEmitter::playOnAwake);
}

void ParticleSystem::DeclareFields(TypeBuilder<ParticleSystem>& builder) {
    builder.Field("startColor", &ParticleSystem::startColor)
        .Field("startSizeMultiplier", &ParticleSystem::startSizeMultiplier)
        .Field("duration", &ParticleSystem::duration);
}

}  // namespace Host::Effects

HOST_REGISTER_TYPE(Host::Effects::LightningBoltPath, Host::Behaviour);
HOST_REGISTER_TYPE(Host::Effects::ParticleEmitter, Host::Behaviour);
HOST_REGISTER_TYPE(Host::Effects::ParticleSystem, Host::Behaviour);
