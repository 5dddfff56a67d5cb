#pragma once
// Thin stand-ins for the rest of the items module (loot tables) with the names and
// operations the save records use; the item, affix, socket, rune, wallet, bag, database and factory headers it includes are the real ones.

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/battle/actors/stats/ResourceValue.h"
#include "framework/stat/Stat.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/AffixRoller.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Runes.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
struct SetBonusData;
struct EquipmentSetData;
struct AffixData;
struct RuneData;
struct LootTableData;
class PlayerData;
class IconDatabase;
class IAssetCache;
class IconSlotHandler;
namespace Data {
class RSDAsset;
}
namespace Progression {
class BlacksmithDatabase;
}
}  // namespace Framework

namespace Framework::Items {

using Data::CharacterType;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;

class LootTableDatabase {
public:
    explicit LootTableDatabase(const std::vector<std::shared_ptr<LootTableData>>& rows) : Rows(rows) {}
    std::vector<std::shared_ptr<LootTableData>> Rows;
};

}  // namespace Framework::Items
