#pragma once
// The parts every pooled dialog template starts from: its own canvas drawn above the screens, a
// panel with a background image, and the canvas group the dialog fades.

#include <string>

#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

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

// A button on `parent` with the image it tints.
inline Host::UI::Button& AddShellButton(Host::GameObject& parent, const std::string& name) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent.transform());
    auto& image = go.AddComponent<Host::UI::Image>();
    auto& button = go.AddComponent<Host::UI::Button>();
    button.targetGraphic = Host::Handle<Host::UI::Graphic>(image);
    return button;
}

}  // namespace Tallowpine::UI
