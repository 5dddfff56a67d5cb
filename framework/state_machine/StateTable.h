#pragma once
// The states a machine has registered, by exact type, in registration order. The component
// machine and the quest machine both keep their states here.

#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/state_machine/MachineInterface.h"
#include "framework/state_machine/StateRef.h"

namespace Tallowpine::StateMachine {

class StateTable {
public:
    bool Contains(std::type_index type) const { return index_.contains(type); }

    // False when the type is already registered; else the state learns its machine.
    bool Register(std::type_index type, StateRef ref, StateInterface& state, MachineInterface& machine) {
        if (index_.contains(type)) return false;
        state.SetMachine(&machine);
        index_.emplace(type, entries_.size());
        entries_.emplace_back(type, std::move(ref));
        return true;
    }

    const StateRef* Find(std::type_index type) const {
        const auto found = index_.find(type);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    void Remove(std::type_index type) {
        const auto found = index_.find(type);
        if (found == index_.end()) return;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::type_index, StateRef>>& entries() const { return entries_; }

    // A copy of the references, for walks whose steps may register or remove states.
    std::vector<StateRef> Snapshot() const {
        std::vector<StateRef> refs;
        refs.reserve(entries_.size());
        for (const auto& [type, ref] : entries_) refs.push_back(ref);
        return refs;
    }

private:
    std::vector<std::pair<std::type_index, StateRef>> entries_;
    std::unordered_map<std::type_index, std::size_t> index_;
};

}  // namespace Tallowpine::StateMachine
