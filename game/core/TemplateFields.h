#pragma once
// Template fields that name several objects of the template: a list or a fixed row of handles,
// written as paths from the template's root and pointed into each copy.

#include <cstddef>
#include <functional>
#include <type_traits>

#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"

namespace Framework {

namespace TemplateFieldsDetail {

template <class U>
Host::Handle<U> ResolveHandle(const Host::FieldContext& context, const nlohmann::json& path) {
    if (!path.is_string()) return {};
    Host::Transform& at = Host::detail::ResolveTemplatePath(context, path.get<std::string>());
    if constexpr (std::is_same_v<U, Host::Transform>) return Host::Handle<U>(&at);
    else if constexpr (std::is_same_v<U, Host::GameObject>) return Host::Handle<U>(&at.gameObject());
    else return Host::Handle<U>(at.gameObject().template GetComponent<U>());
}

}  // namespace TemplateFieldsDetail

// A std::vector of handles (one per path; an entry that is no path is skipped) or a std::array of
// handles (filled from the front, the rest left empty).
template <class Owner, class Container>
void HandleListField(Host::TypeBuilder<Owner>& builder, const char* name, Container Owner::*member) {
    using HandleType = typename Container::value_type;
    using U = typename Host::detail::IsHandle<HandleType>::Target;
    builder.Field(
        name,
        std::function<void(Owner&, const nlohmann::json&, const Host::FieldContext&)>(
            [member](Owner& owner, const nlohmann::json& j, const Host::FieldContext& context) {
                auto& list = owner.*member;
                if constexpr (requires { list.clear(); }) {
                    list.clear();
                    if (!j.is_array()) return;
                    for (const auto& path : j)
                        if (path.is_string()) list.push_back(TemplateFieldsDetail::ResolveHandle<U>(context, path));
                } else {
                    for (auto& handle : list) handle = HandleType();
                    if (!j.is_array()) return;
                    for (std::size_t i = 0; i < j.size() && i < list.size(); ++i)
                        list[i] = TemplateFieldsDetail::ResolveHandle<U>(context, j[i]);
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

}  // namespace Framework
