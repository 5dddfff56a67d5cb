/*
 * Places a child under a parent with plain transform values first and then, when both have a rect,
 * with anchors that make it fill the parent.
 */
#include "framework/ui/UiLayout.h"

#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"

namespace Tallowpine::UI::detail {

void AttachStretched(Host::Transform& child, Host::Transform& parent) {
    child.SetParent(&parent, true);
    child.SetLocalScale(Host::Vector3::one());
    child.SetLocalPosition(Host::Vector3::zero());
    auto* rect = child.gameObject().rectTransform();
    if (!rect || !parent.gameObject().rectTransform()) return;
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.f, 0.f});
    // With the anchors on the parent's corners, zero offsets leave no margin.
    rect->SetAnchorMax({1.f, 1.f});
    rect->SetOffsetMin({0.f, 0.f});
    rect->SetOffsetMax({0.f, 0.f});
}

}  // namespace Tallowpine::UI::detail
