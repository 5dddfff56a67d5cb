/*
 * Keeps one process-wide table of component types and answers lookups by name, by type and through
 * base classes. Add fills it, and the builder then appends factories, fields and messages to the
 * entry it returns. Queries about bases recurse through the registered entries, so a type that was
 * not registered ends the search on that branch. Naming conflicts are collected during
 * registration and thrown together by CheckAtStartUp. The path functions at the end turn handle
 * fields into template paths and back.
 */
#include "host/core/TypeFields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace Host {
namespace {

struct Registry {
    // Owns the entries in registration order, which RollBackTo relies on to undo the newest first.
    // Entries are held by pointer so that their addresses, kept in the maps and in builders,
    // survive growth of the vector.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::map<std::string, TypeInfo*, std::less<>> byFullName;
    std::map<std::string, TypeInfo*, std::less<>> byShortName;  // nullptr when two types share it
    std::vector<std::string> problems;  // found while registering; reported at start-up
};

// Filled during static initialisation from many translation units: built on first use.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Falls back to the raw name when demangling fails. The buffer comes from malloc, hence std::free,
// which accepts null.
std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}

// Gives every spelling one key: "::Game::Mover", "Game :: Mover" and "Game.Mover" all become
// "Game.Mover". Leading "::" and spaces are dropped, and a single colon is kept.
std::string DottedName(std::string_view qualified) {
    while (qualified.starts_with("::")) qualified.remove_prefix(2);
    std::string out;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            out += '.';
            ++i;
        } else if (qualified[i] != ' ') {
            out += qualified[i];
        }
    }
    return out;
}

std::string ShortOf(const std::string& dotted) {
    const std::size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

}  // namespace

TypeInfo& TypeRegistry::Add(std::string_view qualifiedName, std::type_index type, std::vector<std::type_index> bases) {
    Registry& r = TheRegistry();
    const std::string full = DottedName(qualifiedName);
    if (auto it = r.byType.find(type); it != r.byType.end()) {
        // The first registration stays so lookups keep working until start-up refuses to go on.
        r.problems.push_back("The type " + it->second->fullName + " is registered twice (again as " + full + ")");
        return *it->second;
    }
    // Create and clone start empty; Register sets them afterwards if the type can be constructed
    // or copied.
    auto info = std::make_unique<TypeInfo>(TypeInfo{ShortOf(full), full, type, std::move(bases), {}, {}, {}, {}});
    TypeInfo* raw = info.get();
    r.types.push_back(std::move(info));
    r.byType.emplace(type, raw);
    r.byFullName.emplace(raw->fullName, raw);
    // With Game.Mover present, adding Other.Mover fails to insert "Mover", so a problem is noted
    // and the entry becomes null. The key stays, so a third Mover is reported as well instead of
    // claiming the name. Full names keep working.
    auto [it, inserted] = r.byShortName.emplace(raw->shortName, raw);
    if (!inserted) {
        const TypeInfo* other = nullptr;
        for (const auto& t : r.types) {
            if (t.get() != raw && t->shortName == raw->shortName) {
                other = t.get();
                break;
            }
        }
        r.problems.push_back("The short type name \"" + raw->shortName + "\" is shared by " +
                             (other ? other->fullName : std::string("another type")) + " and " + full);
        it->second = nullptr;
    }
    return *raw;
}

const std::vector<std::string>& TypeRegistry::Problems() { return TheRegistry().problems; }

void TypeRegistry::CheckAtStartUp() {
    const auto& problems = Problems();
    if (problems.empty()) return;
    std::string message = "The type registry is inconsistent:";
    for (const std::string& p : problems) message += "\n  " + p;
    throw std::logic_error(message);
}

std::size_t TypeRegistry::Count() { return TheRegistry().types.size(); }

TypeRegistry::Mark TypeRegistry::CurrentMark() {
    const Registry& r = TheRegistry();
    return {r.types.size(), r.problems.size()};
}

// Entries leave the type and full-name maps before pop_back destroys them, because the erasures
// read their keys from the entry itself.
void TypeRegistry::RollBackTo(Mark mark) {
    Registry& r = TheRegistry();
    while (r.types.size() > mark.types) {
        const TypeInfo& last = *r.types.back();
        r.byType.erase(last.type);
        // Two types may have been given the same full name, in which case the map kept the first.
        // The pointer check stops removal of the second from erasing the first one's entry.
        if (auto it = r.byFullName.find(last.fullName); it != r.byFullName.end() && it->second == &last)
            r.byFullName.erase(it);
        r.types.pop_back();
    }
    if (r.problems.size() > mark.problems) r.problems.resize(mark.problems);
    // A short name the removed types shared may be unique again.
    r.byShortName.clear();
    // Rebuilt from the survivors: if only Game.Mover remains, "Mover" finds it again, while names
    // still shared go back to null.
    for (const auto& t : r.types) {
        auto [it, inserted] = r.byShortName.emplace(t->shortName, t.get());
        if (!inserted) it->second = nullptr;
    }
}

