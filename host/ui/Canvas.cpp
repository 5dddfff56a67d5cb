/*
 * Brings UI layouts up to date on demand and works out the factor that fits a canvas to the
 * screen. A forced update walks the canvases it finds, rebuilds from the root ones and bumps a
 * counter that tests read and clear. The scale factor is computed afresh from the current screen
 * on each call and stored nowhere. The rest gives fields to the type builder by name and registers
 * the behaviour types.
 */
#include "host/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/RectTransform.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Layout.h"
#include "host/ui/Screen.h"

namespace Host::UI {

namespace {
int& ForceCount() {
    static int count = 0;
    return count;
}
}  // namespace

void Canvas::ForceUpdateCanvases() {
    // Counted before the search, so a call that finds no canvas still counts.
    ++ForceCount();
    std::vector<Canvas*> canvases;
    FindObjectsOfType(canvases);
    for (Canvas* canvas : canvases) {
        // Nested canvases are laid out with their root.
        if (canvas->transform().parent() && canvas->transform().parent()->gameObject().GetComponentInParent<Canvas>())
            continue;
        // A root canvas without a rect transform is passed over.
        if (auto* rect = canvas->gameObject().rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

int Canvas::forceUpdateCount() { return ForceCount(); }
void Canvas::ResetForTests() { ForceCount() = 0; }

void Canvas::DeclareFields(TypeBuilder<Canvas>& builder) {
    builder.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera);
}

void CanvasGroup::DeclareFields(TypeBuilder<CanvasGroup>& builder) {
    builder.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    const float w = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float h = static_cast<float>(Screen::height()) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blended in log space, so matching half-way between a twice-as-wide and a
            // twice-as-tall screen gives 1.
            const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
            // With w = 2, h = 0.5 and match 0.5 the exponent is 0.5 - 0.5 = 0, giving 1; a plain
            // average would give 1.25.
            return std::pow(2.f, std::log2(w) * (1.f - match) + std::log2(h) * match);
        }
        // With w = 2 and h = 1 this gives 1, so the reference area fits whole; Shrink gives 2 and
        // overflows the height.
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
    }
    // Reached only when screenMatchMode holds none of the three enumerators.
    return 1.f;
}

void CanvasScaler::DeclareFields(TypeBuilder<CanvasScaler>& builder) {
    builder.Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::Canvas, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::CanvasGroup, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::CanvasScaler, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::GraphicRaycaster, Host::Behaviour);
