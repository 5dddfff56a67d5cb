#include "game/features/progression/CraftingStandIns.h"

#include <stdexcept>

#include "framework/events/Messenger.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SkillRows.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

CostumeDatabase::CostumeDatabase(const std::vector<std::shared_ptr<Framework::CostumeData>>& costumes,
                                 const std::vector<std::shared_ptr<Framework::CostumeAffixData>>& affixes,
                                 const std::vector<std::shared_ptr<Framework::CostumeSystemSetting>>& settings)
    : Settings(settings) {
    for (const auto& row : costumes) Costumes.push_back({.SetId = row->SetId, .Slot = row->Slot, .ItemType = row->ItemType, .Id = row->Id, .Rarity = row->Rarity,
                            .TierRatio = std::vector<int>(row->TierRatio.begin(), row->TierRatio.end())});
    for (const auto& row : affixes) Affixes.push_back({.Id = row->Id});
}

BlacksmithDatabase::BlacksmithDatabase(const std::vector<std::shared_ptr<UpgradeRarityCostData>>& upgradeRarityCosts,
                                       const std::vector<std::shared_ptr<BlackSmithLegendSetting>>& legendSettings)
    : UpgradeRarityCosts(upgradeRarityCosts) {
    for (const auto& row : legendSettings)
        if (!LegendSettings.emplace(row->EnhanceLevel, row).second)
            throw std::invalid_argument("BlackSmithLegendSetting: enhance level " + std::to_string(row->EnhanceLevel) +
                                        " appears twice");
}

float BlacksmithDatabase::GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const {
    float sum = 0.f;
    for (const auto& [level, setting] : LegendSettings)
        if (level >= 1 && level <= enhanceLevel) sum += setting->BaseStatMul;
    return row.BaseStat.x * (1.f + sum);
}

CraftingDatabase::CraftingDatabase(const std::vector<std::shared_ptr<CraftingRecipeData>>& rows, LootFactory& lootFactory,
                                   Items::MaterialBag& materialBag)
    : lootFactory_(lootFactory), materialBag_(materialBag) {
    for (const auto& row : rows)
        if (row->Active) Recipes.push_back(row);
}

CraftingManager::CraftingManager(CraftingDatabase& craftingDatabase, const std::vector<std::shared_ptr<CraftingSettingData>>& rows,
                                 PlayerStat& playerStat, Items::ItemFactory& itemFactory, LootHandler& lootHandler,
                                 RewardsEffectManager& rewardsEffectManager, StoreManager& storeManager)
    : craftingDatabase_(craftingDatabase), Settings(rows), playerStat_(playerStat), itemFactory_(itemFactory),
      lootHandler_(lootHandler), rewardsEffectManager_(rewardsEffectManager), storeManager_(storeManager) {
    for (const char* job : {"Blacksmith", "Alchemist", "Jeweller"})
        JobExpHandlerTable[job] = std::make_unique<ExpHandler>(StandInCraftingExpRows());
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::ConfirmCraftItemDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::Progression::EnhanceResultDialog, Tallowpine::UI::SimpleAnimModalDialog)
    .Field("itemSlot", &Framework::Progression::EnhanceResultDialog::itemSlot);  // a copy points at its own slot
