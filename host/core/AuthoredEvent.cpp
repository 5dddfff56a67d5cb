/*
 * Resolves the authored calls of an event from JSON, writes them back and runs them. Reading takes
 * each entry through path, component type, component and method in that order, and the first step
 * that fails throws FieldRefused. Writing and running both pass over a call whose target no longer
 * exists.
 */
#include "host/core/AuthoredEvent.h"

#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace Host {
namespace {

// The most derived handler of `method` for the type: its own, else a base's.
const MessageHandler* FindMethod(std::type_index type, const std::string& method) {
    // Bases are searched depth first in their listed order, and the first match wins. The result
    // points into the registry's own list and is kept in AuthoredCall, so that entry must stay in
    // place while calls refer to it.
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return nullptr;
    for (const MessageHandler& handler : info->messages)
        if (handler.first == method) return &handler;
    for (const std::type_index& base : info->bases)
        if (const MessageHandler* handler = FindMethod(base, method)) return handler;
    return nullptr;
}

// The object's first component that is `type` or derives from it.
Component* ComponentOfType(const GameObject& go, std::type_index type) {
    for (int i = 0; i < go.componentCount(); ++i) {
        Component& c = go.componentAt(i);
        if (TypeRegistry::IsA(typeid(c), type)) return &c;
    }
    return nullptr;
}

// A missing key, a value that is not a string and an entry that is not an object all give empty
// text, so ReadCall can compose its error prefix before it validates anything.
std::string Text(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) return {};
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

AuthoredCall ReadCall(const nlohmann::json& entry, const FieldContext& context, std::size_t index) {
    const std::string path = Text(entry, "target"), component = Text(entry, "component"), method = Text(entry, "method");
    const std::string call = "call " + std::to_string(index + 1) + " (\"" + path + "\" " + component + "." + method + ")";
    const auto refuse = [&](const std::string& why) { return FieldRefused(call + ": " + why); };
    // An empty path is valid and means the root, so the key's presence is tested apart from its
    // text.
    const bool hasTarget = entry.is_object() && entry.contains("target") && entry.at("target").is_string();
    if (!hasTarget || component.empty() || method.empty())
        throw refuse("a call names its \"target\" path, its \"component\" type and its \"method\"");
    Transform* at = context.root ? context.root->transform().Find(path) : nullptr;
    if (!at) throw refuse("no object at path \"" + path + "\"");
    const TypeInfo* type = TypeRegistry::Find(component);
    if (!type) throw refuse("no component type named \"" + component + "\"");
    Component* target = ComponentOfType(at->gameObject(), type->type);
    if (!target) throw refuse("the object at \"" + path + "\" has no " + component);
    // The search starts from the component's actual type, not the named one, so an entry naming a
    // base class still gets a derived class's handler.
    const MessageHandler* handler = FindMethod(typeid(*target), method);
    if (!handler) throw refuse(component + " has no callable method \"" + method + "\"");
    return {Handle<Component>(target), handler};
}

}  // namespace

namespace detail {

void ReadAuthoredCalls(std::vector<AuthoredCall>& calls, const nlohmann::json& j, const FieldContext& context) {
    // Cleared before the null check, so a null value leaves the event with no calls.
    calls.clear();
    if (j.is_null()) return;
    if (!j.is_array()) throw FieldRefused("an authored event is a list of calls");
    calls.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) calls.push_back(ReadCall(j[i], context, i));
}

nlohmann::json WriteAuthoredCalls(const Component& owner, const std::vector<AuthoredCall>& calls) {
    nlohmann::json out = nlohmann::json::array();
    for (const AuthoredCall& call : calls) {
        const Component* target = call.target.get();
        if (!target || !call.method) continue;
        // The component is written under its actual type, which may be more derived than the name
        // it was read with.
        out.push_back({{"target", PathFromRoot(owner, call.target.id())},
                       {"component", TypeRegistry::ShortName(typeid(*target))},
                       {"method", call.method->first}});
    }
    return out;
}

// By index, through handles: a call may run code that destroys its own target.
void InvokeAuthoredCalls(const std::vector<AuthoredCall>& calls) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const AuthoredCall& call = calls[i];
        // The handle is resolved just before its own call, so a target destroyed by an earlier
        // call in the list is skipped.
        if (Component* target = call.target.get(); target && call.method) call.method->second(*target);
    }
}

}  // namespace detail
}  // namespace Host
