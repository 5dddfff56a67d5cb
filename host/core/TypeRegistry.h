#pragma once
// Class names as data writes them, mapped to factories, copy functions, base classes, serialized
// fields and message handlers. C++ has no reflection, so every component type registers itself
// once, in its .cpp, with HOST_REGISTER_TYPE (see docs/ARCHITECTURE.md). Headers include
// host/core/TypeLookup.h instead: this one brings the JSON library with the field conversions.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/core/Rotation.h"
#include "host/core/TypeLookup.h"
#include "host/math/Vector.h"

namespace Host {

class Transform;

namespace detail {
template <class T> struct IsHandle : std::false_type {};
template <class U> struct IsHandle<Handle<U>> : std::true_type { using Target = U; };
// The object a template path names, and the path of an object from its tree's root.
// Throws when nothing is at the path.
Transform& ResolveTemplatePath(const FieldContext& context, const std::string& path);
nlohmann::json PathFromRoot(const Component& from, ObjectId target);

using FieldSetter = std::function<void(Component&, const nlohmann::json&, const FieldContext&)>;
using FieldGetter = std::function<nlohmann::json(const Component&)>;

// A handle field reads the path of its object in the template; `assign` is handed the object's
// transform (null for a JSON null) and says whether the object has what the handle points to.
FieldSetter HandleSetter(std::function<bool(Component&, Transform*)> assign);
FieldGetter HandleGetter(std::function<ObjectId(const Component&)> target);

// The conversions of a plain value field. They are compiled once (host/core/TypeFields.cpp) for the
// value types below, so a file that registers such fields never parses the JSON library.
template <class V>
FieldSetter ValueSetter(std::function<V&(Component&)> access);
template <class V>
FieldGetter ValueGetter(std::function<const V&(const Component&)> access);

template <class V>
struct CompiledField : std::false_type {};
#define HOST_COMPILED_FIELD(V)                                                 \
    template <>                                                                \
    struct CompiledField<V> : std::true_type {};                               \
    extern template FieldSetter ValueSetter<V>(std::function<V&(Component&)>); \
    extern template FieldGetter ValueGetter<V>(std::function<const V&(const Component&)>);
// clang-format off
#define HOST_COMPILED_FIELDS(X)                                                                     \
    X(bool) X(int) X(unsigned) X(std::int64_t) X(float) X(double) X(std::string) X(Vector2)       \
    X(Vector2Int) X(Vector3) X(Color) X(Rotation) X(std::vector<std::string>) X(std::vector<int>)  \
    X(std::vector<float>) X(std::vector<Vector2>) X(std::vector<Vector3>) X(std::vector<Color>)
// clang-format on
HOST_COMPILED_FIELDS(HOST_COMPILED_FIELD)
#undef HOST_COMPILED_FIELD

// Any other value type: defined in host/core/TypeFields.h. An error that this is incomplete means
// the registering file has a field of such a type and must include that header.
template <class V>
struct FieldConversion;

// Data writes an enumeration as its number.
FieldSetter EnumSetter(std::function<void(Component&, std::int64_t)> assign);
FieldGetter EnumGetter(std::function<std::int64_t(const Component&)> read);

template <class V>
FieldSetter SetterOf(std::function<V&(Component&)> access) {
    if constexpr (std::is_enum_v<V>) {
        return EnumSetter(
            [access = std::move(access)](Component& c, std::int64_t n) { access(c) = static_cast<V>(n); });
    } else if constexpr (CompiledField<V>::value) {
        return ValueSetter<V>(std::move(access));
    } else {
        return FieldConversion<V>::Setter(std::move(access));
    }
}

template <class V>
FieldGetter GetterOf(std::function<const V&(const Component&)> access) {
    if constexpr (std::is_enum_v<V>) {
        return EnumGetter([access = std::move(access)](const Component& c) {
            return static_cast<std::int64_t>(access(c));
        });
    } else if constexpr (CompiledField<V>::value) {
        return ValueGetter<V>(std::move(access));
    } else {
        return FieldConversion<V>::Getter(std::move(access));
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    // A member read from and written to template files under `name`.
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        static_assert(std::is_base_of_v<Component, T>, "serialized fields belong to components");
        FieldInfo field;
        field.name = std::move(name);
        if constexpr (detail::IsHandle<V>::value) {
            using U = typename detail::IsHandle<V>::Target;
            field.set = detail::HandleSetter([member](Component& c, Transform* t) {
                auto& handle = static_cast<T&>(c).*member;
                if (!t) {
                    handle.reset();
                    return true;
                }
                if constexpr (std::is_same_v<U, GameObject>) {
                    handle = V(&t->gameObject());
                } else if constexpr (std::is_same_v<U, Transform>) {
                    handle = V(t);
                } else {
                    U* target = t->gameObject().template GetComponent<U>();
                    if (!target) return false;
                    handle = V(target);
                }
                return true;
            });
            field.get = detail::HandleGetter(
                [member](const Component& c) { return (static_cast<const T&>(c).*member).id(); });
            field.remap = [member](Component& c, const HandleRemap& remap) { remap.Remap(static_cast<T&>(c).*member); };
        } else {
            field.set =
                detail::SetterOf<V>([member](Component& c) -> V& { return static_cast<T&>(c).*member; });
            field.get = detail::GetterOf<V>(
                [member](const Component& c) -> const V& { return static_cast<const T&>(c).*member; });
        }
        info_->fields.push_back(std::move(field));
        return *this;
    }

    // A field with its own conversion (validation, derived state). Only these two forms need the
    // JSON library in the registering file, which writes the conversion.
    TypeBuilder& Field(std::string name, std::function<void(T&, const nlohmann::json&)> set,
                       std::function<nlohmann::json(const T&)> get) {
        FieldInfo field;
        field.name = std::move(name);
        field.set = [set = std::move(set)](Component& c, const nlohmann::json& j, const FieldContext&) {
            set(static_cast<T&>(c), j);
        };
        field.get = [get = std::move(get)](const Component& c) { return get(static_cast<const T&>(c)); };
        info_->fields.push_back(std::move(field));
        return *this;
    }

    // A field with its own conversion that refers to objects of the template (a list of handles,
    // a plain object holding handles): it reads paths through the context and is pointed into
    // each copy by `remap`.
    TypeBuilder& Field(std::string name, std::function<void(T&, const nlohmann::json&, const FieldContext&)> set,
                       std::function<nlohmann::json(const T&)> get, std::function<void(T&, const HandleRemap&)> remap) {
        FieldInfo field;
        field.name = std::move(name);
        field.set = [set = std::move(set)](Component& c, const nlohmann::json& j, const FieldContext& context) {
            set(static_cast<T&>(c), j, context);
        };
        field.get = [get = std::move(get)](const Component& c) { return get(static_cast<const T&>(c)); };
        field.remap = [remap = std::move(remap)](Component& c, const HandleRemap& map) { remap(static_cast<T&>(c), map); };
        info_->fields.push_back(std::move(field));
        return *this;
    }

    // A handler for SendMessage(object, name).
    TypeBuilder& Message(std::string name, void (T::*handler)()) {
        info_->messages.emplace_back(std::move(name), [handler](Component& c) { (static_cast<T&>(c).*handler)(); });
        return *this;
    }

private:
    TypeInfo* info_;
};

template <class T, class... Bases>
TypeBuilder<T> TypeRegistry::Register(std::string_view qualifiedName) {
    TypeInfo& info = Add(qualifiedName, typeid(T), {std::type_index(typeid(Bases))...});
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        }
    }
    TypeBuilder<T> builder(info);
    if constexpr (requires(TypeBuilder<T>& b) { T::DeclareFields(b); }) T::DeclareFields(builder);
    return builder;
}

// Lets HOST_REGISTER_TYPE end in a chain of .Field(...) calls.
struct TypeRegistration {
    template <class T>
    TypeRegistration(const TypeBuilder<T>&) {}  // NOLINT: implicit by design
};

}  // namespace Host

#define HOST_REGISTER_CONCAT_(a, b) a##b
#define HOST_REGISTER_CONCAT(a, b) HOST_REGISTER_CONCAT_(a, b)
// At namespace scope of the type's .cpp, with the fully qualified name:
//   HOST_REGISTER_TYPE(Game::Mover, Host::Behaviour).Field("speed", &Game::Mover::speed);
#define HOST_REGISTER_TYPE(Type, ...)                                                   \
    [[maybe_unused]] static const ::Host::TypeRegistration HOST_REGISTER_CONCAT(      \
        hostTypeRegistration_, __COUNTER__) =                                           \
        ::Host::TypeRegistry::Register<Type __VA_OPT__(, ) __VA_ARGS__>(#Type)
