#pragma once
// Declares an AuthoredEvent member as a template field: its list of calls, resolved against the
// template's tree when read, pointed into each copy's tree. Only for the registering .cpp files.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/AuthoredEvent.h"
#include "host/core/TypeFields.h"

namespace Host {

namespace detail {
// Throws FieldRefused naming the call (its index, path, component and method) that does not resolve.
void ReadAuthoredCalls(std::vector<AuthoredCall>& calls, const nlohmann::json& j, const FieldContext& context);
nlohmann::json WriteAuthoredCalls(const Component& owner, const std::vector<AuthoredCall>& calls);
}  // namespace detail

template <class T, class... Args>
TypeBuilder<T>& EventField(TypeBuilder<T>& t, std::string name, AuthoredEvent<Args...> T::*member) {
    return t.Field(
        std::move(name),
        [member](T& c, const nlohmann::json& j, const FieldContext& context) {
            detail::ReadAuthoredCalls((c.*member).Calls(), j, context);
        },
        [member](const T& c) { return detail::WriteAuthoredCalls(c, (c.*member).Calls()); },
        [member](T& c, const HandleRemap& remap) {
            for (AuthoredCall& call : (c.*member).Calls()) remap.Remap(call.target);
        });
}

}  // namespace Host
