#pragma once
// Small helpers the menu presenters wire their views with: a click handler on an optional button,
// and a handler that reaches its presenter only while the presenter lives.

#include <functional>
#include <memory>
#include <utility>

#include "host/core/Handle.h"
#include "host/ui/Selectable.h"

namespace Framework::Menus::PresenterWiring {

// Nothing for an absent button or an empty action.
inline Host::ListenerToken AddClick(const Host::Handle<Host::UI::Button>& button,
                                    std::function<void()> action) {
    if (Host::UI::Button* b = button.get(); b && action)
        return b->onClick.AddListener([run = std::move(action)] { run(); });
    return {};
}

// `handler` on the presenter, ignored once the presenter is gone.
template <class P>
std::function<void()> Weakly(const std::weak_ptr<P>& presenter, void (P::*handler)()) {
    return [presenter, handler] {
        if (auto self = presenter.lock()) ((*self).*handler)();
    };
}

}  // namespace Framework::Menus::PresenterWiring
