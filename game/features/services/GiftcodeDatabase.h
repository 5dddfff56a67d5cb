#pragma once
// The gift-code rewards by id.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/rows/EconomyRows.h"

namespace Framework {

class GiftcodeDatabase {
public:
    // A repeated id is refused (std::invalid_argument naming it): two rewards for one code.
    explicit GiftcodeDatabase(const std::vector<std::shared_ptr<GiftcodeRewardData>>& rows);

    // The reward row of that id; an unknown id logs "Giftcode reward Id does not exist " + id and
    // gives NullInstance.
    const GiftcodeRewardData& GetRewardData(std::string_view id) const;
    // Every row's rewards, rows in id order.
    std::vector<Data::LootParams> AllRewards() const;
    // The one shared empty row: no id, no rewards.
    static const GiftcodeRewardData& NullInstance() { return GiftcodeRewardData::Empty(); }

private:
    std::map<std::string, std::shared_ptr<const GiftcodeRewardData>, std::less<>> rows_;
};

}  // namespace Framework
