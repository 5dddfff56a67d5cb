#pragma once
// Thin stand-in for crafting (the crafting, costume, pet and mastery module) with the names the
// crafting record uses: the crafting energy, the queue of orders and the experience per job.
// When the module lands, delete this file.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/actors/stats/ExpHandler.h"
#include "game/save/records/ProgressionRecords.h"
#include "game/shops/ShopStandIns.h"

namespace Framework::Progression {

// A job's levels: 100 experience per level up to level 20, until the sheets give the rows.
inline std::vector<ExpData> StandInCraftingExpRows() {
    std::vector<ExpData> rows;
    for (int level = 1; level <= 20; ++level) rows.emplace_back(std::to_string(level), static_cast<std::int64_t>(100) * (level - 1));
    return rows;
}

class CraftingManager {
public:
    CraftingManager() {
        for (const char* job : {"Blacksmith", "Alchemist", "Jeweller"})
            JobExpHandlerTable[job] = std::make_unique<ExpHandler>(StandInCraftingExpRows());
    }
    Shops::EnergyController CraftEnergy;
    std::vector<Save::CraftingItemOrder> CraftingQueue;
    std::map<std::string, std::unique_ptr<ExpHandler>> JobExpHandlerTable;

    // The sum of the job levels + 50, kept between 0 and 130.
    void RefreshEnergyCapacity() {
        int levels = 0;
        for (const auto& [job, handler] : JobExpHandlerTable) levels += handler->CurrentLevel();
        CraftEnergy.SetCapacity(std::clamp(levels + 50, 0, 130));
    }
};

}  // namespace Framework::Progression
