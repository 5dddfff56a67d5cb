/*
 * Registers the line component as a Behaviour and declares its sorting order and width; its
 * positions are not declared.
 */
#include "host/effects/LineRenderer.h"

#include "host/core/TypeRegistry.h"

namespace Host::Effects {

void LineRenderer::DeclareFields(TypeBuilder<LineRenderer>& builder) {
    builder.Field("sortingOrder", &LineRenderer::sortingOrder).Field("width", &LineRenderer::width);
}

}  // namespace Host::Effects

HOST_REGISTER_TYPE(Host::Effects::LineRenderer, Host::Behaviour);
