#pragma once
// StateInterface::GetMachine: the machine as the type a state asks for, with a message naming
// which kind of machine it really is.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/state_machine/MachineState.h"

namespace Tallowpine::StateMachine {

namespace detail {
template <class T>
[[noreturn]] void ThrowWrongMachine(const MachineInterface& machine) {
    std::string text = machine.name();
    if constexpr (std::is_base_of_v<MachineState, T>) {
        text += ".GetMachine() cannot return the type you requested!\tYour machine is derived from MachineBehaviour not MachineState!";
    } else if constexpr (std::is_base_of_v<MachineBehaviour, T>) {
        text += ".GetMachine() cannot return the type you requested!\tYour machine is derived from MachineState not MachineBehaviour!";
    } else {
        text += ".GetMachine() cannot return the type you requested!\n";
    }
    throw std::runtime_error(text + std::bad_cast().what());
}
}  // namespace detail

template <class T>
T* StateInterface::GetMachine() const {
    MachineInterface* owner = machine();
    if (!owner) return nullptr;
    if (auto* typed = dynamic_cast<T*>(owner)) return typed;
    detail::ThrowWrongMachine<T>(*owner);
}

}  // namespace Tallowpine::StateMachine
