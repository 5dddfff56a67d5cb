#pragma once
// The tuning table's loot forms: the arena ad reward and rewards that grow with the player's
// level. The tuning table itself sits on the data floor, below loot, so these live here over its
// integer helpers.

#include <memory>

#include "game/features/items/LootKinds.h"

namespace Framework {

// A gem loot of the base arena ad reward plus half the player level, truncated.
std::shared_ptr<CurrencyLoot> GetArenaAdsLoots();
// A stamina loot, or a gold or gem loot, grown by the configured gain per level, as a new loot
// without location or product id; any other loot returned unchanged. Another currency throws
// std::out_of_range.
LootPtr ModifyLootToPlayerLevel(const LootPtr& loot);
// The same with the given gain per level for all three.
LootPtr ModifyLootToPlayerLevel(const LootPtr& loot, float bonusAmount);
// The same at the given level.
LootPtr ModifyLootToPlayerLevel(const LootPtr& loot, float bonusAmount, int playerLevel);

}  // namespace Framework
