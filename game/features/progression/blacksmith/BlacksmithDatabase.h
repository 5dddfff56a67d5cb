#pragma once
// The blacksmith's two tables, built once at start and owned by the hub: the rarity-upgrade cost
// rows (kept in sheet order, the first fitting row wins) and the legendary enhancement settings
// (one per enhance level; a repeated level is a data error). Legendary items price their next
// enhance, their ore and their chance from the settings, and the item factory asks it for the
// legendary base stat of every level.

#include <map>
#include <memory>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/ItemFactory.h"

namespace Framework::Progression {

// What one legendary enhancement asks besides its success roll.
struct LegendaryEnhanceCost {
    Data::MaterialType MaterialType = Data::MaterialType::Alteration;
    int MaterialAmount = 0;
    int Gold = 0;
};

class BlacksmithDatabase : public Items::ILegendaryEnhanceBase {
public:
    // A repeated enhance level of the legendary settings fails (std::invalid_argument).
    BlacksmithDatabase(const std::vector<std::shared_ptr<UpgradeRarityCostData>>& upgradeRarityCosts,
                       const std::vector<std::shared_ptr<BlackSmithLegendSetting>>& legendSettings);

    std::vector<std::shared_ptr<UpgradeRarityCostData>> UpgradeRarityCosts;
    std::map<int, std::shared_ptr<BlackSmithLegendSetting>> LegendSettings;

    // b + b x (BaseStatMul of levels 1..enhanceLevel), b the row's lowest base stat; a level of
    // that range without a setting warns and adds nothing.
    float GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const override;
    // Throws std::out_of_range for a level without a row.
    const BlackSmithLegendSetting& GetLegendBlacksmithSetting(int level) const;
    // Null for a level without a row.
    const BlackSmithLegendSetting* FindLegendBlacksmithSetting(int level) const;
    bool HasLegendBlacksmithSetting(int level) const { return LegendSettings.contains(level); }
    // The next level's price of a Legendary item; the zero triple for another item or past the last row.
    LegendaryEnhanceCost GetLegendaryEnhanceCost(const Items::EquipableItem& item) const;
    // The settings name the weapon ore; every "Weapon" of the name becomes the item's kind
    // ("Armor", "Accessory"). A name without "Weapon" stays.
    static Data::MaterialType GetMatchingOreTypeBasedOnWeapon(Data::MaterialType materialType, Data::ItemType itemType);
    // The first row of the target rarity whose level band holds the level, in table order.
    bool TryGetUpgradeRarityCostData(Data::ItemRarity rarity, int itemLevel, const UpgradeRarityCostData*& out) const;
};

}  // namespace Framework::Progression
