#pragma once
// The type registry as headers see it: what a registered type is (factories, copy functions,
// bases, fields, messages) and the lookups by name and by type. Registration, with its JSON field
// conversions, is in host/core/TypeRegistry.h, which only the .cpp files that register include:
// most translation units then never parse the JSON library.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/core/Component.h"
#include "host/core/Handle.h"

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

// A type's static DeclareFields(TypeBuilder<T>&) needs only this declaration.
template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    // `qualifiedName` as written in C++ ("Game::Mover"). A type with a static
    // DeclareFields(TypeBuilder<T>&) gets it called here, so private members can be declared.
    template <class T, class... Bases>
    static TypeBuilder<T> Register(std::string_view qualifiedName);  // defined in TypeRegistry.h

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

}  // namespace Host
