#pragma once
// Thin stand-ins for the crafting manager, the blacksmith and the loot kinds of the crafting, costume, pet and
// mastery module, with the constructors start-up hands them and the dialogs the dialog facade
// fills. When the module lands, delete this file and include its headers.

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/features/items/LootCreators.h"
#include "game/features/progression/MasteryStandIns.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/features/shop/ShopStandIns.h"

namespace Framework {
struct UpgradeRarityCostData;
struct BlackSmithLegendSetting;
struct CraftingRecipeData;
struct CraftingSettingData;
}  // namespace Framework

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
    float GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const override;
    // Throws std::out_of_range for a level without a row.
    const BlackSmithLegendSetting& GetLegendBlacksmithSetting(int level) const;
    bool HasLegendBlacksmithSetting(int level) const { return LegendSettings.contains(level); }
    // The next level's price of a Legendary item; all 0 for another item or past the last row.
    LegendaryEnhanceCost GetLegendaryEnhanceCost(const Items::EquipableItem& item) const;
    // The first row of the target rarity whose level band holds the level, in table order.
    bool TryGetUpgradeRarityCostData(Data::ItemRarity rarity, int itemLevel, const UpgradeRarityCostData*& out) const;
};

// Charges an enhancement only when the item factory performed it: the gold price (tagged
// "Blacksmith"/"Enhance"), the legendary material (none for other items), then "enhItem".
// A refused enhancement costs nothing. The caller has checked the gold and material beforehand.
bool ChargeEnhancement(Items::EquipableItem& item, const Items::ItemFactory& itemFactory, const BlacksmithDatabase& blacksmithDatabase,
                       Items::CurrencyBag& wallet, Items::MaterialBag& materials, float goldPrice);

// The outcome of an enhancement.
class EnhanceResultDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::Component> itemSlot;  // the inventory slot showing the item
    float effectDelay = 1.5f;                // seconds of its effect, before the screen redraws
    bool Success = false;
    Items::ItemPtr Before, After;
    void ShowSuccessItem(Items::ItemPtr before, Items::ItemPtr after) { Fill(true, std::move(before), std::move(after)); }
    void ShowFailItem(Items::ItemPtr before, Items::ItemPtr after) { Fill(false, std::move(before), std::move(after)); }
    // The item after takes the place of the item before.
    void ChangeToNewItem(Items::ItemPtr before, Items::ItemPtr after) { Fill(Success, std::move(before), std::move(after)); }

private:
    void Fill(bool success, Items::ItemPtr before, Items::ItemPtr after) {
        Success = success;
        Before = std::move(before);
        After = std::move(after);
    }
};

}  // namespace Framework::Progression
