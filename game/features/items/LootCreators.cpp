#include "game/features/items/LootCreators.h"

#include <charconv>

#include "game/features/shop/ShopStandIns.h"

namespace Framework {

int LootAmountParam(const LootParams& params, std::size_t index) {
    if (index >= params.Params.size()) return 0;
    const std::string& text = params.Params[index];
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

LootPtr CurrencyLootCreator::ParseLootData(const LootParams& params) const {
    const auto type = params.Params.empty() ? std::nullopt
                                            : Tallowpine::Util::EnumParse<Data::CurrencyType>(params.Params[0], true);
    if (!type) return NullLoot::Instance();
    return std::make_shared<CurrencyLoot>(*type, LootAmountParam(params, 1));
}

void CurrencyLootProcessor::ProcessingLoot(const ILoot& loot) {
    const auto& currency = static_cast<const CurrencyLoot&>(loot);
    currencyBag_.GetCurrency(currency.currencyType).Add(static_cast<float>(currency.amount), true);
}

void StaminaLootProcessor::ProcessingLoot(const ILoot& loot) { energyController_.Add(static_cast<float>(loot.Amount()), true); }

}  // namespace Framework
