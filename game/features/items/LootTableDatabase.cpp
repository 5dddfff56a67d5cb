/*
 * Selects the loot table rows that fit a monster level, skipping null entries; the returned
 * pointers share the rows with the database.
 */
#include "game/features/items/LootTableDatabase.h"

#include "game/data/rows/ItemRows.h"

namespace Framework::Items {

std::vector<std::shared_ptr<LootTableData>> LootTableDatabase::GetLootTableData(int monsterLevel) const {
    std::vector<std::shared_ptr<LootTableData>> rows;
    for (const auto& row : Rows)
        if (row && row->MonsterLevel.x <= monsterLevel && monsterLevel <= row->MonsterLevel.y)
            rows.push_back(row);
    return rows;
}

}  // namespace Framework::Items
