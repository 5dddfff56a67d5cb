#pragma once
// Template fields the battle screens share; included by the .cpp files that register them.

#include <functional>
#include <type_traits>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

// A list of handles as a template field: paths from the template's root, pointed into each copy.
template <class Owner, class U>
void HandleListField(Host::TypeBuilder<Owner>& builder, const char* name, std::vector<Host::Handle<U>> Owner::*member) {
    builder.Field(
        name,
        std::function<void(Owner&, const nlohmann::json&, const Host::FieldContext&)>(
            [member](Owner& owner, const nlohmann::json& j, const Host::FieldContext& context) {
                auto& list = owner.*member;
                list.clear();
                if (!j.is_array()) return;
                for (const auto& path : j) {
                    if (!path.is_string()) continue;
                    Host::Transform& at = Host::detail::ResolveTemplatePath(context, path.get<std::string>());
                    if constexpr (std::is_same_v<U, Host::Transform>) list.emplace_back(&at);
                    else list.emplace_back(at.gameObject().template GetComponent<U>());
                }
            }),
        std::function<nlohmann::json(const Owner&)>([member](const Owner& owner) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& handle : owner.*member) out.push_back(Host::detail::PathFromRoot(owner, handle.id()));
            return out;
        }),
        std::function<void(Owner&, const Host::HandleRemap&)>([member](Owner& owner, const Host::HandleRemap& map) {
            for (auto& handle : owner.*member) map.Remap(handle);
        }));
}

}  // namespace Framework::Stages
