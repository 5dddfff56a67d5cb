#pragma once
// The JSON conversions of template fields. host/core/TypeFields.cpp compiles them for the common
// value types; a file that registers a field of any other type (a struct of its own with
// to_json/from_json) includes this header, which brings the JSON library.

#include <nlohmann/json.hpp>

#include "host/core/Serialization.h"
#include "host/core/TypeRegistry.h"

namespace Host::detail {

template <class V>
FieldSetter ValueSetter(std::function<V&(Component&)> access) {
    return [access = std::move(access)](Component& c, const nlohmann::json& j, const FieldContext&) {
        access(c) = j.get<V>();
    };
}

template <class V>
FieldGetter ValueGetter(std::function<const V&(const Component&)> access) {
    return [access = std::move(access)](const Component& c) { return nlohmann::json(access(c)); };
}

template <class V>
struct FieldConversion {
    static FieldSetter Setter(std::function<V&(Component&)> access) {
        return ValueSetter<V>(std::move(access));
    }
    static FieldGetter Getter(std::function<const V&(const Component&)> access) {
        return ValueGetter<V>(std::move(access));
    }
};

}  // namespace Host::detail
