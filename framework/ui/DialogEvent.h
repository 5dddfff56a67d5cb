#pragma once
// The action lists of the dialogs (Yes, No, OnHide): parameterless actions run in the order added.
// Running walks a copy, so an action may add to or clear the list it runs from.

#include <functional>
#include <vector>

namespace Tallowpine::UI {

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
