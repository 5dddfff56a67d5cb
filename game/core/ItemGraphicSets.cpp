/*
 * Keeps the table from set id to graphic set id in one function-local map, filled by the item
 * database and emptied by the engine's reset.
 */
#include "game/core/ItemGraphicSets.h"

#include <unordered_map>

#include "game/data/rows/ItemRows.h"
#include "host/core/Engine.h"

namespace Framework {

namespace {
std::unordered_map<std::string, std::string>& Table() {
    static std::unordered_map<std::string, std::string> ids;
    return ids;
}
// Its initialiser joins the reset listeners at static initialisation, with no set-up call; Table()
// builds its map on first use, so initialisation order does not matter.
const bool kJoinedReset = [] {
    Host::Engine::AddResetListener("item-graphic-set-ids", [] { ItemGraphicSets::Clear(); });
    return true;
}();
}  // namespace

std::string ItemGraphicSets::Get(const std::string& setId) {
    const auto it = Table().find(setId);
    return it == Table().end() ? std::string("Set0") : it->second;
}

void ItemGraphicSets::Fill(const std::vector<EquipmentSetData>& sets) {
    Clear();
    for (const EquipmentSetData& set : sets) Add(set.Id, set.GraphicSetId);
}

void ItemGraphicSets::Add(const std::string& setId, const std::string& graphicSetId) { Table().emplace(setId, graphicSetId); }

void ItemGraphicSets::Clear() { Table().clear(); }

}  // namespace Framework
