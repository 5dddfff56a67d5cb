#pragma once
// The enhance as the inventory's enhance button and the blacksmith's enhance tab offer it: what the
// next enhance of an item asks of the player now, and the player's bags the blacksmith pays from.

#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/progression/blacksmith/BlacksmithOperations.h"

namespace Framework {
class PlayerData;
}
namespace Framework::Progression {
class BlacksmithDatabase;
}

namespace Framework::Menus {

struct EnhanceQuote {
    bool CanEnhance = false;  // below the maximum, priced, and the player holds the gold and ore
    int Gold = 0;
    Data::MaterialType Material = Data::MaterialType::Alteration;
    int Amount = 0;
};

EnhanceQuote QuoteEnhance(const Progression::BlacksmithDatabase& database, const Items::EquipableItem& item, const PlayerData& player);
Progression::BlacksmithPurse BlacksmithPurseOf(PlayerData& player);

}  // namespace Framework::Menus
