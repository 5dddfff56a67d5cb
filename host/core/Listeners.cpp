/*
 * Keeps one process-wide table of listener interfaces and works out which of them a component
 * implements. Registration appends an entry and returns its index, which serves as the kind id.
 * KindsOf tries every cast once per dynamic type, then repeats only those that succeeded.
 */
#include "host/core/Listeners.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "host/core/Component.h"
#include "host/core/TypeRegistry.h"

namespace Host::detail {
namespace {

struct Kind {
    std::type_index type;
    ListenerCast cast;
};

struct Kinds {
    std::vector<Kind> kinds;
    // Which kinds each dynamic type implements, found once per type: enabling stays cheap.
    std::unordered_map<std::type_index, std::vector<int>> byType;
};

Kinds& TheKinds() {
    static Kinds kinds;
    return kinds;
}

}  // namespace

int RegisterListenerKind(std::type_index type, ListenerCast cast) {
    Kinds& k = TheKinds();
    for (const Kind& existing : k.kinds) {
        if (existing.type == type) {
            throw std::logic_error("The listener interface " + TypeRegistry::FullName(type) + " is registered twice");
        }
    }
    k.kinds.push_back({type, cast});
    // A type looked up earlier has a list without the new kind, so all lists are dropped and
    // rebuilt on demand.
    k.byType.clear();
    return static_cast<int>(k.kinds.size()) - 1;
}

void KindsOf(Component& component, std::vector<JoinedKind>& out) {
    Kinds& k = TheKinds();
    if (k.kinds.empty()) return;
    auto [it, added] = k.byType.try_emplace(typeid(component));
    if (added) {
        for (std::size_t i = 0; i < k.kinds.size(); ++i) {
            if (k.kinds[i].cast(component)) it->second.push_back(static_cast<int>(i));
        }
    }
    // The cast runs again because the pointer belongs to this instance; the type shares only the
    // indices.
    for (int kind : it->second) out.push_back({kind, k.kinds[static_cast<std::size_t>(kind)].cast(component)});
}

}  // namespace Host::detail
