#pragma once
// One charge level's icon with a highlight: white while lit, gray otherwise. No screen places it
// yet; it is here for whichever shows the charge levels with their applied skills.

#include "game/core/AssetHandles.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Graphic.h"

namespace Framework::Progression {

class ChargeMasteryNode : public Host::Behaviour {
public:
    ChargeMasteryNode() = default;
    ChargeMasteryNode(const ChargeMasteryNode&) = default;

    Host::Handle<Host::UI::Image> iconImage;

    void SetIconImage(const ImageHandle& icon);
    void SetHighlight(bool on);

    static void DeclareFields(Host::TypeBuilder<ChargeMasteryNode>& builder);
};

}  // namespace Framework::Progression
