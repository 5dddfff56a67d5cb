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
    std::vector<std::shared_ptr<LootTableData>> Rows;
};

}  // namespace Framework::Items
