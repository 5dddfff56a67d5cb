#pragma once
// A cell of a vertical scroll list that takes the content box's width (less a pad) and sits along
// the list by its anchors, position 0 at the top.

#include "host/core/Handle.h"
#include "host/core/RectTransform.h"
#include "host/ui/ScrollView.h"

namespace Tallowpine::UI {

// What the cells of a resizing list share.
class ResizeContext {
public:
    float ContentBoxWidth = 0.f;
    int SelectedIndex = -1;
};

template <class TItemData, class TContext>
class AutoResizeVerticalScrollCell : public Host::UI::ScrollCell<TItemData, TContext> {
public:
    Host::Handle<Host::RectTransform> rectTransform;
    float autoResizePad = 10.f;

    // The width follows the context; the height is kept.
    void UpdateContent(const TItemData& item) override {
        (void)item;
        Host::RectTransform* rect = rectTransform.get();
        if (!rect) return;
        const float width = this->context().ContentBoxWidth - autoResizePad;
        // The size delta is what the anchors' span leaves, so stretched cells get the width too.
        const float span = rect->rect().width - rect->sizeDelta().x;
        rect->SetSizeDelta({width - span, rect->sizeDelta().y});
    }
    void UpdatePosition(float position) override {
        Host::RectTransform* rect = rectTransform.get();
        if (!rect) return;
        const Host::Vector2 anchor{rect->anchorMax().x, 1.f - position};
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
    }

protected:
    AutoResizeVerticalScrollCell() = default;
    AutoResizeVerticalScrollCell(const AutoResizeVerticalScrollCell&) = default;
};

}  // namespace Tallowpine::UI
