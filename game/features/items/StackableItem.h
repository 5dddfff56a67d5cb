#pragma once
// A stack of one kind of item (a material, a rune of one level) whose amount changes can be
// heard: the statistics sum the rises of every watched stack.

#include <vector>

#include "host/events/Callback.h"

namespace Framework {

class BaseStackableItem {
public:
    virtual ~BaseStackableItem() = default;
    virtual float StackAmount() const = 0;
    // Called with the new amount after every change of the stack.
    void AddChangeValueListener(Host::Callback<float> listener) { changeValueListeners_.push_back(std::move(listener)); }

protected:
    void InvokeChangeValue() const {
        for (std::size_t i = 0; i < changeValueListeners_.size(); ++i) changeValueListeners_[i](StackAmount());
    }

private:
    std::vector<Host::Callback<float>> changeValueListeners_;
};

}  // namespace Framework
