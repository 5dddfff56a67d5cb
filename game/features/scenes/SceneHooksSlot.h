#pragma once
// The hooks a battle scene's builder hands to its controller: the hub fills them as it builds the
// scene, and the controller and its screens share them, so an answer that comes after the scene
// went (a dialog's button) still finds them. A controller that was handed none holds an empty set,
// whose required hooks throw naming themselves when called.

#include <memory>
#include <utility>

namespace Framework::Stages {

template <class THooks>
class SceneHooksSlot {
public:
    SceneHooksSlot() = default;
    // A copy of the controller (a template's copy) is handed its own.
    SceneHooksSlot(const SceneHooksSlot&) {}
    SceneHooksSlot& operator=(const SceneHooksSlot&) = delete;

    void Set(THooks hooks) { _hooks = std::make_shared<const THooks>(std::move(hooks)); }
    const std::shared_ptr<const THooks>& Shared() const {
        if (!_hooks) _hooks = std::make_shared<const THooks>();
        return _hooks;
    }
    const THooks& operator*() const { return *Shared(); }
    const THooks* operator->() const { return Shared().get(); }

private:
    mutable std::shared_ptr<const THooks> _hooks;
};

}  // namespace Framework::Stages
