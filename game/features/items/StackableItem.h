#pragma once
// A stack of one kind of item (a material, a rune of one level) whose amount changes can be
// heard: the statistics sum the rises of every watched stack.

#include "host/events/Callback.h"

namespace Framework {

class IWatchedStack {
public:
    virtual ~IWatchedStack() = default;
    virtual float StackAmount() const = 0;
    // Called with the new amount after every change of the stack.
    virtual void AddChangeValueListener(Host::Callback<float> listener) = 0;
};

}  // namespace Framework
