/*
 * Fills the booster and set bonus tables from their data rows at construction.
 */
#include "game/features/items/ItemStandIns.h"

#include "game/data/rows/ItemRows.h"
#include "game/data/sheets/RSDAsset.h"

namespace Framework::Items {

BoosterDatabase::BoosterDatabase(const std::vector<std::shared_ptr<BoosterData>>& rows, IconDatabase& iconDatabase,
                                 AffixFactory& affixFactory) {
    (void)iconDatabase;
    (void)affixFactory;
    // Only the row's id is passed on.
    for (const auto& row : rows) Add(row->Id);
}

SetBonusManager::SetBonusManager(const std::vector<std::shared_ptr<SetBonusData>>& rows, AffixFactory& affixFactory) {
    (void)affixFactory;
    // Rows not marked spawnable are left out; the others are shared with the caller, not copied.
    for (const auto& row : rows)
        if (row->Spawnable) Rows.push_back(row);
}

}  // namespace Framework::Items
