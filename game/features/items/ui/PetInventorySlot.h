#pragma once
// The pet feeding tab's item cell: an item cell with a check image on the items chosen to feed,
// tapped to choose or drop its item.

#include <functional>

#include "game/features/items/ui/ItemSlots.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Pointer.h"

namespace Framework {

class PetInventorySlot : public UIBaseItemSlot, public Host::UI::IPointerClickHandler {
public:
    Host::Handle<Host::UI::Image> _checkImage;
    // What a tap does; the tab showing the cell sets it each time it takes the cell from the pool.
    Host::RuntimeOnly<std::function<void()>> OnClick;

    bool IsSelected() const;
    void SetActiveCheckImage(bool on);
    void OnPointerClick(const Host::UI::PointerEventData& data) override;

    static void DeclareFields(Host::TypeBuilder<PetInventorySlot>& builder);
};

}  // namespace Framework
