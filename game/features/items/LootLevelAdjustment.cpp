/*
 * Makes level-scaled copies of stamina, gold and gem loots. The three ModifyLootToPlayerLevel
 * overloads share ScaledLoot, which picks the loots that grow and rebuilds them, while each
 * overload supplies only the arithmetic. The source loot is never modified.
 */
#include "game/features/items/LootLevelAdjustment.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "framework/util/EnumNames.h"
#include "game/data/tables/Config.h"

namespace Framework {

namespace {
void RequireLevelScaledCurrency(Data::CurrencyType type) {
    if (type != Data::CurrencyType::Gold && type != Data::CurrencyType::Gem)
        throw std::out_of_range("The level adjustment takes gold or gems, not " + std::string(Tallowpine::Util::EnumName(type)));
}

// `scale(amount, gainOf)` gives the new amount; `gainOf` names what grows (stamina or a currency).
template <class Scale>
LootPtr ScaledLoot(const LootPtr& loot, Scale scale) {
    if (!loot) return loot;
    // An empty currency tells the scale function that the amount is stamina.
    if (loot->LootType() == Data::LootType::Stamina)
        return std::make_shared<StaminaLoot>(scale(loot->Amount(), std::optional<Data::CurrencyType>()));
    // The cast matches CurrencyLoot only; a RangeCurrencyLoot is a separate class and falls
    // through unchanged.
    if (const auto* currency = dynamic_cast<const CurrencyLoot*>(loot.get())) {
        // Checked before scaling, so even the overloads that ignore the currency reject anything
        // but gold and gems.
        RequireLevelScaledCurrency(currency->currencyType);
        return std::make_shared<CurrencyLoot>(currency->currencyType, scale(currency->amount, std::optional(currency->currencyType)));
    }
    // This is the same shared object, not a copy, so changes to it reach every holder.
    return loot;
}
}  // namespace

std::shared_ptr<CurrencyLoot> GetArenaAdsLoots() {
    return std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, Data::Config::ArenaAdsGemAmount());
}

LootPtr ModifyLootToPlayerLevel(const LootPtr& loot) {
    return ScaledLoot(loot, [](int amount, std::optional<Data::CurrencyType> currency) {
        return currency ? Data::Config::ScaleCurrencyToPlayerLevel(*currency, amount) : Data::Config::ScaleStaminaToPlayerLevel(amount);
    });
}

LootPtr ModifyLootToPlayerLevel(const LootPtr& loot, float bonusAmount) {
    return ScaledLoot(loot, [bonusAmount](int amount, std::optional<Data::CurrencyType>) {
        return Data::Config::ScaleToPlayerLevel(amount, bonusAmount);
    });
}

LootPtr ModifyLootToPlayerLevel(const LootPtr& loot, float bonusAmount, int playerLevel) {
    return ScaledLoot(loot, [bonusAmount, playerLevel](int amount, std::optional<Data::CurrencyType>) {
        // The sum is made in float and then truncated toward zero: a bonus of 1.5 at level 7 on an
        // amount of 20 gives 30.5, so 30.
        return static_cast<int>(bonusAmount * static_cast<float>(playerLevel) + static_cast<float>(amount));
    });
}

}  // namespace Framework
