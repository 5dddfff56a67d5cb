#pragma once
// Thin stand-ins for crafting, the blacksmith and the loot kinds of the crafting, costume, pet and
// mastery module, with the constructors start-up hands them and the dialogs the dialog facade
// fills. When the module lands, delete this file and include its headers.

#include <algorithm>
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
#include "game/data/save/ProgressionRecords.h"
#include "game/features/shop/ShopStandIns.h"

namespace Framework {
struct UpgradeRarityCostData;
struct BlackSmithLegendSetting;
struct CraftingRecipeData;
struct CraftingSettingData;
}  // namespace Framework

namespace Framework::Progression {

// A job's levels: 100 experience per level up to level 20, until the sheets give the rows.
inline std::vector<ExpData> StandInCraftingExpRows() {
    std::vector<ExpData> rows;
    for (int level = 1; level <= 20; ++level) rows.emplace_back(std::to_string(level), static_cast<std::int64_t>(100) * (level - 1));
    return rows;
}

class BlacksmithDatabase : public Items::ILegendaryEnhanceBase {
public:
    // A repeated enhance level of the legendary settings fails (std::invalid_argument).
    BlacksmithDatabase(const std::vector<std::shared_ptr<UpgradeRarityCostData>>& upgradeRarityCosts,
                       const std::vector<std::shared_ptr<BlackSmithLegendSetting>>& legendSettings);
    std::vector<std::shared_ptr<UpgradeRarityCostData>> UpgradeRarityCosts;
    std::map<int, std::shared_ptr<BlackSmithLegendSetting>> LegendSettings;
    float GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const override;
};

class CraftingDatabase {
public:
    // The active recipes.
    CraftingDatabase(const std::vector<std::shared_ptr<CraftingRecipeData>>& rows, LootFactory& lootFactory,
                     Items::MaterialBag& materialBag);
    std::vector<std::shared_ptr<CraftingRecipeData>> Recipes;
    LootFactory& lootFactory_;
    Items::MaterialBag& materialBag_;
};

class CraftingManager {
public:
    CraftingManager(CraftingDatabase& craftingDatabase, const std::vector<std::shared_ptr<CraftingSettingData>>& rows,
                    PlayerStat& playerStat, Items::ItemFactory& itemFactory, LootHandler& lootHandler,
                    RewardsEffectManager& rewardsEffectManager, StoreManager& storeManager);
    CraftingDatabase& craftingDatabase_;
    std::vector<std::shared_ptr<CraftingSettingData>> Settings;
    PlayerStat& playerStat_;
    Items::ItemFactory& itemFactory_;
    LootHandler& lootHandler_;
    RewardsEffectManager& rewardsEffectManager_;
    StoreManager& storeManager_;
    // The crafting energy; its capacity stat is its own.
    Tallowpine::Stat::Stat CraftEnergyCapacity{0.f, 0.f, Tallowpine::Stat::Stat::kMaxFloat};
    EnergyController CraftEnergy{CraftEnergyCapacity, std::chrono::minutes(5)};
    std::vector<Save::CraftingItemOrder> CraftingQueue;
    // Some entry of the queue is ready to claim; the queue's craft times are not kept yet, so none is.
    bool IsAnyItemCraftDone() const { return false; }
    // One experience handler per job ("Blacksmith", "Alchemist", "Jeweller").
    std::map<std::string, std::unique_ptr<ExpHandler>> JobExpHandlerTable;

    // Weights of legendary tiers 1, 2, 3...; of sockets 0, 1, 2... per slot.
    std::vector<int> LegendaryTierWeights;
    std::map<Data::SlotType, std::vector<float>> SocketChance;
    // A tier drawn by the legendary tier weights; 1 without weights.
    int GetRandomLegendaryCraftingTier() const {
        if (LegendaryTierWeights.empty()) return 1;
        return Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const int>(LegendaryTierWeights)) + 1;
    }

    // The sum of the job levels + 50, kept between 0 and 130.
    void RefreshEnergyCapacity() {
        int levels = 0;
        for (const auto& [job, handler] : JobExpHandlerTable) levels += handler->CurrentLevel();
        CraftEnergy.SetCapacity(std::clamp(levels + 50, 0, 130));
    }
};

// The crafting question; its buttons are set by its callers.
class ConfirmCraftItemDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    std::string titleText, descText, itemTitle, timeText;
};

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
