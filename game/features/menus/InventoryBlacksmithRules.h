#pragma once
// The blacksmith's legendary enhance lookups the inventory calls, read from the blacksmith
// database's settings: the setting of one enhance level, and the price of the next level.

#include <string>

#include "game/data/rows/ItemRows.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/progression/CraftingStandIns.h"

namespace Framework::Menus {

struct LegendaryEnhanceCost {
    bool found = false;  // the next level has a setting
    Data::MaterialType material = static_cast<Data::MaterialType>(0);
    int amount = 0;
    int gold = 0;
};

// The setting of that enhance level; null without one.
inline const BlackSmithLegendSetting* LegendSettingOf(const Progression::BlacksmithDatabase& database, int level) {
    const auto it = database.LegendSettings.find(level);
    return it == database.LegendSettings.end() ? nullptr : it->second.get();
}

// The ore of the setting's cost, matched to the item: "Weapon" in its name becomes the item's kind.
Data::MaterialType MatchingOreOf(const std::string& materialName, const Items::EquipableItem& item);

// The next level's price for a legendary item; all zero (not found) for another item or a level
// without a setting.
LegendaryEnhanceCost LegendaryEnhanceCostOf(const Progression::BlacksmithDatabase& database, const Items::EquipableItem& item);

}  // namespace Framework::Menus
