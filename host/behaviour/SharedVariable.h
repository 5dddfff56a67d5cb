#pragma once
// A node field that is either a value of its own or bound by name to a variable of the tree. A
// bound field reads the variable (its own value when the tree has none of that type) and writes it,
// creating it on the first write.

#include <string>

#include "host/behaviour/BehaviourTree.h"

namespace Host::BehaviourTrees {

template <class T> class Shared {
public:
    Shared() = default;
    Shared(T v) : value(std::move(v)) {}  // NOLINT: a default reads as the value it holds

    std::string name;  // the bound variable; empty for a field of its own
    T value{};

    bool IsBound() const { return !name.empty(); }
    // The value, or nullptr when the bound variable is absent or of another type.
    const T* Find(const BehaviourTree& tree) const {
        return IsBound() ? tree.GetVariableValue<T>(name) : &value;
    }
    T Get(const BehaviourTree& tree) const {
        const T* found = Find(tree);
        return found ? *found : value;
    }
    void Set(BehaviourTree& tree, const T& v) {
        if (IsBound()) {
            tree.SetVariableValue(name, v);
        } else {
            value = v;
        }
    }
};

}  // namespace Host::BehaviourTrees
