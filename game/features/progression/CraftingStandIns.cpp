#include "game/features/progression/CraftingStandIns.h"

#include <limits>
#include <stdexcept>

#include "framework/util/DateTimeExtension.h"
#include "host/random/Random.h"

#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/MaterialBag.h"

#include "framework/events/Messenger.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SkillRows.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

CostumeDatabase::CostumeDatabase(const std::vector<std::shared_ptr<Framework::CostumeData>>& costumes,
                                 const std::vector<std::shared_ptr<Framework::CostumeAffixData>>& affixes,
                                 const std::vector<std::shared_ptr<Framework::CostumeSystemSetting>>& settings)
    : Settings(settings) {
    for (const auto& row : costumes) {
        Costumes.push_back({.SetId = row->SetId, .Slot = row->Slot, .ItemType = row->ItemType, .Id = row->Id, .Rarity = row->Rarity,
                            .TierRatio = std::vector<int>(row->TierRatio.begin(), row->TierRatio.end()), .SkinPath = row->SkinPath});
        const std::string key = row->SetId + std::string(Tallowpine::Util::EnumToString(row->ItemType));
        if (!SkinPaths.emplace(key, row->SkinPath).second) Host::Log::Warning("Costume skin " + key + " appears twice; the first row stays");
    }
    for (const auto& row : affixes) Affixes.push_back({.Id = row->Id, .ItemType = row->ItemType});
}

std::string CostumeDatabase::GetSkinPath(const std::string& setId, Data::ItemType type) const {
    if (const auto it = SkinPaths.find(setId + std::string(Tallowpine::Util::EnumToString(type))); it != SkinPaths.end()) return it->second;
    for (const auto& [itemType, slotName] : Data::EnumCollection::ItemSlotMapping())
        if (itemType == type) return "Set0/" + std::string(slotName);
    return "Set0/";
}

int CostumeDatabase::GetReforgeCost(Data::ItemRarity rarity) const {
    const std::string name = Tallowpine::Util::EnumToString(rarity);
    for (const auto& row : Settings)
        if (row && row->TypeId == "ReforgeCost" && row->StringValue == name && !row->ListIntValue.empty()) return row->ListIntValue[0];
    throw std::out_of_range("No costume reforge cost for rarity " + std::string(name));
}

void CostumeFactory::ReRollCostumeAffix(Items::EquipableItem& item) const {
    item.ClearPrimaryAffixes();
    if (!costumeDatabase_) return;
    const std::string type = Tallowpine::Util::EnumToString(item.ItemType);
    for (const auto& row : costumeDatabase_->Affixes)
        if (row.ItemType == type) AddCostumePrimaryAffixToItem(item, row);
}

}  // namespace Framework::Progression
