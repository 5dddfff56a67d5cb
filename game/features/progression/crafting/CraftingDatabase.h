#pragma once
// The workshop's recipe book: the active recipes by id and per job, the switched-off ones kept as a
// backup for orders queued before a recipe was switched off, and each recipe's material cost and
// output loot, both made once and cached on the row.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/rows/CostumeRows.h"
#include "game/features/items/Loot.h"

namespace Framework::Items {
class MaterialBag;
}

namespace Framework::Progression {

class CraftingDatabase {
public:
    static constexpr const char* kJobs[] = {"Weapon", "Armor", "Accessory", "Alchemy"};
    using MaterialCost = std::vector<std::pair<Data::MaterialType, int>>;
    using RecipeMap = std::map<std::string, std::shared_ptr<CraftingRecipeData>, std::less<>>;

    CraftingDatabase(const std::vector<std::shared_ptr<CraftingRecipeData>>& rows, LootFactory& lootFactory,
                     Items::MaterialBag& materialBag);

    // The active row, else (with two logged errors) the switched-off one, else none.
    CraftingRecipeData* GetRecipe(std::string_view id) const;
    // Made once per recipe from its material loots; empty for an unknown id.
    const MaterialCost& GetCost(std::string_view id) const;
    // The cached output loot (made on first use); the null loot for an unknown id.
    LootPtr GetOutputItem(std::string_view id) const;
    // A newly made output loot (a new seed for an item), which becomes the cached one.
    LootPtr GetNewLoot(std::string_view id) const;
    // The job's active recipes of that sub-tab: by craft level, then rarity, then craft energy.
    std::vector<std::shared_ptr<CraftingRecipeData>> GetRecipeList(std::string_view job, std::string_view subTabId) const;

    RecipeMap AllRecipes;
    RecipeMap DisableRecipes;
    // The four jobs always have a list, in sheet order.
    std::map<std::string, std::vector<std::shared_ptr<CraftingRecipeData>>, std::less<>> SortedRecipes;

private:
    LootFactory& _lootFactory;
    Items::MaterialBag& _materialBag;
};

}  // namespace Framework::Progression
