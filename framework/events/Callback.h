#pragma once
// The event bus's handler is the host's `Callback<Args...>`; the bus adds the type's full name for
// its diagnostic table print.

#include <string>

#include "framework/events/TypeName.h"
#include "host/events/Callback.h"

namespace Tallowpine::EventSystem {

using Host::Callback;
using Host::CallbackKey;
using Host::CallbackType;

// "Tallowpine.EventSystem.Callback`2[int,const std::string&]": the name the table print shows.
template <class... Args>
std::string CallbackFullName() {
    std::string name = "Tallowpine.EventSystem.";
    name += Callback<Args...>::kType.simpleName;
    if constexpr (sizeof...(Args) > 0) {
        name += '[';
        bool first = true;
        ((name += (first ? "" : ","), name += ArgumentTypeName<Args>(), first = false), ...);
        name += ']';
    }
    return name;
}

}  // namespace Tallowpine::EventSystem
