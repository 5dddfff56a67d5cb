// The equipment sets' graphic set ids, the table the skin mixers look sets up in.

#include <unordered_map>

#include "game/data/rows/ItemRows.h"
#include "game/features/items/ItemStandIns.h"
#include "host/core/Engine.h"

namespace Framework::Items {

namespace {
// A function-local static is built on first use, so the table is ready even for a caller that runs
// during static initialisation.
std::unordered_map<std::string, std::string>& GraphicSetIds() {
    static std::unordered_map<std::string, std::string> ids;
    return ids;
}
// The initialiser runs for its side effect: it registers a listener that empties the table on an
// engine reset.
const bool kJoinedReset = [] {
    Host::Engine::AddResetListener("item-graphic-set-ids", [] { ItemDatabase::ClearGraphicSetIds(); });
    return true;
}();
}  // namespace

std::string ItemDatabase::GetGraphicSetId(const std::string& setId) {
    const auto it = GraphicSetIds().find(setId);
    // An unknown set gets Set0, as does every set after a clear.
    return it == GraphicSetIds().end() ? std::string("Set0") : it->second;
}

void ItemDatabase::SetGraphicSetIds(const std::vector<EquipmentSetData>& sets) {
    auto& ids = GraphicSetIds();
    ids.clear();
    // With emplace, the first row wins when two share an id.
    for (const EquipmentSetData& set : sets) ids.emplace(set.Id, set.GraphicSetId);
}

void ItemDatabase::ClearGraphicSetIds() { GraphicSetIds().clear(); }

}  // namespace Framework::Items
