#include "host/effects/Effects.h"

#include "host/core/TypeRegistry.h"

namespace Host::Effects {

void LightningBoltPath::DeclareFields(TypeBuilder<LightningBoltPath>&) {}

void ParticleEmitter::DeclareFields(TypeBuilder<ParticleEmitter>& builder) {
    builder.Field("playOnAwake", &ParticleEmitter::playOnAwake);
}

}  // namespace Host::Effects

HOST_REGISTER_TYPE(Host::Effects::LightningBoltPath, Host::Behaviour);
HOST_REGISTER_TYPE(Host::Effects::ParticleEmitter, Host::Behaviour);
