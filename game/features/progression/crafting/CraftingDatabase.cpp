/*
 * Splits the recipe rows into active and switched-off maps, files the active ones per job in row
 * order, and answers lookups from them. Costs and output loots are built on first request and
 * stored in the row itself, so the const getters still write to rows that others may share. The
 * getters by id go through GetRecipe, so a switched-off recipe still has a cost and an output, but
 * it is not in the job lists.
 */
#include "game/features/progression/crafting/CraftingDatabase.h"

#include <algorithm>

#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/progression/ProgressionLoots.h"
#include "host/log/Log.h"

namespace Framework::Progression {

CraftingDatabase::CraftingDatabase(const std::vector<std::shared_ptr<CraftingRecipeData>>& rows, LootFactory& lootFactory,
                                   Items::MaterialBag& materialBag)
    : _lootFactory(lootFactory), _materialBag(materialBag) {
    for (const char* job : kJobs) SortedRecipes[job];
    for (const auto& row : rows) {
        if (!row) continue;
        auto& byId = row->Active ? AllRecipes : DisableRecipes;
        // Duplicates are checked within one map: an id with an active and a switched-off row is
        // kept in both, and GetRecipe then finds the active one. A repeated active row stays out
        // of the job list too.
        if (!byId.emplace(row->Id, row).second) {
            Host::Log::Warning("Crafting recipe " + row->Id + " appears twice; the first row stays");
            continue;
        }
        if (row->Active) SortedRecipes[row->TypeId].push_back(row);
    }
}

CraftingRecipeData* CraftingDatabase::GetRecipe(std::string_view id) const {
    if (const auto it = AllRecipes.find(id); it != AllRecipes.end()) return it->second.get();
    const std::string text(id);
    Host::Log::Error("There is no crafting recipe with id: " + text);
    if (const auto it = DisableRecipes.find(id); it != DisableRecipes.end()) {
        Host::Log::Error("Use backup crafting recipe with id: " + text);
        return it->second.get();
    }
    return nullptr;
}

const CraftingDatabase::MaterialCost& CraftingDatabase::GetCost(std::string_view id) const {
    // The result is a reference, so the empty answer must outlive this call.
    static const MaterialCost kNoCost;
    CraftingRecipeData* row = GetRecipe(id);
    if (!row) return kNoCost;
    if (row->CachedMaterialCost) return *row->CachedMaterialCost;
    // The cache exists from here on, even if entries below are skipped; later calls return the
    // same list without repeating the errors.
    MaterialCost& costs = row->CachedMaterialCost.emplace();
    for (const auto& params : row->MaterialsCost) {
        const LootPtr loot = _lootFactory.CreateLoot(params);
        const auto* material = dynamic_cast<const MaterialLoot*>(loot.get());
        if (!material) {
            Host::Log::Error("Not Support crafting cost using other Loot Type due to overhead cost of dynamic function");
            continue;
        }
        const auto matching = _materialBag.GetMaterials(material->tags);
        if (matching.empty()) {
            // A cost no material answers would otherwise charge the first material of the bag.
            Host::Log::Error("Crafting recipe " + row->Id + " costs a material the bag does not hold");
            continue;
        }
        // The first match decides the material type and the cost's own loot gives the amount. Two
        // entries for the same type stay two pairs.
        costs.emplace_back(matching.front()->MaterialType, material->Amount());
    }
    return costs;
}

LootPtr CraftingDatabase::GetOutputItem(std::string_view id) const {
    CraftingRecipeData* row = GetRecipe(id);
    if (!row) {
        Host::Log::Error("There is no crafting recipe with id: " + std::string(id));
        return NullLoot::Instance();
    }
    if (!row->CachedOutputLoot) {
        if (row->TypeId == "Alchemy") {
            row->CachedOutputLoot = _lootFactory.CreateLoot(row->Output);
        } else {
            // The first three parameters of an equipment recipe's output are not read.
            std::vector<std::string> tags;
            // With five parameters the last two become the tags; with three or fewer the list is
            // empty and "All" stands in.
            if (row->Output.Params.size() > 3) tags.assign(row->Output.Params.begin() + 3, row->Output.Params.end());
            if (tags.empty()) tags.push_back("All");
            row->CachedOutputLoot =
                std::make_shared<CraftItemLoot>(row->ItemType, row->NameKey, row->Rarity, row->ItemLevel, row->CraftLvl, std::move(tags));
        }
    }
    return row->CachedOutputLoot;
}

LootPtr CraftingDatabase::GetNewLoot(std::string_view id) const {
    // Emptying the cache is what makes GetOutputItem build a new loot.
    if (CraftingRecipeData* row = GetRecipe(id)) row->CachedOutputLoot.reset();
    return GetOutputItem(id);
}

std::vector<std::shared_ptr<CraftingRecipeData>> CraftingDatabase::GetRecipeList(std::string_view job, std::string_view subTabId) const {
    std::vector<std::shared_ptr<CraftingRecipeData>> list;
    const auto it = SortedRecipes.find(job);
    if (it == SortedRecipes.end()) return list;
    for (const auto& row : it->second)
        if (row->TagKey == subTabId) list.push_back(row);
    // Recipes equal in all three keys keep their row order, because the sort is stable.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->CraftLvl != b->CraftLvl) return a->CraftLvl < b->CraftLvl;
        if (a->Rarity != b->Rarity) return a->Rarity < b->Rarity;
        return a->ActionCost < b->ActionCost;
    });
    return list;
}

}  // namespace Framework::Progression
