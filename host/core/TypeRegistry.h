#pragma once
// Class names as data writes them, mapped to factories, copy functions, base classes, serialized
// fields and message handlers. C++ has no reflection, so every component type registers itself
// once, in its .cpp, with HOST_REGISTER_TYPE (see docs/ARCHITECTURE.md).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/Serialization.h"

namespace Host {

class GameObject;

// What a field setter sees while a template is read: handle fields name an object of the
// template by a "Child/Grandchild" path from its root ("" is the root itself).
struct FieldContext {
    GameObject* root = nullptr;
};

struct FieldInfo {
    std::string name;
    // Throws (nlohmann::json::exception or std::exception) on a value of the wrong shape.
    std::function<void(Component&, const nlohmann::json&, const FieldContext&)> set;
    std::function<nlohmann::json(const Component&)> get;
    // Set for handle fields: points them into a fresh copy of the tree.
    std::function<void(Component&, const HandleRemap&)> remap;
};

struct TypeInfo {
    std::string shortName;  // "Mover"
    std::string fullName;   // "Game.Mover": namespaces joined by '.'
    std::type_index type;
    std::vector<std::type_index> bases;
    std::function<std::unique_ptr<Component>()> create;                  // empty for abstract types
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // copy-constructs
    std::vector<FieldInfo> fields;                                        // own fields, not the bases'
    std::vector<std::pair<std::string, std::function<void(Component&)>>> messages;
};

namespace detail {
template <class T> struct IsHandle : std::false_type {};
template <class U> struct IsHandle<Handle<U>> : std::true_type { using Target = U; };
// The object a template path names, and the path of an object from its tree's root.
// Throws when nothing is at the path.
Transform& ResolveTemplatePath(const FieldContext& context, const std::string& path);
nlohmann::json PathFromRoot(const Component& from, ObjectId target);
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
            field.set = [member](Component& c, const nlohmann::json& j, const FieldContext& context) {
                auto& handle = static_cast<T&>(c).*member;
                if (j.is_null()) {
                    handle.reset();
                    return;
                }
                Transform& t = detail::ResolveTemplatePath(context, j.get<std::string>());
                if constexpr (std::is_same_v<U, GameObject>) {
                    handle = V(&t.gameObject());
                } else if constexpr (std::is_same_v<U, Transform>) {
                    handle = V(&t);
                } else {
                    U* target = t.gameObject().template GetComponent<U>();
                    if (!target) throw std::runtime_error("no such component at \"" + j.get<std::string>() + "\"");
                    handle = V(target);
                }
            };
            field.get = [member](const Component& c) {
                return detail::PathFromRoot(c, (static_cast<const T&>(c).*member).id());
            };
            field.remap = [member](Component& c, const HandleRemap& remap) { remap.Remap(static_cast<T&>(c).*member); };
        } else {
            field.set = [member](Component& c, const nlohmann::json& j, const FieldContext&) {
                static_cast<T&>(c).*member = j.get<V>();
            };
            field.get = [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); };
        }
        info_->fields.push_back(std::move(field));
        return *this;
    }

    // A field with its own conversion (validation, derived state).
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

class TypeRegistry {
public:
    // `qualifiedName` as written in C++ ("Game::Mover"). A type with a static
    // DeclareFields(TypeBuilder<T>&) gets it called here, so private members can be declared.
    template <class T, class... Bases>
    static TypeBuilder<T> Register(std::string_view qualifiedName) {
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

    // By short name ("Mover") or full name ("Game.Mover" or "Game::Mover"). A short name two
    // registered types share finds nothing: data must then use the full name.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T> static const TypeInfo* Find() { return Find(std::type_index(typeid(T))); }

    // The type itself or any registered base at any depth.
    static bool IsA(std::type_index type, std::type_index base);
    static bool IsA(std::string_view type, std::string_view base);
    template <class T, class Base> static bool IsA() { return IsA(typeid(T), typeid(Base)); }

    // Registered names; an unregistered type gives its demangled C++ name.
    static std::string ShortName(std::type_index type);
    static std::string FullName(std::type_index type);

    static std::unique_ptr<Component> Create(std::string_view name);
    // Own or inherited field by name, most derived first.
    static const FieldInfo* FindField(std::type_index type, std::string_view field);
    // Fields of the type and of its bases, bases first.
    static void ForEachField(std::type_index type, const std::function<void(const FieldInfo&)>& visit);
    // Calls the most derived handler of `message`; false when the component has none.
    static bool SendMessage(Component& component, std::string_view message);

    // A type registered twice, or a short name ("Mover") shared by two types, would make data
    // name the wrong class: registration notes it and start-up refuses to go on with both names.
    static const std::vector<std::string>& Problems();
    static void CheckAtStartUp();  // std::logic_error listing every problem
    static std::size_t Count();
    static void ForEach(const std::function<void(const TypeInfo&)>& visit);

    // A test that registers types of its own rolls back to a mark taken before, so what it added
    // (types and problems) does not outlive it.
    struct Mark {
        std::size_t types = 0;
        std::size_t problems = 0;
    };
    static Mark CurrentMark();
    static void RollBackTo(Mark mark);

private:
    static TypeInfo& Add(std::string_view qualifiedName, std::type_index type, std::vector<std::type_index> bases);
};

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
        hostTypeRegistration_, __LINE__) =                                             \
        ::Host::TypeRegistry::Register<Type __VA_OPT__(, ) __VA_ARGS__>(#Type)
