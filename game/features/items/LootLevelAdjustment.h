#pragma once
// Thin stand-in for the tuning table's loot adjustment to the player's level (Config holds it in
// the hub module, which the data floor cannot reach with loot): stamina, gold and gems grow by
// level x bonus. When it lands in Config, delete this file.

#include <memory>
#include <stdexcept>
#include <string>

#include "game/features/items/LootStandIns.h"

namespace Framework {

// A stamina loot becomes one of amount + level x bonus; a gold or gem loot a new currency loot of
// amount + level x bonus truncated, without location or product id; other loot is returned as it
// is. Another currency throws std::out_of_range.
inline LootPtr ModifyLootToPlayerLevel(const LootPtr& loot, float bonusAmount, int playerLevel) {
    if (!loot) return loot;
    const float bonus = static_cast<float>(playerLevel) * bonusAmount;
    if (loot->LootType() == Data::LootType::Stamina)
        return std::make_shared<StaminaLoot>(static_cast<int>(static_cast<float>(loot->Amount()) + bonus));
    if (const auto* currency = dynamic_cast<const CurrencyLoot*>(loot.get())) {
        if (currency->currencyType != Data::CurrencyType::Gold && currency->currencyType != Data::CurrencyType::Gem)
            throw std::out_of_range("The level adjustment takes gold or gems, not " +
                                    std::string(Tallowpine::Util::EnumName(currency->currencyType)));
        return std::make_shared<CurrencyLoot>(currency->currencyType, static_cast<int>(static_cast<float>(currency->amount) + bonus));
    }
    return loot;
}

}  // namespace Framework
