#pragma once
// Thin stand-ins for the crafting manager and the loot kinds of the crafting, costume, pet and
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
    Tallowpine::Stat::Stat CraftEnergyCapacity{50.f, 50.f, 130.f};
    EnergyController CraftEnergy{CraftEnergyCapacity, std::chrono::minutes(5)};
    std::vector<Save::CraftingItemOrder> CraftingQueue;
    // Some entry of the queue is ready to claim; the queue's craft times are not kept yet, so none is.
    bool IsAnyItemCraftDone() const { return false; }
    // One experience handler per job ("Blacksmith", "Alchemist", "Jeweller").
    std::map<std::string, std::unique_ptr<ExpHandler>> JobExpHandlerTable;

    // One per "LegendaryTierRatio" setting row, in row order: tier n is the n-th row.
    struct TierWeight {
        std::string TierId;
        float Weight = 0.f;
        float GetWeight() const { return Weight; }
    };
    std::vector<TierWeight> TierWeights;
    // Weights of sockets 0, 1, 2... per slot.
    std::map<Data::SlotType, std::vector<float>> SocketChance;
    // A tier drawn by the legendary tier weights, from 1; 1 without weights.
    int GetRandomLegendaryCraftingTier() const;

    // Production: an order of the recipe starts now; a claim grants the recipe's output (through the
    // loot handler and the reward popup), broadcasts "TakeCraftItem", adds the job's experience
    // and removes the order. TryClaim only claims an order whose production time has passed.
    void QueueCraftItem(const CraftingRecipeData& recipe);
    bool IsOrderReady(std::size_t index) const;
    void ClaimCraftItemFromQueue(std::size_t index);
    bool TryClaimCraftItemFromQueue(std::size_t index);
    // The job that crafts a recipe kind ("Weapon" and "Armor": "Blacksmith", "Accessory":
    // "Jeweller", "Alchemy": "Alchemist").
    static const char* JobOf(std::string_view typeId);
    // The reward popup's queue (the hub's); none: a claim shows nothing.
    std::function<void(const LootPtr&)> ShowReward;
    // Shown for 4 seconds when a claim raises a job's level; none: nothing shown.
    std::function<void(const std::string& text)> ShowNotice;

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

}  // namespace Framework::Progression
