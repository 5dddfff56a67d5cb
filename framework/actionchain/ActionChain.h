#pragma once
// Composable actions: something that can be begun and ended for an owner, and the root that
// holds an owner's top-level actions.

namespace Tallowpine::ActionChain {

template <class T>
class IAction {
public:
    virtual ~IAction() = default;
    virtual void Begin(T owner) = 0;
    virtual void End(T owner) = 0;
};

template <class T>
class IActionRoot {
public:
    virtual ~IActionRoot() = default;
    virtual T Owner() const = 0;
    virtual void Begin(T owner) = 0;
    virtual void End(T owner) = 0;
};

}  // namespace Tallowpine::ActionChain
