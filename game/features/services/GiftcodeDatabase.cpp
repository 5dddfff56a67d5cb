/*
 * Indexes gift-code reward rows by id at construction and then only reads them, sharing ownership
 * of the rows.
 */
#include "game/features/services/GiftcodeDatabase.h"

#include <stdexcept>

#include "host/log/Log.h"

namespace Framework {

GiftcodeDatabase::GiftcodeDatabase(const std::vector<std::shared_ptr<GiftcodeRewardData>>& rows) {
    for (const auto& row : rows) {
        // Null rows are dropped here, which lets the lookups dereference every stored row
        // unchecked.
        if (!row) continue;
        if (!rows_.emplace(row->Id, row).second)
            throw std::invalid_argument("Giftcode reward Id repeated: " + row->Id);
    }
}

const GiftcodeRewardData& GiftcodeDatabase::GetRewardData(std::string_view id) const {
    // The map's std::less<> comparator allows this search by string_view without building a
    // string.
    if (const auto it = rows_.find(id); it != rows_.end()) return *it->second;
    Host::Log::Error("Giftcode reward Id does not exist " + std::string(id));
    return NullInstance();
}

std::vector<Data::LootParams> GiftcodeDatabase::AllRewards() const {
    std::vector<Data::LootParams> rewards;
    for (const auto& [id, row] : rows_)
        rewards.insert(rewards.end(), row->Rewards.begin(), row->Rewards.end());
    return rewards;
}

}  // namespace Framework
