#pragma once
// The parts every pooled dialog template starts from: its own canvas drawn above the screens, a
// panel with a background image, and the canvas group the dialog fades.

#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Tallowpine::UI {

struct DialogShell {
    Host::GameObject& panel;
    Host::UI::CanvasGroup& group;
};

inline DialogShell BuildDialogShell(Host::GameObject& root) {
    auto& canvas = root.AddComponent<Host::UI::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 100;
    Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel", &root.transform());
    panel.AddComponent<Host::UI::Image>();
    return {panel, panel.AddComponent<Host::UI::CanvasGroup>()};
}

}  // namespace Tallowpine::UI
