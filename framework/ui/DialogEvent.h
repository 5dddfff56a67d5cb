#pragma once
// The action lists of the dialogs (Yes, No, OnHide): parameterless actions run in the order added.
// Running walks a copy, so an action may add to or clear the list it runs from.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/Handle.h"

namespace Tallowpine::UI {

// A callback handed to a dialog on behalf of `owner` (the presenter or view that asked): the
// dialog can outlive its owner, so the callback is dropped, never run, once the owner has gone.
// The owner is a weak pointer (a presenter's weak_from_this()) or a handle (a component).
template <class Owner, class F>
auto OwnedAction(std::weak_ptr<Owner> owner, F action) {
    return [owner = std::move(owner), action = std::move(action)](auto&&... args) {
        if (!owner.expired()) action(std::forward<decltype(args)>(args)...);
    };
}
template <class Owner, class F>
auto OwnedAction(Host::Handle<Owner> owner, F action) {
    return [owner = std::move(owner), action = std::move(action)](auto&&... args) {
        if (owner.get() != nullptr) action(std::forward<decltype(args)>(args)...);
    };
}

class DialogEvent {
public:
    using Action = std::function<void()>;
    void Add(Action action) {
        if (action) actions_.push_back(std::move(action));
    }
    void Clear() { actions_.clear(); }
    int count() const { return static_cast<int>(actions_.size()); }
    void Invoke() const {
        if (actions_.empty()) return;
        const std::vector<Action> snapshot = actions_;
        for (const Action& action : snapshot) action();
    }
    DialogEvent& operator+=(Action action) {
        Add(std::move(action));
        return *this;
    }

private:
    std::vector<Action> actions_;
};

}  // namespace Tallowpine::UI
