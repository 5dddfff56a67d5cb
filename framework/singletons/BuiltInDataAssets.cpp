/*
 * Maps an asset name to a type-erased loader and the type it was registered under. Loading
 * compares the types before it runs the loader, which keeps the header's cast back from void
 * valid.
 */
#include "framework/singletons/BuiltInDataAssets.h"

#include <map>

#include "framework/singletons/SingletonRegistries.h"

namespace Tallowpine::Singletons {

namespace {
struct Entry {
    std::type_index type;
    BuiltInDataAssets::Loader loader;
};
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries = [] {
        // Runs once, on first use of the map; a reset empties the map but not this registration.
        SingletonRegistries::Register([] { BuiltInDataAssets::Reset(); });
        return std::map<std::string, Entry, std::less<>>{};
    }();
    return entries;
}
}  // namespace

void BuiltInDataAssets::RegisterUntyped(std::string name, std::type_index type, Loader loader) {
    Entries().insert_or_assign(std::move(name), Entry{type, std::move(loader)});
}

std::shared_ptr<void> BuiltInDataAssets::LoadUntyped(std::string_view name, std::type_index type) {
    const auto& entries = Entries();
    const auto found = entries.find(name);
    // Exact match only: asking for a base class of the registered type gives nothing.
    if (found == entries.end() || found->second.type != type) return nullptr;
    return found->second.loader();
}

void BuiltInDataAssets::Reset() { Entries().clear(); }

}  // namespace Tallowpine::Singletons
