/*
 * Exposes the listed fields of the graphic and image types through a type builder and registers
 * both, and clamps a fill amount on setting: 1.4 is stored as 1, -0.2 as 0.
 */
#include "host/ui/Graphic.h"

#include <algorithm>

#include "host/core/TypeRegistry.h"

namespace Host::UI {

void Graphic::DeclareFields(TypeBuilder<Graphic>& builder) { builder.Field("raycastTarget", &Graphic::raycastTarget); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void Image::DeclareFields(TypeBuilder<Image>& builder) {
    builder.Field("sprite", &Image::sprite).Field("fillAmount", &Image::fillAmount_).Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::Graphic, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::Image, Host::UI::Graphic);
