/*
 * Prices the next enhance of an item against what the player holds now, without spending anything,
 * and gathers the player's bags and stats into the purse that a real enhance pays from.
 */
#include "game/features/menus/InventoryBlacksmithRules.h"

#include "game/features/items/CurrencyBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"

namespace Framework::Menus {

EnhanceQuote QuoteEnhance(const Progression::BlacksmithDatabase& database, const Items::EquipableItem& item, const PlayerData& player) {
    EnhanceQuote quote;
    bool priced = true;
    if (Progression::TakesLegendaryEnhancePath(item)) {
        const Progression::LegendaryEnhanceCost cost = database.GetLegendaryEnhanceCost(item);
        quote.Gold = cost.Gold;
        quote.Material = cost.MaterialType;
        quote.Amount = cost.MaterialAmount;
        // Without the next level's setting there is nothing to pay for: the item cannot go on.
        priced = database.HasLegendBlacksmithSetting(item.EnhanceLevel() + 1);
        MaterialRuntime* held = nullptr;
        // A stack that is missing or null counts as 0. With a cost of 8 and 5 held, 5 >= 8 is
        // false and the enhance is refused.
        const int have = player.MaterialBag.TryGetMaterialItem(quote.Material, held) && held ? held->Amount() : 0;
        priced = priced && have >= quote.Amount;
    } else {
        quote.Gold = Progression::NormalEnhancePrice(item, player.Stat());
    }
    // Gold and amount stay filled in when the answer is no, so a caller can still show the price.
    quote.CanEnhance = priced && !item.ReachMaxEnhanceLevel() &&
                       player.CurrencyBag.HasEnough(Data::CurrencyType::Gold, static_cast<float>(quote.Gold));
    return quote;
}

Progression::BlacksmithPurse BlacksmithPurseOf(PlayerData& player) {
    return {.Wallet = player.CurrencyBag, .Materials = player.MaterialBag, .Stats = player.Stat()};
}

}  // namespace Framework::Menus
