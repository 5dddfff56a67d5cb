/*
 * Changes an image's sprite and tints it white or gray; each setter touches only its own property
 * and does nothing while the image handle is unset, so calls may come in either order.
 */
#include "game/features/progression/ChargeMasteryNode.h"

#include "game/data/tables/EnumCollection.h"

namespace Framework::Progression {

void ChargeMasteryNode::SetIconImage(const ImageHandle& icon) {
    if (iconImage) iconImage->sprite = icon;
}

void ChargeMasteryNode::SetHighlight(bool on) {
    if (iconImage) iconImage->color = on ? Data::ColorValue::White : Data::ColorValue::Gray;
}

void ChargeMasteryNode::DeclareFields(Host::TypeBuilder<ChargeMasteryNode>& builder) {
    builder.Field("iconImage", &ChargeMasteryNode::iconImage);
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::ChargeMasteryNode, Host::Behaviour);