void TypeRegistry::ForEach(const std::function<void(const TypeInfo&)>& visit) {
    for (const auto& t : TheRegistry().types) visit(*t);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    const std::string dotted = DottedName(name);
    // The full name wins, so a type outside any namespace is found here even when its short name
    // is shared. A shared short name returns the stored null below.
    if (auto it = r.byFullName.find(dotted); it != r.byFullName.end()) return it->second;
    if (auto it = r.byShortName.find(dotted); it != r.byShortName.end()) return it->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// A type counts as itself even when unregistered; the string overload needs both names to resolve.
bool TypeRegistry::IsA(std::type_index type, std::type_index base) {
    if (type == base) return true;
    const TypeInfo* info = Find(type);
    if (!info) return false;
    for (const std::type_index& b : info->bases) {
        if (IsA(b, base)) return true;
    }
    return false;
}

bool TypeRegistry::IsA(std::string_view type, std::string_view base) {
    const TypeInfo* t = Find(type);
    const TypeInfo* b = Find(base);
    return t && b && IsA(t->type, b->type);
}

std::string TypeRegistry::ShortName(std::type_index type) {
    if (const TypeInfo* info = Find(type)) return info->shortName;
    return ShortOf(DottedName(Demangle(type.name())));
}

std::string TypeRegistry::FullName(std::type_index type) {
    if (const TypeInfo* info = Find(type)) return info->fullName;
    return DottedName(Demangle(type.name()));
}

// Null for an unknown name, a shared short name or a type without a factory.
std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    const TypeInfo* info = Find(name);
    return info && info->create ? info->create() : nullptr;
}

// Searches depth first, own fields before bases in their listed order, so a derived field hides a
// base field of the same name. The result points into the type's field vector and is valid only
// until that vector changes or the type is rolled back.
const FieldInfo* TypeRegistry::FindField(std::type_index type, std::string_view field) {
    const TypeInfo* info = Find(type);
    if (!info) return nullptr;
    for (const FieldInfo& f : info->fields) {
        if (f.name == field) return &f;
    }
    for (const std::type_index& b : info->bases) {
        if (const FieldInfo* f = FindField(b, field)) return f;
    }
    return nullptr;
}

// Does not hide anything: a name declared in both base and derived type is visited twice, the
// base's first.
void TypeRegistry::ForEachField(std::type_index type, const std::function<void(const FieldInfo&)>& visit) {
    const TypeInfo* info = Find(type);
    if (!info) return;
    for (const std::type_index& b : info->bases) ForEachField(b, visit);
    for (const FieldInfo& f : info->fields) visit(f);
}

namespace {
// Recursion changes only the type whose handlers are searched; the component stays the same
// object, and the first match ends the search.
bool SendTo(std::type_index type, Component& component, std::string_view message) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return false;
    for (const auto& [name, handler] : info->messages) {
        if (name == message) {
            handler(component);
            return true;
        }
    }
    for (const std::type_index& b : info->bases) {
        if (SendTo(b, component, message)) return true;
    }
    return false;
}
}  // namespace

bool TypeRegistry::SendMessage(Component& component, std::string_view message) {
    // typeid on the reference gives the dynamic type, so a derived handler is found even through a
    // base reference.
    return SendTo(typeid(component), component, message);
}

namespace detail {

Transform& ResolveTemplatePath(const FieldContext& context, const std::string& path) {
    // A context without a root fails in the same way as a path that leads nowhere.
    Transform* t = context.root ? context.root->transform().Find(path) : nullptr;
    if (!t) throw std::runtime_error("no object at path \"" + path + "\"");
    return *t;
}

// Gives JSON null when the target no longer resolves or lies outside the tree of `from`, and
// HandleSetter reads null as a cleared handle.
nlohmann::json PathFromRoot(const Component& from, ObjectId target) {
    Object* object = Object::Find(target);
    const GameObject* go = nullptr;
    if (auto* g = dynamic_cast<GameObject*>(object)) go = g;
    if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
    if (!go) return nullptr;
    const Transform& root = from.transform().root();
    if (!go->transform().IsChildOf(root)) return nullptr;
    std::string path;
    // Walks up from the target, putting each name in front: for B under A under the root, "B" and
    // then "A/B". The root's own name is left out, so the root itself gives "". The IsChildOf
    // check above guarantees that the walk reaches the root.
    for (const Transform* t = &go->transform(); t != &root; t = t->parent()) {
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace detail
}  // namespace Host
