#pragma once
// The loot table rows the hub and the stages' drop factories read.

#include <memory>
#include <vector>

namespace Framework {
struct LootTableData;
}  // namespace Framework

namespace Framework::Items {

class LootTableDatabase {
public:
    explicit LootTableDatabase(const std::vector<std::shared_ptr<LootTableData>>& rows) : Rows(rows) {}
    // The rows whose monster level range holds the level (both ends in), in sheet order; whether a
    // row spawns is the drop factory's to judge.
    std::vector<std::shared_ptr<LootTableData>> GetLootTableData(int monsterLevel) const;
    std::vector<std::shared_ptr<LootTableData>> Rows;
};

}  // namespace Framework::Items
