/*
 * Compiles the JSON conversions for the value types in HOST_COMPILED_FIELDS and defines the
 * setters and getters for handle and enum fields. Each function wraps a typed accessor in a
 * closure that works on a plain Component, which is the form FieldInfo stores.
 */
#include "host/core/TypeFields.h"

#include <stdexcept>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace Host::detail {

// The header declares these same instantiations extern from the same list, so a type added there
// gets its definition here too.
#define HOST_FIELD_INSTANCE(V)                                          \
    template FieldSetter ValueSetter<V>(std::function<V&(Component&)>); \
    template FieldGetter ValueGetter<V>(std::function<const V&(const Component&)>);
HOST_COMPILED_FIELDS(HOST_FIELD_INSTANCE)
#undef HOST_FIELD_INSTANCE

FieldSetter HandleSetter(std::function<bool(Component&, Transform*)> assign) {
    return [assign = std::move(assign)](Component& c, const nlohmann::json& j, const FieldContext& context) {
        if (j.is_null()) {
            assign(c, nullptr);
            return;
        }
        const auto path = j.get<std::string>();
        // A path that names no object already throws inside ResolveTemplatePath; false here means
        // the object exists but lacks the component the handle needs.
        if (!assign(c, &ResolveTemplatePath(context, path))) {
            throw std::runtime_error("no such component at \"" + path + "\"");
        }
    };
}

FieldGetter HandleGetter(std::function<ObjectId(const Component&)> target) {
    return [target = std::move(target)](const Component& c) { return PathFromRoot(c, target(c)); };
}

FieldSetter EnumSetter(std::function<void(Component&, std::int64_t)> assign) {
    return [assign = std::move(assign)](Component& c, const nlohmann::json& j, const FieldContext&) {
        assign(c, j.get<std::int64_t>());
    };
}

FieldGetter EnumGetter(std::function<std::int64_t(const Component&)> read) {
    return [read = std::move(read)](const Component& c) { return nlohmann::json(read(c)); };
}

}  // namespace Host::detail
